// The shell's own script functions, registered in table order.
#include <cstdio>
#include <cstring>

#include "Audio/Music.h"
#include "Math/Mtx4x4f.h"
#include "Math/Random.h"
#include "Movie/Movie.h"
#include "Shell/Code/ShButtonHelp.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShScriptFuncs.h"
#include "Shell/Code/ShSound.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

CShManager* Shell() { return CShManager::Get(); }

// A string item, or a name id of a global string; null when neither.
const char* StringOrGlobal(const CTable& table, u32 key) {
  // The item's own string comes first; the global table is asked only when the item is a name id.
  const char* pText = nullptr;
  u32 name = 0;
  if (table.TryToGetString(key, pText)) {
    return pText;
  }
  if (table.TryToGetSysID(key, name) && CTable::s_pGlobalTable != nullptr &&
      CTable::s_pGlobalTable->TryToGetString(name, pText)) {
    return pText;
  }
  return nullptr;
}

// The object a name key gives ("parent" is the caller's parent), else the caller.
CShObject* ObjectOrCaller(CNamedClass* pCaller, const CTable& params, u32 key) {
  CShObject* pCallerObject = CShObject::CastToCShObject(pCaller);
  u32 name = 0;
  // The caller stands in only when the key is absent. A name that is given decides alone, so a
  // wrong one does not quietly act on the caller.
  if (!params.TryToGetSysID(key, name)) {
    return pCallerObject;
  }
  if (name == ID("parent")) {
    return pCallerObject != nullptr ? pCallerObject->m_pParentObject : nullptr;
  }
  return CShObjectList::Get()->GetShObject(name);
}

// The object the i-th name id of a list names, or null.
CShObject* NamedObjectAt(const CTable& list, int i) {
  u32 name = 0;
  return list.TryToGetSysIDByIndex(i, name) ? CShObjectList::Get()->GetShObject(name) : nullptr;
}

// The channel of a sound type, or -1.
int ChannelOf(u32 type) {
  // "Commentary" and "Commentary1" share one voice channel. Interface sounds ("SoundFx") have no
  // channel here and give -1, like an unknown type.
  if (type == ID("Ambient")) {
    return E_AMBIENT;
  }
  if (type == ID("Commentary") || type == ID("Commentary1")) {
    return E_VOICE1;
  }
  return type == ID("Commentary2") ? E_VOICE2 : -1;
}

bool IsContainer(const CShObject* pObject) {
  // Menus pass as well, because callers go on to cast the object to CShObjContainer.
  return pObject != nullptr && (pObject->GetType() == ID("CShObjContainer") || pObject->IsCShObjMenu());
}

// Fatal unless the parameters are those of a running shell task.
void AssertTask(const CTable* pParams) {
  SysAssert(pParams != nullptr && pParams->ContainsSysID(ID("threadID")), "This function MUST be run as a shell task!\n");
}

int ScrExecuteEventHandler(CNamedClass* pCaller, CTable* pParams) { return ExecuteEventHandler(pCaller, pParams); }

int ScrAddShellTask(CNamedClass* pCaller, CTable* pParams) {
  SysAssert(pParams != nullptr, "AddShellTask - No parameters!\n");
  u32 function = 0;
  pParams->TryToGetSysID(ID("TaskFunc"), function);
  CTable* pTaskParams = nullptr;
  pParams->TryToGetTable(ID("TaskFuncParams"), pTaskParams);
  // The task count is the only sign of success used here: if it has not grown after the call, the
  // task was not added.
  const u32 before = Shell()->GetNumShellTasks();
  Shell()->AddShellTask(pCaller, function, pTaskParams);
  SysAssert(Shell()->GetNumShellTasks() > before, "Unable to AddShellTask!\n");
  return 1;
}

int ScrSetShellTaskDelay(CNamedClass*, CTable* pParams) {
  SysAssert(pParams != nullptr, "SetShellTaskDelay - No parameters!\n");
  u32 thread = 0;
  SysAssert(pParams->TryToGetSysID(ID("threadID"), thread), "SetShellTaskDelay needs a ThreadID!\n");
  int seconds = 0;
  pParams->TryToGetInteger(ID("delay"), seconds);
  // "delay" is in whole seconds here, so 3 becomes 3000 milliseconds. ScrDoDelayTask reads a key
  // of the same name as milliseconds.
  Shell()->SetShellTaskDelay(static_cast<int>(thread), seconds * 1000);
  return 1;
}

