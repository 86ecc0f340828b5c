# The window on a Wayland compositor's XWayland, in the compositor's own frame, as a person asks
# the compositor to maximise it (a double-click on the title bar, the compositor's shortcut),
# and as a taskbar minimises it and brings it back. The window is not
# resizable, so it keeps its size and place throughout, and its boxes show what they showed
# before, the composite that 合并 drew on the canvas included. mutter allows no minimise of a
# window without a minimise box, and there the window stays as it is. Esc then ends the program
# with status 0.

# The compositor's input: xdotool on the X server it is nested in, whose screen its output fills.
on_compositor() {
  DISPLAY=$E2E_SCREEN_DISPLAY xdotool "$@"
}

case "$E2E_WINDOW_MANAGER" in
  mutter) maximise_key=super+Up ;;
  kwin) maximise_key=super+Prior ;;
  *) fail "no maximise shortcut known for $E2E_WINDOW_MANAGER" ;;
esac
canvas=(376 24 100 100)
# The boxes: the two picture boxes, the built-in picture and the canvas, 24 to 124 pixels down
# the client area. The buttons below show where the pointer was and which has the focus.
boxes_height=150

start_program
read -r x y width height < <(window_geometry)
frame_before=$(window_frame)
read -r frame_x frame_y _ _ <<<"$frame_before"
screenshot start
crop_client_area start 0 0 "$width" "$boxes_height" "$E2E_WORK/shots/start.ppm"
convert -size "${width}x${boxes_height}" xc:black -fill white \
  -draw "rectangle ${canvas[0]},${canvas[1]} $((canvas[0] + canvas[2] - 1)),$((canvas[1] + canvas[3] - 1))" \
  "$E2E_WORK/canvas-mask.png" || fail "no mask"

# The compositor takes its input in order: once 合并, clicked after the requests, has drawn the
# built-in small picture on the canvas, the requests have been answered.
on_compositor mousemove --sync $((frame_x + 120)) $((frame_y + 12)) click --repeat 2 --delay 80 1
on_compositor key "$maximise_key"
on_compositor mousemove --sync $((x + 90)) $((y + 188)) click 1
# The pointer, which the compositor draws on its output, goes out of the way.
on_compositor mousemove --sync 1010 750
as_before_but_the_canvas() {
  [ "$(window_frame)" = "$frame_before" ] || { echo "frame at $(window_frame), not $frame_before"; return 1; }
  shoot_area merged 0 0 "$width" "$boxes_height"
  local outside canvas_changed
  outside=$(differing_pixels_outside "$E2E_WORK/canvas-mask.png" "$E2E_WORK/shots/merged.ppm" "$E2E_WORK/shots/start.ppm")
  canvas_changed=$(differing_pixels "$E2E_WORK/shots/merged.ppm" "$E2E_WORK/shots/start.ppm")
  [ "$outside" = 0 ] && [ "$canvas_changed" -gt 500 ] ||
    { echo "$outside pixels differ outside the canvas, $canvas_changed in all"; return 1; }
}
eventually 10 "the window did not stay as it was after the maximise requests" as_before_but_the_canvas

# Minimised and brought back as a taskbar does, through the window manager, where it allows.
if xprop -id "$window_id" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MINIMIZE; then
  xdotool windowminimize "$window_id" 2>/dev/null || true
  minimised() { ! window_shown "$window_id"; }
  eventually 10 "the window was not minimised" minimised
  xdotool windowactivate "$window_id" 2>/dev/null || true
elif [ "$E2E_WINDOW_MANAGER" = kwin ]; then
  fail "KWin allows no minimise"
fi
back_as_before() {
  window_shown "$window_id" || { echo "still minimised"; return 1; }
  [ "$(window_frame)" = "$frame_before" ] || { echo "frame at $(window_frame), not $frame_before"; return 1; }
  shoot_area back 0 0 "$width" "$boxes_height"
  local difference
  difference=$(differing_pixels "$E2E_WORK/shots/back.ppm" "$E2E_WORK/shots/merged.ppm")
  [ "$difference" = 0 ] || { echo "the boxes differ from before in $difference pixels"; return 1; }
}
eventually 10 "the window did not come back as it was" back_as_before

focus_window "$window_id"
press_key Escape
expect_exit_status 0
