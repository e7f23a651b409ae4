// Screens, the HUD and the loading screen from their definition files: object tables with
// their filters, templates and children, and freeing them again.
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/DiscFileScope.h"
#include "Table/TableItems.h"
#include "Table/TableTextLoader.h"

namespace {
// The key of the position filter ("Even", "Odd" or an index among the parent's siblings); text
// files, which cannot spell that id, name it "PositionFilter".
constexpr u32 kPositionFilterKey = 0xDD835C9E;

// Global keys a screen file may define; LoadScreenDefinition deletes them before reading, so a key
// the new file leaves out is not found with the previous screen's value.
const char* const s_apScreenKeys[] = {
    "OnScreenLoadFunc", "OnScreenLoadFuncParams", "OnScreenExitFunc", "OnScreenExitFuncParams",
    "OnScreenExitDelete", "ScreenVariables", "ScreenElements", "ScreenLayout",
};

// The only/not filter of one key pair against the running value.
bool CheckAllowed(const CTable& table, const char* pOnlyKey, const char* pNotKey, u32 running) {
  const u32 onlyKey = CStringToID(pOnlyKey);
  const u32 notKey = CStringToID(pNotKey);
  const CTable* pList = nullptr;
  u32 listKey = 0;
  bool bOnlyList = false;
  u32 id = 0;
  CTable* pTable = nullptr;
  if (table.TryToGetSysID(onlyKey, id)) {
    if (id != running) {
      return false;
    }
  } else if (table.TryToGetTable(onlyKey, pTable)) {
    pList = pTable;
    listKey = onlyKey;
    bOnlyList = true;
  }
  // The not key is read second, so when both keys hold tables it is the not list that gets
  // searched. With a single id here and an only list above, both tests apply.
  if (table.TryToGetSysID(notKey, id)) {
    if (id == running) {
      return false;
    }
  } else if (table.TryToGetTable(notKey, pTable)) {
    pList = pTable;
    listKey = notKey;
    bOnlyList = false;
  }
  // No list, an empty one or a struct restricts nothing.
  if (pList == nullptr || pList->m_iNumItems == 0 || !pList->IsArray()) {
    return true;
  }
  bool bFound = false;
  for (int i = 0; i < pList->m_iNumItems; ++i) {
    u32 element = 0;
    // An element that is no id ends the search as not found, so an only list then refuses the
    // table and a not list lets it through.
    if (!pList->TryToGetSysIDByIndex(i, element)) {
      SysMessage("Only SysID values are allowed in %s array!\n", GetStringFromSysID(listKey));
      bFound = false;
      break;
    }
    if (element == running) {
      bFound = true;
      break;
    }
  }
  // With the list {wii, psp} and wii running, an only list gives true and a not list false; with
  // neither of the two running the results swap.
  return bOnlyList ? bFound : !bFound;
}
}  // namespace

bool CheckPlatformAllowed(CTable& table) {
  return CheckAllowed(table, "OnlyOnPlatform", "NotOnPlatform", g_cEngineConfig.m_eEffectivePlatform);
}

bool CheckTerritoryAllowed(CTable& table) {
  return CheckAllowed(table, "OnlyOnTerritory", "NotOnTerritory", g_cEngineConfig.m_eTerritory);
}

bool AreThereAnyRestrictions(CTable& table) {
  bool bRestricted = false;
  table.EvaluateOnlyIfTrueExpression(bRestricted);
  table.EvaluateOnlyIfFalseExpression(bRestricted);
  return bRestricted;
}

