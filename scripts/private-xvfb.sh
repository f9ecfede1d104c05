# Sourced by the test scripts. start_private_xvfb starts one virtual X server
# (Xvfb, with Mesa's software OpenGL) for the rest of the script and points
# DISPLAY at it; the server is stopped when the script exits, however it
# exits. The server picks a free display number itself and writes it to us
# (-displayfd), which no other X server started at the same moment can take
# from it: choosing a number first and starting the server on it after, as
# xvfb-run -a does, races with them.
private_xvfb_pid=""

stop_private_xvfb() {
  if [[ -n $private_xvfb_pid ]]; then
    kill "$private_xvfb_pid" 2>/dev/null || true
    wait "$private_xvfb_pid" 2>/dev/null || true
    private_xvfb_pid=""
  fi
}

start_private_xvfb() {
  [[ -z $private_xvfb_pid ]] || return 0
  local dir number=""
  dir=$(mktemp -d "${TMPDIR:-/tmp}/lumivex-xvfb.XXXXXX")
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
  private_xvfb_pid=$!
  trap stop_private_xvfb EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  # The number comes once the server accepts connections; end of file if it
  # could not start.
  read -r -t 30 number <"$dir/display" || true
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "$(basename "$0"): Xvfb did not start: $(cat "$dir/log")" >&2
    stop_private_xvfb
    rm -rf "$dir"
    return 1
  fi
  rm -rf "$dir"
  export DISPLAY=":$number"
}