// Plays a clip by one of two routes: an interface sound with volume and pitch, or a music channel
// for the ambient and commentary types. No parameters count as success, while a missing clip or an
// unknown type answers 0.
int ScrPlayShellSound(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 1;
  }
  const char* pClip = StringOrGlobal(*pParams, ID("Clip"));
  if (pClip == nullptr) {
    return 0;
  }
  f32 volume = 100.0f;
  f32 pitch = 100.0f;
  pParams->TryToGetFloat(ID("Volume"), volume);
  pParams->TryToGetFloat(ID("Pitch"), pitch);
  u32 type = 0;
  // A missing type means an interface sound. Volume and pitch matter on this route only, "Loop"
  // and "PlayFromSfx" only on the other.
  if (!pParams->TryToGetSysID(ID("Type"), type) || type == ID("SoundFx")) {
    ShEmitInterfaceSound(ShInterfaceSoundID(pClip), volume, pitch);
    return 1;
  }
  const int channel = ChannelOf(type);
  if (channel < 0) {
    return 0;
  }
  bool bLoop = false;
  bool bFromSfx = false;
  pParams->TryToGetBoolean(ID("Loop"), bLoop);
  pParams->TryToGetBoolean(ID("PlayFromSfx"), bFromSfx);
  CMusic* pMusic = CMusic::Get();
  const E_MUSIC_TYPE music = static_cast<E_MUSIC_TYPE>(channel);
  // A channel that is playing is stopped first, so the new clip replaces the old one.
  if (pMusic->IsPlaying(music)) {
    pMusic->Stop(music, false);
  }
  char name[160];
  // A clip played from the effects gets an extension: "wind" becomes "wind.vag". Names longer than
  // 159 characters with the extension are cut to fit the buffer.
  std::snprintf(name, sizeof(name), bFromSfx ? "%s.vag" : "%s", pClip);
  pMusic->Play(music, name, bLoop, bFromSfx, false, 0, false);
  return 1;
}

int ScrStopShellSound(CNamedClass*, CTable* pParams) {
  u32 type = 0;
  if (pParams == nullptr) {
    return 1;
  }
  // Only the music channels can be stopped; a missing type, "SoundFx" or an unknown type answers
  // 0.
  const int channel = pParams->TryToGetSysID(ID("Type"), type) ? ChannelOf(type) : -1;
  if (channel < 0) {
    return 0;
  }
  if (CMusic::Get()->IsPlaying(static_cast<E_MUSIC_TYPE>(channel))) {
    CMusic::Get()->Stop(static_cast<E_MUSIC_TYPE>(channel), false);
  }
  return 1;
}

int ScrSetShell3DHFOV(CNamedClass*, CTable* pParams) {
  f32 fov = 0.0f;
  CGfxSys* pGfx = CSystem::GetGfxDevice();
  if (pParams == nullptr || !pParams->TryToGetFloat(ID("HFOV"), fov) || pGfx == nullptr) {
    return 0;
  }
  pGfx->SetShell3DHFOV(fov);
  return 1;
}

int ScrSetShell3DCamAngles(CNamedClass*, CTable* pParams) {
  CVec3f angles;
  CGfxSys* pGfx = CSystem::GetGfxDevice();
  if (pParams == nullptr || !pParams->TryToGetVec3f(ID("Angles"), angles) || pGfx == nullptr) {
    return 0;
  }
  // Script angles are in degrees and are turned into radians for the matrix.
  const f32 kRadians = 3.14159265f / 180.0f;
  CMtx4x4f rotation;
  rotation.SetIdentity();
  // Rotations do not commute, so the order Z, X, Y is part of what the angles mean; another order
  // would turn the same script values into a different view.
  rotation.PostRotateZ(angles.mAxis[2] * kRadians);
  rotation.PostRotateX(angles.mAxis[0] * kRadians);
  rotation.PostRotateY(angles.mAxis[1] * kRadians);
  CCamera* pCamera = pGfx->GetShell3DCamera();
  // The camera takes all three axes from the one matrix, which keeps them at right angles to each
  // other.
  pCamera->SetAt(CVec3f(rotation.mAt.mAxis[0], rotation.mAt.mAxis[1], rotation.mAt.mAxis[2]));
  pCamera->SetUp(CVec3f(rotation.mUp.mAxis[0], rotation.mUp.mAxis[1], rotation.mUp.mAxis[2]));
  pCamera->SetRight(CVec3f(rotation.mRight.mAxis[0], rotation.mRight.mAxis[1], rotation.mRight.mAxis[2]));
  return 1;
}

