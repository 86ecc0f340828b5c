#!/usr/bin/env bash
# Runs a program as in a Wayland session: inside weston with its headless backend and XWayland,
# with WAYLAND_DISPLAY and DISPLAY set and no Qt platform named. The headless backend has no
# input seat, so the program is driven from inside, as the GUI tests do.
# Usage: run_in_weston.sh WORKDIR PROGRAM [ARGUMENT...]
set -euo pipefail
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../support/session_prerequisites.sh"
ensure_x11_socket_folder
# The compositor's socket lives here.
runtime=$(make_runtime_dir)
export XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE

weston --backend=headless-backend.so --xwayland --socket=wayland-tessvane --idle-time=0 \
  --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT

display=
for _ in $(seq 300); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null | head -n1) || true
  [ -n "$display" ] && [ -S "$runtime/wayland-tessvane" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "weston did not start with XWayland" >&2
  cat "$work/weston.log" >&2 || true
  exit 1
fi
export WAYLAND_DISPLAY=wayland-tessvane DISPLAY=$display XDG_SESSION_TYPE=wayland
status=0
timeout 150 "$@" || status=$?
[ "$status" -eq 0 ] || tail -n 20 "$work/weston.log" >&2
exit "$status"
