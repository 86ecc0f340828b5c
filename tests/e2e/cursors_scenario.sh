# The pointer's cursor as the user sees it, read from the X server: a drag the boxes refuse shows
# the refusing cursor and never the copying one; a picture file dragged over a box shows the
# copying cursor, and once it is dropped the busy cursor shows while the large photo decodes and
# is gone afterwards. The same busy cursor shows during a merge of that photo.
pictures="$E2E_WORK/pictures"
watch_tool="$(dirname "${BASH_SOURCE[0]}")/cursor_watch.py"
source "$(dirname "${BASH_SOURCE[0]}")/drag_lib.sh"

# A photo large enough that decoding and shrinking it take a good part of a second.
convert -size 6000x4000 gradient:red-blue -quality 92 "$pictures/photo.jpg" || fail "no photo"

# Starts a watch of the cursor into $E2E_WORK/cursors-NAME.txt and waits until it has read the
# cursor once, so that it misses nothing that follows; ends the watch before it, if any, only
# then, so that between them nothing is missed either: start_cursor_watch NAME.
start_cursor_watch() {
  local before=${watcher:-}
  "$watch_tool" >"$E2E_WORK/cursors-$1.txt" &
  watcher=$!
  eventually 20 "the cursor watch did not start" test -s "$E2E_WORK/cursors-$1.txt"
  if [ -n "$before" ]; then
    kill "$before"
    wait "$before" 2>/dev/null || true
  fi
}

# The cursors named in a watch, in order, without repeats and the unnamed frames of animations.
cursors_seen() {
  grep -v '^-$' "$E2E_WORK/cursors-$1.txt" | uniq | tr '\n' ' '
}

# Whether the cursors seen in a watch so far match a pattern: cursors_match NAME PATTERN.
cursors_match() {
  local seen
  seen=$(cursors_seen "$1")
  [[ "$seen" =~ $2 ]] || { echo "$seen"; return 1; }
}

start_program

# The refusal ends with the arrow back over the box once the drag has ended.
start_cursor_watch folder
ended=$(drag_onto 90 74 "$pictures")
[ "$ended" = none ] || fail "the folder's drop ended as '$ended'"
eventually 30 "no refusing cursor for a folder, then the arrow, over the box" cursors_match folder 'not-allowed .*left_ptr $'
seen=$(cursors_seen folder)
grep -qw dnd-copy "$E2E_WORK/cursors-folder.txt" && fail "the copying cursor showed for a folder: $seen"

# The photo's watch starts before the folder's ends; the box answers the photo's drag only once
# it has handled all of the folder's, so no busy cursor before the copying one shows that the
# refused drop made the program busy at no point.
start_cursor_watch photo
ended=$(drag_onto 90 74 "$pictures/photo.jpg")
[ "$ended" = copy ] || fail "the photo's drop ended as '$ended'"
# Copying over the box, busy after the drop, and back to the arrow over the box at the end.
eventually 60 "cursors during the photo's drop" cursors_match photo 'dnd-copy .*wait .*left_ptr $'
seen="$(cursors_seen folder)| $(cursors_seen photo)"
[[ "${seen%%dnd-copy*}" != *wait* ]] || fail "the busy cursor showed for a refused drop: $seen"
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
start_cursor_watch merge
click_at 92 188
eventually 60 "cursors during the merge" cursors_match merge 'wait .*left_ptr $'
kill "$watcher"
wait "$watcher" 2>/dev/null || true

focus_window "$window_id"
press_key Escape
expect_exit_status 0
