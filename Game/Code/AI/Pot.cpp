/*
 * Chips run through counter 0 as one total, while the layers keep a separate breakdown in the row
 * totals. The layer calls depend on their order: SetNewSidePot enters the caps, SortSidePots
 * orders them and derives the heights, and PutPlayerCashInSidePots spreads one player's money per
 * call over those heights. A high-low pot is halved into rows 0 and 1 before AwardSidePots pays
 * from a row, and CleanUpSplitPots then adds row 1 back to row 0. Paying out lowers the row totals
 * but leaves counter 0 alone.
 */
#include "Game/Code/AI/Pot.h"

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/WireRange.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

bool CPot::Clear(int keepChips) {
  bool kept = false;
  ClearLayers();
  for (int i = 0; i < kMaxLayers; ++i) {
    const int chips = keepChips != 0 ? m_Pot[i].mCurrentValue : 0;
    if (chips != 0) {
      SysMessage("\nERROR - New Pot already has $%d in it !!!!\n", chips);
      kept = true;
    }
    m_Pot[i].Init(chips);
  }
  return kept;
}

void CPot::ClearLayers() {
  // The count starts at 1 because layer 0 is a floor with cap 0, from which SortSidePots measures
  // the height of layer 1.
  m_SidePotIndex = 1;
  for (int i = 0; i < kMaxLayers; ++i) {
    m_SidePotMax[i] = 0;
    m_SidePotMaxAdjusted[i] = 0;
    m_SidePotPlayerIndex[i] = -1;
  }
  ClearSidePotTotals();
}

int CPot::Get(int i) const {
  SysAssert(i >= 0 && i <= m_SidePotIndex && i < kMaxLayers, "CPot::Get - illegal pot index %d", i);
  return m_Pot[i].mCurrentValue;
}

int CPot::GetDisplayedPot(int i) const {
  SysAssert(i >= 0 && i <= m_SidePotIndex && i < kMaxLayers, "CPot::GetDisplayedPot - illegal pot index %d", i);
  return static_cast<int>(m_Pot[i].mDisplayValue);
}

void CPot::Add(int amount) {
  m_Pot[0].mCurrentValue += amount;
  m_Pot[0].mNeedRefigure |= CDoubleIntVar::REFIGURE_ADDED;
  if (m_Pot[0].mCurrentValue < 0) {
    SysMessage("Pot has negative money - %d in it AmountAdded = %d, Split=%d!!!!\n", m_Pot[0].mCurrentValue, amount,
               m_SidePotIndex);
  }
}

bool CPot::UpdateDisplayedPot(int i) { return m_Pot[i].UpdateDisplayedValue(); }

int CPot::SetNewSidePot(int cap, int seat) {
  SysAssert(m_SidePotIndex < kMaxLayers, "CPot::SetNewSidePot - all %d layers in use", kMaxLayers);
  m_SidePotMax[m_SidePotIndex] = cap;
  m_SidePotPlayerIndex[m_SidePotIndex] = seat;
  return ++m_SidePotIndex;
}

void CPot::ClearSidePotTotals() {
  for (int row = 0; row < kNumRows; ++row) {
    for (int i = 0; i < kMaxLayers; ++i) {
      m_SidePotTotals[row][i] = 0;
    }
  }
}

int CPot::GetTotalInSidePots(int row) const {
  int total = 0;
  for (int i = 1; i < m_SidePotIndex; ++i) {
    total += m_SidePotTotals[row][i];
  }
  return total;
}

void CPot::SavedSidePot(int row) {
  for (int i = 0; i < kMaxLayers; ++i) {
    m_SidePotTotals[2][i] = m_SidePotTotals[row][i];
  }
}

// Caps 300, 100, 500 become 100, 300, 500 with heights 100, 200, 200. Equal caps are not swapped,
// which lets the loop end, and the second of them gets height 0. Row totals do not move with their
// caps, so sorting must come before any cash is put in.
void CPot::SortSidePots() {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 1; i + 1 < m_SidePotIndex; ++i) {
      if (m_SidePotMax[i] > m_SidePotMax[i + 1]) {
        const int cap = m_SidePotMax[i];
        const int seat = m_SidePotPlayerIndex[i];
        m_SidePotMax[i] = m_SidePotMax[i + 1];
        m_SidePotPlayerIndex[i] = m_SidePotPlayerIndex[i + 1];
        m_SidePotMax[i + 1] = cap;
        m_SidePotPlayerIndex[i + 1] = seat;
        swapped = true;
      }
    }
  }
  for (int i = 1; i < m_SidePotIndex; ++i) {
    m_SidePotMaxAdjusted[i] = m_SidePotMax[i] - m_SidePotMax[i - 1];
  }
}

