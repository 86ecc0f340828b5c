# What a display server and a desktop session need from the machine, made or checked before any
# of them starts. A machine where an X server has run before has all of it; a fresh one may not,
# and then the servers fail in ways that name something else. Each check fails with a message
# that names what is missing.

prerequisite_missing() {
  echo "missing prerequisite: $*" >&2
  exit 1
}

# X servers (Xvfb, XWayland) listen on a socket in /tmp/.X11-unix. Xvfb makes the folder when it
# is missing, XWayland does not. It is shared by every user, so it is root's and sticky.
ensure_x11_socket_folder() {
  local folder=/tmp/.X11-unix made
  if [ ! -d "$folder" ]; then
    if [ "$(id -u)" -eq 0 ]; then
      # Made whole under another name and renamed into place, so that a harness starting beside
      # this one never finds it half made (there, not yet sticky); one of them wins the rename.
      made=$(mktemp -d /tmp/.X11-unix.XXXXXX) && chmod 1777 "$made" ||
        prerequisite_missing "cannot make $folder"
      mv -T "$made" "$folder" 2>/dev/null || rmdir "$made"
    else
      prerequisite_missing "$folder does not exist ; as root: mkdir -m 1777 $folder"
    fi
  fi
  # An X server starting beside this harness may have made the folder and not yet set its mode.
  for _ in $(seq 100); do
    [ -w "$folder" ] && [ -k "$folder" ] && return 0
    sleep 0.1
  done
  prerequisite_missing "$folder must be writable and sticky (mode 1777)"
}

# A private XDG_RUNTIME_DIR (mode 0700, as a session manager makes it), below a short path so a
# compositor's socket name stays within the socket path limit. Prints the folder.
make_runtime_dir() {
  local folder
  folder=$(mktemp -d /tmp/tessvane-runtime.XXXXXX) || prerequisite_missing "cannot make a runtime folder in /tmp"
  chmod 0700 "$folder"
  echo "$folder"
}

# Fonts the program's Chinese texts need.
ensure_cjk_font() {
  fc-list :lang=zh family 2>/dev/null | grep -q . ||
    prerequisite_missing "no CJK font (install fonts-noto-cjk)"
}

# D-Bus names each machine by its machine id, and its clients and buses refuse to start without
# one; a minimal system or a container may have none yet.
ensure_dbus_machine_id() {
  [ -s /etc/machine-id ] || [ -s /var/lib/dbus/machine-id ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    dbus-uuidgen --ensure=/etc/machine-id || prerequisite_missing "cannot make /etc/machine-id"
  else
    prerequisite_missing "no D-Bus machine id; as root: dbus-uuidgen --ensure=/etc/machine-id"
  fi
}
