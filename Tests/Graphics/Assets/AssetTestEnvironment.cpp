// The engine and table services for the asset tests.
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();
