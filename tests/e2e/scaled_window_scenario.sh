# At Qt scale factor 1.5 the window grows with the screen's scale: its outer 512 × 393 pixels,
# frame included, cover 768 × 589.5 pixels of the screen, centred on it, and the whole road still
# writes the exact 100 × 100 composite of the chosen pictures.
pictures="$E2E_WORK/pictures"
convert -seed 31 -size 100x100 plasma:fractal -depth 8 BMP3:"$pictures/large.bmp" || fail "no large picture"
convert -seed 32 -size 30x45 plasma:fractal -depth 8 BMP3:"$pictures/small.bmp" || fail "no small picture"
convert "$pictures/large.bmp" "$pictures/small.bmp" -geometry +68+55 -composite -depth 8 \
  "$pictures/expected.ppm" || fail "no expected composite"

export QT_SCALE_FACTOR=1.5
start_program
unset QT_SCALE_FACTOR

# Within a screen pixel or two: half pixels of the window fall either way.
near() {
  local difference=$(($1 - $2))
  [ "${difference#-}" -le "$3" ]
}
read -r x y width height <<<"$first_frame"
echo "first frame at scale 1.5: $first_frame"
near "$width" 768 1 && near "$height" 590 1 ||
  fail "the window first showed a frame of $width × $height, expected about 768 × 589.5"
near "$x" 128 2 && near "$y" 89 2 || fail "the window's frame is at $x,$y, expected about 128,89"

# A point of the window's client area, in the window's own pixels, on the screen.
scaled_point() {
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  echo "$((X + $1 * 3 / 2)) $((Y + $2 * 3 / 2))"
}
scaled_double_click() {
  xdotool mousemove --sync $(scaled_point "$1" "$2") click --repeat 2 --delay 80 1
}
scaled_click() {
  xdotool mousemove --sync $(scaled_point "$1" "$2") click 1
}

scaled_double_click 90 74
choose_in_file_dialog "$pictures/large.bmp"
scaled_double_click 255 70
choose_in_file_dialog "$pictures/small.bmp"
# The canvas, 100 × 100 at 376, 24 in the window's own pixels, changes once 合并 has drawn.
canvas_area=(564 36 150 150)
screenshot chosen
crop_client_area chosen "${canvas_area[@]}" "$E2E_WORK/shots/canvas-chosen.ppm"
canvas_changed() {
  shoot_area merged "${canvas_area[@]}"
  [ "$(differing_pixels "$E2E_WORK/shots/merged.ppm" "$E2E_WORK/shots/canvas-chosen.ppm")" -gt 500 ]
}
scaled_click 92 188  # 合并
eventually 10 "合并 drew nothing on the canvas" canvas_changed
scaled_click 432 188  # 生成
message=$(wait_for_other_window)
press_key Return
wait_for_window_gone "$message"

expect_exports "$pictures" 1 "$pictures/expected.ppm"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
