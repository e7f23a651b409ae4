/*
 * Loads a level's node file into the global table and gives access to its nodes by type and
 * position. Load sets m_CheckPointTable to the NodeArray table inside the global table;
 * BeginLoadingNodeInfo then records the open type in m_CurrentType, and the field getters look it
 * up afresh on each call. FinishLoadingNodeInfo closes the type, after which another can be
 * opened. Code that deletes NodeArray must clear m_CheckPointTable and m_FileIsLoaded with it, as
 * Unload does.
 */
#include "Scene/NodeManager.h"

#include "System/Core/SysAssert.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Table/TableTextLoader.h"

CNodeManager* CNodeManager::Instance() {
  static CNodeManager s_cNodeManager;
  return &s_cNodeManager;
}

bool CNodeManager::Load(const char* fileName) {
  SysAssert(fileName != nullptr, "CNodeManager::Load - NULL file name!\n");
  SysAssert(!m_FileIsLoaded, "CNodeManager::Load - %s: a node file is already loaded!\n", fileName);
  // The file is read on its own first, so that one that fails part-way or lacks its node
  // table leaves the global table untouched.
  CTable file;
  if (!CTableTextLoader().LoadFromFile(fileName, file, false)) {
    return false;
  }
  // Disc data without its node table is refused rather than fatal.
  if (!file.ContainsTable(kNodeArray)) {
    SysWarning("File %s is formatted incorrectly.", fileName);
    return false;
  }
  CTable* global = CTable::s_pGlobalTable;
  for (const CTableItem* item = file.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    // An item already in the global table under this name is removed first, so the file's item
    // replaces it.
    global->Delete(item->m_iName);
    // A copy is added because the local file table, with its items, ends with this call.
    global->AddItemToTail(item->Duplicate());
  }
  global->TryToGetTable(kNodeArray, m_CheckPointTable);
  m_FileIsLoaded = 1;
  return true;
}

void CNodeManager::Unload() {
  SysAssert(m_CurrentType == 0, "CNodeManager::Unload - a node type is still open!\n");
  if (!m_FileIsLoaded) {
    return;
  }
  CTable::s_pGlobalTable->Delete(kNodeArray);
  m_CheckPointTable = nullptr;
  m_FileIsLoaded = 0;
}

u32 CNodeManager::BeginLoadingNodeInfo(u32 nodeType) {
  SysAssert(m_CurrentType == 0, "CNodeManager::BeginLoadingNodeInfo - a node type is already open!\n");
  // An absent type leaves m_CurrentType at 0. A type that is present but empty also returns 0, yet
  // it is open, so callers must close it whatever the count.
  if (!m_FileIsLoaded || !m_CheckPointTable->ContainsTable(nodeType)) {
    return 0;
  }
  m_CurrentType = nodeType;
  return GetNumberOfNodes(nodeType);
}

void CNodeManager::FinishLoadingNodeInfo(bool bDelete) {
  // With nothing open this does nothing, so it may follow a Begin that found no type.
  if (m_CurrentType != 0 && bDelete && m_CheckPointTable != nullptr) {
    m_CheckPointTable->Delete(m_CurrentType);
    // When the last type goes, NodeArray goes too and the manager is ready for another Load; until
    // then Begin returns 0.
    if (m_CheckPointTable->m_iNumItems == 0) {
      CTable::s_pGlobalTable->Delete(kNodeArray);
      m_CheckPointTable = nullptr;
      m_FileIsLoaded = 0;
    }
  }
  m_CurrentType = 0;
}

u32 CNodeManager::GetNumberOfNodes(u32 nodeType) const {
  SysAssert(m_FileIsLoaded, "CNodeManager::GetNumberOfNodes - no node file is loaded!\n");
  CTable* type = nullptr;
  // Counts the type's items of whatever kind, including entries that are not tables.
  return m_CheckPointTable->TryToGetTable(nodeType, type) ? static_cast<u32>(type->m_iNumItems) : 0;
}

const CTable* CNodeManager::GetNode(u32 node) const {
  SysAssert(m_FileIsLoaded && m_CurrentType != 0, "CNodeManager - no node type is open!\n");
  CTable* type = nullptr;
  if (!m_CheckPointTable->TryToGetTable(m_CurrentType, type)) {
    return nullptr;
  }
  const CTableItem* item = type->GetItemByIndex(static_cast<int>(node));
  return item != nullptr && item->GetType() == CTable::ms_iTypeID ? static_cast<const CTable*>(item) : nullptr;
}

const CTable* CNodeManager::GetCountedNode(u32 node) const {
  // GetNode runs first, so its check that a type is open comes before the count is asked for. A
  // null from here means an entry within the count that is not a table.
  const CTable* entry = GetNode(node);
  SysAssert(node < GetNumberOfNodes(m_CurrentType), "CNodeManager - node %u of type %08X does not exist!\n", node,
            m_CurrentType);
  return entry;
}

const CVec3f& CNodeManager::GetVector(u32 field, u32 node) const {
  const CTable* entry = GetCountedNode(node);
  const CTableItem* item = entry != nullptr ? entry->GetItemByName(field) : nullptr;
  // The reference points into the node table, so copy the vector if it must outlast a
  // FinishLoadingNodeInfo that deletes the type.
  return item != nullptr && item->GetType() == CTableVec3f::ms_iTypeID ? static_cast<const CTableVec3f*>(item)->m_cVector
                                                                        : g_cDefaultVec3f;
}

bool CNodeManager::GetBoolean(u32 field, u32 node) const {
  const CTable* entry = GetCountedNode(node);
  bool value = false;
  return entry != nullptr && entry->TryToGetBoolean(field, value) && value;
}

f32 CNodeManager::GetFloat(u32 field, u32 node) const {
  const CTable* entry = GetCountedNode(node);
  f32 value = 0.0f;
  return entry != nullptr && entry->TryToGetFloat(field, value) ? value : 0.0f;
}

s32 CNodeManager::GetInteger(u32 field, u32 node) const {
  const CTable* entry = GetCountedNode(node);
  int value = 0;
  return entry != nullptr && entry->TryToGetInteger(field, value) ? value : 0;
}

const char* CNodeManager::GetString(u32 field, u32 node) const {
  const CTable* entry = GetCountedNode(node);
  const char* value = nullptr;
  return entry != nullptr && entry->TryToGetString(field, value) ? value : nullptr;
}

u32 CNodeManager::GetSysID(u32 field, u32 node) const {
  // Uses GetNode rather than GetCountedNode, which is why a position past the end gives 0 here
  // instead of stopping the program.
  const CTable* entry = GetNode(node);
  u32 value = 0;
  return entry != nullptr && entry->TryToGetSysID(field, value) ? value : 0;
}
