#!/usr/bin/env bash
# Builds the Debian package a second time with tools/package.sh, from a fresh copy of the source
# in another folder, later, with another umask, time zone and locale and no compiler cache, and
# checks that it is the same bytes as the package given. When they differ it says which members
# of the two archives differ, and which files in them, and keeps the second package for a closer
# look (diffoscope shows each difference).
#
# The package given must have been built from this source as it stands.
#   bash tests/package/reproducible_check.sh TESSVANE_DEB
set -euo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

deb=$(realpath "${1:?the .deb to compare}")
[ -f "$deb" ] || fail "$deb does not exist"
cd "$(dirname "$0")/../.."
# Beside the package given, on the same file system: CPack counts each folder's own size, as the
# file system reports it, into the control field Installed-Size (a folder takes 4096 bytes on
# ext4 and far fewer on tmpfs), so the same files staged on another kind of file system give
# another Installed-Size.
# FIXME: the package's Installed-Size follows the file system it is built on.
work=$(mktemp -d "$(dirname "$deb")/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The copy holds what a clone of this source as it stands holds: the tracked files and those not
# yet added, nothing git ignores (the builds among them). As in a fresh checkout, its files have
# the time they are written and the modes the umask leaves: here a stricter one than usual.
copy="$work/elsewhere/tessvane"
(
  umask 077
  mkdir -p "$copy"
  git ls-files -z --cached --others --exclude-standard | sort -zu |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --null --files-from=- -cf - | tar -xf - -C "$copy" --no-same-permissions --no-same-owner --touch
)

echo "building the package again in $copy"
# A time zone 14 hours ahead of UTC, the Chinese locale (tools/install.sh makes it), and every
# object compiled afresh.
other=$(cd "$copy" && umask 077 && env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER \
  CCACHE_DISABLE=1 TZ=XYZ-14 LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE=zh_CN \
  bash tools/package.sh | tail -n1)
[ -f "$other" ] || fail "the second build printed no .deb path ($other)"

if cmp -s "$deb" "$other"; then
  echo "the second build gave the same bytes"
  exit 0
fi

echo "the two packages differ:" >&2
kept=$(dirname "$deb")/second-build
mkdir -p "$kept"
cp "$other" "$kept/"
for side in first second; do
  mkdir -p "$work/$side"
done
(cd "$work/first" && ar x "$deb")
(cd "$work/second" && ar x "$other")
diff <(ar tv "$deb") <(ar tv "$other") >&2 || echo "  (the archives' member headers, above)" >&2
for member in $(ar t "$deb"); do
  cmp -s "$work/first/$member" "$work/second/$member" && continue
  echo "  $member differs" >&2
  case "$member" in
    *.tar*)
      for side in first second; do
        mkdir -p "$work/$side/$member.d"
        tar -xf "$work/$side/$member" -C "$work/$side/$member.d"
        tar -tvf "$work/$side/$member" --full-time --numeric-owner >"$work/$side/$member.listing"
      done
      diff "$work/first/$member.listing" "$work/second/$member.listing" >&2 ||
        echo "  (modes, owners, times or order of its files, above)" >&2
      diff -rq "$work/first/$member.d" "$work/second/$member.d" >&2 || true
      ;;
  esac
done
fail "two builds of the package differ; the second is $kept/$(basename "$other") (diffoscope $deb $kept/$(basename "$other"))"
