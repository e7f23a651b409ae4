/*
 * Reads nested phrase tables by id, by position or by a player's gender, and can draw a random
 * string from one. Each lookup passes a null table on, so callers chain lookups and test only the
 * last result. The chain starts at CTable::s_pGlobalTable.
 */
#include "Game/Code/AnnouncerTables.h"

#include "Game/Code/AI/PokerPlayer.h"
#include "Math/Random.h"
#include "Table/Table.h"

namespace {
const u32 kMale = 0xAA721F56;
const u32 kFemale = 0xB58B7593;

CTable* AsTable(CTableItem* item) {
  return item != nullptr && item->GetType() == CTable::ms_iTypeID ? static_cast<CTable*>(item) : nullptr;
}
}  // namespace

CTable* gAnnouncerTable(u32 id) { return gAnnouncerSubTable(CTable::s_pGlobalTable, id); }

CTable* gAnnouncerSubTable(const CTable* table, u32 name) {
  return table != nullptr ? AsTable(table->GetItemByName(name)) : nullptr;
}

CTable* gAnnouncerTableAt(const CTable* table, int i) {
  return table != nullptr ? AsTable(table->GetItemByIndex(i)) : nullptr;
}

CTable* gAnnouncerGenderTable(const CTable* table, const CPokerPlayer* player) {
  // player must not be null, even when table is.
  return gAnnouncerSubTable(table, player->m_Sex == SEX_MALE ? kMale : kFemale);
}

const char* gAnnouncerRandomString(const CTable* list) {
  if (list == nullptr || list->m_iNumItems <= 0) {
    return nullptr;
  }
  const char* s = nullptr;
  return list->TryToGetStringByIndex(EngAsyncRandom.GetRandom(list->m_iNumItems), s) ? s : nullptr;
}
