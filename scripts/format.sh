#!/usr/bin/env bash
# Formats the tracked C and C++ sources with clang-format and the tree's .clang-format.
# With --check it changes nothing: it lists the files that differ from their formatted form and
# fails when there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
case "${1:-}" in
  "") check=0 ;;
  --check) check=1 ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "usage: $0 [--check]" >&2; exit 2; }
command -v clang-format >/dev/null || { echo "$0: clang-format is not installed (scripts/install-packages.sh)" >&2; exit 2; }

mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" clang-format -i --style=file
  exit 0
fi
differing=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' sh |
  sort)
if [ -n "$differing" ]; then
  echo "$differing"
  echo "$(printf '%s\n' "$differing" | wc -l) of ${#files[@]} files differ from clang-format: run scripts/format.sh" >&2
  exit 1
fi
echo "all ${#files[@]} files are as clang-format writes them"
