# The open-file dialog's own texts come from Qt, in the user's language: the program loads Qt's
# translations when it starts, so under a Chinese locale the dialog is titled "打开", and under
# the C locale "Open", while the program keeps its own texts.

# Starts the program in a locale, opens the dialog and cancels it, and ends the program; sets
# dialog_title to the dialog's title: open_dialog_under LOCALE.
open_dialog_under() {
  local dialog
  LANG=$1 LC_ALL=$1 LANGUAGE= start_program
  double_click_at 90 74
  dialog=$(wait_for_file_dialog)
  dialog_title=$(xdotool getwindowname "$dialog")
  press_key Escape
  wait_for_window_gone "$dialog"
  focus_window "$window_id"
  press_key Escape
  expect_exit_status 0
}

open_dialog_under zh_CN.UTF-8
[ "$dialog_title" = 打开 ] || fail "under zh_CN.UTF-8 the dialog is titled '$dialog_title', not 打开"
open_dialog_under C
[ "$dialog_title" = Open ] || fail "under the C locale the dialog is titled '$dialog_title', not Open"
