# A private X server for one test session. Sourced by the harnesses that need a screen.

# Starts Xvfb on the first free display number with one screen of SIZE (as 1024x768x24), its
# log in WORKDIR/xvfb.log; sets xvfb_pid and exports DISPLAY once the server takes connections.
# The caller ends the server. start_xvfb WORKDIR SIZE
start_xvfb() {
  local work=$1 size=$2
  : >"$work/displayfd"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Xvfb writes its display number once it listens; on a loaded machine that may take seconds.
  for _ in $(seq 300); do
    [ -s "$work/displayfd" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/displayfd" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$work/displayfd")"
}
