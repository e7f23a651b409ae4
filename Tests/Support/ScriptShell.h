// The script-function registry and the shell manager, instantiated once for tests that call
// script functions by name without a started shell.
#pragma once

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"

inline void gTestInstantiateScriptsAndShell() {
  if (CScriptFunctions::g_pScriptFunctions == nullptr) {
    CScriptFunctions::Instantiate();
  }
  if (CShManager::Get() == nullptr) {
    CShManager::Instantiate();
  }
}
