#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the decoders and the animation under
# sanitizers, the fuzz targets for a bounded time, then the unit, GUI and end-to-end tests, and
# last the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install.sh

jobs=$(nproc)

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== the animation under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

echo "== the picture boxes' animation under ThreadSanitizer, on the widget side"
# Only the picture box animation test is built: it plays GIFs in both boxes, replaces them while
# they play and closes the window under them. Qt is not instrumented; the suppressions say what is
# left out.
cmake --preset tsan-gui >/dev/null
cmake --build --preset tsan-gui -j "$jobs"
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts \
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/gui/tsan_suppressions.txt" \
    build/tsan-gui/tests/gui/gui_picture_box_animation_test -silent

echo "== fuzz targets, ${TESSVANE_FUZZ_SECONDS:-60} s each"
cmake --preset fuzz -DTESSVANE_FUZZ_SECONDS="${TESSVANE_FUZZ_SECONDS:-60}" >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure --no-tests=error -j "$jobs"

echo "== unit, GUI and end-to-end tests"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

echo "== the Debian package: built, checked, installed, started and removed"
timeout 1800 bash tests/package/check_package.sh
