// Arbitrary bytes as a level node file: the table's places and the world's groups are read or
// the file is refused, never a stop of the program, and the node reader is free for the next
// file. The same file read through the node manager's getters, field by field, ends unloaded
// once every type has been deleted. The world's loaders reach the asset services and the
// particle manager, started as for the asset readers.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Particles/ParticleManager.h"
#include "Scene/NodeManager.h"

namespace {
bool StartParticles() {
  MemAliasHeap(CStringToID("HeapParticleManager"), STRATEGY_PERM, CStringToID("HeapTool"));
  CParticleManager::Initialize(8);
  return true;
}

void ReadField(const CNodeManager& nodes, u32 field, u32 node) {
  nodes.GetVector(field, node);
  nodes.GetBoolean(field, node);
  nodes.GetFloat(field, node);
  nodes.GetInteger(field, node);
  nodes.GetString(field, node);
  nodes.GetSysID(field, node);
}

// Every field the node holds, and one it does not.
void ReadEveryField(const CNodeManager& nodes, u32 node) {
  ReadField(nodes, 0x1234, node);
  const CTable* entry = nodes.GetNode(node);
  for (const CTableItem* field = entry != nullptr ? entry->m_pItemListHead : nullptr; field != nullptr;
       field = field->GetNextItem()) {
    ReadField(nodes, field->m_iName, node);
  }
}

void ReadEveryType(CNodeManager& nodes) {
  const CTableItem* type = nodes.m_CheckPointTable->m_pItemListHead;
  while (type != nullptr) {
    const CTableItem* next = type->GetNextItem();
    const u32 count = nodes.BeginLoadingNodeInfo(type->m_iName);
    for (u32 i = 0; i < count; ++i) {
      ReadEveryField(nodes, i);
    }
    nodes.FinishLoadingNodeInfo(true);
    if (!nodes.m_FileIsLoaded) {
      return;
    }
    type = next;
  }
  nodes.Unload();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = asset_fuzz::Begin(data, size);
  static const bool s_bParticles = StartParticles();
  (void)s_bParticles;
  static CPokerNodeManager s_cNodes;
  s_cNodes.Initialize(pName, 9);
  CNodeManager* nodes = CNodeManager::Instance();
  if (nodes->m_FileIsLoaded || CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray)) {
    std::abort();
  }
  if (nodes->Load(pName)) {
    ReadEveryType(*nodes);
  }
  if (nodes->m_FileIsLoaded || CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray)) {
    std::abort();
  }
  return 0;
}
