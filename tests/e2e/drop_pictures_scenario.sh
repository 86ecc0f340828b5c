# Dropping files from another program on the picture boxes, as a person drags them out of a file
# manager: a small program of the tests' own starts the drag when the mouse is pressed on it,
# the mouse carries it over a box and lets go, and the drag source says how the drop ended. A
# picture file is taken as if it had been confirmed in the open-file dialog (the box shows it,
# a cancelled dialog reads it again, the export lands in its folder); a folder, a web address, a
# text file and a FIFO are refused and change nothing.
pictures="$E2E_WORK/pictures"
shots="$E2E_WORK/shots"

# 100 × 100 of four coloured quarters, in a folder whose name has a space and Chinese in it.
folder="$pictures/拖放 folder"
mkdir -p "$folder"
convert -size 50x50 xc:red xc:lime +append \( -size 50x50 xc:blue xc:yellow +append \) -append \
  BMP3:"$folder/quarters.bmp" || fail "no picture to drop"

large_box=(40 24 100 100)
small_box=(240 48 30 45)

source "$(dirname "${BASH_SOURCE[0]}")/drag_lib.sh"

start_program
shoot_area start "${large_box[@]}"
crop_client_area start "${small_box[@]}" "$shots/start-small.ppm"

# A folder is refused over the small box: the source hears so, and the box keeps its picture.
ended=$(drag_onto 255 70 "$folder")
[ "$ended" = none ] || fail "a dropped folder ended as '$ended', not refused"
# So is a web address over the large box.
ended=$(drag_onto 90 74 "https://example.org/quarters.bmp")
[ "$ended" = none ] || fail "a dropped web address ended as '$ended', not refused"
# And files that are no picture: a text file, a FIFO (never opened).
printf '双击我加入\n' >"$folder/notes.txt"
mkfifo "$folder/pipe.bmp"
for refused in notes.txt pipe.bmp; do
  ended=$(drag_onto 255 70 "$folder/$refused")
  [ "$ended" = none ] || fail "the dropped $refused ended as '$ended', not refused"
done
shoot_area refused "${small_box[@]}"
[ "$(differing_pixels "$shots/refused.ppm" "$shots/start-small.ppm")" = 0 ] ||
  fail "the small box changed after refused drops"

# The picture dropped on the large box, by copying: each quarter's colour reaches its corner.
ended=$(drag_onto 90 74 "$folder/quarters.bmp")
[ "$ended" = copy ] || fail "the dropped picture ended as '$ended', not copied"
[ -f "$folder/quarters.bmp" ] || fail "the dropped file is gone"
eventually 10 "the large box does not show the dropped picture" \
  area_shows_colours dropped "${large_box[@]}" \
  0,0 255,0,0 99,0 0,255,0 0,99 0,0,255 99,99 255,255,0 5,45 255,0,0 94,54 255,255,0

# Cancelling the small box's dialog reads the dropped file again, squeezed into the small box.
# No message came of the drop: the dialog finds no other window of the program besides it.
double_click_at 255 70
cancel_file_dialog
eventually 10 "the small box does not show the dropped file after a cancelled dialog" \
  area_shows_colours small-cancelled "${small_box[@]}" \
  0,0 255,0,0 29,0 0,255,0 0,44 0,0,255 29,44 255,255,0

# The current folder followed the drop: the export lands beside the dropped file.
click_at 90 188
click_at 430 188
message=$(wait_for_other_window)
press_key Return
wait_for_window_gone "$message"
exported=$(find "$folder" -maxdepth 1 -name '*.jpg' | head -n1)
[ -n "$exported" ] || fail "no export beside the dropped file"
[ "$(stat -c %s "$exported")" = 30054 ] || fail "the export is $(stat -c %s "$exported") bytes"
[ -z "$(find "$E2E_WORK/program" -name '*.jpg')" ] || fail "the export landed in the program's folder"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
