#!/bin/sh
# Adds Radavadi to the current user's application menu, pointing at the program in this folder.
# Run it again after moving the program folder (for instance to another USB stick path).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}

mkdir -p "$data/applications"
sed "s|^Exec=.*|Exec=\"$here/radavadi\"|" "$here/share/applications/radavadi.desktop" \
    > "$data/applications/radavadi.desktop"

for icon in "$here"/share/icons/hicolor/*/apps/radavadi.*; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    mkdir -p "$data/icons/hicolor/$size/apps"
    cp "$icon" "$data/icons/hicolor/$size/apps/"
done

command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$data/applications" || true
echo "Radavadi added to the application menu ($data/applications/radavadi.desktop)."
