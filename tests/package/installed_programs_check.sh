#!/usr/bin/env bash
# Every program that the project's scripts and tests run comes from a package that
# tools/install.sh installs, or from one that every Debian system has (Essential: yes). A tool
# installed by hand, or left over from another project, would otherwise hide a missing install
# step until the scripts meet a fresh machine.
#
# What counts as run: a word at the head of a command in a shell script (after a pipe, `&&`,
# `||`, `;`, `$(`, `exec`, `timeout N` or at the start of a line), a script's interpreter, and
# a CTest command. Words that are shell builtins, keywords or the scripts' own functions are
# not programs; a word that names no program on PATH is not one either.
#   bash tests/package/installed_programs_check.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The packages tools/install.sh names, in its list and in what it adds to it, and what each of
# them depends on directly: installing one installs those too.
named=$(sed -n '/^packages+\{0,1\}=(/,/^)/p' tools/install.sh | sed 's/#.*//' | tr ' ' '\n' |
  grep -E '^[a-z0-9][a-z0-9.+-]+$' | sort -u)
[ -n "$named" ] || fail "no packages found in tools/install.sh"
listed=$( {
  echo "$named"
  for package in $named; do
    dpkg-query -W -f='${Depends}, ${Pre-Depends}\n' "$package" 2>/dev/null
  done | tr ',|' '\n\n' | sed 's/([^)]*)//; s/:any//; s/ //g'
} | grep . | sort -u)

mapfile -t scripts < <(git ls-files '*.sh' '*.py' '.ci/run' | sort)
mapfile -t cmake_files < <(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')

functions=$(cat "${scripts[@]}" | sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\) *() *{.*/\1/p' | sort -u)
not_programs=$(compgen -b; compgen -k; echo "$functions")

{
  # Heads of commands in the shell scripts, comment lines left out.
  for script in "${scripts[@]}"; do
    case "$script" in *.py) continue ;; esac
    grep -v '^ *#' "$script" |
      grep -oE '(^|[|;&(]|\$\(|\bthen|\bdo|\bexec|\btimeout [0-9.]+) *[a-z][a-z0-9_.+-]*=?' |
      grep -v '=$' | grep -oE '[a-z][a-z0-9_.+-]*$' || true
  done
  # Interpreters named by the scripts' first lines.
  for script in "${scripts[@]}"; do
    sed -n '1s|^#! *\(/usr/bin/env \)\{0,1\}\([^ ]*\).*|\2|p' "$script"
  done | sed 's,.*/,,'
  # Programs CTest runs directly.
  cat "${cmake_files[@]}" | grep -oE 'COMMAND +[a-z][a-z0-9_.+-]*' | awk '{print $2}'
} | sort -u >"${TMPDIR:-/tmp}/programs.$$"
trap 'rm -f "${TMPDIR:-/tmp}/programs.$$"' EXIT

checked=0
problems=()
while read -r word; do
  grep -qxF -- "$word" <<<"$not_programs" && continue
  # Looked up as a fresh machine would find it: in the system's folders, not /usr/local or a
  # user's own.
  path=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin type -P -- "$word" 2>/dev/null) || continue
  resolved=$(readlink -f "$path")
  package=
  # With /bin merged into /usr/bin, dpkg knows a program by either name.
  for candidate in "$path" "$resolved" "${path#/usr}" "${resolved#/usr}"; do
    package=$(dpkg -S "$candidate" 2>/dev/null | grep -v '^diversion by' | head -n1 | cut -d: -f1) && [ -n "$package" ] && break
  done
  if [ -z "$package" ]; then
    problems+=("$word ($path) belongs to no Debian package: installed by hand?")
    continue
  fi
  checked=$((checked + 1))
  grep -qxF -- "$package" <<<"$listed" && continue
  # Essential and required packages are on every Debian system (mawk, the awk, is required).
  case "$(dpkg-query -W -f='${Essential} ${Priority}' "$package" 2>/dev/null)" in
    "yes "* | *" required") continue ;;
  esac
  problems+=("$word comes from $package, which tools/install.sh does not install")
done <"${TMPDIR:-/tmp}/programs.$$"

[ "$checked" -gt 10 ] || fail "only $checked programs found: the scan of the scripts is broken"
if [ ${#problems[@]} -gt 0 ]; then
  printf '  %s\n' "${problems[@]}" >&2
  fail "${#problems[@]} programs the scripts run are not installed by tools/install.sh"
fi
echo "$checked programs the scripts run, each from a package tools/install.sh installs or an essential one"
