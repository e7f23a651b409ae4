// The face-map screen. Without camera capture it keeps its structure: taking a picture is
// refused and resetting puts the standard head back on the custom player.
#include "Game/Code/Shell/ScrEyeToyFaceMap.h"

#include "Game/Code/CustomizeManager.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kHeadOption = SYSID("HEAD");
const u32 kStandardHead = 0xDF2232BE;
const u32 kFaceMapScreen = 0x6C3B3E68;

CTable* s_pCustomOptions = nullptr;
CTable* s_pCustomBlueprint = nullptr;

// Rebuilds the editor's player from the bound blueprint, with the manager bound only meanwhile.
void RefreshPreview(CNamedClass* caller, CTable* params) {
  CCustomizeManager* manager = CCustomizeManager::Get();
  manager->Init(s_pCustomBlueprint, s_pCustomOptions, nullptr);
  CScriptFunctions::g_pScriptFunctions->CallFunction(SYSID("ScrEditPlayerRefreshModel"), caller, params, false,
                                                     false);
  manager->Exit();
}

// Sets the blueprint's head and refreshes; false when unbound or already that head.
bool PutHead(u32 head, CNamedClass* caller, CTable* params) {
  if (s_pCustomOptions == nullptr || s_pCustomBlueprint == nullptr) {
    return false;
  }
  u32 current = 0;
  if (s_pCustomBlueprint->TryToGetSysID(kHeadOption, current) && current == head) {
    return false;
  }
  s_pCustomBlueprint->AddSysID(kHeadOption, head);
  RefreshPreview(caller, params);
  return true;
}

int ScrInitEyeToyFaceMap(CNamedClass* caller, CTable* params) {
  s_pCustomOptions = CTable::s_pGlobalTable->GetTable(SYSID("CustomPlayerOptions"), true);
  s_pCustomBlueprint = CTable::s_pGlobalTable->GetTable(SYSID("CustomPlayerBlueprint"), false);
  if (s_pCustomBlueprint != nullptr) {
    RefreshPreview(caller, params);
  }
  return 1;
}

int ScrProcEyeToyFaceMap(CNamedClass*, CTable*) { return 1; }

int ScrExitEyeToyFaceMap(CNamedClass*, CTable*) { return 1; }

int TakeAPicture(CNamedClass*, CTable*) {
  PlayShellSound("MenuError");
  return 1;
}

int ResetFace(CNamedClass* caller, CTable* params) {
  PutHead(kStandardHead, caller, params);
  PlayShellSound("MenuSelect");
  return 1;
}

int LaunchEyetoyMenu(CNamedClass*, CTable*) {
  CShManager::Get()->ForewardToShellScreen(kFaceMapScreen, 0);
  return 1;
}

CScriptFuncEntry s_aFuncScrEyeToyFaceMap[] = {
    {"ScrInitEyeToyFaceMap", ScrInitEyeToyFaceMap},
    {"ScrProcEyeToyFaceMap", ScrProcEyeToyFaceMap},
    {"ScrExitEyeToyFaceMap", ScrExitEyeToyFaceMap},
    {"TakeAPicture", TakeAPicture},
    {"ResetFace", ResetFace},
    {"LaunchEyetoyMenu", LaunchEyetoyMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrEyeToyFaceMap(s_aFuncScrEyeToyFaceMap);

}  // namespace

void SwitchToHead(unsigned long headId) { PutHead(static_cast<u32>(headId), nullptr, nullptr); }