void CPot::PutPlayerCashInSidePots(int cash) {
  for (int i = 1; i < m_SidePotIndex && cash > 0; ++i) {
    const int height = m_SidePotMaxAdjusted[i];
    // With heights 100, 200, 200, cash of 250 puts in 100, then 150, and nothing in the third
    // layer. Cash above the highest cap enters no total.
    const int put = height >= cash ? cash : height;
    m_SidePotTotals[0][i] += put;
    cash -= put;
  }
}

int CPot::AwardSidePots(CPokerPlayer* player, int divisor, int row, int chipSize) {
  if (player == nullptr) {
    return 0;
  }
  if (divisor < 1) {
    divisor = 1;
  }
  if (chipSize < 1) {
    chipSize = 1;
  }
  int taken = 0;
  for (int i = 1; i < m_SidePotIndex; ++i) {
    // Rounding down to whole chips leaves the rest in the row: 100 with divisor 3 and chip size 5
    // gives 33, then 30, and a next call divides the remaining 70.
    const int share = chipSize * ((m_SidePotTotals[row][i] / divisor) / chipSize);
    player->IncWinAmount(share);
    m_SidePotTotals[row][i] -= share;
    taken += share;
    // Only an all-in player caps a layer (a Guts pot keeps the layers of earlier hands).
    if (m_SidePotPlayerIndex[i] == player->m_PlayerIndex && player->m_bAllIn) {
      // The player has no claim above his own cap. The extra 1 keeps the result non-zero even when
      // nothing was taken, which tells this case from a player who reached the top layer.
      return i < m_SidePotIndex - 1 ? taken + 1 : 0;
    }
  }
  return 0;
}

void CPot::SetUpSplitPots() {
  for (int i = 0; i < m_SidePotIndex; ++i) {
    // An odd unit stays in the high share: 101 splits into 50 low and 51 high.
    const int low = m_SidePotTotals[0][i] / 2;
    m_SidePotTotals[1][i] = low;
    m_SidePotTotals[0][i] -= low;
  }
}

void CPot::CleanUpSplitPots() {
  for (int i = 0; i < m_SidePotIndex; ++i) {
    if (m_SidePotTotals[1][i] != 0) {
      SysMessage("Leftover in low Pot(%d) , index = %d\n", m_SidePotTotals[1][i], i);
    }
    m_SidePotTotals[0][i] += m_SidePotTotals[1][i];
  }
}

bool CPot::Serialize(CNetBuffer& buffer) const {
  buffer << static_cast<s32>(m_SidePotIndex);
  for (int i = 0; i < m_SidePotIndex; ++i) {
    buffer << static_cast<s32>(m_Pot[i].mCurrentValue) << static_cast<s32>(m_SidePotPlayerIndex[i])
           << static_cast<s32>(m_SidePotMax[i]) << static_cast<s32>(m_SidePotMaxAdjusted[i])
           << static_cast<s32>(m_SidePotTotals[0][i]) << static_cast<s32>(m_SidePotTotals[1][i])
           << static_cast<s32>(m_SidePotTotals[2][i]);
  }
  return buffer.m_bWriteError == 0;
}

bool CPot::Deserialize(CNetBuffer& buffer) {
  s32 layers = 0;
  buffer >> layers;
  if (buffer.m_bReadError != 0 || !gWireInRange(layers, 1, kMaxLayers)) {
    buffer.m_bReadError = 1;
    return false;
  }
  // Reading into a zeroed local array keeps the members untouched until the checks have passed,
  // and gives layers past the count zero chips, caps and totals.
  s32 fields[kMaxLayers][7] = {};
  for (int i = 0; i < layers; ++i) {
    for (s32& field : fields[i]) {
      buffer >> field;
    }
  }
  for (int i = 0; i < layers; ++i) {
    if (!gWireInRange(fields[i][1], -1, 8)) {
      buffer.m_bReadError = 1;
    }
  }
  if (buffer.m_bReadError != 0) {
    return false;
  }
  for (int i = 0; i < kMaxLayers; ++i) {
    m_Pot[i].mCurrentValue = fields[i][0];
    m_Pot[i].mNeedRefigure |= CDoubleIntVar::REFIGURE_SET;
    m_SidePotPlayerIndex[i] = fields[i][1];
    m_SidePotMax[i] = fields[i][2];
    m_SidePotMaxAdjusted[i] = fields[i][3];
    for (int row = 0; row < kNumRows; ++row) {
      m_SidePotTotals[row][i] = fields[i][4 + row];
    }
  }
  m_SidePotIndex = layers;
  return true;
}
