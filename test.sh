#!/usr/bin/env bash
# Sets up, builds and runs every test, with private CUPS daemons for the printing tests.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-packages.sh"
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# The suites on the test print server each take one server of their own from ctest (the resource
# print_server of tests/CMakeLists.txt): a server for every three cores, one to four. Server ID
# lies in DIR/ID, its environment in DIR/ID.env.
cups_dir=$top/build/cups-test
cores=$(nproc)
servers=$((cores / 3 < 1 ? 1 : cores / 3 > 4 ? 4 : cores / 3))
ids=()
for i in $(seq 1 "$servers"); do ids+=("server$i"); done
stop_servers() {
  for id in "${ids[@]}"; do "$top/scripts/cups-test-daemon.sh" stop "$cups_dir/$id"; done
  rm -rf "$cups_dir"
}
trap stop_servers EXIT
rm -rf "$cups_dir"
mkdir -p "$cups_dir"
starts=()
for id in "${ids[@]}"; do
  "$top/scripts/cups-test-daemon.sh" start "$cups_dir/$id" >"$cups_dir/$id.env" &
  starts+=($!)
done
for pid in "${starts[@]}"; do wait "$pid"; done
resources=$(printf '{"id": "%s", "slots": 1}, ' "${ids[@]}")
printf '{"version": {"major": 1, "minor": 0}, "local": [{"print_server": [%s]}]}\n' "${resources%, }" \
  >"$cups_dir/resources.json"
export PERTN_TEST_PRINT_SERVERS=$cups_dir
# The other tests see the first server, as a program would the system's.
while IFS= read -r assignment; do
  export "${assignment?}"
done <"$cups_dir/${ids[0]}.env"
cd "$top/build"
ctest --output-on-failure -j"$cores" --resource-spec-file "$cups_dir/resources.json" "$@"
