// The post-load functions that bind the managers to the tables a career load replaced.
#include "Game/Code/CareerManager.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"

namespace {

int RestoreUnlockablePointers(CNamedClass*, CTable*) {
  CUnlockablesManager::Get().RestoreUnlockablePointers();
  return 1;
}

int InitSavedDataPointers(CNamedClass*, CTable*) {
  CCareerManager::Get()->InitSavedDataPointers(SYSID("CareerData"));
  return 1;
}

CScriptFuncEntry s_aFuncCareerSave[] = {
    {"RestoreUnlockablePointers", RestoreUnlockablePointers},
    {"InitSavedDataPointers", InitSavedDataPointers},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncCareerSave(s_aFuncCareerSave);

}  // namespace
