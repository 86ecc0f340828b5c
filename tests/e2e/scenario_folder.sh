# What every end-to-end runner does first: checks what an X session needs, and makes the
# scenario's folder afresh, with a copy of the binary in a folder of its own (the program starts
# in its own folder and writes there), beside folders for pictures and screenshots. Sourced with
# binary and work set; sources the X server's helpers in turn.
source "$(dirname "${BASH_SOURCE[0]}")/../support/session_prerequisites.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
ensure_x11_socket_folder
ensure_cjk_font

rm -rf "$work"
mkdir -p "$work/program" "$work/pictures" "$work/shots"
cp "$binary" "$work/program/tessvane"