// Queues a morph on the objects named in a list, on one named object, or on the caller. The morph
// is a table in the parameters or the id of one the morph manager holds.
int ScrMorphObject(CNamedClass* pCaller, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  const CTable* pMorph = nullptr;
  CTable* pTable = nullptr;
  u32 cached = 0;
  if (pParams->TryToGetTable(ID("Morph"), pTable)) {
    pMorph = pTable;
  } else if (pParams->TryToGetSysID(ID("Morph"), cached)) {
    pMorph = CMorphManager::GetMorph(cached);
  }
  if (pMorph == nullptr) {
    return 0;
  }
  bool bFlag = false;
  EMorphInterruptStyle style = MIS_APPEND;
  // "Interrupt" wins when both flags are true. With neither, the morph waits behind those already
  // queued.
  if (pParams->TryToGetBoolean(ID("Interrupt"), bFlag) && bFlag) {
    style = MIS_FINISHQUEUE;
  } else if (pParams->TryToGetBoolean(ID("Interpolate"), bFlag) && bFlag) {
    style = MIS_INTERPOLATE;
  }
  CTable* pObjects = nullptr;
  // A list takes the place of "Object" and the caller. Names that find no object are skipped, and
  // the answer is 1 even if none is found.
  if (pParams->TryToGetTable(ID("Objects"), pObjects)) {
    for (int i = 0; i < pObjects->m_iNumItems; ++i) {
      if (CShObject* pObject = NamedObjectAt(*pObjects, i)) {
        pObject->DoMorph(pMorph, style);
      }
    }
    return 1;
  }
  CShObject* pObject = ObjectOrCaller(pCaller, *pParams, ID("Object"));
  if (pObject != nullptr) {
    pObject->DoMorph(pMorph, style);
  }
  return pObject != nullptr ? 1 : 0;
}

// The text of a name: a script function's "value", through a global alias too, else the
// global string of the name.
const char* TextOfName(CNamedClass* pCaller, u32 name, const CTable* pFuncParams, CTable& work) {
  ScriptFunction pFunction = CShManager::GetFunction(name, true);
  u32 alias = 0;
  // The name may be an alias: a global item that holds the id of the function to call.
  if (pFunction == nullptr && CTable::s_pGlobalTable != nullptr &&
      CTable::s_pGlobalTable->TryToGetSysID(name, alias)) {
    pFunction = CShManager::GetFunction(alias, true);
  }
  const char* pText = nullptr;
  if (pFunction != nullptr) {
    if (pFuncParams != nullptr) {
      work.CopyTable(*pFuncParams);
    }
    // Once a function is found its answer is final: if it fails or leaves no "value", the result
    // is null and the global string is not tried. The text may lie inside work, so the caller must
    // keep work alive while using it.
    return pFunction(pCaller, &work) != 0 && work.TryToGetString(ID("value"), pText) ? pText : nullptr;
  }
  return CTable::s_pGlobalTable != nullptr && CTable::s_pGlobalTable->TryToGetString(name, pText) ? pText : nullptr;
}

int ScrSetShellStringText(CNamedClass* pCaller, CTable* pParams) {
  if (pParams == nullptr) {
    return 1;
  }
  CShObject* pObject = ObjectOrCaller(pCaller, *pParams, ID("name"));
  if (pObject == nullptr || pObject->GetType() != ID("CShObjString")) {
    return 1;
  }
  CShObjString* pString = static_cast<CShObjString*>(pObject);
  const u32 showKey = ID("ShowString");
  const char* pText = nullptr;
  u32 name = 0;
  // Declared out here, not in the branch below, because pText may point into it until the text is
  // stored in the tags.
  CTable work;
  if (!pParams->TryToGetString(showKey, pText) && pParams->TryToGetSysID(showKey, name)) {
    CTable* pFuncParams = nullptr;
    pParams->TryToGetTable(ID("ShowStringParams"), pFuncParams);
    // The function runs with the string object as its caller, not the object that ran this script.
    pText = TextOfName(pString, name, pFuncParams, work);
  }
  // The string's function is dropped even when no new text was found; the old text then stays.
  pString->m_pStringFunction = nullptr;
  if (pText != nullptr) {
    // The kept pointer is the one the object's own tags return, since the parameters and work may
    // be gone after this call.
    pString->m_pStringText = pString->m_cTags.AddString(showKey, pText);
  }
  return 1;
}

// Picks a sprite from the first source present: a fixed "Sprite", a "ShowFunc", or a random pick
// from "RandomSprites". If the source yields no name, SetSprite still runs, with 0.
int ScrSetShellSprite(CNamedClass* pCaller, CTable* pParams) {
  if (pParams == nullptr) {
    return 1;
  }
  CShObject* pObject = ObjectOrCaller(pCaller, *pParams, ID("name"));
  if (pObject == nullptr || pObject->GetType() != ID("CShObjSprite")) {
    return 1;
  }
  CShObjSprite* pSprite = static_cast<CShObjSprite*>(pObject);
  u32 element = 0;
  u32 function = 0;
  CTable* pRandom = nullptr;
  // Nothing to do in this branch: the test itself has filled element.
  if (pParams->TryToGetSysID(ID("Sprite"), element)) {
  } else if (pParams->TryToGetSysID(ID("ShowFunc"), function)) {
    ScriptFunction pShow = CShManager::GetFunction(function, false);
    // The function gets a copy of its parameters, so the "Element" it writes does not end up in
    // the script's own table.
    CTable work;
    CTable* pShowParams = nullptr;
    if (pParams->TryToGetTable(ID("ShowFuncParams"), pShowParams)) {
      work.CopyTable(*pShowParams);
    }
    if (pShow != nullptr && pShow(pSprite, &work) != 0) {
      work.TryToGetSysID(ID("Element"), element);
    }
  } else if (pParams->TryToGetTable(ID("RandomSprites"), pRandom) && pRandom->m_iNumItems > 0) {
    pRandom->TryToGetSysIDByIndex(EngAsyncRandom.GetRandom(pRandom->m_iNumItems), element);
  }
  pSprite->SetSprite(element);
  return 1;
}

