#!/bin/bash
# Makes the test prefixes once per build (32-bit and 64-bit Windows) and keeps
# one persistent wineserver per prefix for the test run, so no test pays a
# server start.
#   prefixes.sh ROOT setup|stop [--displays] [--archs "32 64"]
# With --displays each prefix also gets a virtual display of its own (winrun.sh
# uses it), so test runs in the two prefixes never cover each other's windows.
# --archs names the prefixes (default both): the native 64-bit build has no
# 32-bit Windows to run on. A 32-bit prefix needs a machine that runs 32-bit code.
set -eu
root=$1; action=$2; shift 2
displays= archs="32 64"
while [ $# -gt 0 ]; do
  case $1 in
    --displays) displays=--displays; shift;;
    --archs) archs=$2; shift 2;;
    *) echo "prefixes: unknown option $1" >&2; exit 2;;
  esac
done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
. "$(dirname "$0")/wine_env.sh"
mkdir -p "$root"

make_prefix() {
  local arch=$1 dir=$root/p$1
  if [ ! -f "$dir/.korvel-ready-cjk5" ]; then
    rm -rf "$dir"
    if [ "$arch" = 32 ]; then export WINEARCH=win32; else export WINEARCH=win64; fi
    WINEPREFIX=$dir wine wineboot -i </dev/null >/dev/null 2>&1
    WINEPREFIX=$dir wineserver -w
    unset WINEARCH
    # Legible Chinese: map the dialog fonts to a CJK font that Debian ships;
    # "System" gets the copy whose cell-to-em ratio matches the raster font.
    local fs='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    for f in "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif" "Tahoma"; do
      WINEPREFIX=$dir wine reg add "$fs" /v "$f" /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1 || true
    done
    cp "$root"/system-font/*.ttf "$dir/drive_c/windows/Fonts/"
    WINEPREFIX=$dir wine reg add "$fs" /v System /d "$system_font_family" /f >/dev/null 2>&1 || true
    # Message boxes and title bars draw with the non-client fonts (LOGFONTW
    # values), which name "MS Shell Dlg" and are not reached by the substitutes
    # above: name the CJK font there directly (-11 px, DEFAULT_CHARSET).
    local face; face=$(printf 'WenQuanYi Micro Hei' | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n')
    face=$face$(printf '%0*d' $((128 - ${#face})) 0)
    local wm='HKCU\Control Panel\Desktop\WindowMetrics' v weight
    for v in MessageFont:9001 CaptionFont:bc02 SmCaptionFont:9001 MenuFont:9001 StatusFont:9001; do
      weight=${v#*:}
      WINEPREFIX=$dir wine reg add "$wm" /v "${v%%:*}" /t REG_BINARY \
        /d "f5ffffff000000000000000000000000${weight}00000000000100000022$face" /f >/dev/null 2>&1 || true
    done
    # Xvfb runs no window manager; windows Wine leaves unmanaged show, hide and
    # close at once instead of waiting about 2 s for a manager that never answers.
    WINEPREFIX=$dir wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    WINEPREFIX=$dir wineserver -w
    touch "$dir/.korvel-ready-cjk5"
  fi
}

start_display() {
  local a=$1 f=$root/display$1 pidf=$root/xvfb$1.pid
  if [ -s "$f" ] && [ -f "$pidf" ] && kill -0 "$(cat "$pidf")" 2>/dev/null; then return; fi
  rm -f "$f"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$f" </dev/null >/dev/null 2>&1 &
  echo $! > "$pidf"
  # 10 s natively; KORVEL_TIMEOUT_SCALE stretches it where everything runs slower.
  for _ in $(seq $((100 * ${KORVEL_TIMEOUT_SCALE:-1}))); do [ -s "$f" ] && return; sleep 0.1; done
  echo "prefixes: no virtual display for p$a" >&2
  return 1
}

stop_display() {
  local pidf=$root/xvfb$1.pid
  [ -f "$pidf" ] && kill "$(cat "$pidf")" 2>/dev/null || true
  rm -f "$pidf" "$root/display$1"
}

system_font_family="Korvel System CJK"
make_system_font() {
  [ -f "$root/system-font/.ready" ] && return
  mkdir -p "$root/system-font"
  /usr/bin/python3 "$(dirname "$0")/system_font.py" /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
    "$root/system-font" "$system_font_family"
  touch "$root/system-font/.ready"
}

case $action in
  setup)
    case " $archs " in *" 32 "*) "$(dirname "$0")/can_run_32bit.sh" || exit $?;; esac
    make_system_font
    for a in $archs; do make_prefix "$a" & done
    wait
    if [ "$displays" = --displays ]; then for a in $archs; do start_display "$a"; done; fi
    # The server must not hold the test runner's output open.
    for a in $archs; do WINEPREFIX=$root/p$a wineserver -p </dev/null >/dev/null 2>&1 || true; done
    ;;
  stop)
    for a in $archs; do
      [ -d "$root/p$a" ] && { WINEPREFIX=$root/p$a wineserver -k 2>/dev/null || true; }
      stop_display "$a"
    done
    ;;
esac
