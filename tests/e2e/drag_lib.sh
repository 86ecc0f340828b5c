# Dragging files onto the program from another program, as from a file manager: the tests' own
# drag source (E2E_DRAG_SOURCE) starts a drag of what it is given when pressed, and xdotool carries
# it. The source tells on its output what the drag has done (drag_source.cpp), and each step waits
# for what it needs there. Sourced by the scenarios that drag.
[ -x "${E2E_DRAG_SOURCE:-}" ] || fail "no drag source program (E2E_DRAG_SOURCE)"
drag_log="$E2E_WORK/drag-source.log"

# Whether the drag source has said LINE (a whole line): drag_source_said LINE.
drag_source_said() {
  grep -qx -- "$1" "$drag_log"
}

# Whether the drag has handled the pointer's motion to X, Y last and has no position waiting for
# the target's answer: drag_settled_at X Y.
drag_settled_at() {
  awk -v at="$1 $2" '
    /^pointer / { pointer = $2 " " $3; handled = 0 }
    /^handled / { handled = handled || $2 " " $3 == pointer }
    /^sent$/ { waiting = 1 }
    /^answered$/ { waiting = 0 }
    END { exit !(pointer == at && handled && !waiting) }' "$drag_log"
}

# Whether the last position the drag sent the target is X, Y, and the target has answered it:
# drag_answered_at X Y. A position is sent as the drag handles a motion, or not at all.
drag_answered_at() {
  awk -v at="pointer $1 $2" '
    /^sent$/ { sent = previous == "pointer" ? pointer : ""; answered = 0 }
    /^pointer / { pointer = $0 }
    /^answered$/ { answered = 1 }
    { previous = $1 }
    END { exit !(sent == at && answered) }' "$drag_log"
}

# Drags what the drag source is given onto a point of the window's client area and lets go;
# prints how the drop ended as the source saw it: drag_onto X Y URL...
drag_onto() {
  local x=$1 y=$2 source_pid source_window X Y WIDTH HEIGHT step ended
  shift 2
  "$E2E_DRAG_SOURCE" "$@" >"$drag_log" 2>"$E2E_WORK/drag-source-errors.log" &
  source_pid=$!
  source_window=$(find_shown_window 20 --pid "$source_pid" --name '^drag source$') ||
    fail "the drag source never appeared"
  eventually 20 "the drag source never painted its window" drag_source_said ready
  read -r X Y WIDTH HEIGHT < <(window_geometry "$source_window")
  local from_x=$((X + 60)) from_y=$((Y + 40))
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  local to_x=$((X + x)) to_y=$((Y + y))
  xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
  eventually 20 "the press on the drag source started no drag" drag_source_said dragging
  # In steps, as a hand moves: each step is a motion the drag follows.
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync "$((from_x + (to_x - from_x) * step / 8))" "$((from_y + (to_y - from_y) * step / 8))"
  done
  # While the target has not answered one position, the drag sends none of the motions that
  # come, and the drop goes where the target was told last. Once the drag has caught up, a
  # last motion of one pixel is sent unless the point itself was.
  eventually 30 "the drag did not catch up with the pointer at $to_x, $to_y" drag_settled_at "$to_x" "$to_y"
  if ! drag_answered_at "$to_x" "$to_y"; then
    to_x=$((to_x + 1))
    xdotool mousemove --sync "$to_x" "$to_y"
    eventually 30 "the target did not answer the drag at $to_x, $to_y" drag_answered_at "$to_x" "$to_y"
  fi
  xdotool mouseup 1
  eventually 30 "the drag never ended" grep -q '^dropped: ' "$drag_log"
  ended=$(sed -n 's/^dropped: //p' "$drag_log")
  # The target fetches what was dropped before it says it has finished; the source then goes.
  [ "$ended" = none ] || eventually 60 "the target never finished the drop" drag_source_said finished
  wait_for_window_gone "$source_window"
  echo "$ended"
}