CShObjMenu* MenuOf(CNamedClass* pCaller, const CTable* pParams) {
  u32 name = 0;
  // A menu that is named must exist and be a menu; the caller is not tried in its place.
  if (pParams != nullptr && pParams->TryToGetSysID(ID("Menu"), name)) {
    return CShObjMenu::CastToCShObjMenu(CShObjectList::Get()->GetShObject(name));
  }
  return CShObjMenu::CastToCShObjMenu(pCaller);
}

int ScrChangeMenuSelection(CNamedClass*, CTable* pParams) {
  u32 name = 0;
  int index = 0;
  // The menu has to be named here, as the caller is never used. A selection by name goes before
  // one by index.
  CShObjMenu* pMenu = pParams != nullptr && pParams->TryToGetSysID(ID("Menu"), name)
                          ? CShObjMenu::CastToCShObjMenu(CShObjectList::Get()->GetShObject(name))
                          : nullptr;
  if (pMenu == nullptr) {
    return 0;
  }
  if (pParams->TryToGetSysID(ID("SelectionName"), name)) {
    pMenu->SelectItemByName(name);
  } else if (pParams->TryToGetInteger(ID("SelectionIndex"), index)) {
    pMenu->SelectItemByIndex(index);
  }
  return 0;
}

int ScrClearAllMenuItems(CNamedClass* pCaller, CTable* pParams) {
  CShObjMenu* pMenu = MenuOf(pCaller, pParams);
  if (pMenu == nullptr) {
    return 0;
  }
  pMenu->ClearAllMenuItems();
  return 1;
}

int ScrSendMessageToObject(CNamedClass* pCaller, CTable* pParams) {
  u32 message = 0;
  if (pParams == nullptr || !pParams->TryToGetSysID(ID("message"), message)) {
    return 0;
  }
  int param = 0;
  u32 paramId = 0;
  // "Param" may be a number or a name id; an id travels as the same bits in an int, and a missing
  // one is sent as 0.
  if (!pParams->TryToGetInteger(ID("Param"), param) && pParams->TryToGetSysID(ID("Param"), paramId)) {
    param = static_cast<int>(paramId);
  }
  CTable* pObjects = nullptr;
  if (pParams->TryToGetTable(ID("Objects"), pObjects)) {
    for (int i = 0; i < pObjects->m_iNumItems; ++i) {
      if (CShObject* pObject = NamedObjectAt(*pObjects, i)) {
        pObject->RecvMessage(message, param, nullptr, nullptr, false);
      }
    }
    return 1;
  }
  CShObject* pObject = ObjectOrCaller(pCaller, *pParams, ID("Object"));
  if (pObject != nullptr) {
    pObject->RecvMessage(message, param, nullptr, nullptr, false);
  }
  return pObject != nullptr ? 1 : 0;
}

// Runs the parameters as an event handler once for each direct child, with the child as caller. An
// object without children is a success, and only one that has children needs parameters.
int ScrForEachChildObject(CNamedClass* pCaller, CTable* pParams) {
  CShObject* pObject = CShObject::CastToCShObject(pCaller);
  u32 name = 0;
  if (pParams != nullptr && pParams->TryToGetSysID(ID("Object"), name)) {
    pObject = CShObjectList::Get()->GetShObject(name);
    if (pObject == nullptr) {
      SysMessage("ForEachChildObject - Cannot find object %s\n", GetStringFromSysID(name));
      return 0;
    }
  }
  CShObject* pFirst = pObject != nullptr ? pObject->GetChildObject() : nullptr;
  if (pFirst == nullptr) {
    return 1;
  }
  SysAssert(pParams != nullptr, "ForEachChildObject - No parameters!\n");
  CShObject* p = pFirst;
  do {
    // Read before the handler runs, because the handler may unlink or delete p. The siblings form
    // a ring, so the walk ends on meeting pFirst again; a handler must therefore leave pFirst and
    // pNext in the ring.
    CShObject* pNext = p->m_pNextSiblingObject;
    ExecuteEventHandler(p, pParams);
    p = pNext;
  } while (p != pFirst);
  return 1;
}

// Raises a state value with the "Default" fallback; "none" for 0.
void RaiseState(u32 value, CTable* pParams) {
  u32 lastTried = 0;
  HandleEventWithDefault(value != 0 ? value : ID("none"), pParams, &lastTried);
}

