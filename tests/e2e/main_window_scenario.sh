# The window appears centred on a 1024 × 768 screen at its fixed outer size, frame and caption
# included, from the first moment it shows (under KWin, which tells its frame only once the
# window is mapped, from then on); it shows its texts, and Esc ends the program with exit
# status 0. Under a window manager the frame is the visible one the manager announces; without
# one the window has no frame and its client area takes the whole size.
start_program
if [ "$E2E_WINDOW_MANAGER" = kwin ]; then
  # KWin does not say which frame it will draw before it maps a window (it answers no request
  # for the frame's extents); it announces the frame once the window is mapped, and only then
  # can the window give way to it.
  frame_is_right() { [ "$(window_frame)" = "256 187 512 393" ] || { window_frame; return 1; }; }
  eventually 10 "the window's frame did not come to 256 187 512 393" frame_is_right
else
  [ "$first_frame" = "256 187 512 393" ] ||
    fail "the window first showed its frame at $first_frame, expected 256 187 512 393"
fi
read -r x y width height < <(window_frame)
[ "$x $y" = "256 187" ] || fail "window at $x,$y, expected 256,187"
[ "$width $height" = "512 393" ] || fail "window of $width × $height, expected 512 × 393"
if [ "$E2E_WINDOW_MANAGER" = none ]; then
  [ "$(window_geometry)" = "256 187 512 393" ] || fail "without a window manager the client area is $(window_geometry)"
else
  # Not resizable, and no maximise: the manager offers neither.
  actions=$(xprop -id "$window_id" _NET_WM_ALLOWED_ACTIONS)
  case "$actions" in
    *_NET_WM_ACTION_RESIZE* | *_NET_WM_ACTION_MAXIMIZE*) fail "the window manager allows: $actions" ;;
  esac
fi
read -r x y width height < <(window_geometry)

screenshot main-window
# White client area, face-coloured canvas, violet instructions text somewhere in the label.
[ "$(screen_pixel main-window $((x + 4)) $((y + 4)))" = "255,255,255" ] || fail "client area is not white"
canvas=$(screen_pixel main-window $((x + 420)) $((y + 70)))
[ "$canvas" != "255,255,255" ] || fail "the canvas is white, not the face colour"
violet=$(convert "$E2E_WORK/shots/main-window.png" -crop 496x136+$((x + 8))+$((y + 216)) \
  -fill black -fuzz 12% +opaque 'rgb(144,0,255)' -format '%[fx:int(mean*w*h*3)]' info:)
[ "$violet" -gt 100 ] || fail "no violet instructions text ($violet)"

# A frame announced only after the window shows, as a window manager that frames windows late
# does, is taken too: without a window manager the scenario announces one itself, and the client
# area gives way so that the outer size stays 512 × 393.
if [ "$E2E_WINDOW_MANAGER" = none ]; then
  xprop -id "$window_id" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS "4, 6, 30, 5"
  frame_size_is() {
    local size
    size=$(window_frame | cut -d' ' -f3-)
    [ "$size" = "512 393" ] || { echo "$size"; return 1; }
  }
  eventually 5 "the window did not keep its outer size under a frame announced late" frame_size_is
fi

focus_window "$window_id"
press_key Escape
expect_exit_status 0
