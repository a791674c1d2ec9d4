#!/usr/bin/env bash
# Start-up of the Windows build under Wine: the program up to its login window on screen
# (startup_login.exe) against a bare Qt window with one password field (startup_bare.exe), both
# timed from their start to their first paint, in the same Wine prefix and virtual display.
# Prints each one's median of N runs (default 7) and their ratio. Needs scripts/build-windows first.
# Usage: bench/startup-wine.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-7}
export WINEPREFIX=$PWD/build-windows/wineprefix

measure() { # program: prints the median of RUNS start-ups in milliseconds
    local times=()
    for _ in $(seq "$RUNS"); do
        local start end
        start=$(date +%s%N)
        scripts/wine-run "build-windows/bin/$1" | grep -q shown
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((RUNS + 1) / 2))p"
}

if [ "${2:-}" != "--in-display" ]; then
    exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$RUNS" --in-display
fi
# One start first, so that Wine's own start (wineserver, the prefix) is in neither figure.
scripts/wine-run build-windows/bin/startup_bare.exe > /dev/null
bare=$(measure startup_bare.exe)
login=$(measure startup_login.exe)
echo "bare Qt window:  ${bare} ms (median of $RUNS)"
echo "login window:    ${login} ms (median of $RUNS)"
echo "ratio:           $(echo "scale=2; $login / $bare" | bc)"
wineserver -k || true
