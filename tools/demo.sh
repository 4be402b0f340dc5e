#!/bin/bash
# Runs Korvel.exe under Wine from a program folder that holds the sample driver
# package, in a 64-bit prefix of its own (build/demo/p64, Windows 7).
# With a display the program is simply started. Without one it runs under a
# virtual display and is walked through by the UI driver: every window it shows
# is saved as a screenshot (PNG) and its controls as text, in the folder named
# at the end.
#   tools/demo.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
root=$build/demo
uid=$build/tools/uidriver/uidriver.exe
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${2:-}" != --walk ]; then
  bash "$top/tests/harness/prefixes.sh" "$root" setup
  trap 'bash "$top/tests/harness/prefixes.sh" "$root" stop' EXIT
  export WINEPREFIX=$root/p64
  dir=$WINEPREFIX/drive_c/VexoSetup
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$build/resources/Korvel.exe" "$dir/"
  cp -r "$top/sample/package/." "$dir/"
  if [ -n "${DISPLAY:-}" ]; then
    wine 'C:\VexoSetup\Korvel.exe'
    exit 0
  fi
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" --walk
  exit 0
fi

# The walk, inside the virtual display.
export WINEPREFIX=$root/p64
shots=$root/screenshots
rm -rf "$shots" && mkdir -p "$shots"
drive() { wine "$uid" --exe Korvel.exe "$@"; }

wine 'C:\VexoSetup\Korvel.exe' &
pid=$!
step=0
while kill -0 "$pid" 2>/dev/null && [ $step -lt 30 ]; do
  if ! view=$(drive --wait 10000 dump 2>/dev/null); then
    sleep 1
    continue
  fi
  # START disabled: the installation run is busy; look again later.
  if grep -qE '^ +1002 Button +visible disabled' <<<"$view"; then
    sleep 1
    continue
  fi
  step=$((step + 1))
  name=$(printf '%02d' "$step")
  sleep 1.2  # let the blinking hints show
  printf '%s\n' "$view" > "$shots/$name.txt"
  if drive shot "$(winepath -w "$shots/$name.bmp")" >/dev/null 2>&1; then
    convert "$shots/$name.bmp" "$shots/$name.png" && rm -f "$shots/$name.bmp"
  fi
  echo "-- window $name: $(head -n 1 <<<"$view" | sed 's/^dialog [0-9a-f]* of process [0-9]*, //')"
  if grep -q '^message box' <<<"$view"; then
    echo "   $(drive text | head -n 3 | tr '\n' ' ')"
    if grep -qE '^ +6 Button' <<<"$view"; then drive answer YES; else drive answer OK; fi
  elif grep -qE '^ +1002 Button +visible enabled' <<<"$view"; then
    drive click 1002
  elif grep -qE '^ +1 Button +visible enabled' <<<"$view"; then
    drive click 1
  else
    drive enter
  fi >/dev/null 2>&1 || true
  sleep 1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "Screenshots and control lists of what Korvel.exe showed: $shots"
