/*
 * Loads the four hole-strength tables from a CTable into static arrays and looks up a holding's
 * entry in one of their blocks. The first block request triggers the load once
 * CTable::s_pGlobalTable exists, and repeats the attempt on later requests until one succeeds. A
 * caller picks a block with gHoleStrengthBlock and passes it to gHoleStrength, which turns two
 * cards into an index. The returned pointer refers to shared storage, so a later successful load
 * changes the values behind it.
 */
#include "Game/Code/AI/HoleStrengthTables.h"

#include "Game/Code/AI/Card.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

// Names and block counts are both indexed by eHoleStrengthTable, so their order must follow the
// enum; no count may exceed kMaxBlocks.
const char* const s_TableNames[NUM_HOLE_STRENGTH_TABLES] = {"hole_hs_2p_always_call", "hole_hs_against_blinds_xn",
                                                             "hole_hs_2p_tight", "hole_hs_against_blinds"};
const int s_TableBlocks[NUM_HOLE_STRENGTH_TABLES] = {1, 8, 3, 1};
const int kMaxBlocks = 8;

float s_Tables[NUM_HOLE_STRENGTH_TABLES][kMaxBlocks * kHoleStrengthBlockSize];
bool s_Loaded = false;

// Copies the array's floats into out; false unless it holds exactly count floats in [0, 1].
bool ReadBlocks(const CTable* array, int count, float* out) {
  int n = 0;
  for (const CTableItem* item = array->m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    if (n == count || item->GetType() != CTableFloat::ms_iTypeID) {
      return false;
    }
    const float value = static_cast<const CTableFloat*>(item)->m_fValue;
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // rejected too.
    if (!(value >= 0.0f && value <= 1.0f)) {
      return false;
    }
    out[n++] = value;
  }
  return n == count;
}

}  // namespace

const char* gHoleStrengthTableName(eHoleStrengthTable table) { return s_TableNames[table]; }

int gHoleStrengthTableBlocks(eHoleStrengthTable table) { return s_TableBlocks[table]; }

bool gLoadHoleStrengthTables(const CTable& source) {
  // Everything is read here first and copied to s_Tables only after the last table has passed, so
  // a failure halfway leaves the old values whole.
  static float s_Read[NUM_HOLE_STRENGTH_TABLES][kMaxBlocks * kHoleStrengthBlockSize];
  for (int t = 0; t < NUM_HOLE_STRENGTH_TABLES; ++t) {
    CTable* array = nullptr;
    if (!source.TryToGetTable(CStringToID(s_TableNames[t]), array) || !array->IsArray() ||
        !ReadBlocks(array, s_TableBlocks[t] * kHoleStrengthBlockSize, s_Read[t])) {
      SysWarning("gLoadHoleStrengthTables - WARNING! %s missing or malformed", s_TableNames[t]);
      return false;
    }
  }
  for (int t = 0; t < NUM_HOLE_STRENGTH_TABLES; ++t) {
    for (int i = 0; i < s_TableBlocks[t] * kHoleStrengthBlockSize; ++i) {
      s_Tables[t][i] = s_Read[t][i];
    }
  }
  s_Loaded = true;
  return true;
}

const float* gHoleStrengthBlock(eHoleStrengthTable table, int block) {
  if (!s_Loaded && CTable::s_pGlobalTable != nullptr) {
    gLoadHoleStrengthTables(*CTable::s_pGlobalTable);
  }
  const int last = s_TableBlocks[table] - 1;
  block = block < 0 ? 0 : (block > last ? last : block);
  return s_Tables[table] + block * kHoleStrengthBlockSize;
}

int gHoleStrengthIndex(int card1, int card2) {
  const int rank1 = card1 % kHoleStrengthRanks;
  const int rank2 = card2 % kHoleStrengthRanks;
  const int hi = rank1 > rank2 ? rank1 : rank2;
  const int lo = rank1 > rank2 ? rank2 : rank1;
  // Indexes run suit by suit, 13 cards each, so equal quotients mean the same suit. Ace-king
  // (ranks 12 and 11) gives 12 x 13 + 11 = 167 suited and 11 x 13 + 12 = 155 offsuit.
  const bool suited = card1 / kHoleStrengthRanks == card2 / kHoleStrengthRanks;
  return suited ? hi * kHoleStrengthRanks + lo : lo * kHoleStrengthRanks + hi;
}

float gHoleStrength(const float* block, const CCard* card1, const CCard* card2) {
  if (card1 == nullptr || card2 == nullptr || card1->m_Index < 0 || card1->m_Index >= 52 || card2->m_Index < 0 ||
      card2->m_Index >= 52) {
    return 0.0f;
  }
  return block[gHoleStrengthIndex(card1->m_Index, card2->m_Index)];
}
