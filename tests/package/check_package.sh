#!/usr/bin/env bash
# Builds the Debian package with tools/package.sh and checks it as a user's machine would see
# it: its control fields and files, that the program carries no library search path, the
# desktop entry, the AppStream metadata, lintian, that `cmake --install` puts the same files in
# place, and the installed program itself under Xvfb: its window comes up and Esc ends it with
# status 0. Removing the package must leave nothing. Last, a second build of the package from a
# fresh copy of the source elsewhere must give the same bytes (reproducible_check.sh).
#
# As root, on a machine where tessvane is not installed, the package is installed with apt-get
# and purged again; otherwise (a user's own tessvane is never touched) it is unpacked into a
# scratch folder and the program is started from there.
#   bash tests/package/check_package.sh [TESSVANE_DEB]
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
work=$(mktemp -d /tmp/tessvane-package-check.XXXXXX)
installed_here=no
xvfb_pid=
program_pid=

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  if [ "$installed_here" = yes ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tessvane >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A .deb given as the argument is checked as it is (its folder must be the build it came from);
# without one, the package is built first.
deb=${1:-}
if [ -z "$deb" ]; then
  echo "== building the package"
  deb=$(bash tools/package.sh | tail -n1)
fi
[ -f "$deb" ] || fail "tools/package.sh printed no .deb path ($deb)"
build_dir=$(dirname "$deb")
echo "$deb"

echo "== control fields"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessvane ] || fail "Package is $(field Package)"
[ "$(field Section)" = graphics ] || fail "Section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[ -n "$(field Version)" ] && [ -n "$(field Maintainer)" ] || fail "no Version or Maintainer"
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 3 ] || fail "no long description: $description"
depends=$(field Depends)
# fonts-noto-cjk for the Chinese texts; the libraries only dpkg-shlibdeps can have found.
for needed in fonts-noto-cjk libqt6widgets6 libqt6gui6 libjpeg62-turbo libc6; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "Depends lacks $needed: $depends"
done
# Qt's own translations for its dialogs' texts: the program works without them.
[[ ", $(field Recommends)," == *", qt6-translations-l10n"[\ ,]* ]] ||
  fail "Recommends lacks qt6-translations-l10n: $(field Recommends)"

echo "== files and their modes"
dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner >"$work/listing"
grep -v ' 0/0 ' "$work/listing" && fail "files not owned by root"
sed -n 's/^-.* \.\(\/.*\)$/\1/p' "$work/listing" | sort >"$work/package-files"
cat >"$work/expected-files" <<'EOF'
/usr/bin/tessvane
/usr/share/applications/org.tessvane.Tessvane.desktop
/usr/share/doc/tessvane/changelog.gz
/usr/share/doc/tessvane/copyright
/usr/share/icons/hicolor/16x16/apps/tessvane.png
/usr/share/icons/hicolor/256x256/apps/tessvane.png
/usr/share/icons/hicolor/32x32/apps/tessvane.png
/usr/share/icons/hicolor/48x48/apps/tessvane.png
/usr/share/man/man1/tessvane.1.gz
/usr/share/metainfo/org.tessvane.Tessvane.metainfo.xml
EOF
diff -u "$work/expected-files" "$work/package-files" || fail "the package holds other files than expected"
grep '^-' "$work/listing" | grep -v ' \./usr/bin/tessvane$' | grep -v '^-rw-r--r-- ' &&
  fail "a data file is not mode 0644"
grep -q '^-rwxr-xr-x .* \./usr/bin/tessvane$' "$work/listing" || fail "the program is not mode 0755"
grep '^d' "$work/listing" | grep -v '^drwxr-xr-x ' && fail "a folder is not mode 0755"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
file "$root/usr/bin/tessvane" | grep -q ', stripped' || fail "the program is not stripped"
# It links only the system's libraries: Debian's policy wants no RPATH or RUNPATH in it, and
# the release build it comes from gives it none to take off.
bash tests/package/search_path_check.sh --none "$root/usr/bin/tessvane" ||
  fail "the packaged program has a library search path"
bash tests/package/search_path_check.sh --none "$build_dir/program/tessvane" ||
  fail "the release build's program has a library search path"
