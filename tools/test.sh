#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' formatting, builds, and runs every test. Four
# builds, each warning-free or failed:
# - asan: everything under AddressSanitizer and UndefinedBehaviorSanitizer; the unit, GUI and
#   end-to-end tests and the package's own checks run here;
# - tsan: only what runs threads (the GIF animation and the boxes that play it), under
#   ThreadSanitizer;
# - fuzz: the Qt-free image code with libFuzzer, each target for a bounded time;
# - the release build the Debian package is made from, installed, started and removed, and a
#   second one from a copy of the source elsewhere, which must give the same package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install.sh

jobs=$(nproc)
export TESSVANE_WARNINGS_AS_ERRORS=ON
started=$SECONDS
step() { echo "== $* (at $((SECONDS - started)) s)"; }

step "the C++ files' formatting"
bash tools/check_format.sh

step "unit, GUI and end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# The end-to-end scenarios spend most of their time waiting for windows, so more of them run
# at once than there are cores.
ctest --preset asan -j $((jobs * 2))

step "the animation threads under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

step "fuzz targets, ${TESSVANE_FUZZ_SECONDS:-60} s each"
cmake --preset fuzz -DTESSVANE_FUZZ_SECONDS="${TESSVANE_FUZZ_SECONDS:-60}" >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure --no-tests=error -j "$jobs"

step "the Debian package: built, checked, installed, started, removed and built again"
timeout 1800 bash tests/package/check_package.sh
step "all passed"