int ScrHandleEventOnScreenLink(CNamedClass*, CTable* pParams) {
  u32 link = 0;
  if (pParams == nullptr || !pParams->TryToGetSysID(ID("link"), link)) {
    return 0;
  }
  u32 value = 0;
  if (CTable::s_pGlobalTable != nullptr) {
    // The link is one step removed: it names a global item, and that item's value is the event
    // raised. If global X holds Y, the link X raises Y; a missing item raises "none".
    CTable::s_pGlobalTable->TryToGetSysID(link, value);
  }
  RaiseState(value, pParams);
  return 1;
}

int ScrHandleEventOnLastShellScreen(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  // Without a valid last screen the value is 0, which RaiseState turns into "none".
  RaiseState(Shell()->m_bLastScreenValid ? Shell()->m_eLastScreen : 0, pParams);
  return 1;
}

int ScrDeleteGlobalItems(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 1;
  }
  CTable* pGlobal = CTable::s_pGlobalTable;
  const u32 key = ID("GlobalItems");
  SysAssert(pParams->GetItemByName(key) != nullptr, "DeleteGlobalItems is missing a GlobalItems parameter!\n");
  CTable* pList = nullptr;
  u32 listName = 0;
  const bool bNamed = pParams->TryToGetSysID(key, listName);
  // "GlobalItems" is either the array itself or the id of a global array. The second form deletes
  // that array too.
  if (bNamed) {
    pGlobal->TryToGetTable(listName, pList);
  } else {
    pParams->TryToGetTable(key, pList);
  }
  SysAssert(pList != nullptr && pList->IsArray(), "DeleteGlobalItems - \"GlobalItems\" is not an array!\n");
  for (int i = 0; i < pList->m_iNumItems; ++i) {
    u32 name = 0;
    SysAssert(pList->TryToGetSysIDByIndex(i, name), "DeleteGlobalItems - Not a name!\n");
    pGlobal->Delete(name);
  }
  // The list lives in the global table, so it can go only after the loop has read its last name.
  if (bNamed) {
    pGlobal->Delete(listName);
  }
  return 1;
}

// A box's description: the parameters, or the global table their "MessageBox" names.
CTable* MessageDescription(CTable& params, const char* pMissing) {
  const u32 key = ID("MessageBox");
  if (params.GetItemByName(key) == nullptr) {
    return &params;
  }
  CTable* pBox = gShFindTable(params, key);
  SysAssert(pBox != nullptr, "%s", pMissing);
  return pBox;
}

int ScrCreateMessageBox(CNamedClass*, CTable* pParams) {
  if (pParams != nullptr) {
    Shell()->m_cScreenMessageBox.NewMessage(
        *MessageDescription(*pParams, "CreateMessageBox - Cannot locate global message box!\n"));
  }
  return 1;
}

// Runs again and again as a task: it asks the box to stop, closes it once it is ready, and on a
// later call, with the box no longer active, runs the event handler and ends the task.
// "IgnoreInput" is set on every call.
int ScrFadeOutMessageBox(CNamedClass* pCaller, CTable* pParams) {
  AssertTask(pParams);
  pParams->AddBoolean(ID("IgnoreInput"), true);
  CShMessageBox& box = Shell()->m_cScreenMessageBox;
  if (box.IsActive()) {
    if (!box.m_bHasResponse) {
      box.StopMessage(false);
    }
    if (box.IsReadyToExit()) {
      box.ExitMessage();
      // The wait of 100 milliseconds puts a pause between closing the box and the call that runs
      // the event handler.
      Shell()->SetShellTaskDelay(static_cast<int>(pParams->GetSysID(ID("threadID"), true)), 100);
    }
    return 1;
  }
  ExecuteEventHandler(pCaller, pParams);
  // Set only after the handler has run, so the task lives through all the waiting calls.
  pParams->AddBoolean(ID("DestroyTask"), true);
  return 1;
}

// Closes a box at once, then runs the parameters (when given) as an event handler.
int DestroyBox(CShMessageBox& box, CNamedClass* pCaller, CTable* pParams) {
  // The box closes before the handler runs, so a new message the handler opens is not closed along
  // with the old one.
  box.ExitMessage();
  if (pParams != nullptr) {
    ExecuteEventHandler(pCaller, pParams);
  }
  return 1;
}

int ScrDestroyMessageBox(CNamedClass* pCaller, CTable* pParams) {
  return DestroyBox(Shell()->m_cScreenMessageBox, pCaller, pParams);
}

int ScrCreateNetMessageBox(CNamedClass*, CTable* pParams) {
  if (pParams != nullptr) {
    Shell()->m_cNetwrkMessageBox.NewMessage(
        *MessageDescription(*pParams, "CreateNetMessageBox - Cannot locate global message box!\n"));
  }
  return 1;
}

int ScrDestroyNetMessageBox(CNamedClass* pCaller, CTable* pParams) {
  return DestroyBox(Shell()->m_cNetwrkMessageBox, pCaller, pParams);
}

