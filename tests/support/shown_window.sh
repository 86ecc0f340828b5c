# Finding shown X windows from a script. Sourced by the harnesses that wait for windows.

# Waits up to SECONDS for a shown window that xdotool's search finds; prints the first one's id,
# or fails with status 1: find_shown_window SECONDS SEARCH-ARGUMENTS...
# One search walks every window on the screen, and a window that goes away during the walk (a
# drag's icon, a tooltip, a program just ending) makes xdotool stop with an X error; so each
# attempt is a search of its own, and an attempt that fails is tried again.
find_shown_window() {
  local seconds=$1 id
  shift
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Whether the window is shown now: window_shown WINDOW. Asks about that window alone, so no other
# window can upset the answer; a window that no longer exists is not shown.
window_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
