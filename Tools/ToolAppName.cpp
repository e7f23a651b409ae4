// The application name of a tool or a test program built without the game (the game names
// itself).
#include "System/Platform/AppHooks.h"

const char* AppGetName() { return VORN_TOOL_NAME; }
