# An animated GIF chosen for a box plays there and loops, in both boxes at once, until another
# picture is chosen for the box; Esc ends the program with exit status 0 while one still plays.
#
# The GIF has three frames of 0.4 s, solid red, green and blue, so a screenshot at any moment
# shows one of the three over the whole box (away from the label's text) and a slow screenshot
# cannot miss a frame unnoticed: the colours are watched until one comes back after another,
# which only a looping animation does.
pictures="$E2E_WORK/pictures"
shots="$E2E_WORK/shots"
convert -delay 40 -size 100x100 xc:red xc:lime xc:blue -loop 0 "$pictures/cycle.gif" ||
  fail "no animated GIF"
[ "$(identify "$pictures/cycle.gif" | wc -l)" -eq 3 ] || fail "cycle.gif does not hold three frames"
convert -size 50x50 xc:red xc:lime +append \( -size 50x50 xc:blue xc:yellow +append \) -append \
  BMP3:"$pictures/quarters.bmp" || fail "no still picture"

# In the window's client area: the large box at 40, 24, 100 × 100; the small one at 240, 48,
# 30 × 45. The labels' text lies in the middle rows, so the top rows are watched.
large_box=(40 24 100 100)
small_box=(240 48 30 45)
large_top_rows=30
small_top_rows=10

# Watches the top rows of a box for at most SECONDS until a frame's colour comes back after
# another was shown; a CHECK given is run on each screenshot, named NAME, and fails the scenario
# when it fails: watch_loop NAME X Y WIDTH HEIGHT ROWS SECONDS [CHECK...].
watch_loop() {
  local name=$1 rows=$6 deadline=$((SECONDS + $7)) colour seen="" why
  local -a check=("${@:8}")
  while [ "$SECONDS" -lt "$deadline" ]; do
    shoot_area "$name" "$2" "$3" "$4" "$5"
    if [ "${#check[@]}" -gt 0 ]; then
      why=$("${check[@]}" "$name") || fail "$why"
    fi
    colour=$(region_colour "$shots/$name.ppm" 0 0 "$4" "$rows")
    case "$colour" in
      255,0,0 | 0,255,0 | 0,0,255) ;;
      *) continue ;;  # before the first frame, or another picture
    esac
    if [ "${seen##* }" != "$colour" ]; then
      case " $seen " in
        *" $colour "*) return 0 ;;
      esac
      seen+=" $colour"
    fi
  done
  fail "the $name box did not loop through the frames; it showed:${seen:- none of them}"
}

start_program

double_click_at 90 74
choose_in_file_dialog "$pictures/cycle.gif"
watch_loop large "${large_box[@]}" "$large_top_rows" 30

# Cancelling the small box's dialog reads cycle.gif again, squeezed into the small box: both
# boxes play at once.
double_click_at 255 70
cancel_file_dialog
watch_loop small "${small_box[@]}" "$small_top_rows" 30
watch_loop large "${large_box[@]}" "$large_top_rows" 30

# A still picture for the large box ends its animation there: the quarters stay put while the
# small box goes on playing through its loop, which takes several frames' time whatever the pace
# of the screenshots.
double_click_at 90 74
choose_in_file_dialog "$pictures/quarters.bmp"
quarters=(2,2 255,0,0 97,2 0,255,0 2,97 0,0,255 97,97 255,255,0)
eventually 10 "the large box does not show quarters.bmp" area_shows_colours still "${large_box[@]}" "${quarters[@]}"
# The large box in a screenshot shows the quarters; prints where not: large_box_still SHOT.
large_box_still() {
  local why
  crop_client_area "$1" "${large_box[@]}" "$shots/still.ppm"
  why=$(picture_shows_colours "$shots/still.ppm" "${quarters[@]}") ||
    { echo "the large box changed after a still picture was chosen:$why"; return 1; }
}
watch_loop small "${small_box[@]}" "$small_top_rows" 30 large_box_still

focus_window "$window_id"
press_key Escape
expect_exit_status 0
