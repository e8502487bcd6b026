#pragma once

namespace testsupport {

// ctest gives each suite on the test print server one of test.sh's servers, its resource
// print_server (CTEST_RESOURCE_GROUP_0_PRINT_SERVER "id:ID,slots:1"); this sets the environment
// of server ID (PERTN_TEST_PRINT_SERVERS/ID.env: CUPS_SERVER, PERTN_CUPS_PDF_OUT) for the test
// and the programs it starts. Called first in main, before anything asks the server. Without a
// server given it leaves the environment as it is; a server given but not there ends the test.
void useAllottedPrintServer();

}  // namespace testsupport
