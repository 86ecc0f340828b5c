#!/usr/bin/env bash
# Runs one end-to-end scenario with the program as a native Wayland client: a fresh Xvfb screen,
# a compositor inside it on its X11 backend (compositors.sh), and the program with
# QT_QPA_PLATFORM=wayland. Unlike a headless backend, the X11 backend has a seat: what xdotool
# does in the X server reaches the compositor, and through it the program, as a person's input.
# The program draws its own title bar there (Qt's), and the compositor places its window where
# it likes, so the scenario finds the window on the screen.
# Usage: native_runner.sh BINARY SCENARIO WORKDIR [weston|mutter|kwin]
set -euo pipefail
binary=$1
scenario=$2
work=$3
compositor=${4:-weston}

source "$(dirname "$0")/../scenario_folder.sh"
runtime=$(make_runtime_dir)

# Whatever is still running goes at the end, a program that has ended already included.
stop_all() {
  local pid
  for pid in "${program_pid:-}" "${compositor_pid:-}" "${xvfb_pid:-}"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$runtime"
}
trap stop_all EXIT
# The X screen is larger than the compositor's output, so the pointer can leave its window.
start_xvfb "$work" 1280x1024x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

source "$(dirname "$0")/compositors.sh"
start_compositor "$compositor" "$work" "$runtime"

export E2E_WORK=$work
export E2E_PROGRAM="$work/program/tessvane"
export E2E_FIXTURES="$(cd "$(dirname "$0")/../../fixtures" && pwd)"
source "$(dirname "$0")/../e2e_lib.sh"

# weston's desktop shell, a client of its own that starts once weston takes clients, draws the
# panel at the top of the output and the background; weston places windows clear of the panel,
# and answers a maximise with the room the panel leaves. Until the shell has drawn, the output is
# black. mutter and KWin run no such shell.
desktop_shell_drawn() {
  screenshot desktop
  [ "$(screen_pixel desktop $((output_x + 512)) $((output_y + 10)))" != 0,0,0 ] &&
    [ "$(screen_pixel desktop $((output_x + 512)) $((output_y + 384)))" != 0,0,0 ]
}
[ "$compositor" != weston ] || eventually 30 "weston's desktop shell drew no panel and background" desktop_shell_drawn

# weston's X11 backend follows the X pointer's motion relatively, and takes its place only when
# the pointer enters its window: the pointer goes out and back in before it is used. The
# compositor takes the X server's events in order, the leave and the enter before any later
# input, so nothing need wait for it here.
sync_pointer() {
  xdotool mousemove --sync 1270 1010
  xdotool mousemove --sync "$((output_x + 1020))" "$((output_y + 764))"
}

# The program's Wayland connection is logged (WAYLAND_DEBUG) into $E2E_WORK/wayland.log, one
# request or event a line, apart from what else it says, which goes into program.log: the
# compositor's answers to the program can be waited for there.
# Line by line as it comes: a filter that reads ahead in blocks would hold back the last lines.
split_protocol_log() {
  local line
  : >"$E2E_WORK/wayland.log"
  while IFS= read -r line; do
    if [[ "$line" =~ ^\[\ *[0-9]+\.[0-9]+\]\  ]]; then
      printf '%s\n' "$line" >>"$E2E_WORK/wayland.log"
    else
      printf '%s\n' "$line"
    fi
  done >"$E2E_WORK/program.log"
}

# How many lines the Wayland log holds now: a mark to look for what comes after.
protocol_mark() {
  wc -l <"$E2E_WORK/wayland.log"
}

# Whether the Wayland log holds, after a mark, lines matching each pattern in turn (extended
# regular expressions without spaces): protocol_since MARK PATTERN...
protocol_since() {
  local mark=$1
  shift
  tail -n +"$((mark + 1))" "$E2E_WORK/wayland.log" | PATTERNS="$*" awk '
    BEGIN { count = split(ENVIRON["PATTERNS"], wanted, " "); next_one = 1 }
    next_one <= count && $0 ~ wanted[next_one] { next_one++ }
    END { exit next_one <= count }'
}

