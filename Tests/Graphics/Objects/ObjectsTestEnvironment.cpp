// The engine and table services for the graphical-object tests.
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();
