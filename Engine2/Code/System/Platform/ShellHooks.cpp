/*
 * Defines the hook table; its pointers start null, meaning not filled in.
 */
#include "System/Platform/ShellHooks.h"

SShellHooks g_ShellHooks = {};