for size in 16 32 48 256; do
  [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/tessvane.png")" = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon has another size"
done

echo "== cmake --install puts the same files in place"
DESTDIR="$work/destdir" cmake --install "$build_dir" --prefix /usr >/dev/null
(cd "$work/destdir" && find . ! -type d | sed 's/^\.//' | sort) >"$work/installed-files"
diff -u "$work/package-files" "$work/installed-files" || fail "cmake --install and the package differ"

echo "== desktop entry and AppStream metadata"
desktop="$root/usr/share/applications/org.tessvane.Tessvane.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(desktop_key Categories)" = "Graphics;" ] || fail "Categories is $(desktop_key Categories)"
[ "$(desktop_key Icon)" = tessvane ] || fail "Icon is $(desktop_key Icon)"
[ "$(desktop_key Exec)" = tessvane ] || fail "Exec is $(desktop_key Exec)"
for key in Name GenericName Comment Keywords; do
  [ -n "$(desktop_key "$key")" ] || fail "no $key"
  desktop_key "$key\[zh_CN\]" | LC_ALL=C.UTF-8 grep -qP '\p{Han}' || fail "no Chinese $key[zh_CN]"
done
metainfo="$root/usr/share/metainfo/org.tessvane.Tessvane.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The installed tree as software centres read it: the launchable names a desktop entry that is
# there.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
# The validator lets these go unsaid; software centres need them.
for needed in '<launchable type="desktop-id">org.tessvane.Tessvane.desktop</launchable>' '<content_rating type="oars-1.1"' \
  '<project_license>MIT</project_license>' '<metadata_license>' '<screenshot type="default">' \
  '<name xml:lang="zh_CN">' '<summary xml:lang="zh_CN">' '<p xml:lang="zh_CN">'; do
  grep -qF "$needed" "$metainfo" || fail "the metadata lacks $needed"
done

echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian found errors"

echo "== the program from the package, under Xvfb"
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W tessvane >/dev/null 2>&1; then
  installed_here=yes
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt-install.log" 2>&1 ||
    { cat "$work/apt-install.log" >&2; fail "apt-get install"; }
  program=/usr/bin/tessvane
else
  echo "(tessvane is installed already or this is not root: running it from the unpacked package)"
  program="$root/usr/bin/tessvane"
fi

source tests/support/session_prerequisites.sh
source tests/support/shown_window.sh
source tests/support/xvfb.sh
ensure_x11_socket_folder
start_xvfb "$work" 1024x768x24
unset QT_QPA_PLATFORM

(cd "$work" && exec "$program" >"$work/program.log" 2>&1) &
program_pid=$!
window=$(find_shown_window 20 --name '^Tessvane$') ||
  { cat "$work/program.log" >&2; fail "the window never appeared"; }
# Launchers match the window to its desktop entry by the class part of WM_CLASS.
window_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ "$window_class" = "$(desktop_key StartupWMClass)" ] ||
  fail "the window's class is '$window_class', the desktop entry says '$(desktop_key StartupWMClass)'"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"
# Once the program has answered two pings in a row, it has handled all that came before, its
# window's first showing included, and takes the focus and the key as a person gives them.
tests/e2e/window_ping.py "$window" 60 && tests/e2e/window_ping.py "$window" 60 || fail "the program does not answer"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Escape
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Esc did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

if [ "$installed_here" = yes ]; then
  echo "== removing the package leaves nothing behind"
  dpkg -L tessvane >"$work/owned"
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tessvane >"$work/apt-purge.log" 2>&1 ||
    { cat "$work/apt-purge.log" >&2; fail "apt-get purge"; }
  installed_here=no
  dpkg-query -W -f='${db:Status-Status}' tessvane 2>/dev/null | grep -qx installed && fail "still installed"
  while read -r path; do
    if [ "$path" = /. ]; then
      continue
    elif [ -d "$path" ]; then
      # A folder may stay only while another package has it too.
      dpkg -S "$path" >/dev/null 2>&1 || fail "$path is left behind"
    elif [ -e "$path" ] || [ -L "$path" ]; then
      fail "$path is left behind"
    fi
  done <"$work/owned"
fi
echo "== a second build gives the same bytes"
bash tests/package/reproducible_check.sh "$deb" || fail "the package is not reproducible"
echo "the package is sound"
