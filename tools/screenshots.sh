#!/bin/bash
# Remakes docs/screenshots/*.png: every panel in English and in Chinese, under
# Wine with the CJK font, each window with its title bar (a virtual desktop
# draws them; Xvfb has no window manager); then a successful installation run
# of the real program, walked by tools/demo.sh, on Windows 7 (64-bit) and
# Windows XP (32-bit).
#   tools/screenshots.sh [BUILD_DIR]      (the build must have panel_gallery, uidriver_cli,
#                                          Korvel and demodevice)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=$top/docs/screenshots
gallery=$build/tests/ui/panel_gallery.exe
driver=$build/tools/uidriver/uidriver.exe
root=$build/screenshots-wine
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ninja -C "$build" panel_gallery uidriver_cli Korvel demodevice >/dev/null
"$top/tests/harness/prefixes.sh" "$root" setup
export WINEPREFIX=$root/p32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shots /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shots /d 1024x768 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\AppDefaults\panel_gallery.exe' /v Version /d winxp /f >/dev/null 2>&1
mkdir -p "$out"

cat > "$work/shoot.sh" <<'INNER'
set -eu
gallery=$1 driver=$2 out=$3 work=$4
panels="about main installtype maintenance disconnect vista1 newicon"
for lang in en_US.UTF-8:en zh_CN.UTF-8:zh; do
  export LANG=${lang%%:*} LC_ALL=${lang%%:*}
  for p in $panels; do
    name=$p
    wine "$gallery" "$name" & pid=$!
    wine "$driver" --exe panel_gallery.exe --wait 20000 wait >/dev/null
    # The gallery stops a blinker in its visible phase, after the first tick.
    sleep 3
    wine "$driver" --exe panel_gallery.exe shot "$(winepath -w "$work/$name.bmp")" >/dev/null
    convert "$work/$name.bmp" "$out/${name}_${lang##*:}.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # A question box of the main panel: the message font must show Chinese too.
  wine "$gallery" main & pid=$!
  wine "$driver" --exe panel_gallery.exe --wait 20000 click 2 >/dev/null
  sleep 1
  wine "$driver" --exe panel_gallery.exe --wait 20000 shot "$(winepath -w "$work/box.bmp")" >/dev/null
  convert "$work/box.bmp" "$out/quit_question_${lang##*:}.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh" "$gallery" "$driver" "$out" "$work"
"$top/tests/harness/prefixes.sh" "$root" stop

# The successful run: the main panel when it is over, and the finishing panels.
take() {  # take WALK_FOLDER KIND NAME: the walk's window of that kind as NAME.png
  local shot
  shot=$(ls "$1"/*-"$2".png 2>/dev/null | head -n 1)
  if [ -z "$shot" ]; then
    echo "screenshots: the walk in $1 showed no $2 window" >&2
    return 1
  fi
  cp "$shot" "$out/$3.png"
}
for lang in en_US.UTF-8:en zh_CN.UTF-8:zh; do
  l=${lang##*:}
  bash "$top/tools/demo.sh" "$build" --desktop --locale "${lang%%:*}" --shots "$work/run7_$l"
  take "$work/run7_$l" run-over "run_success_$l"
  take "$work/run7_$l" finish-vista "finish_vista_$l"
  bash "$top/tools/demo.sh" "$build" --desktop --locale "${lang%%:*}" --arch 32 --winver winxp \
    --shots "$work/runxp_$l"
  take "$work/runxp_$l" finish-xp "finish_xp_$l"
done
ls "$out"
