#include "Game/Code/ScriptedEventManager.h"

CScriptedEventManager* CScriptedEventManager::Get() {
  static CScriptedEventManager s_cManager;
  return &s_cManager;
}
