#!/usr/bin/env bash
# Checks the library search paths (RPATH and RUNPATH) of ELF files. An empty entry is the folder
# the program is started from, and a relative one is found from there too: a library left in that
# folder would be loaded into the program. Every program and library the build makes links the
# system's libraries, or gives their absolute folder; a packaged program carries no search path.
#
# Each argument is an ELF file, which must exist, or a folder, whose ELF files (executables and
# shared objects, found at any depth) are all checked.
#   bash tests/package/search_path_check.sh [--none] FILE_OR_FOLDER...
#   --none: any search path at all is a fault.
set -euo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

none=no
if [ "${1:-}" = --none ]; then
  none=yes
  shift
fi
[ $# -gt 0 ] || fail "nothing to check"

is_elf() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }

# A file named and also found in a folder is checked once.
files=()
declare -A seen=()
add() {
  local key
  key=$(realpath "$1")
  [ -n "${seen[$key]:-}" ] && return
  seen[$key]=1
  files+=("$1")
}
for argument in "$@"; do
  if [ -d "$argument" ]; then
    while IFS= read -r -d '' file; do
      if is_elf "$file"; then add "$file"; fi
    done < <(find "$argument" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0 | sort -z)
  elif [ -f "$argument" ]; then
    is_elf "$argument" || fail "$argument is no ELF file"
    add "$argument"
  else
    fail "$argument does not exist"
  fi
done
[ ${#files[@]} -gt 0 ] || fail "no ELF file in $*"

problems=()
for file in "${files[@]}"; do
  # readelf -d prints "Library runpath: [a:b]" or "Library rpath: [a:b]".
  dynamic=$(LC_ALL=C readelf -d -W "$file") || fail "readelf cannot read $file"
  while IFS= read -r line; do
    kind=$(sed -n 's/.*(\(RPATH\|RUNPATH\)).*/\1/p' <<<"$line")
    value=$(sed -n 's/.*Library r[a-z]*path: \[\(.*\)\]$/\1/p' <<<"$line")
    if [ "$none" = yes ]; then
      problems+=("$file: $kind [$value]")
      continue
    fi
    # An empty value is one empty entry; a trailing colon adds one more.
    IFS=: read -r -a entries <<<"$value:"
    [ -z "$value" ] && entries=("")
    for entry in "${entries[@]}"; do
      case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        '') problems+=("$file: $kind [$value] has an empty entry") && break ;;
        *) problems+=("$file: $kind [$value] has the relative entry '$entry'") && break ;;
      esac
    done
  done < <(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" || true)
done

if [ ${#problems[@]} -gt 0 ]; then
  printf '  %s\n' "${problems[@]}" >&2
  if [ "$none" = yes ]; then
    fail "${#problems[@]} of ${#files[@]} ELF files carry a library search path"
  fi
  fail "${#problems[@]} of ${#files[@]} ELF files search for libraries from the folder they start in"
fi
if [ "$none" = yes ]; then
  echo "${#files[@]} ELF files, none with a library search path"
else
  echo "${#files[@]} ELF files, none with an empty or relative library search path"
fi