# Whether the program has acknowledged the last configuration the compositor sent its window.
configuration_acknowledged() {
  awk '
    /xdg_surface@[0-9]+\.configure\(/ { match($0, /configure\([0-9]+/); last = substr($0, RSTART + 10, RLENGTH - 10) }
    /-> xdg_surface@[0-9]+\.ack_configure\(/ { match($0, /ack_configure\([0-9]+/); acked = substr($0, RSTART + 14, RLENGTH - 14) }
    END { exit !(last != "" && last == acked) }' "$E2E_WORK/wayland.log"
}

# Starts the program as a Wayland client of weston and waits until its window shows; sets
# program_pid, and frame_x and frame_y to the top-left corner of its frame on the X screen.
start_program() {
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$compositor_socket QT_QPA_PLATFORM=wayland \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$E2E_PROGRAM" > >(split_protocol_log) 2>&1 &
  program_pid=$!
  sync_pointer
  eventually 20 "the window never appeared" locate_window shown
  locate_window shown
  # The title bar as the window has the focus, as a person's click on it gives it; the compositor
  # may give the focus a moment after the window first shows, and Qt draws it anew then.
  xdotool mousemove --sync "$((frame_x + 250))" "$((frame_y + title_height + 140))" click 1
  cp "$E2E_WORK/shots/shown.png" "$E2E_WORK/shots/title-active.png"
  eventually 10 "the title bar did not settle" title_bar_settled
}

# The title bar looks as it did in the last look: title_bar_settled.
title_bar_settled() {
  local difference
  difference=$(title_bar_differs)
  cp "$E2E_WORK/shots/title.png" "$E2E_WORK/shots/title-active.png"
  [ "$difference" = 0 ]
}

# Finds the window's frame on the screen; fails unless the frame is 512 × 393 pixels:
# locate_window SHOT. Sets frame_x and frame_y to its top-left corner on the X screen, and
# title_height to the height of its title bar.
locate_window() {
  local width height x y
  kill -0 "$program_pid" 2>/dev/null || fail "the program has ended: $(tail -n 3 "$E2E_WORK/program.log")"
  screenshot "$1"
  if [ "$compositor" = kwin ]; then
    # KWin draws the frame, Breeze's, and nothing else on its black desktop but the pointer,
    # which sync_pointer left in the output's corner.
    read -r width height x y < <(convert "$E2E_WORK/shots/$1.png" -crop "1024x768+$output_x+$output_y" +repage \
      -fill black -draw 'rectangle 980,720 1023,767' -trim -format '%w %h %X %Y\n' info:)
    [ "$width" = 512 ] && [ "$height" = 393 ] || { echo "the frame is $width × $height"; return 1; }
    frame_x=$((output_x + x))
    frame_y=$((output_y + y))
    # The pixels of the title bar's colour in a column beside the caption.
    title_height=$(convert "$E2E_WORK/shots/$1.png" -crop "1x393+$((frame_x + 100))+$frame_y" +repage \
      -fill black +opaque 'rgb(239,240,241)' -fill white -opaque 'rgb(239,240,241)' -format '%[fx:int(mean*h+0.5)]' info:)
    return 0
  fi
  # Qt's title bar and frame have a colour the program's grey boxes share and nothing else on
  # weston's or mutter's desktop does. An erosion takes away single pixels of that colour, the
  # pointer's among them; it takes one pixel off each side of the frame.
  read -r width height x y < <(convert "$E2E_WORK/shots/$1.png" -crop "1024x768+$output_x+$output_y" +repage \
    -fill black +opaque 'rgb(239,239,239)' -morphology Erode Square:1 -trim -format '%w %h %X %Y\n' info:)
  [ "$width" = 510 ] && [ "$height" = 391 ] || { echo "the frame is $((width + 2)) × $((height + 2))"; return 1; }
  frame_x=$((output_x + x - 1))
  frame_y=$((output_y + y - 1))
  title_height=30
}

# The client area on the screen, as "X Y WIDTH HEIGHT", inside the title bar and, where Qt draws
# the frame, its borders (3 pixels); what the shared steps click and look at.
window_geometry() {
  if [ "$compositor" = kwin ]; then
    echo "$frame_x $((frame_y + title_height)) 512 $((393 - title_height))"
  else
    echo "$((frame_x + 3)) $((frame_y + 30)) 506 360"
  fi
}

# Clicks a point of the frame, the title bar included: click_on_frame X Y.
click_on_frame() {
  xdotool mousemove --sync "$((frame_x + $1))" "$((frame_y + $2))" click 1
}

# Asks the compositor to maximise the window as a person would: a click on the maximise button
# of Qt's title bar (which has one, whatever the window allows), a double-click on Breeze's
# title bar, whose buttons offer no maximise.
ask_to_maximise() {
  if [ "$compositor" = kwin ]; then
    xdotool mousemove --sync "$((frame_x + 120))" "$((frame_y + title_height / 2))" click --repeat 2 --delay 80 1
  else
    click_on_frame 468 14
  fi
}

# A Wayland client's windows cannot be looked up from outside, so a dialog is known by what it
# changes on the screen: where Qt draws the title bars (weston, mutter), the main window's shows
# it inactive while a dialog has the focus; Breeze's, KWin's, looks the same either way, but KWin
# puts a dialog over the middle of its window and gives it the focus as it shows it.

program_running() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended after $1: $(tail -n 3 "$E2E_WORK/program.log")"
}

# How many pixels of the window's place on the screen differ from a screenshot taken before:
# window_place_differs_from SHOT.
window_place_differs_from() {
  screenshot now
  local place="512x393+$frame_x+$frame_y"
  differing_pixels "$E2E_WORK/shots/now.png[$place]" "$E2E_WORK/shots/$1.png[$place]"
}

# How many pixels of the main window's title bar differ from when it had the focus, as it had
# when it first showed.
title_bar_differs() {
  screenshot title
  local bar="512x${title_height}+$frame_x+$frame_y"
  differing_pixels "$E2E_WORK/shots/title.png[$bar]" "$E2E_WORK/shots/title-active.png[$bar]"
}

# A dialog has shown and has the keyboard focus, as a person waits before typing:
# dialog_shown BEFORE.
dialog_shown() {
  program_running "the click"
  if [ "$compositor" = kwin ]; then
    [ "$(window_place_differs_from "$1")" -gt 20000 ]
  else
    [ "$(title_bar_differs)" -gt 0 ]
  fi
}

# The dialog has gone, and the window has the focus again, but for the look of its buttons (the
# one clicked keeps the focus) and a region of SIZE pixels that may show something new:
# dialog_gone BEFORE [SIZE].
dialog_gone() {
  program_running "the dialog"
  if [ "$compositor" = kwin ]; then
    [ "$(window_place_differs_from "$1")" -lt $((8000 + ${2:-0})) ]
  else
    [ "$(title_bar_differs)" = 0 ]
  fi
}

source "$scenario"

# The compositor found nothing wrong in what the program asked of it: no geometry it had to
# ignore, no request out of place.
complaints=$(compositor_complaints "$work")
[ -z "$complaints" ] || fail "the compositor complained about the program: $complaints"
