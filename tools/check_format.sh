#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted as the root .clang-format says, with
# Debian's clang-format; names each file that is not. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "FAILED: ${#unformatted[@]} C++ files differ from .clang-format (clang-format -i mends them)" >&2
  exit 1
fi
echo "${#files[@]} C++ files formatted as .clang-format says"
