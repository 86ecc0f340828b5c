# Choosing pictures for the two boxes as a person does: double-click a box, type the picture's
# path into the open-file dialog or cancel it, and look at the box. Esc then ends the program
# with exit status 0.
#
# A box shows a picture of its own size pixel for pixel, and one of another size stretched over
# the whole box. Its label's black text lies over the picture, so pixels are compared outside the
# text's footprint: the pixels that differ from the face colour while the box shows nothing but
# its background, grown by one pixel for the faint edges of the letters, whose shades depend on
# what lies under them. The footprint is taken from the program's own screen, so it fits
# whatever font the system has, and it is bounded to a third of the box, so most of each
# picture is compared.
pictures="$E2E_WORK/pictures"
shots="$E2E_WORK/shots"

# A 100 × 100 JPEG with the pixels libjpeg makes of it, a 30 × 45 PCX of 64 colours, a PNG,
# and a 50 × 80 BMP of four coloured quarters.
convert -seed 21 -size 100x100 plasma:fractal -depth 8 "$pictures/large-source.ppm" &&
  cjpeg -quality 90 -outfile "$pictures/large.jpg" "$pictures/large-source.ppm" &&
  djpeg -pnm -outfile "$pictures/large-expected.ppm" "$pictures/large.jpg" || fail "no large picture"
convert -seed 22 -size 30x45 plasma:fractal -colors 64 -depth 8 "$pictures/small-expected.ppm" &&
  convert "$pictures/small-expected.ppm" -type palette PCX:"$pictures/small.pcx" || fail "no small picture"
convert -size 100x100 xc:orange "$pictures/orange.png" || fail "no PNG"
convert -size 25x40 xc:red xc:lime +append \( -size 25x40 xc:blue xc:yellow +append \) -append \
  BMP3:"$pictures/quarters.bmp" || fail "no 50 × 80 picture"

# In the window's client area: the large box at 40, 24, 100 × 100; the small one at 240, 48,
# 30 × 45; the canvas at 376, 24.
large_box=(40 24 100 100)
small_box=(240 48 30 45)

# Where a label's text lies in a box that shows only the face colour: white on black.
footprint_of() {
  convert "$1" -fill white +opaque "rgb($face)" -fill black -opaque "rgb($face)" \
    -morphology Dilate Square:1 "$2" || fail "no footprint of $1"
}

# The box shows nothing but the face colour and a label's dark text: every pixel is a grey no
# lighter than the face, some are nearly black, and the rows ROWS high at its top are all face
# colour (the text is centred): box_shows_background NAME X Y WIDTH HEIGHT ROWS.
box_shows_background() {
  shoot_area "$@"
  local top
  top=$(region_colour "$shots/$1.ppm" 0 0 "$4" "$6")
  [ "$top" = "$face" ] || { echo "its top rows are $top, not the face colour $face"; return 1; }
  # Lines of txt: read "X,Y: (R,G,B) ...", so R, G and B are the third to fifth fields.
  convert "$shots/$1.ppm" txt:- | awk -F'[(),]' -v face="${face%%,*}" '
    NR > 1 && ($3 != $4 || $4 != $5 || $3 > face) { odd++ }
    NR > 1 && $3 < 64 { dark++ }
    END {
      if (odd) { print odd " pixels are neither face colour nor grey text"; exit 1 }
      if (!dark) { print "no dark text"; exit 1 }
    }'
}

# The box shows a picture of its own size pixel for pixel, outside the footprint when one is
# given: box_shows_exactly NAME X Y WIDTH HEIGHT EXPECTED [FOOTPRINT].
box_shows_exactly() {
  shoot_area "$1" "$2" "$3" "$4" "$5"
  local difference
  if [ -n "${7:-}" ]; then
    difference=$(differing_pixels_outside "$7" "$shots/$1.ppm" "$6")
  else
    difference=$(differing_pixels "$shots/$1.ppm" "$6")
  fi
  [ "$difference" = 0 ] || { echo "$difference pixels differ${7:+ outside the text}"; return 1; }
}

# Fewer than a third of a box's pixels, and more than none, lie under its label's text.
check_footprint() {
  local covered area=$(($3 * $4))
  covered=$(convert "$2" -format '%[fx:round(mean*w*h)]' info:)
  [ "$covered" -gt 0 ] && [ $((covered * 3)) -lt "$area" ] ||
    fail "the text of the $1 box covers $covered of its $area pixels"
}

start_program

