// The engine and table services for the personal room tests.
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();
