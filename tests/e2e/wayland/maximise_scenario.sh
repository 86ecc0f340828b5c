# The fixed-size window as a native Wayland client, maximised from Qt's own title bar, where its
# maximise button is drawn: weston answers a maximise with the size of its whole work area, and
# the program hands that state back without ever showing a frame of another size. Anything that
# repaints the window after the click would otherwise end the connection, and the program with
# it. It keeps running and working: the window keeps its size and place, 合并 still draws on the
# canvas, a double-click still opens the open-file dialog, and Esc ends the program with status 0.
canvas=(376 24 100 100)

# Asks to maximise from the title bar, and checks that the window is back at its size and place
# once the compositor has answered.
maximise_from_title_bar() {
  local before="$frame_x $frame_y"
  ask_to_maximise
  sleep 1.5
  program_running "the maximise click"
  eventually 10 "the window is not back at its size after the maximise click" locate_window "$1"
  locate_window "$1"
  [ "$frame_x $frame_y" = "$before" ] || fail "the window moved from $before to $frame_x $frame_y"
}

canvas_changed() {
  locate_window merged || return 1
  shoot_area merged "${canvas[@]}"
  [ "$(differing_pixels "$E2E_WORK/shots/merged.ppm" "$E2E_WORK/shots/start.ppm")" -gt 500 ]
}

start_program
shoot_area start "${canvas[@]}"

# 合并 draws the built-in small picture on the canvas, at (68, 55) in 30 × 45.
maximise_from_title_bar maximised
click_at 90 188
sleep 1
program_running "合并"
eventually 10 "合并 drew nothing on the canvas after the maximise click" canvas_changed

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