// Reads the file into the global table, runs its load function and only then builds the layout, so
// that function can still change global tables the layout refers to. The exit keys stay in the
// global table for FreeScreen to use.
bool CShManager::LoadScreenDefinition(CShObject* pRoot, const char* pFile) {
  CTable& global = *CTable::s_pGlobalTable;
  for (const char* pKey : s_apScreenKeys) {
    global.Delete(CStringToID(pKey));
  }
  CDiscFileScope cReading(pFile);
  CTableTextLoader loader;
  // The name serves the messages in CreateObjectFromTable and is put back at the end, so a load
  // started from within this one leaves the outer name in place. Only the pointer is held, so
  // pFile must stay valid throughout.
  const char* pOuterFile = m_pLoadingScreenFile;
  m_pLoadingScreenFile = pFile;
  if (!loader.LoadFromFile(pFile, global, false) || loader.m_iNumDefinitions == 0) {
    char aProblem[128];
    loader.DescribeProblem(aProblem, sizeof(aProblem));
    SysError("Error loading screen definition file \"%s\"\n%s\n", pFile, aProblem);
  }
  SysMessage("CShManager::LoadScreenDefinition - loaded %s\n", pFile);
  const u32 loadFunc = SYSID("OnScreenLoadFunc");
  const u32 loadParams = SYSID("OnScreenLoadFuncParams");
  u32 function = 0;
  if (global.TryToGetSysID(loadFunc, function)) {
    CTable* pParams = nullptr;
    global.TryToGetTable(loadParams, pParams);
    CallFunction(function, nullptr, pParams, false);
  }
  // Deleted only after the call, as pParams points into the global table while the function runs.
  global.Delete(loadFunc);
  global.Delete(loadParams);
  const bool bLoaded = LoadScreenDefinition(pRoot, global) != 0;
  m_pLoadingScreenFile = pOuterFile;
  return bLoaded;
}

int CShManager::LoadScreenDefinition(CShObject* pRoot, CTable& table) {
  SysAssert(table.GetItemByName(SYSID("ScreenVariables")) == nullptr &&
                table.GetItemByName(SYSID("ScreenElements")) == nullptr,
            "ScreenVariables are obsolete, please remove!\n");
  const u32 layoutKey = SYSID("ScreenLayout");
  CTable* pLayout = nullptr;
  if (!table.TryToGetTable(layoutKey, pLayout)) {
    return 1;
  }
  LoadScreenLayout(pRoot, *pLayout);
  table.Delete(layoutKey);
  return 1;
}

int CShManager::LoadScreenLayout(CShObject* pRoot, CTable& layout) {
  SysAssert(pRoot != nullptr, "LoadScreenLayout - No root!\n");
  const u32 parentKey = SYSID("Parent");
  // A Parent key would place the object elsewhere and make CreateObjectFromTable return null,
  // which would leave it without the Init message below.
  if (layout.GetItemByName(parentKey) != nullptr) {
    SysWarning("LoadScreenLayout - Root of screen should not contain a parent!\n");
    layout.Delete(parentKey);
  }
  CShObject* pLast = LastChild(pRoot);
  CShObject* pObject =
      pLast != nullptr ? CreateObjectFromTable(layout, pLast, false) : CreateObjectFromTable(layout, pRoot, true);
  if (pObject != nullptr && m_eShellState != SHELL_INIT_MANAGER) {
    pObject->RecvMessage(ShMsg().Init, 0, nullptr, nullptr, false);
  }
  return 1;
}

