#!/usr/bin/env bash
# The installer under Wine (run inside an X display, as scripts/test-windows does): a silent install
# into a fresh folder, the program started from it until its login window shows, an update over it
# that keeps the data and the password, and a silent uninstall that keeps them too.
# Usage: check-installer.sh <Radavadi-Setup-x.y.z.exe> <work folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WINE=$HERE/../../scripts/wine-run
SETUP=$(realpath "$1")
WORK=$(realpath -m "$2")
TARGET=$WORK/Radavadi
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Radavadi'
failures=0

check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok   $what"
    else
        echo "FAIL $what"
        failures=$((failures + 1))
    fi
}

in_registry() { "$WINE" reg query "$KEY" /v DisplayVersion 2> /dev/null | grep -q "$1"; }

# Waits up to 120 s for a top-level X window of that title (Wine names X windows as Windows does).
window_shows() {
    for _ in $(seq 120); do
        xwininfo -root -tree 2> /dev/null | grep -qF "\"$1\"" && return 0
        sleep 1
    done
    return 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
windows_target=$("$WINE" winepath -w "$TARGET" 2> /dev/null | tr -d '\r')
version=$(basename "$SETUP" .exe)
version=${version#Radavadi-Setup-}

"$WINE" "$SETUP" /S "/D=$windows_target"
check "silent install places the program" test -f "$TARGET/radavadi.exe"
check "the password file is placed" test -s "$TARGET/unins000.dll"
check "the guide, Qt's plugin and Italian catalogue are there" \
    test -f "$TARGET/Guida.pdf" -a -f "$TARGET/platforms/qwindows.dll" -a -f "$TARGET/translations/qtbase_it.qm"
check "the version is in the list of programs" in_registry "$version"
desktop=$("$WINE" winepath -u "$("$WINE" cmd /c echo %USERPROFILE% | tr -d '\r')\\Desktop" 2> /dev/null)
check "desktop shortcut" test -f "$desktop/Radavadi.lnk"

"$WINE" "$TARGET/radavadi.exe" &
program=$!
check "the login window shows" window_shows "Radavadi - Accesso al programma"
"$WINE" taskkill /f /im radavadi.exe > /dev/null 2>&1 || true
wait "$program" 2> /dev/null || true

# Data the program would have made, and a changed password: an update and an uninstall keep them.
mkdir -p "$TARGET/Anagrafica" "$TARGET/Documenti_Allegati"
printf 'scheda' > "$TARGET/Archivio.pro"
printf 'foto' > "$TARGET/Anagrafica/1.jpg"
printf 'allegato' > "$TARGET/Documenti_Allegati/a.pdf"
printf 'password cambiata' > "$TARGET/unins000.dll"
data_sums() { (cd "$TARGET" && sha256sum Archivio.pro Anagrafica/1.jpg Documenti_Allegati/a.pdf unins000.dll); }
before=$(data_sums)

rm "$TARGET/Guida.pdf"
"$WINE" "$SETUP" /S "/D=$windows_target"
check "an update puts the program's files back" test -f "$TARGET/Guida.pdf"
check "an update keeps the data and the password" test "$(data_sums)" = "$before"

# _?= runs the uninstaller in place, so that Wine waits for it.
"$WINE" "$TARGET/Disinstalla.exe" /S "_?=$windows_target"
check "the uninstaller removes the program" test ! -e "$TARGET/radavadi.exe" -a ! -e "$TARGET/platforms"
check "the uninstaller keeps the data and the password" test "$(data_sums 2> /dev/null)" = "$before"
check "the program leaves the list of programs" eval '! in_registry "$version"'
check "the desktop shortcut goes" test ! -e "$desktop/Radavadi.lnk"

if [ "$failures" -ne 0 ]; then
    echo "check-installer: $failures checks failed"
    exit 1
fi
echo "check-installer: all checks passed"
