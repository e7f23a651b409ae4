// The shell's own script functions: their rows in table order, and the movie path rule.
#pragma once

#include <cstddef>

#include "Script/ScriptFunctions.h"

// The longest movie name PlayFullScreenMovie takes.
constexpr size_t ShMaxMovieName = 127;

// The registered rows, ended by a null row.
const CScriptFuncEntry* gShScriptFunctionRows();
// "/Movies/<name>.thp" into the buffer; false for an empty or too long name, a leading "/"
// or a "..".
bool ShMoviePath(const char* pName, char* pPath, size_t size);
