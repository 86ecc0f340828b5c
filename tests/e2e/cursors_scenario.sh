# The pointer's cursor as the user sees it, read from the X server: a drag the boxes refuse shows
# the refusing cursor and never the copying one; a picture file dragged over a box shows the
# copying cursor, and once it is dropped the busy cursor shows while the large photo decodes and
# is gone afterwards. The same busy cursor shows during a merge of that photo.
pictures="$E2E_WORK/pictures"
watch_tool="$(dirname "${BASH_SOURCE[0]}")/cursor_watch.py"
source "$(dirname "${BASH_SOURCE[0]}")/drag_lib.sh"

# A photo large enough that decoding and shrinking it take a good part of a second.
convert -size 6000x4000 gradient:red-blue -quality 92 "$pictures/photo.jpg" || fail "no photo"

# Runs a drag while the cursor is watched; leaves the names of the cursors seen, one a line, in
# $E2E_WORK/cursors-NAME.txt: watched_drag NAME X Y URL...
watched_drag() {
  local name=$1 watcher ended
  shift
  "$watch_tool" >"$E2E_WORK/cursors-$name.txt" &
  watcher=$!
  sleep 0.3
  ended=$(drag_onto "$@")
  sleep 1.5
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  echo "$ended"
}

# The cursors named in a watch, in order, without repeats and the unnamed frames of animations.
cursors_seen() {
  grep -v '^-$' "$E2E_WORK/cursors-$1.txt" | uniq | tr '\n' ' '
}

start_program

ended=$(watched_drag folder 90 74 "$pictures")
[ "$ended" = none ] || fail "the folder's drop ended as '$ended'"
seen=$(cursors_seen folder)
grep -qw not-allowed "$E2E_WORK/cursors-folder.txt" || fail "no refusing cursor over the box for a folder: $seen"
grep -qw dnd-copy "$E2E_WORK/cursors-folder.txt" && fail "the copying cursor showed for a folder: $seen"
grep -qw wait "$E2E_WORK/cursors-folder.txt" && fail "the busy cursor showed for a refused drop: $seen"

ended=$(watched_drag photo 90 74 "$pictures/photo.jpg")
[ "$ended" = copy ] || fail "the photo's drop ended as '$ended'"
seen=$(cursors_seen photo)
# Copying over the box, busy after the drop, and back to the arrow over the box at the end.
[[ "$seen" =~ dnd-copy\ .*wait\ .*left_ptr\ $ ]] || fail "cursors during the photo's drop: $seen"
# Red at its top, blue at its bottom, stretched over the box.
box_shows_photo() {
  shoot_area photo 40 24 100 100
  local top bottom
  top=$(pixel_of "$E2E_WORK/shots/photo.ppm" 50 1)
  bottom=$(pixel_of "$E2E_WORK/shots/photo.ppm" 50 98)
  [ "${top%%,*}" -gt 200 ] && [ "${top##*,}" -lt 55 ] && [ "${bottom%%,*}" -lt 55 ] && [ "${bottom##*,}" -gt 200 ] ||
    { echo "top $top, bottom $bottom"; return 1; }
}
eventually 10 "the large box does not show the photo" box_shows_photo

# The merge decodes the photo again under the busy cursor, which goes when it is done.
"$watch_tool" >"$E2E_WORK/cursors-merge.txt" &
watcher=$!
sleep 0.3
click_at 92 188
sleep 2
kill "$watcher"
wait "$watcher" 2>/dev/null || true
seen=$(cursors_seen merge)
[[ "$seen" =~ wait\ .*left_ptr\ $ ]] || fail "cursors during the merge: $seen"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
