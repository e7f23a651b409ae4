// The shell's own script functions: their rows in table order, and the movie path rule.
#pragma once

#include <cstddef>

#include "Script/ScriptFunctions.h"

// The longest movie name PlayFullScreenMovie takes.
constexpr size_t ShMaxMovieName = 127;

// The registered rows, ended by a null row.
const CScriptFuncEntry* gShScriptFunctionRows();
// A name of a movie in the movie folder: not empty, not too long, no leading "/", no "..".
bool ShIsMovieName(const char* pName);
