#!/usr/bin/env bash
# Makes the Debian package from a release build of its own (kept between runs, so a second run
# builds only what changed); prints the .deb's path as its last line
# (on standard output, where nothing else goes: the build talks on standard error).
#   bash tools/package.sh && apt-get install ./build/package/tessvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2
bash tools/install.sh

build=build/package
rm -f "$build"/tessvane_*.deb
umask 022
# The package is the same bytes whoever builds it, wherever and whenever: its time is that of the
# changelog's latest entry, as in Debian's own builds. CPack gives it to every member of the
# archives and rcc to the resources embedded in the program (in place of their files' times,
# which are those of the checkout); dpkg-buildflags maps the source folder to "." in whatever
# the compiler records, and the archives are sorted by name and owned by root.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
# A compiler cache may serve the build, but not one with a base folder: it hands the compiler
# relative paths in place of the build's, which the debug information would record, and the
# program's build ID is a hash of all of it.
export CCACHE_BASEDIR=
# Debian's usual compiler and linker flags with every hardening feature; CMake reads no
# CPPFLAGS, so the preprocessor's go with each compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# TESSVANE_WARNINGS_AS_ERRORS=ON (as the tests set it) makes any warning fail the build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSVANE_TESTS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${TESSVANE_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)

debs=("$PWD/$build"/tessvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package.sh: no single .deb in $build" >&2; exit 1; }
echo "${debs[0]}" >&3
