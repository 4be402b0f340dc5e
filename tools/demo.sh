#!/bin/bash
# Runs Korvel.exe under Wine from a program folder that holds the sample driver
# package, in a prefix of its own (BUILD_DIR/demo).
#   tools/demo.sh BUILD_DIR [--wine-limited] [--arch 32|64] [--winver VER]
#                           [--locale LANG] [--desktop] [--shots DIR]
# First it plants a device with the logger's hardware id in the prefix's device
# tree, as a logger plugged in once leaves behind: Wine 8 cannot re-enumerate
# its device tree for a logger that is not plugged in, so without that device
# the installation fails under Wine where it succeeds on Windows. The end-to-end
# tests plant the same device. --wine-limited plants nothing and shows that
# failure.
# With a display the program is simply started. Without one (or with --shots)
# it runs under a virtual display and is walked through by the UI driver: every
# window it shows is saved as a screenshot (PNG, named after what it shows) and
# its controls as text, in the folder named at the end.
# Defaults: 64-bit prefix, Windows 10, the caller's locale; --desktop draws
# title bars (a Wine virtual desktop).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift
limited=0 arch=64 winver=win10 locale=${LANG:-en_US.UTF-8} desktop=0 shots= walk=0
while [ $# -gt 0 ]; do
  case $1 in
    --wine-limited) limited=1; shift;;
    --arch) arch=$2; shift 2;;
    --winver) winver=$2; shift 2;;
    --locale) locale=$2; shift 2;;
    --desktop) desktop=1; shift;;
    --shots) mkdir -p "$2"; shots=$(cd "$2" && pwd); shift 2;;
    --walk) walk=1; shift;;
    *) echo "demo: unknown option $1" >&2; exit 2;;
  esac
done
root=$build/demo
uid=$build/tools/uidriver/uidriver.exe
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX=$root/p$arch
. "$top/tests/harness/wine_env.sh"
# Korvel.exe in the 32-bit build, Korvel64.exe in the native one.
exe=$(cd "$build/resources" && ls Korvel*.exe | head -n 1)
[ "$(kv_pe_bits "$build/resources/$exe")" = 32 ] || [ "$arch" = 64 ] || {
  echo "demo: $exe is a 64-bit program: it runs on 64-bit Windows only (--arch 64)" >&2; exit 2; }

