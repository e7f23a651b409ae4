// The weighted animation pools: each entry is a row of weights, one per column, ending in
// the animation's name id; a pick takes the best weight less the animation's usage counter.
#include "Game/Code/AnimTimeStampManager.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// Picks a character's next animation from a weighted pool so that the choices vary. A request is
// narrowed to a table by pool, gender and pose, each entry is scored in the wanted column, and the
// winner's counter is raised before the pool is checked for a reset. The counters sit in one
// shared manager keyed by animation id, so two pools that list the same animation also share its
// count.
const int kPoolPickCost = 20;
const int kPoolResetCount = 30;

// The entry's last item: its animation.
u32 EntryAnim(const CTable* entry) {
  const CTableItem* last = entry->m_pItemListTail;
  if (last == nullptr) {
    return 0;
  }
  if (last->GetType() == CTableSysID::ms_iTypeID) {
    return static_cast<const CTableSysID*>(last)->m_iValue;
  }
  return last->GetType() == CTableInteger::ms_iTypeID ? static_cast<u32>(static_cast<const CTableInteger*>(last)->m_iValue)
                                                       : 0;
}

CAnimTimeStampManager* Counters() {
  CAnimTimeStampManager::Instantiate();
  return CAnimTimeStampManager::ms_pCache;
}

// Every entry of the pool table in order.
template <typename F>
void ForEachEntry(const CTable* pool, F f) {
  for (int i = 0; i < pool->m_iNumItems; ++i) {
    if (const CTable* entry = pool->GetTableByIndex(i, false)) {
      f(entry);
    }
  }
}
}  // namespace

// Indexed by eAnimationPools, so the order must follow the enum; a 0 marks a pool without a table.
const u32 g_iAnimPoolNames[MAX_POOL_TYPES] = {0, 0, 0, 0x4CAEF953, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x96EA9CF3, 0, 0};
const u32 gPoseSubtableNames[kNumAnimPoses] = {0xCBAE763F, 0xBCA946A9, 0x25A01713, 0x52A72785, 0xCCC3B226,
                                               0xBBC482B0, 0x22CDD30A, 0x55CAE39C, 0xC575FE0D};

CTable* CAnimatedCharacterComponent::GetAnimPoolTable(eAnimationPools pool) {
  if (pool < 0 || pool >= MAX_POOL_TYPES || g_iAnimPoolNames[pool] == 0) {
    return nullptr;
  }
  CTable* table = CTable::s_pGlobalTable->GetTable(g_iAnimPoolNames[pool], true);
  table = table->GetTable(m_iGender, false);
  // A pose outside the known range falls back to the whole gender table, while a valid pose
  // without a subtable gives null and so no animation.
  if (table == nullptr || m_uAnimPose >= static_cast<u32>(kNumAnimPoses)) {
    return table;
  }
  return table->GetTable(gPoseSubtableNames[m_uAnimPose], false);
}

u32 CAnimatedCharacterComponent::GetAnimFromPool(eAnimationPools pool, int column) {
  const CTable* table = GetAnimPoolTable(pool);
  if (table == nullptr) {
    return 0;
  }
  CAnimTimeStampManager* counters = Counters();
  u32 chosen = 0;
  int bestScore = 0;
  int bestCount = 0;
  bool first = true;
  ForEachEntry(table, [&](const CTable* entry) {
    const u32 anim = EntryAnim(entry);
    const int count = counters->GetAnimTimeStamp(anim);
    const int score = entry->GetIntegerByIndex(column, false) - count;
    // The first flag lets an entry win even with a negative score. With weights 50 and 40 and
    // counters at 0 the first entry wins; its counter at 20 makes the scores 30 and 40, so the
    // second wins next. Equal scores go to the less used one, then to the earlier.
    if (first || score > bestScore || (score == bestScore && count < bestCount)) {
      chosen = anim;
      bestScore = score;
      bestCount = count;
      first = false;
    }
  });
  if (first) {
    return 0;
  }
  counters->IncAnimTimeStamp(chosen, kPoolPickCost);
  CheckTimeStamps(pool);
  return chosen;
}

void CAnimatedCharacterComponent::CheckTimeStamps(eAnimationPools pool) {
  const CTable* table = GetAnimPoolTable(pool);
  if (table == nullptr) {
    return;
  }
  CAnimTimeStampManager* counters = Counters();
  bool allUsed = true;
  ForEachEntry(table, [&](const CTable* entry) { allUsed = allUsed && counters->GetAnimTimeStamp(EntryAnim(entry)) >= kPoolResetCount; });
  // At 20 a pick an entry passes 30 on its second pick, so counting from zero each must have been
  // picked twice.
  if (allUsed) {
    ResetTimeStamps(pool);
  }
}

void CAnimatedCharacterComponent::ResetTimeStamps(eAnimationPools pool) {
  const CTable* table = GetAnimPoolTable(pool);
  if (table == nullptr) {
    return;
  }
  CAnimTimeStampManager* counters = Counters();
  ForEachEntry(table, [&](const CTable* entry) { counters->SetAnimTimeStamp(EntryAnim(entry), 0); });
}

// Clears the counters of all pools at once, where ResetTimeStamps touches just one table's
// animations.
void CAnimatedCharacterComponent::InitTimeStamps() { Counters()->RemoveAllItems(true); }