// Ids of two optional booleans that FromParentObject reads from the parameters; both affect only
// the first ancestor.
constexpr u32 kFirstAncestorFlag = 0xCAB3F919;
constexpr u32 kOnlyFirstAncestor = 0xE4285413;

// The item "FromTag" qualifies in the tags of the caller's ancestors up to its screen.
const CTableItem* FromParentObject(CNamedClass* pCaller, CTable* pParams, const char* pWho) {
  char message[96];
  std::snprintf(message, sizeof(message), "%s must have some parameters!\n", pWho);
  SysAssert(pParams != nullptr, "%s", message);
  const CTableItem* pQualifier = pParams->GetItemByName(ID("FromTag"));
  SysAssert(pQualifier != nullptr, "%s missing \"FromTag\" parameter!\n", pWho);
  bool bFirstFlag = false;
  bool bOnlyFirst = false;
  pParams->TryToGetBoolean(kFirstAncestorFlag, bFirstFlag);
  pParams->TryToGetBoolean(kOnlyFirstAncestor, bOnlyFirst);
  const u32 screenType = ID("CShObjScreen");
  bool bFirst = true;
  for (CShObject* p = CShObject::CastToCShObject(pCaller)->m_pParentObject; p != nullptr; p = p->m_pParentObject) {
    // The second argument can be true for the direct parent only; higher ancestors get false.
    const CTableItem* pItem = p->m_cTags.GetQualifiedItem(pQualifier, bFirst && bFirstFlag);
    if (pItem != nullptr) {
      return pItem;
    }
    // Tested after the lookup, so the screen's own tags are still searched before the climb stops
    // there.
    if ((bFirst && bOnlyFirst) || p->GetType() == screenType) {
      break;
    }
    bFirst = false;
  }
  return nullptr;
}

int ScrGetStringFromParentObject(CNamedClass* pCaller, CTable* pParams) {
  SysAssert(pCaller != nullptr && pCaller->GetType() == ID("CShObjString"),
            "GetStringFromParentObject must be run on a CShObjString!\n");
  const CTableItem* pItem = FromParentObject(pCaller, pParams, "GetStringFromParentObject");
  // The climb stops at the first item found, whatever its type; one that is not a string fails
  // here, even if a higher ancestor holds a string.
  if (pItem == nullptr || pItem->GetType() != CTableString::ms_iTypeID) {
    return 0;
  }
  // "value" is the key TextOfName reads, so this function can serve as the "ShowString" of a
  // string object.
  pParams->AddString(ID("value"), static_cast<const CTableString*>(pItem)->GetString());
  return 1;
}

int ScrGetSpriteFromParentObject(CNamedClass* pCaller, CTable* pParams) {
  SysAssert(pCaller != nullptr && pCaller->GetType() == ID("CShObjSprite"),
            "GetSpriteFromParentObject must be run on a CShObjSprite!\n");
  const CTableItem* pItem = FromParentObject(pCaller, pParams, "GetSpriteFromParentObject");
  if (pItem == nullptr || pItem->GetType() != CTableSysID::ms_iTypeID) {
    return 0;
  }
  // "Element" is the key ScrSetShellSprite reads back from a "ShowFunc", so this function can
  // serve as one.
  pParams->AddSysID(ID("Element"), static_cast<const CTableSysID*>(pItem)->m_iValue);
  return 1;
}

// The name id of the effective platform.
u32 PlatformID() { return static_cast<u32>(g_cEngineConfig.m_eEffectivePlatform); }

int ScrCheckPlatform(CNamedClass*, CTable* pParams) {
  bool bValue = false;
  // Looks for a boolean stored under the current platform's own id; a platform that is absent or
  // set to false answers 0.
  return pParams != nullptr && pParams->TryToGetBoolean(PlatformID(), bValue) && bValue ? 1 : 0;
}

int ScrHandleEventOnPlatform(CNamedClass*, CTable* pParams) {
  if (pParams != nullptr) {
    // Raises the platform id as an event, so a handler may list platforms and leave the rest to
    // "Default".
    RaiseState(PlatformID(), pParams);
  }
  return 0;
}

int ScrDisableControllerUnplugged(CNamedClass*, CTable*) {
  g_iDisableControllerUnplugged = -1;
  return 1;
}

int ScrEnableControllerUnplugged(CNamedClass*, CTable*) {
  g_iDisableControllerUnplugged = 15;
  return 1;
}

