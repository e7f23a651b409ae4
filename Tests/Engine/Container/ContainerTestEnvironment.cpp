/*
 * Gives the container tests the engine's shared test environment.
 */
#include "Support/EngineTestEnvironment.h"

VORN_ENGINE_TEST_ENVIRONMENT();
