# The whole road of one composite as a person takes it: a large and a small picture chosen in
# the open-file dialog by their full paths, "合并", "生成", the success message closed with
# Enter; the file written into the pictures' folder holds the composite pixel for pixel. The
# message box, moved over the canvas and closed, leaves the canvas as it was (the window keeps
# its contents), so a second "生成" writes the same composite. Esc then ends the program with
# exit status 0.
pictures="$E2E_WORK/pictures"
make_road_pictures "$pictures"

start_program

# The large box at 40, 24 and the small one at 240, 48 in the window, 100 × 100 and 30 × 45.
double_click_at 90 74
choose_in_file_dialog "$pictures/large.bmp"
double_click_at 255 70
choose_in_file_dialog "$pictures/small.gif"
screenshot chosen

click_at 92 188  # 合并
eventually 10 "合并 did not draw the composite on the canvas" canvas_shows "$pictures/expected.ppm"
screenshot merged
click_at 432 188  # 生成
message=$(wait_for_other_window)
[ "$(xdotool getwindowname "$message")" = "信息：" ] || fail "the message box is captioned $(xdotool getwindowname "$message")"
read -r x y width height < <(window_geometry)
xdotool windowmove --sync "$message" $((x + 380)) $((y + 30)) 2>/dev/null || xdotool windowmove "$message" $((x + 380)) $((y + 30))
canvas_covered() { ! canvas_shows "$pictures/expected.ppm" >/dev/null; }
eventually 10 "the message box does not cover the canvas" canvas_covered
screenshot message-over-canvas
press_key Return
wait_for_window_gone "$message"

# The picture went into the folder of the picture chosen last, named after a number.
expect_exports "$pictures" 1 "$pictures/expected.ppm"

# The canvas still shows the composite on screen after the message box went away, once the
# program has drawn again what the box uncovered.
eventually 10 "the canvas on screen does not show the composite after the message" \
  canvas_shows "$pictures/expected.ppm"

# A second export without a new merge: the uncovered canvas still holds the composite.
click_at 432 188  # 生成
message=$(wait_for_other_window)
press_key Return
wait_for_window_gone "$message"
expect_exports "$pictures" 2 "$pictures/expected.ppm"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
