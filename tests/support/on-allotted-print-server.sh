#!/bin/sh
# Runs a command on the test print server ctest gave it, as AllottedPrintServer.h does in a test
# binary: the environment of test.sh's server ID (CTEST_RESOURCE_GROUP_0_PRINT_SERVER
# "id:ID,slots:1") from PERTN_TEST_PRINT_SERVERS/ID.env.
set -eu
allotted=${CTEST_RESOURCE_GROUP_0_PRINT_SERVER:-}
if [ -n "$allotted" ]; then
  id=${allotted#id:}
  id=${id%%,*}
  environment=${PERTN_TEST_PRINT_SERVERS:-}/$id.env
  [ -f "$environment" ] || { echo "test print server: no environment for server $id" >&2; exit 1; }
  while IFS= read -r assignment; do
    export "$assignment"
  done <"$environment"
fi
exec "$@"
