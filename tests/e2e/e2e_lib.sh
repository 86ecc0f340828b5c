# Steps the end-to-end scenarios share. Each fails the scenario with a message.

source "$(dirname "${BASH_SOURCE[0]}")/../support/shown_window.sh"

fail() {
  echo "FAILED: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    take_screenshot at-failure 2>/dev/null || true
    echo "screenshot: $E2E_WORK/shots/at-failure.png" >&2
  fi
  exit 1
}

# A picture of the whole screen in $E2E_WORK/shots/NAME.png. Where the program runs on XWayland,
# the screen is the compositor's output (E2E_SCREEN_AREA) on the X server it is nested in
# (E2E_SCREEN_DISPLAY): XWayland itself keeps no picture of its screen.
take_screenshot() {
  DISPLAY=${E2E_SCREEN_DISPLAY:-$DISPLAY} import -window root ${E2E_SCREEN_AREA:+-crop "$E2E_SCREEN_AREA" +repage} \
    "$E2E_WORK/shots/$1.png"
}

# Starts the program and waits for its window; sets program_pid and window_id, and
# first_frame to the window's visible frame as it was when the window first showed. Once the
# window has drawn itself it is given the focus (under a window manager, activated), as a
# person's click on it would.
start_program() {
  "$E2E_PROGRAM" >"$E2E_WORK/program.log" 2>&1 &
  program_pid=$!
  window_id=$(find_shown_window 20 --name '^Tessvane$') ||
    fail "the window never appeared"
  first_frame=$(window_frame)
  eventually 30 "the window never drew itself" window_drawn
  focus_window "$window_id"
}

# Whether the window's client area shows more than one colour, as it does once the program has
# drawn it: until then an X window shows one background colour, or nothing at all.
window_drawn() {
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  take_screenshot drawn || return 1
  [ "$(convert "$E2E_WORK/shots/drawn.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %k info:)" -gt 1 ]
}

# Whether a window has the keyboard focus (under a window manager, is the active window):
# has_focus WINDOW.
has_focus() {
  if [ "${E2E_WINDOW_MANAGER:-none}" = none ]; then
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
  else
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
  fi
}

# Waits until the program has handled every event the X server sent it before, and done what
# they asked, for at most 60 seconds: program_caught_up WHAT. The program answers a ping as it
# takes its window system's events in, and only then handles the input among them; so the first
# answer shows the input taken in, the second, to a ping sent after it, the input handled.
program_caught_up() {
  local ping
  ping="$(dirname "${BASH_SOURCE[0]}")/window_ping.py"
  "$ping" "$window_id" 60 && "$ping" "$window_id" 60 || fail "the program did not catch up with $1"
}

# Gives a window the keyboard focus: through the window manager when one runs.
focus_window() {
  if [ "${E2E_WINDOW_MANAGER:-none}" = none ]; then
    xdotool windowfocus --sync "$1" 2>/dev/null || true
  else
    xdotool windowactivate --sync "$1" 2>/dev/null || true
  fi
}

# The window's client area on the screen, as "X Y WIDTH HEIGHT". Under a window manager the
# window lies inside the manager's frame.
window_geometry() {
  xwininfo -id "${1:-$window_id}" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { print x, y, w, h }'
}