// Makes one object and, through CreateLayoutFromArray, its children. Null means either that
// nothing was made or that the object went under its own Parent, so callers cannot take null as a
// failure.
CShObject* CShManager::CreateObjectFromTable(CTable& table, CShObject* pObject, bool bAsChild) {
  SysAssert(table.m_iNumItems == 0 || table.IsStruct(), "Cannot CreateObjectFromTable() from an array!\n");
  if (!CheckPlatformAllowed(table) || !CheckTerritoryAllowed(table) || AreThereAnyRestrictions(table)) {
    return nullptr;
  }
  CShObject* pParentToBe = nullptr;
  bool bPlacedByParent = false;
  u32 parentName = 0;
  // A Parent name overrides both pObject and bAsChild. The parent must already be in the object
  // list, so it has to be created earlier.
  if (table.TryToGetSysID(SYSID("Parent"), parentName)) {
    pParentToBe = m_pObjectList->GetShObject(parentName);
    if (pParentToBe == nullptr) {
      SysMessage("CreateObjectFromTable - Cannot find parent object \"%s\"!\n", GetStringFromSysID(parentName));
      return nullptr;
    }
    bPlacedByParent = true;
    bAsChild = true;
  } else if (pObject == nullptr) {
    SysWarning("CreateObjectFromTable - You must specify the \"parent\" object ID!\n");
    return nullptr;
  } else {
    pParentToBe = bAsChild ? pObject : pObject->m_pParentObject;
  }

  const CTableItem* pFilter = table.GetItemByName(kPositionFilterKey);
  if (pFilter == nullptr) {
    pFilter = table.GetItemByName(SYSID("PositionFilter"));
  }
  if (pFilter != nullptr && pParentToBe != nullptr && pParentToBe->m_pParentObject != nullptr) {
    // The index is that of the future parent among its siblings, not of the new object. At index
    // 3, "Even" refuses the table, "Odd" and the integer 3 accept it, and the integer 2 refuses
    // it. A parent without a parent of its own skips the filter.
    const int index = pParentToBe->m_pParentObject->GetChildIndex(pParentToBe);
    if (pFilter->GetType() == CTableSysID::ms_iTypeID) {
      const u32 value = static_cast<const CTableSysID*>(pFilter)->m_iValue;
      if ((value == SYSID("Even") && index % 2 != 0) || (value == SYSID("Odd") && index % 2 == 0)) {
        return nullptr;
      }
    } else if (pFilter->GetType() == CTableInteger::ms_iTypeID &&
               static_cast<const CTableInteger*>(pFilter)->m_iValue != index) {
      return nullptr;
    }
  }

  u32 type = 0;
  if (!table.TryToGetSysID(SYSID("Type"), type)) {
    SysMessage("CreateObjectFromTable - Missing Type!\n");
    return nullptr;
  }
  ShObjAllocator pAlloc = m_cClassTypes.FindClassAllocator(type);
  SysAssert(pAlloc != nullptr, "CreateObjectFromTable - Cannot find allocator for %s!\n", GetStringFromSysID(type));

  const u32 nameKey = SYSID("Name");
  u32 name = 0;
  const char* pName = nullptr;
  const CTableItem* pNameItem = table.GetItemByName(nameKey);
  if (pNameItem != nullptr && !table.TryToGetSysID(nameKey, name)) {
    SysAssert(table.TryToGetString(nameKey, pName),
              "CreateObjectFromTable - \"Name\" must be a name or a string (in %s)!\n",
              m_pLoadingScreenFile != nullptr ? m_pLoadingScreenFile : "a layout built from a table");
    name = CStringToID(pName);
  }

  CShObject* pNew = m_pObjectList->NewObject(pAlloc, name);
  SysAssert(pNew != nullptr, "CreateObjectFromTable - Cannot create new object!\n");
  if (bAsChild) {
    pParentToBe->AddChildObject(pNew);
  } else {
    pObject->AddNextSiblingObject(pNew);
  }
  const u32 childrenKey = SYSID("Children");
  if (table.m_iNumItems > 0) {
    // The children are left out of the tags because they become objects of their own below.
    pNew->m_cTags.CopyTableExcept(table, childrenKey);
  }
  pNew->Init(pNew->m_cTags);

  u32 makeFunc = 0;
  // MakeFunc runs after Init but before the children from this table exist, so it cannot look them
  // up.
  if (m_eShellState != SHELL_INIT_MANAGER && pNew->m_cTags.TryToGetSysID(SYSID("MakeFunc"), makeFunc)) {
    CTable* pParams = nullptr;
    pNew->m_cTags.TryToGetTable(SYSID("MakeFuncParams"), pParams);
    CallFunction(makeFunc, pNew, pParams, false);
  }
  CTable* pChildren = nullptr;
  if (table.TryToGetTable(childrenKey, pChildren)) {
    CreateLayoutFromArray(*pChildren, pNew, true);
  }
  // Null keeps CreateLayoutFromArray from taking an object placed elsewhere as the one to put the
  // next sibling after.
  return bPlacedByParent ? nullptr : pNew;
}

