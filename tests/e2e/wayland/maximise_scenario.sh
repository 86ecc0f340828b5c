# The fixed-size window as a native Wayland client, maximised from its title bar (Qt's, with a
# maximise button, or the compositor's): the compositor answers a maximise with the size of its
# whole work area, and the program hands that state back without ever showing a frame of another
# size. KWin maximises no window of a fixed size, and there the window stays as it is. Anything that repainted the window after the click would otherwise end the connection,
# and the program with it. The window keeps its size and place, and its boxes show what they
# showed before, pixel for pixel, the composite 合并 drew on the canvas included: the canvas
# keeps no copy of what it shows, and a paint taken for a repaint would clear it. The program
# keeps working: a double-click still opens the open-file dialog, and Esc ends it with status 0.
canvas=(376 24 100 100)
# The boxes: the two picture boxes, the built-in picture and the canvas, 24 to 124 pixels down
# the client area. The buttons below show where the pointer was and which has the focus.
boxes_height=150

# Asks to maximise from the title bar, and checks that the window is back at its size and place
# once the compositor has answered, its boxes as they were before: maximise_from_title_bar SHOT.
maximise_from_title_bar() {
  local before="$frame_x $frame_y" mark
  mark=$(protocol_mark)
  ask_to_maximise
  compositor_answered "$mark"
  pointer_out_of_the_way
  program_running "the maximise click"
  eventually 10 "the window is not back at its size after the maximise click" back_at_size "$1"
  locate_window "$1"
  [ "$frame_x $frame_y" = "$before" ] || fail "the window moved from $before to $frame_x $frame_y"
  eventually 10 "the boxes are not as they were before the maximise click" boxes_as_merged "$1-boxes"
}

# Waits until the compositor has answered the request to maximise made after a mark in the
# Wayland log: compositor_answered MARK. Qt's title bar asks through the protocol, and the
# compositor's answer is a configuration of the window. KWin's own title bar takes the request,
# and KWin answers none for a window of a fixed size: that it has handled the double-click shows
# once the pointer, moved onto the window after it, reaches the program, as KWin takes its input
# in order.
compositor_answered() {
  if [ "$compositor" = kwin ]; then
    xdotool mousemove --sync "$((frame_x + 250))" "$((frame_y + title_height + 140))"
    eventually 20 "KWin did not pass the pointer on after the double-click on the title bar" \
      protocol_since "$1" 'wl_pointer@[0-9]+\.enter\('
  else
    eventually 20 "the compositor did not answer the request to maximise" \
      protocol_since "$1" '->.xdg_toplevel@[0-9]+\.set_maximized\(' '^[^>]*xdg_toplevel@[0-9]+\.configure\('
  fi
}

# The program has acknowledged the compositor's last configuration, and its window is at its
# size and place: back_at_size SHOT.
back_at_size() {
  configuration_acknowledged || { echo "the last configuration is not acknowledged"; return 1; }
  locate_window "$1"
}

# The pointer, which the compositor draws over the window, goes to the output's far corner.
pointer_out_of_the_way() {
  xdotool mousemove --sync "$((output_x + 1020))" "$((output_y + 764))"
}

# The boxes show what they showed once 合并 had drawn: boxes_as_merged SHOT.
boxes_as_merged() {
  local width difference
  read -r _ _ width _ < <(window_geometry)
  shoot_area "$1" 0 0 "$width" "$boxes_height"
  difference=$(differing_pixels "$E2E_WORK/shots/$1.ppm" "$E2E_WORK/shots/merged.ppm")
  [ "$difference" = 0 ] || { echo "they differ in $difference pixels"; return 1; }
}

canvas_changed() {
  shoot_area canvas "${canvas[@]}"
  [ "$(differing_pixels "$E2E_WORK/shots/canvas.ppm" "$E2E_WORK/shots/start.ppm")" -gt 500 ]
}

start_program
shoot_area start "${canvas[@]}"

# 合并 draws the built-in small picture on the canvas, at (68, 55) in 30 × 45.
click_at 90 188
eventually 10 "合并 drew nothing on the canvas" canvas_changed
pointer_out_of_the_way
read -r _ _ width _ < <(window_geometry)
shoot_area merged 0 0 "$width" "$boxes_height"

maximise_from_title_bar maximised

# Maximised once more: a double-click on the large box opens the dialog, which Esc cancels.
maximise_from_title_bar maximised-again
screenshot before-dialog
double_click_at 90 74
eventually 10 "no dialog opened on the double-click" dialog_shown before-dialog
press_key Escape
eventually 10 "the dialog stayed" dialog_gone before-dialog

# Back in the window, Esc ends the program.
click_at 250 140
press_key Escape
expect_exit_status 0
