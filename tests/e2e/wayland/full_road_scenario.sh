# The whole road of one composite with the program a native Wayland client: a large and a small
# picture chosen in the open-file dialog by their full paths, "合并", "生成", the success
# message closed with Enter; the file written into the pictures' folder holds the composite
# pixel for pixel, and Esc then ends the program with exit status 0. A Wayland client's windows
# cannot be looked up from outside, so a dialog is known by what it changes on the screen: where
# Qt draws the title bars (weston, mutter), the main window's shows it inactive while a dialog
# has the focus; Breeze's, KWin's, looks the same either way, but KWin puts a dialog over the
# middle of its window and gives it the focus as it shows it.
pictures="$E2E_WORK/pictures"
make_road_pictures "$pictures"

program_running() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended after $1: $(tail -n 3 "$E2E_WORK/program.log")"
}

# How many pixels of the window's place on the screen differ from a screenshot taken before:
# window_place_differs_from SHOT.
window_place_differs_from() {
  screenshot now
  local place="512x393+$frame_x+$frame_y"
  differing_pixels "$E2E_WORK/shots/now.png[$place]" "$E2E_WORK/shots/$1.png[$place]"
}

# How many pixels of the main window's title bar differ from when it had the focus.
title_bar_differs() {
  screenshot title
  local bar="512x${title_height}+$frame_x+$frame_y"
  differing_pixels "$E2E_WORK/shots/title.png[$bar]" "$E2E_WORK/shots/title-active.png[$bar]"
}

# A dialog has shown and has the keyboard focus, as a person waits before typing:
# dialog_shown BEFORE.
dialog_shown() {
  program_running "the click"
  if [ "$compositor" = kwin ]; then
    [ "$(window_place_differs_from "$1")" -gt 20000 ]
  else
    [ "$(title_bar_differs)" -gt 0 ]
  fi
}

# The dialog has gone, and the window has the focus again, but for the look of its buttons (the
# one clicked keeps the focus) and a region of SIZE pixels that may show something new:
# dialog_gone BEFORE [SIZE].
dialog_gone() {
  program_running "the dialog"
  if [ "$compositor" = kwin ]; then
    [ "$(window_place_differs_from "$1")" -lt $((8000 + ${2:-0})) ]
  else
    [ "$(title_bar_differs)" = 0 ]
  fi
}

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
screenshot title-active
choose_picture 40 24 100 100 "$pictures/large.bmp"
choose_picture 240 48 30 45 "$pictures/small.gif"

click_at 92 188  # 合并
canvas_shows_composite() {
  shoot_area canvas 376 24 100 100
  local difference
  difference=$(differing_pixels "$E2E_WORK/shots/canvas.ppm" "$pictures/expected.ppm")
  [ "$difference" = 0 ] || { echo "the canvas differs from the composite in $difference pixels"; return 1; }
}
eventually 10 "合并 did not draw the composite" canvas_shows_composite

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