// Works in two calls, told apart by "Substate" in the parameters. The first sets the delay and
// moves to state 1; the next, after the delay, runs the handler and asks for the task to be
// destroyed. The parameters must therefore be the same table on both calls.
int ScrDoDelayTask(CNamedClass* pCaller, CTable* pParams) {
  AssertTask(pParams);
  pParams->AddBoolean(ID("IgnoreInput"), true);
  int substate = 0;
  pParams->TryToGetInteger(ID("Substate"), substate);
  if (substate == 0) {
    int milliseconds = 0;
    u32 thread = 0;
    // Without "delay" no wait is set, and the handler simply runs on the next call. The value is
    // in milliseconds and is passed on as it is.
    if (pParams->TryToGetInteger(ID("delay"), milliseconds) && pParams->TryToGetSysID(ID("threadID"), thread)) {
      Shell()->SetShellTaskDelay(static_cast<int>(thread), milliseconds);
    }
    substate = 1;
  } else {
    ExecuteEventHandler(pCaller, pParams);
    pParams->AddBoolean(ID("DestroyTask"), true);
  }
  pParams->AddInteger(ID("Substate"), substate);
  return 0;
}

int ScrSetLoopsRemaining(CNamedClass* pCaller, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  // "Sprite" names the object to change here, while in ScrSetShellSprite the same key names the
  // picture to show.
  CShObject* pObject = ObjectOrCaller(pCaller, *pParams, ID("Sprite"));
  if (pObject == nullptr || pObject->GetType() != ID("CShObjSprite")) {
    SysMessage("SetLoopsRemaining() - Couldn't find appropriate CShObjSprite in params or calling object.\n");
    return 0;
  }
  CShObjSprite* pSprite = static_cast<CShObjSprite*>(pObject);
  // Both are cleared first, so a key left out means 0 and not the old value.
  pSprite->m_iLoopsRemaining = 0;
  pSprite->m_iAnimSpriteIndex = 0;
  pParams->TryToGetInteger(ID("LoopsRemaining"), pSprite->m_iLoopsRemaining);
  pParams->TryToGetInteger(ID("AnimSpriteIndex"), pSprite->m_iAnimSpriteIndex);
  return 1;
}

int ScrPlayFullScreenMovie(CNamedClass*, CTable* pParams) {
  const char* pName = nullptr;
  if (pParams == nullptr || !pParams->TryToGetString(ID("MovieName"), pName)) {
    return 0;
  }
  // The name comes from script data, so it must pass ShIsMovieName before it reaches the player.
  if (!ShIsMovieName(pName)) {
    SysWarning("PlayFullScreenMovie - WARNING! Refused movie name \"%s\"\n", pName);
    return 0;
  }
  CMovie::movie(pName, true, MOVIE_AUDIO_STEREO);
  // Drops the presses latched up to now, so that a button pushed during the movie does not act on
  // the shell afterwards.
  CInputSys::Get()->ClearAllLatchedButtons();
  return 1;
}

int ScrTakeScreenGrab(CNamedClass*, CTable*) { return 1; }

// Gives the share of time left as "ProgressScale" and then moves "CurrentTime" on by one frame.
// The clock lives in the parameters, so the same table must come back on each call.
int ScrDigiProgressFunc(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 1;
  }
  f32 maxTime = 120.0f;
  f32 current = 0.0f;
  pParams->TryToGetFloat(ID("MaxTime"), maxTime);
  pParams->TryToGetFloat(ID("CurrentTime"), current);
  // With a MaxTime of 120 and a CurrentTime of 30 the scale is 0.75. A MaxTime of 0 gives 0
  // instead of a division, and time past the end is held at 0 below.
  f32 scale = maxTime != 0.0f ? 1.0f - current / maxTime : 0.0f;
  pParams->AddFloat(ID("ProgressScale"), scale < 0.0f ? 0.0f : scale);
  const f32 step = CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_DeltaTime : 0.0f;
  // Stored after the scale is worked out, so the first call from 0 shows a full 1.0.
  pParams->AddFloat(ID("CurrentTime"), current + step);
  return 1;
}

int ScrSetGlobalFloat(CNamedClass*, CTable* pParams) {
  u32 name = 0;
  const u32 valueKey = ID("value");
  if (pParams == nullptr || !pParams->TryToGetSysID(ID("name"), name) || pParams->GetItemByName(valueKey) == nullptr) {
    return 0;
  }
  f32 value = 0.0f;
  int integer = 0;
  u32 global = 0;
  // The empty branch means the value is already read. Otherwise an integer is converted, or an id
  // copies the present value of another global float; later changes to that global do not follow.
  if (pParams->TryToGetFloat(valueKey, value)) {
  } else if (pParams->TryToGetInteger(valueKey, integer)) {
    value = static_cast<f32>(integer);
  } else if (pParams->TryToGetSysID(valueKey, global)) {
    CTable::s_pGlobalTable->TryToGetFloat(global, value);
  } else {
    SysWarning("SetGlobalFloat - param \"Value\" unknown type (%s)\n", GetStringFromSysID(valueKey));
  }
  CTable::s_pGlobalTable->AddFloat(name, value);
  return 1;
}

