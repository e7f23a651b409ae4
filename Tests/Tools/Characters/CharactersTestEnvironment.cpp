// The engine and table services for the character content tests.
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();
