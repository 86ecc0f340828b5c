#!/usr/bin/env bash
# Runs one end-to-end scenario: a fresh Xvfb screen of 1024 × 768 at 24 bits, with no window
# manager or with the one named (openbox, metacity, or mutter or kwin, Wayland compositors whose
# XWayland the program then runs on), a copy of the binary in a folder of its
# own (the program starts in its own folder and writes there), then the scenario's steps.
# Usage: scenario_runner.sh BINARY SCENARIO WORKDIR [WINDOW-MANAGER]
set -euo pipefail
binary=$1
scenario=$2
work=$3
window_manager=${4:-none}

source "$(dirname "$0")/scenario_folder.sh"
ensure_dbus_machine_id
# A session of its own: a home and a runtime folder that no other scenario shares, so scenarios
# can run side by side and none sees what an earlier one left.
export HOME="$work/home"
mkdir -p "$HOME"
runtime=$(make_runtime_dir)
export XDG_RUNTIME_DIR=$runtime
unset DBUS_SESSION_BUS_ADDRESS

# A process that has ended already must not stop the others from being ended.
trap 'for pid in "${program_pid:-}" "${manager_pid:-}" "${xvfb_pid:-}"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done; rm -rf "$runtime"' EXIT
start_xvfb "$work" 1024x768x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

# A window manager runs once it names its check window on the root window.
case "$window_manager" in
  none) ;;
  openbox) openbox --sm-disable >"$work/window-manager.log" 2>&1 & manager_pid=$! ;;
  metacity) metacity --sm-disable --replace >"$work/window-manager.log" 2>&1 & manager_pid=$! ;;
  mutter | kwin)
    # A Wayland compositor, and the program an X11 client of its XWayland, as it runs in a
    # Wayland session unless told otherwise. The scenario works on XWayland's display, which
    # the compositor manages as a window manager; screenshots show the compositor's output on
    # the X server it is nested in, where XWayland's windows have their place as on XWayland's
    # screen.
    source "$(dirname "$0")/wayland/compositors.sh"
    start_compositor "$window_manager" "$work" "$runtime"
    manager_pid=$compositor_pid
    export E2E_SCREEN_DISPLAY=$DISPLAY E2E_SCREEN_AREA="1024x768+$output_x+$output_y"
    export DISPLAY=$xwayland_display WAYLAND_DISPLAY=$compositor_socket XDG_SESSION_TYPE=wayland
    [ -z "$xwayland_authority" ] || export XAUTHORITY=$xwayland_authority
    ;;
  *) echo "unknown window manager $window_manager" >&2; exit 2 ;;
esac
if [ "$window_manager" != none ]; then
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
    echo "$window_manager did not start" >&2
    exit 1
  }
fi
export E2E_WINDOW_MANAGER=$window_manager

export E2E_WORK=$work
export E2E_PROGRAM="$work/program/tessvane"
export E2E_FIXTURES="$(cd "$(dirname "$0")/../fixtures" && pwd)"
source "$(dirname "$0")/e2e_lib.sh"
source "$scenario"

# The compositor found nothing wrong in what the program asked of it.
if [ -n "${E2E_SCREEN_DISPLAY:-}" ]; then
  complaints=$(compositor_complaints "$work")
  [ -z "$complaints" ] || fail "the compositor complained about the program: $complaints"
fi
