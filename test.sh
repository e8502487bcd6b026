#!/usr/bin/env bash
# Sets up, builds and runs every test, with a private CUPS daemon for the printing tests.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-packages.sh"
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cups_dir=$top/build/cups-test
trap '"$top/scripts/cups-test-daemon.sh" stop "$cups_dir"' EXIT
cups_env=$("$top/scripts/cups-test-daemon.sh" start "$cups_dir")
while IFS= read -r assignment; do
  export "${assignment?}"
done <<<"$cups_env"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)" "$@"
