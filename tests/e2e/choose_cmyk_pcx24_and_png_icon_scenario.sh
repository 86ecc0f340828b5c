# A CMYK JPEG (as print work and photo agencies deliver them) chosen for the large box and a
# 24-bit PCX for the small one, as a person does: each shows in its box pixel for pixel, and
# "合并" draws both on the canvas like any other pictures. Then an icon as icon tools write it
# today, its large image stored as PNG: it shows through its alpha in the large box and on the
# canvas. Esc then ends the program with exit status 0.
#
# The boxes' labels lie over their middles, so each box is compared where its label leaves it
# alone: the large box's bottom 30 rows and the small box's top 10.
pictures="$E2E_WORK/pictures"
shots="$E2E_WORK/shots"

# ImageMagick writes CMYK as YCCK with an Adobe marker; djpeg turns what libjpeg makes of it into
# red, green and blue as C × K / 255, rounded, as the program does.
convert -seed 31 -size 100x100 plasma:fractal -colorspace CMYK -quality 90 "$pictures/large-cmyk.jpg" &&
  djpeg -pnm -outfile "$pictures/large-expected.ppm" "$pictures/large-cmyk.jpg" || fail "no large picture"
# A plasma has far more than 256 colours, so ImageMagick writes it as 8 bits in three planes.
convert -seed 32 -size 30x45 plasma:fractal -depth 8 "$pictures/small-expected.ppm" &&
  convert "$pictures/small-expected.ppm" PCX:"$pictures/small-24bit.pcx" || fail "no small picture"
[ "$(od -An -tu1 -j 65 -N 1 "$pictures/small-24bit.pcx" | tr -d ' ')" = 3 ] || fail "the PCX is not in three planes"
convert "$pictures/large-expected.ppm" "$pictures/small-expected.ppm" -geometry +68+55 -composite -depth 8 \
  "$pictures/expected.ppm" || fail "no expected composite"
convert "$pictures/large-expected.ppm" -crop 100x30+0+70 +repage "$pictures/large-bottom.ppm" &&
  convert "$pictures/small-expected.ppm" -crop 30x10+0+0 +repage "$pictures/small-top.ppm" ||
  fail "no expected parts of the boxes"

# The part of the client area at X Y WIDTH HEIGHT shows EXPECTED pixel for pixel:
# area_shows_exactly NAME X Y WIDTH HEIGHT EXPECTED.
area_shows_exactly() {
  shoot_area "$1" "$2" "$3" "$4" "$5"
  local difference
  difference=$(differing_pixels "$shots/$1.ppm" "$6")
  [ "$difference" = 0 ] || { echo "$difference pixels differ"; return 1; }
}

start_program
# The face colour, which the large box shows around its label before it has a picture.
shoot_area start-large 40 24 100 100
face=$(pixel_of "$shots/start-large.ppm" 0 0)

# In the window's client area: the large box at 40, 24, 100 × 100; the small one at 240, 48,
# 30 × 45; the canvas at 376, 24.
double_click_at 90 74
choose_in_file_dialog "$pictures/large-cmyk.jpg"
eventually 10 "the large box does not show the CMYK JPEG" \
  area_shows_exactly large-cmyk 40 94 100 30 "$pictures/large-bottom.ppm"
double_click_at 255 70
choose_in_file_dialog "$pictures/small-24bit.pcx"
eventually 10 "the small box does not show the 24-bit PCX" \
  area_shows_exactly small-24bit 240 48 30 10 "$pictures/small-top.ppm"

click_at 92 188  # 合并
eventually 10 "the canvas does not show the composite of the two" \
  area_shows_exactly merged 376 24 100 100 "$pictures/expected.ppm"

# The icon of tests/fixtures: a blue circle of radius 108 around (128, 128) of its 256 × 256
# pixels, the rest transparent, a half-transparent red band over rows 150 to 200 from column 40
# to 216. Stretched to 100 × 100, box pixel (50, 90) is in the circle alone, (25, 75) in the
# circle under the band, (3, 95) outside both. The smooth stretch and the blend may each round
# by a level.
# The colour at X,Y of a picture is within 2 of R,G,B: colour_near FILE X Y R,G,B.
colour_near() {
  local seen expected
  seen=$(pixel_of "$1" "$2" "$3")
  expected=$4
  awk -F, -v seen="$seen" -v expected="$expected" 'BEGIN {
    split(seen, s); split(expected, e)
    for (i = 1; i <= 3; i++) if (s[i] - e[i] > 2 || e[i] - s[i] > 2) exit 1
  }' || { echo "at $2,$3 $seen, not near $expected"; return 1; }
}
shows_icon() {
  shoot_area "$1" "$2" "$3" 100 100
  colour_near "$shots/$1.ppm" 50 90 30,120,220 && colour_near "$shots/$1.ppm" 25 75 125,80,130 &&
    colour_near "$shots/$1.ppm" 3 95 "$4"
}
double_click_at 90 74
choose_in_file_dialog "$E2E_FIXTURES/ico/modern_16_32_48_256.ico"
eventually 10 "the large box does not show the icon through its alpha" shows_icon large-icon 40 24 "$face"
# Where the icon is transparent the canvas keeps the composite it showed.
click_at 92 188  # 合并
eventually 10 "the canvas does not show the icon over the composite" \
  shows_icon merged-icon 376 24 "$(pixel_of "$pictures/expected.ppm" 3 95)"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
