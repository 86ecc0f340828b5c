# Wayland compositors for the end-to-end tests, each nested in the test's X server on its X11
# backend: what xdotool does on that X server reaches the compositor's seat as a person's input,
# and a screenshot of it shows the compositor's output. Sourced by the runners.
#   weston  with the pixman renderer and its desktop shell;
#   mutter  GNOME's, nested, with XWayland;
#   kwin    KDE's, with XWayland and the Breeze frame it draws itself.
# mutter and KWin want a session bus of their own, and end when the one program they were told
# to start ends: that program, the session, writes what the tests need of the compositor's
# environment (its XWayland display) and waits to be ended.

# The compositor's socket, in the runtime folder.
readonly compositor_socket=wayland-tessvane

# Starts COMPOSITOR on the X display in DISPLAY, with RUNTIME as its XDG_RUNTIME_DIR and its log
# in WORKDIR/compositor.log, and waits until it takes clients; sets compositor_pid (the process
# to end), output_x and output_y (where its output lies on the X screen), and for mutter and KWin
# xwayland_display and xwayland_authority (XAUTHORITY, empty when the server asks for none).
# The output is 1024 × 768. start_compositor COMPOSITOR WORKDIR RUNTIME
start_compositor() {
  local compositor=$1 work=$2 runtime=$3 output_id= session_pid=
  local session="$work/compositor-session"
  printf '#!/bin/sh\necho "$$ $DISPLAY $XAUTHORITY" >"%s.env"\nexec sleep 86400\n' "$session" >"$session"
  chmod +x "$session"
  case "$compositor" in
    weston)
      XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
        --socket=$compositor_socket --idle-time=0 --log="$work/compositor.log" >"$work/compositor.out" 2>&1 &
      compositor_pid=$!
      compositor_output() { sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/compositor.log" 2>/dev/null | head -n1; }
      ;;
    mutter)
      # Its output is a window of the X screen named after it, by a name xdotool does not search.
      XDG_RUNTIME_DIR=$runtime MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 dbus-run-session -- \
        mutter --nested --wayland --wayland-display=$compositor_socket -- "$session" >"$work/compositor.log" 2>&1 &
      compositor_output() { xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "mutter": .*/\1/p' | head -n1; }
      ;;
    kwin)
      # kwin_wayland carries file capabilities that a container may not grant, and the kernel
      # refuses to start such a binary there; a copy has none.
      cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
      XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$work/kwin_wayland" --x11-display "$DISPLAY" --xwayland \
        --socket $compositor_socket --width 1024 --height 768 --exit-with-session="$session" \
        >"$work/compositor.log" 2>&1 &
      compositor_output() { xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "KDE Wayland Compositor.*/\1/p' | head -n1; }
      ;;
    *) echo "unknown compositor $compositor" >&2; exit 2 ;;
  esac
  [ "$compositor" = weston ] || compositor_pid=  # ended through its session, below
  for _ in $(seq 300); do
    output_id=$(compositor_output) || true
    if [ "$compositor" != weston ] && [ -s "$session.env" ]; then
      read -r session_pid xwayland_display xwayland_authority <"$session.env"
      compositor_pid=$session_pid
    fi
    [ -n "$output_id" ] && [ -S "$runtime/$compositor_socket" ] &&
      { [ "$compositor" = weston ] || [ -n "$session_pid" ]; } && break
    sleep 0.1
  done
  if [ -z "$output_id" ] || [ ! -S "$runtime/$compositor_socket" ] || { [ "$compositor" != weston ] && [ -z "$session_pid" ]; }; then
    echo "$compositor did not start on its X11 backend" >&2
    cat "$work/compositor.log" >&2 || true
    exit 1
  fi
  read -r output_x output_y < <(xwininfo -id "$output_id" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
}

# What the compositor logged against the program: a geometry it had to ignore, a request out of
# place, an X window named wrongly (a window of the program is the only X client's). Prints the
# lines; nothing when it found nothing wrong. xdotool's own requests to activate a window carry
# no time, which mutter notes; they are the test's, not the program's.
# compositor_complaints WORKDIR
compositor_complaints() {
  grep -E 'xdg_surface|xdg_toplevel|wl_surface|geometry|protocol error|WM_TRANSIENT_FOR|warning.*0x[0-9a-f]{5,}' \
    "$1/compositor.log" | grep -v '_NET_ACTIVE_WINDOW message with a timestamp of 0' || true
}
