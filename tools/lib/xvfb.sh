# Sourced by the scripts in tools/ that show windows: the one place that gives them an X display.
#
#   . "$root/tools/lib/xvfb.sh"
#   gm_at_exit 'COMMAND'             run COMMAND when the script exits (the last one added runs
#                                    first), before the X server below ends
#   gm_xvfb_start [--own] [WxH]      use $DISPLAY when it is set (unless --own); otherwise start an
#                                    Xvfb (WxH, default 1920x1080, 24 bits, no TCP) on a free display,
#                                    wait until it takes connections and export DISPLAY
#
# When the script exits (normally, on an error, or on Ctrl+C / TERM), the commands added with
# gm_at_exit run; then, if gm_xvfb_start started an X server, the Wine server of the prefix the
# script used ($GM_WINEPREFIX, as tools/wine-run takes it) is ended with every process of that
# prefix (tools/wine-run --end), and last the X server itself. Nothing started here outlives the
# script.

gm_lib_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
gm_exit_commands=()
gm_xvfb_pid=""

gm_at_exit() { gm_exit_commands+=("$1"); }

gm_on_exit() {
  set +e
  local i
  for ((i = ${#gm_exit_commands[@]} - 1; i >= 0; i--)); do eval "${gm_exit_commands[i]}"; done
  if [ -n "$gm_xvfb_pid" ]; then
    "$gm_lib_root/tools/wine-run" --end >/dev/null 2>&1
    kill "$gm_xvfb_pid" 2>/dev/null
    wait "$gm_xvfb_pid" 2>/dev/null
    gm_xvfb_pid=""
  fi
}
trap gm_on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

gm_xvfb_start() {
  local own=0 size=1920x1080 number_file n=""
  while [ $# -gt 0 ]; do
    case $1 in --own) own=1 ;; *) size=$1 ;; esac
    shift
  done
  if [ $own = 0 ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
  # Xvfb picks a free display itself and writes its number once it takes connections.
  number_file=$(mktemp "${TMPDIR:-/tmp}/gm-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  gm_xvfb_pid=$!
  for _ in $(seq 200); do
    n=$(tr -dc 0-9 <"$number_file")
    [ -n "$n" ] && break
    kill -0 "$gm_xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number_file"
  if [ -z "$n" ]; then
    echo "xvfb: the X server did not start" >&2
    return 1
  fi
  export DISPLAY=:$n
}