CShObject* CShManager::CreateLayoutFromArray(CTable& array, CShObject* pObject, bool bAsChild) {
  SysAssert(array.IsArray(), "Cannot CreateLayoutFromArray() from a struct!\n");
  for (int i = 0; i < array.m_iNumItems; ++i) {
    CTableItem* pItem = array.GetItemByIndex(i);
    CShObject* pMade = nullptr;
    if (pItem->GetType() == CTableSysID::ms_iTypeID) {
      const u32 id = static_cast<CTableSysID*>(pItem)->m_iValue;
      CTable* pTemplate = nullptr;
      if (!CTable::s_pGlobalTable->TryToGetTable(id, pTemplate)) {
        SysWarning("CreateLayoutFromArray - Unable to locate screen template \"%s\"!\n", GetStringFromSysID(id));
      } else if (pTemplate->m_iNumItems > 0 && pTemplate->IsStruct()) {
        pMade = CreateObjectFromTable(*pTemplate, pObject, bAsChild);
      } else if (pTemplate->m_iNumItems > 0) {
        // An array template is expanded in place. Getting pObject back means it made nothing,
        // which must not switch bAsChild off.
        CShObject* pLast = CreateLayoutFromArray(*pTemplate, pObject, bAsChild);
        pMade = pLast != pObject ? pLast : nullptr;
      }
    } else if (pItem->GetType() == CTable::ms_iTypeID) {
      CTable* pTable = static_cast<CTable*>(pItem);
      if (pTable->m_iNumItems > 0 && pTable->IsStruct()) {
        pMade = CreateObjectFromTable(*pTable, pObject, bAsChild);
      } else {
        SysWarning("CreateLayoutFromArray - Cannot handle nested array at index %d in the array!\n", i);
      }
    } else {
      SysError("CreateLayoutFromArray - Item %s is not a CTable.", GetStringFromSysID(pItem->GetName()));
    }
    if (pMade != nullptr) {
      // The first object made may be a child, the following ones are its siblings. For A, B, C
      // under P, A becomes P's child, B follows A and C follows B; if B is filtered out, C follows
      // A.
      pObject = pMade;
      bAsChild = false;
    }
  }
  return pObject;
}

void CShManager::FreeScreen(CShObject* pRoot, bool bCallExit) {
  m_ShellControlObjects.FreeNodes();
  m_ShellProcObjects.FreeNodes();
  FreeScreenLayout(pRoot);
  FreeScreenElements();
  CTable& global = *CTable::s_pGlobalTable;
  // The exit function runs after the layout and the temporary elements are gone, so it cannot use
  // the screen's objects.
  if (bCallExit) {
    const u32 exitFunc = SYSID("OnScreenExitFunc");
    const u32 exitParams = SYSID("OnScreenExitFuncParams");
    u32 function = 0;
    if (global.TryToGetSysID(exitFunc, function)) {
      CTable* pParams = nullptr;
      global.TryToGetTable(exitParams, pParams);
      CallFunction(function, nullptr, pParams, false);
    }
    global.Delete(exitFunc);
    global.Delete(exitParams);
  }
  // Happens with or without bCallExit, and after the exit function so that it can still read the
  // listed items.
  DeleteGlobalItemsListedBy(SYSID("OnScreenExitDelete"), "OnScreenExitDelete is not an array!\n",
                            "OnScreenExitDelete must only contain sysID values!\n");
}

int CShManager::FreeScreenLayout(CShObject* pRoot) {
  while (pRoot->GetChildObject() != nullptr) {
    // Layouts go from the last back to the first, each told to Exit while its whole subtree still
    // exists.
    CShObject* pLayout = LastChild(pRoot);
    if (m_eShellState != SHELL_INIT_MANAGER) {
      pLayout->RecvMessage(ShMsg().Exit, 0, nullptr, nullptr, false);
    }
    if (pLayout->GetChildObject() != nullptr) {
      DeleteObjectTree(pLayout->GetChildObject());
    }
    DeleteObject(pLayout);
  }
  return 1;
}

// Frees pFirst, its later siblings and their subtrees. With siblings A, B, C the tail C goes
// first, then B, and A last after its own children. The loop ends only because DeleteObject
// unlinks the tail.
void CShManager::DeleteObjectTree(CShObject* pFirst) {
  while (pFirst->GetTailSiblingObject() != pFirst) {
    DeleteObjectTree(pFirst->GetTailSiblingObject());
  }
  if (pFirst->GetChildObject() != nullptr) {
    DeleteObjectTree(pFirst->GetChildObject());
  }
  DeleteObject(pFirst);
}

int CShManager::DeleteObject(CShObject* pObject) {
  if (pObject == nullptr) {
    return 1;
  }
  // Unlinking must precede the deletion, or relatives would keep pointing at a freed object.
  pObject->UnlinkObject();
  m_pObjectList->DeleteObject(pObject);
  return 1;
}

int CShManager::FreeScreenElements() {
  // What LoadPermanentStuff marked with SetAllPermanent survives this.
  m_cElements.DeleteAllTemporaryElements();
  return 1;
}
