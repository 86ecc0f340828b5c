# The program as a screen reader meets it: in a desktop session of its own whose accessibility
# bus is switched on (as a screen reader switches it on), every control shows up there with its
# role, name and description, the picture boxes and buttons offer "Press", and pressing the
# large box opens the open-file dialog as a double-click does; what is chosen is then described.
pictures="$E2E_WORK/pictures"
tree_tool="$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py"
convert -size 50x50 xc:red xc:lime +append \( -size 50x50 xc:blue xc:yellow +append \) -append \
  BMP3:"$pictures/quarters.bmp" || fail "no picture to choose"

# The program inside a session bus of its own, the accessibility bus switched on before it
# starts; the bus's address is left beside it for the tool.
wrapper="$E2E_WORK/with-accessibility-bus.sh"
cat >"$wrapper" <<WRAPPER
#!/usr/bin/env bash
exec dbus-run-session -- bash -c '
  echo "\$DBUS_SESSION_BUS_ADDRESS" >"\$2"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \\
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
  exec "\$1"' with-accessibility-bus "$E2E_PROGRAM" "$E2E_WORK/session-bus"
WRAPPER
chmod +x "$wrapper"
E2E_PROGRAM=$wrapper start_program
session_pid=$program_pid
program_pid=$(xdotool getwindowpid "$window_id") || fail "no process for the window"
DBUS_SESSION_BUS_ADDRESS=$(cat "$E2E_WORK/session-bus") || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS

accessible_tree() {
  "$tree_tool" tree >"$E2E_WORK/tree.txt" || fail "the accessibility bus does not show the program"
  cat "$E2E_WORK/tree.txt"
}

# Depth, role, name, description and actions of each object: the window under the application,
# its controls under it, the labels under their boxes.
tree_shows() {
  local line missing=""
  accessible_tree >/dev/null
  for line in "$@"; do
    grep -qxF -- "$line" "$E2E_WORK/tree.txt" || missing+=" [$line]"
  done
  [ -z "$missing" ] || { echo "missing:$missing"; return 1; }
}
eventually 20 "the controls are not on the accessibility bus as they should be" tree_shows \
  "1 | frame | Tessvane |  | " \
  "2 | push button | 合并 |  | Press,SetFocus" \
  "2 | push button | 生成 |  | Press,SetFocus" \
  "2 | image | 大图 | 无图片 | Press" \
  "2 | image | 小图 | BMP 图片，30 × 45 | Press" \
  "2 | canvas | 画板 | 无图片 | " \
  "3 | label | 双击我加入 |  | " \
  "3 | label | 双击 |  | "
grep -q '^2 | label | 使用说明：\\n\\n1\.本软件不支持PNG' "$E2E_WORK/tree.txt" ||
  fail "the instructions are not named by their text"
# The hidden dialog component is no part of the tree.
! grep -q '| 通用对话框1 |' "$E2E_WORK/tree.txt" || fail "the hidden dialog component is on the accessibility bus"

# Pressing the large box from the bus opens the dialog; the picture chosen there is described.
"$tree_tool" press 大图 || fail "the large box cannot be pressed"
choose_in_file_dialog "$pictures/quarters.bmp"
eventually 10 "the large box does not show the picture chosen after the press" \
  area_shows_colours pressed 40 24 100 100 0,0 255,0,0 99,0 0,255,0 0,99 0,0,255 99,99 255,255,0
eventually 10 "the large box is not described by its new picture" tree_shows "2 | image | 大图 | BMP 图片，100 × 100 | Press"

# Pressing 合并 merges: the canvas is then described as showing the composite.
"$tree_tool" press 合并 || fail "合并 cannot be pressed"
eventually 10 "the canvas is not described as showing the composite" \
  tree_shows "2 | canvas | 画板 | 合成的图片，100 × 100 | "

focus_window "$window_id"
press_key Escape
program_pid=$session_pid
expect_exit_status 0
