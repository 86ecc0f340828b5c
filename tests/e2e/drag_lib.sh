# Dragging files onto the program from another program, as from a file manager: the tests' own
# drag source (E2E_DRAG_SOURCE) starts a drag of what it is given when pressed, and xdotool carries
# it. Sourced by the scenarios that drag.
[ -x "${E2E_DRAG_SOURCE:-}" ] || fail "no drag source program (E2E_DRAG_SOURCE)"

# Drags what the drag source is given onto a point of the window's client area and lets go;
# prints how the drop ended as the source saw it: drag_onto X Y URL...
drag_onto() {
  local x=$1 y=$2 source_pid source_window X Y WIDTH HEIGHT step
  shift 2
  "$E2E_DRAG_SOURCE" "$@" >"$E2E_WORK/drag-source.log" 2>&1 &
  source_pid=$!
  source_window=$(find_shown_window 20 --pid "$source_pid" --name '^drag source$') ||
    fail "the drag source never appeared"
  sleep 0.3
  read -r X Y WIDTH HEIGHT < <(window_geometry "$source_window")
  local from_x=$((X + 60)) from_y=$((Y + 40))
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  local to_x=$((X + x)) to_y=$((Y + y))
  xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
  sleep 0.3
  # In steps, as a hand moves: each step is a motion the drag follows.
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove "$((from_x + (to_x - from_x) * step / 8))" "$((from_y + (to_y - from_y) * step / 8))"
    sleep 0.1
  done
  xdotool mousemove "$((to_x + 1))" "$to_y"
  sleep 0.2
  xdotool mousemove "$to_x" "$to_y"
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 100); do
    grep -q '^dropped: ' "$E2E_WORK/drag-source.log" && break
    sleep 0.1
  done
  sed -n 's/^dropped: //p' "$E2E_WORK/drag-source.log" | grep . || fail "the drag never ended"
  # The source goes away by itself once the target had time to fetch what was dropped.
  wait_for_window_gone "$source_window"
}