# The window's visible outer frame, caption and borders included, as "X Y WIDTH HEIGHT": the
# client area grown by the frame the window manager announces (none without one). The frame
# window itself may be larger, with invisible borders to grab.
window_frame() {
  local x y width height left=0 right=0 top=0 bottom=0 extents
  read -r x y width height < <(window_geometry "${1:-$window_id}")
  extents=$(xprop -id "${1:-$window_id}" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
  [ -n "$extents" ] && IFS=', ' read -r left right top bottom <<<"$extents"
  echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

screenshot() {
  take_screenshot "$1" || fail "no screenshot"
}

# The colour of one screen pixel as "R,G,B".
screen_pixel() {
  convert "$E2E_WORK/shots/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Double-clicks at a point of the window's client area.
double_click_at() {
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  xdotool mousemove --sync $((X + $1)) $((Y + $2)) click --repeat 2 --delay 80 1
}

click_at() {
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
}

press_key() {
  xdotool key --clearmodifiers "$@"
}

# Waits for a window whose title matches; prints its id.
wait_for_window() {
  find_shown_window 20 --name "$1" || fail "no window named $1"
}

# Waits for the program to end and checks its exit status.
expect_exit_status() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program is still running"
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# The shown windows of the program with a name, other than the main window, one a line.
other_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    if [ "$id" != "$window_id" ] && [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ]; then
      echo "$id"
    fi
  done
}

# Waits for a window of the program other than the main window; prints its id.
wait_for_other_window() {
  local id
  for _ in $(seq 200); do
    id=$(other_windows | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window of the program besides the main window appeared"
}

# Waits until a window, the program's or another's, is no longer shown.
wait_for_window_gone() {
  for _ in $(seq 100); do
    window_shown "$1" || return 0
    sleep 0.1
  done
  fail "window $1 is still shown"
}

# Waits for the open-file dialog a step opened and for it to take the keyboard focus, as a
# person waits before typing; prints its id. It is then the program's only window besides the
# main window: a message box an earlier step showed would show before it, as the program and
# the window manager each handle what they are asked in order; so this also checks that the
# steps before showed none.
wait_for_file_dialog() {
  local dialog others
  dialog=$(wait_for_other_window)
  others=$(other_windows | tr '\n' ' ')
  [ "$others" = "$dialog " ] || fail "windows of the program besides the dialog show:$(for id in $others; do
    [ "$id" = "$dialog" ] || printf ' "%s"' "$(xdotool getwindowname "$id" 2>/dev/null)"
  done)"
  eventually 20 "the dialog did not take the keyboard focus" has_focus "$dialog"
  echo "$dialog"
}

# Waits until a dialog is gone and the main window has the keyboard focus back:
# wait_for_dialog_closed DIALOG.
wait_for_dialog_closed() {
  wait_for_window_gone "$1"
  eventually 20 "the main window did not get the keyboard focus back" has_focus "$window_id"
}

# In the open-file dialog that is up, types a full path into the file name field and presses
# Enter, as a person would; waits for the dialog to close.
choose_in_file_dialog() {
  local dialog
  dialog=$(wait_for_file_dialog)
  xdotool type --delay 20 "$1"
  press_key Return
  wait_for_dialog_closed "$dialog"
}

# How many pixels two pictures differ in (any format ImageMagick reads, prefixes included).
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Checks that a folder holds exactly COUNT exports, named after a number as the program names
# them, and that each is a 24-bit BMP of 100 × 100 with the pixels of the composite EXPECTED:
# expect_exports FOLDER COUNT EXPECTED
expect_exports() {
  local folder=$1 count=$2 expected=$3 name file difference
  local -a exported
  mapfile -t exported < <(cd "$folder" && ls | grep -E '^(0|[1-9][0-9]{0,5})\.jpg$')
  [ "${#exported[@]}" -eq "$count" ] || fail "expected $count exported files in $folder, found: $(ls "$folder")"
  for name in "${exported[@]}"; do
    file="$folder/$name"
    [ "$(stat -c %s "$file")" -eq 30054 ] || fail "$file has $(stat -c %s "$file") bytes, not 30054"
    [ "$(head -c 2 "$file")" = "BM" ] || fail "$file does not begin with BM"
    difference=$(differing_pixels "bmp:$file" "$expected")
    [ "$difference" = "0" ] || fail "$name differs from the composite in $difference pixels"
  done
}

# In the open-file dialog that is up, presses Escape as a person would to cancel it; waits for
# the dialog to close.
cancel_file_dialog() {
  local dialog
  dialog=$(wait_for_file_dialog)
  press_key Escape
  wait_for_dialog_closed "$dialog"
}

# Runs a check until it succeeds, for at most SECONDS: eventually SECONDS WHAT COMMAND [ARG...].
# What the program paints (after a dialog closes, say) reaches the screen in its own time, so a
# check that looks at the screen takes a fresh screenshot on each run. The check runs in a
# subshell; what it printed last is shown when it never succeeds.
eventually() {
  local deadline=$((SECONDS + $1)) what=$2 said
  shift 2
  until said=$("$@" 2>&1); do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what${said:+: $said}"
    sleep 0.3
  done
}

# Whether the canvas, at 376, 24 in the client area, shows a 100 × 100 picture pixel for pixel;
# prints how many pixels differ when it does not: canvas_shows PICTURE.
canvas_shows() {
  shoot_area canvas 376 24 100 100
  local difference
  difference=$(differing_pixels "$E2E_WORK/shots/canvas.ppm" "$1")
  [ "$difference" = 0 ] || { echo "the canvas differs in $difference pixels"; return 1; }
}

# Crops a rectangle of the window's client area out of a screenshot, as 8-bit pixels:
# crop_client_area SHOT X Y WIDTH HEIGHT OUTPUT.
crop_client_area() {
  local X Y WIDTH HEIGHT
  read -r X Y WIDTH HEIGHT < <(window_geometry)
  convert "$E2E_WORK/shots/$1.png" -crop "${4}x${5}+$((X + $2))+$((Y + $3))" +repage -depth 8 "$6" ||
    fail "cannot crop $1"
}

# The colour of one pixel of a picture file as "R,G,B" (8 bits each): pixel_of FILE X Y.
pixel_of() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The colour of a rectangle of a picture file as "R,G,B" when all its pixels have that colour,
# else "mixed": region_colour FILE X Y WIDTH HEIGHT.
region_colour() {
  local region="${4}x${5}+${2}+${3}"
  if [ "$(convert "$1" -crop "$region" +repage -format %k info:)" = 1 ]; then
    pixel_of "$1" "$2" "$3"
  else
    echo mixed
  fi
}

# How many pixels two pictures of one size differ in where a mask of that size is black; its
# white pixels are left out of the count: differing_pixels_outside MASK FIRST SECOND.
differing_pixels_outside() {
  convert "$2" "$1" -compose Lighten -composite -depth 8 "$E2E_WORK/masked-first.ppm" &&
    convert "$3" "$1" -compose Lighten -composite -depth 8 "$E2E_WORK/masked-second.ppm" ||
    fail "cannot mask $2 and $3 with $1"
  differing_pixels "$E2E_WORK/masked-first.ppm" "$E2E_WORK/masked-second.ppm"
}

# Takes a screenshot NAME and crops a rectangle of the client area out of it into
# $E2E_WORK/shots/NAME.ppm: shoot_area NAME X Y WIDTH HEIGHT.
shoot_area() {
  screenshot "$1"
  crop_client_area "$1" "$2" "$3" "$4" "$5" "$E2E_WORK/shots/$1.ppm"
}

# Takes a screenshot and checks the colours at points of a rectangle of the client area, each
# given as X,Y (in the rectangle) and R,G,B; prints the points that differ:
# area_shows_colours NAME X Y WIDTH HEIGHT [X,Y R,G,B]...
area_shows_colours() {
  shoot_area "$1" "$2" "$3" "$4" "$5"
  local area="$E2E_WORK/shots/$1.ppm"
  shift 5
  picture_shows_colours "$area" "$@"
}

# Checks the colours at points of a picture file, each given as X,Y and R,G,B; prints the
# points that differ: picture_shows_colours FILE [X,Y R,G,B]...
picture_shows_colours() {
  local picture=$1 point colour seen wrong=""
  shift
  while [ "$#" -ge 2 ]; do
    point=$1 colour=$2
    shift 2
    seen=$(pixel_of "$picture" "${point%,*}" "${point#*,}")
    [ "$seen" = "$colour" ] || wrong+=" at $point $seen, not $colour;"
  done
  [ -z "$wrong" ] || { echo "${wrong%;}"; return 1; }
}

# The pictures of the whole road in FOLDER: large.bmp (100 × 100), small.gif (30 × 45), and the
# composite "合并" makes of them, expected.ppm: make_road_pictures FOLDER.
make_road_pictures() {
  convert -seed 11 -size 100x100 plasma:fractal -depth 8 BMP3:"$1/large.bmp" || fail "no large picture"
  convert -seed 12 -size 30x45 plasma:fractal -colors 64 "$1/small.gif" || fail "no small picture"
  convert "$1/large.bmp" "$1/small.gif" -geometry +68+55 -composite -depth 8 "$1/expected.ppm" ||
    fail "no expected composite"
}
