// The application name of a tool built on the engine alone (the game names itself).
#include "System/Platform/AppHooks.h"

const char* AppGetName() { return VORN_TOOL_NAME; }