# At start the large box shows only the face colour with "双击我加入" in its middle, and the
# small box its built-in picture. The face colour is the empty canvas's.
canvas_shows_face_colour() {
  shoot_area start-canvas 376 24 100 100
  local colour
  colour=$(region_colour "$shots/start-canvas.ppm" 0 0 100 100)
  [ "$colour" != mixed ] && [ "$colour" != "255,255,255" ] || { echo "it is $colour"; return 1; }
}
eventually 10 "the canvas does not show one colour other than white" canvas_shows_face_colour
face=$(pixel_of "$shots/start-canvas.ppm" 0 0)
eventually 10 "the large box does not show only the face colour and its label" \
  box_shows_background start-large "${large_box[@]}" 30
[ "$(region_colour "$shots/start-large.ppm" 0 70 100 30)" = "$face" ] ||
  fail "the large box's bottom rows are not the face colour"
footprint_of "$shots/start-large.ppm" "$shots/large-footprint.png"
check_footprint large "$shots/large-footprint.png" 100 100
crop_client_area start-large "${small_box[@]}" "$shots/start-small.ppm"
top=$(region_colour "$shots/start-small.ppm" 0 0 30 10)
[ "$top" = mixed ] || fail "the small box's top rows are all $top, not the built-in picture"

# The first dialog ever, cancelled: no name was ever confirmed, so the small box loses its
# built-in picture and shows only the face colour and "双击".
double_click_at 255 70
cancel_file_dialog
eventually 10 "the small box still shows a picture after the first dialog was cancelled" \
  box_shows_background empty-small "${small_box[@]}" 10
footprint_of "$shots/empty-small.ppm" "$shots/small-footprint.png"
check_footprint small "$shots/small-footprint.png" 30 45

# A 100 × 100 JPEG in the large box, a 30 × 45 PCX in the small one: each pixel for pixel.
double_click_at 90 74
choose_in_file_dialog "$pictures/large.jpg"
eventually 10 "the large box does not show large.jpg" \
  box_shows_exactly large-jpeg "${large_box[@]}" "$pictures/large-expected.ppm" "$shots/large-footprint.png"
double_click_at 255 70
choose_in_file_dialog "$pictures/small.pcx"
eventually 10 "the small box does not show small.pcx" \
  box_shows_exactly small-pcx "${small_box[@]}" "$pictures/small-expected.ppm" "$shots/small-footprint.png"
crop_client_area small-pcx "${large_box[@]}" "$shots/large-after-small.ppm"
difference=$(differing_pixels_outside "$shots/large-footprint.png" "$shots/large-after-small.ppm" \
  "$pictures/large-expected.ppm")
[ "$difference" = 0 ] || fail "the large box changed when the small one was chosen ($difference pixels)"

# A PNG is not read: the large box goes back to what it showed at start, and no message says
# anything (the next dialog finds no other window of the program besides it).
double_click_at 90 74
choose_in_file_dialog "$pictures/orange.png"
eventually 10 "the large box does not show only its background after a PNG" \
  box_shows_exactly large-png "${large_box[@]}" "$shots/start-large.ppm"

# A 50 × 80 picture is stretched over the whole large box: each quarter's colour reaches the
# box's corner, and the quarters meet in the box's middle, a few pixels either side.
double_click_at 90 74
choose_in_file_dialog "$pictures/quarters.bmp"
eventually 10 "the large box does not show quarters.bmp stretched over it" \
  area_shows_colours large-stretched "${large_box[@]}" \
  0,0 255,0,0 99,0 0,255,0 0,99 0,0,255 99,99 255,255,0 \
  46,4 255,0,0 53,4 0,255,0 4,46 255,0,0 4,53 0,0,255 \
  95,46 0,255,0 95,53 255,255,0 46,95 0,0,255 53,95 255,255,0

# Cancelling the dialog reads the file confirmed last again, into the box double-clicked: the
# quarters, squeezed into the small box; the large box keeps them at its size.
double_click_at 255 70
cancel_file_dialog
eventually 10 "the small box does not show quarters.bmp after a cancelled dialog" \
  area_shows_colours small-cancelled "${small_box[@]}" \
  0,0 255,0,0 29,0 0,255,0 0,44 0,0,255 29,44 255,255,0 \
  12,2 255,0,0 17,2 0,255,0 12,42 0,0,255 17,42 255,255,0
crop_client_area small-cancelled "${large_box[@]}" "$shots/large-after-cancel.ppm"
[ "$(differing_pixels "$shots/large-after-cancel.ppm" "$shots/large-stretched.ppm")" = 0 ] ||
  fail "the large box changed when the small box's dialog was cancelled"

# The file confirmed last is gone: a cancelled dialog then leaves the box without a picture.
rm "$pictures/quarters.bmp"
double_click_at 90 74
cancel_file_dialog
eventually 10 "the large box still shows a picture after its file was deleted" \
  box_shows_exactly large-deleted "${large_box[@]}" "$shots/start-large.ppm"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
