# The whole road of one composite with the program a native Wayland client: a large and a small
# picture chosen in the open-file dialog by their full paths, "合并", "生成", the success
# message closed with Enter; the file written into the pictures' folder holds the composite
# pixel for pixel, and Esc then ends the program with exit status 0. The dialogs are known by
# what they change on the screen (dialog_shown, dialog_gone).
pictures="$E2E_WORK/pictures"
make_road_pictures "$pictures"

# Double-clicks a box, types the picture's full path into the dialog and waits until the box
# shows the picture: choose_picture X Y WIDTH HEIGHT PATH.
choose_picture() {
  screenshot before-dialog
  shoot_area box-before "$1" "$2" "$3" "$4"
  double_click_at $(($1 + $3 / 2)) $(($2 + $4 / 2))
  eventually 20 "no dialog opened on the double-click" dialog_shown before-dialog
  # At a person's pace: under mutter a key typed just as the list of completions opens below
  # the file name can be lost.
  xdotool type --delay 100 "$5"
  press_key Return
  eventually 20 "the box does not show $5" box_shows_picture "$@"
}
box_shows_picture() {
  dialog_gone before-dialog $(($3 * $4)) || return 1
  shoot_area box-after "$1" "$2" "$3" "$4"
  [ "$(differing_pixels "$E2E_WORK/shots/box-after.ppm" "$E2E_WORK/shots/box-before.ppm")" -gt 500 ]
}

start_program
choose_picture 40 24 100 100 "$pictures/large.bmp"
choose_picture 240 48 30 45 "$pictures/small.gif"

click_at 92 188  # 合并
eventually 10 "合并 did not draw the composite" canvas_shows "$pictures/expected.ppm"

screenshot before-message
click_at 432 188  # 生成
eventually 20 "no message box after 生成" dialog_shown before-message
press_key Return
eventually 20 "the message box stayed" dialog_gone before-message
expect_exports "$pictures" 1 "$pictures/expected.ppm"

# Back in the window, Esc ends the program.
click_at 250 140
press_key Escape
expect_exit_status 0
