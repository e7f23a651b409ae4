// The engine services for the asset tool tests.
#include "Support/EngineTestEnvironment.h"

VORN_ENGINE_TEST_ENVIRONMENT();
