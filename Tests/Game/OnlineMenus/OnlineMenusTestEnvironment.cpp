/*
 * Gives this folder's test program the shared table test environment.
 */
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();
