/*
 * Expands the network test environment macro for the message tests beside it.
 */
#include "Network/NetTestEnvironment.h"

VORN_NET_TEST_ENVIRONMENT();
