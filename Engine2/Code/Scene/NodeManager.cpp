#include "Scene/NodeManager.h"

#include "System/Core/SysAssert.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

CNodeManager* CNodeManager::Instance() {
  static CNodeManager s_cNodeManager;
  return &s_cNodeManager;
}

bool CNodeManager::Load(const char* fileName) {
  SysAssert(fileName != nullptr, "CNodeManager::Load - NULL file name!\n");
  SysAssert(!m_FileIsLoaded, "CNodeManager::Load - %s: a node file is already loaded!\n", fileName);
  CTable* global = CTable::s_pGlobalTable;
  if (!CTableTextLoader().LoadFromFile(fileName, *global, false)) {
    // A file that failed part-way leaves nothing of its node table behind.
    global->Delete(kNodeArray);
    return false;
  }
  // Disc data without its node table is refused rather than fatal.
  if (!global->TryToGetTable(kNodeArray, m_CheckPointTable)) {
    SysWarning("File %s is formatted incorrectly.", fileName);
    global->Delete(kNodeArray);
    m_CheckPointTable = nullptr;
    return false;
  }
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
  if (!m_FileIsLoaded || m_CheckPointTable == nullptr || !m_CheckPointTable->ContainsTable(nodeType)) {
    return 0;
  }
  m_CurrentType = nodeType;
  return static_cast<u32>(m_CheckPointTable->GetTable(nodeType, false)->m_iNumItems);
}

void CNodeManager::FinishLoadingNodeInfo(bool bDelete) {
  if (m_CurrentType != 0 && bDelete && m_CheckPointTable != nullptr) {
    m_CheckPointTable->Delete(m_CurrentType);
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
  const CTable* type = m_CheckPointTable->GetTable(nodeType, false);
  return type != nullptr ? static_cast<u32>(type->m_iNumItems) : 0;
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

const CTable* CNodeManager::GetFatalNode(u32 node) const {
  const CTable* entry = GetNode(node);
  SysAssert(entry != nullptr, "CNodeManager - node %u of type %08X does not exist!\n", node, m_CurrentType);
  return entry;
}

const CVec3f& CNodeManager::GetVector(u32 field, u32 node) const { return GetFatalNode(node)->GetVec3f(field, false); }
bool CNodeManager::GetBoolean(u32 field, u32 node) const { return GetFatalNode(node)->GetBoolean(field, false); }
f32 CNodeManager::GetFloat(u32 field, u32 node) const { return GetFatalNode(node)->GetFloat(field, false); }
s32 CNodeManager::GetInteger(u32 field, u32 node) const { return GetFatalNode(node)->GetInteger(field, false); }
const char* CNodeManager::GetString(u32 field, u32 node) const { return GetFatalNode(node)->GetString(field, false); }

u32 CNodeManager::GetSysID(u32 field, u32 node) const {
  const CTable* entry = GetNode(node);
  return entry != nullptr ? entry->GetSysID(field, false) : 0;
}
