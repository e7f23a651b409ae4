// The networking environment, and the transport harness the lobby's consoles run on.
#include "Network/NetTestEnvironment.h"
#include "Network/Transport/NetTestHarness.cpp"

VORN_NET_TEST_ENVIRONMENT();