if [ $walk = 0 ]; then
  bash "$top/tests/harness/prefixes.sh" "$root" setup --archs "$arch"
  trap 'bash "$top/tests/harness/prefixes.sh" "$root" stop --archs "$arch"' EXIT
  export LANG=$locale LC_ALL=$locale
  dir=$WINEPREFIX/drive_c/VexoSetup
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$build/resources/$exe" "$dir/"
  cp -r "$top/sample/package/." "$dir/"
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe" /v Version /d "$winver" /f >/dev/null 2>&1
  # The UI driver must share Korvel's desktop: the virtual one is for all programs.
  if [ $desktop = 1 ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d demo /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v demo /d 1024x768 /f >/dev/null 2>&1
  else
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
  fi
  if [ $limited = 0 ]; then
    wine "$build/tools/demo/demodevice.exe" plant
    cat <<'EOF'
== Planted a device with the logger's hardware id USB\VID_5F3C&PID_0101 in the
   demo prefix's device tree, as a logger plugged in once leaves it behind.
   Why: on Windows the driver engine asks the device tree to look again for the
   logger; Wine 8 cannot (it does not find the root of its device tree), so
   without this device the run would end in "Failed trying to install the
   driver." The end-to-end tests plant the same device. To see that Wine-only
   failure instead: tools/korvel.sh run --wine-limited
EOF
  else
    wine "$build/tools/demo/demodevice.exe" clean
    cat <<'EOF'
== No device planted (--wine-limited): the run ends in "Failed trying to
   install the driver.", because Wine 8 cannot re-enumerate its device tree for
   a logger that is not plugged in. Windows can; the end-to-end tests plant a
   device with the logger's hardware id instead.
EOF
  fi
  echo "== $exe in C:\\VexoSetup of $WINEPREFIX ($winver, $locale)"
  if [ -n "${DISPLAY:-}" ] && [ -z "$shots" ]; then
    wine "C:\\VexoSetup\\$exe"
    exit 0
  fi
  if [ -z "$shots" ]; then
    shots=$root/screenshots
    rm -rf "$shots" && mkdir -p "$shots"
  fi
  # Wine's desktop process keeps the display of the process that started it:
  # the walk's programs must not find one that started without a display.
  wineserver -k 2>/dev/null || true
  args=(--arch "$arch" --winver "$winver" --locale "$locale" --shots "$shots" --walk)
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "${args[@]}"
  exit 0
fi

# The walk, inside the virtual display.
export LANG=$locale LC_ALL=$locale
drive() { wine "$uid" --exe "$exe" "$@"; }
# The line of control $1 in the dump of the window in view.
control() { grep -E "^ +$1 " <<<"$view" || true; }
# What the window in view is, from the controls it has.
kind_of() {
  if grep -q '^message box' <<<"$view"; then echo box
  elif [ -n "$(control 1010)" ]; then echo install-type
  elif [ -n "$(control 1068)" ]; then echo maintenance
  elif [ -n "$(control 1082)" ]; then echo finish-xp
  elif [ -n "$(control 1092)" ]; then echo finish-vista
  elif [ -n "$(control 1003)" ] && [ -z "$start_line" ]; then echo main
  elif [ -n "$(control 1003)" ]; then echo run-over
  else echo window
  fi
}

wine "C:\\VexoSetup\\$exe" &
pid=$!
step=0 looks=0 start_line= acted=
while kill -0 "$pid" 2>/dev/null && [ $step -lt 30 ] && [ $looks -lt 300 ]; do
  looks=$((looks + 1))
  if ! view=$(drive --wait 10000 dump 2>/dev/null); then
    sleep 1
    continue
  fi
  # The window last acted on, not gone or changed yet; START disabled (the run
  # is busy); START pressed but not relabelled yet: look again later.
  key="$(head -n 1 <<<"$view") $(control 1002)"
  if [ "$key" = "$acted" ] || grep -qE '^ +1002 Button +visible disabled' <<<"$view" ||
     { [ -n "$start_line" ] && [ "$(control 1002)" = "$start_line" ]; }; then
    sleep 1
    continue
  fi
  step=$((step + 1))
  name=$(printf '%02d-%s' "$step" "$(kind_of)")
  sleep 1.2  # let the blinking hints show
  view=$(drive dump 2>/dev/null || printf '%s' "$view")
  printf '%s\n' "$view" > "$shots/$name.txt"
  if drive shot "$(wine winepath -w "$shots/$name.bmp" 2>/dev/null)" >/dev/null 2>&1; then
    convert "$shots/$name.bmp" "$shots/$name.png" && rm -f "$shots/$name.bmp"
  fi
  echo "-- window $name: $(head -n 1 <<<"$view" | sed 's/^dialog [0-9a-f]* of process [0-9]*, //')"
  case $name in
    *-run-over) echo "   status: $(control 1005 | sed 's/^[^"]*//')";;
    *-box) echo "   $(drive text 2>/dev/null | head -n 3 | tr '\n' ' ')";;
  esac
  acted=$key
  if grep -q '^message box' <<<"$view"; then
    if grep -qE '^ +6 Button' <<<"$view"; then drive answer YES; else drive answer OK; fi
  elif grep -qE '^ +1002 Button +visible enabled' <<<"$view"; then
    [ -z "$start_line" ] && [ "${name#*-}" = main ] && start_line=$(control 1002)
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
echo "Screenshots and control lists of what $exe showed: $shots"