int ScrAutoSizeContainer(CNamedClass* pCaller, CTable*) {
  CShObject* pObject = CShObject::CastToCShObject(pCaller);
  if (pObject == nullptr) {
    SysMessage("AutoSizeContainer - ERROR! No Object!\n");
    return 0;
  }
  if (!IsContainer(pObject)) {
    SysMessage("AutoSizeContainer - ERROR! Not valid on non-containers!\n");
    return 0;
  }
  CShObjContainer* pContainer = static_cast<CShObjContainer*>(pObject);
  // The size is the largest child width and the largest child height, taken separately: children
  // of 40 by 10 and 25 by 30 give 40 by 30. Offsets are not counted, and a container without
  // children becomes 0 by 0.
  f32 width = 0.0f;
  f32 height = 0.0f;
  CShObject* pFirst = pContainer->GetChildObject();
  for (CShObject* p = pFirst; p != nullptr;) {
    const f32 w = p->GetWidth();
    const f32 h = p->GetHeight();
    width = w > width ? w : width;
    height = h > height ? h : height;
    // The sibling list is a ring, so coming back to the first child is turned into null to end the
    // loop.
    p = p->m_pNextSiblingObject != pFirst ? p->m_pNextSiblingObject : nullptr;
  }
  pContainer->m_fWidth = width;
  pContainer->m_fHeight = height;
  return 1;
}

int ScrCreateButtonHelp(CNamedClass* pCaller, CTable* pParams) {
  // Must hold before the cast below, which does no check of its own.
  SysAssert(IsContainer(CShObject::CastToCShObject(pCaller)), "CreateButtonHelp only works on containers!\n");
  return CreateButtonHelp(static_cast<CShObjContainer*>(CShObject::CastToCShObject(pCaller)), pParams);
}

// Pairs each script name with its function. The names are what scripts call, so renaming one
// breaks the scripts that use it. The null row has to stay last: it marks the end for readers of
// gShScriptFunctionRows, which gives no count.
CScriptFuncEntry s_aFuncScriptFuncs[] = {
    {"ExecuteEventHandler", ScrExecuteEventHandler},
    {"AddShellTask", ScrAddShellTask},
    {"SetShellTaskDelay", ScrSetShellTaskDelay},
    {"PlayShellSound", ScrPlayShellSound},
    {"StopShellSound", ScrStopShellSound},
    {"SetShell3DHFOV", ScrSetShell3DHFOV},
    {"SetShell3DCamAngles", ScrSetShell3DCamAngles},
    {"MorphObject", ScrMorphObject},
    {"SetShellStringText", ScrSetShellStringText},
    {"SetShellSprite", ScrSetShellSprite},
    {"ChangeMenuSelection", ScrChangeMenuSelection},
    {"ClearAllMenuItems", ScrClearAllMenuItems},
    {"SendMessageToObject", ScrSendMessageToObject},
    {"ForEachChildObject", ScrForEachChildObject},
    {"HandleEventOnScreenLink", ScrHandleEventOnScreenLink},
    {"HandleEventOnLastShellScreen", ScrHandleEventOnLastShellScreen},
    {"CreateButtonHelp", ScrCreateButtonHelp},
    {"DeleteGlobalItems", ScrDeleteGlobalItems},
    {"CreateMessageBox", ScrCreateMessageBox},
    {"FadeOutMessageBox", ScrFadeOutMessageBox},
    {"DestroyMessageBox", ScrDestroyMessageBox},
    {"CreateNetMessageBox", ScrCreateNetMessageBox},
    {"DestroyNetMessageBox", ScrDestroyNetMessageBox},
    {"GetStringFromParentObject", ScrGetStringFromParentObject},
    {"GetSpriteFromParentObject", ScrGetSpriteFromParentObject},
    {"CheckPlatform", ScrCheckPlatform},
    {"HandleEventOnPlatform", ScrHandleEventOnPlatform},
    {"DisableControllerUnplugged", ScrDisableControllerUnplugged},
    {"EnableControllerUnplugged", ScrEnableControllerUnplugged},
    {"DoDelayTask", ScrDoDelayTask},
    {"SetLoopsRemaining", ScrSetLoopsRemaining},
    {"PlayFullScreenMovie", ScrPlayFullScreenMovie},
    {"TakeScreenGrab", ScrTakeScreenGrab},
    {"DigiProgressFunc", ScrDigiProgressFunc},
    {"SetGlobalFloat", ScrSetGlobalFloat},
    {"AutoSizeContainer", ScrAutoSizeContainer},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScriptFuncs(s_aFuncScriptFuncs);
}  // namespace

const CScriptFuncEntry* gShScriptFunctionRows() { return s_aFuncScriptFuncs; }

// Accepts relative names of limited length. Any ".." is refused, even inside a word, so
// "intro/logo" passes while "a..b", "../logo" and "/logo" do not. The name must not be null, since
// its length is taken first.
bool ShIsMovieName(const char* pName) {
  const size_t length = std::strlen(pName);
  return length != 0 && length <= ShMaxMovieName && pName[0] != '/' && std::strstr(pName, "..") == nullptr;
}
