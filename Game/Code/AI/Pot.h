// A table's pot: the whole pot (counter 0), through which every chip goes, and the
// side-pot layers that all-in players open. A layer is entitled to the players who put
// at least its cap into the hand; its height is its cap minus the cap of the layer below.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/DoubleIntVar.h"
#include "NetTransport/CSerializableObject.h"

class CPokerPlayer;

class CPot : public CSerializableObject {
 public:
  static constexpr int kMaxLayers = 12;  // layer 0 included; it never holds chips
  static constexpr int kNumRows = 3;     // 0 high (or only) share, 1 low share, 2 saved copy

  CPot() { Clear(0); }
  virtual ~CPot() {}

  // One layer (layer 0) in use; caps, heights and totals 0; the counters restart at 0, or
  // with keepChips at their current values (each non-zero one is logged). True when any
  // chips were kept.
  bool Clear(int keepChips);
  // Layer 0 alone, caps, heights and totals 0; the counters keep their chips.
  void ClearLayers();
  // Counter i's exact and displayed amounts; i above m_SidePotIndex stops the program.
  int Get(int i) const;
  int GetDisplayedPot(int i) const;
  // Adds a signed amount to the whole pot; its display starts running toward it.
  void Add(int amount);
  bool UpdateDisplayedPot(int i);
  // The next free layer gets the cap and the capping seat; returns the new layer count.
  // The caller keeps the count within kMaxLayers.
  int SetNewSidePot(int cap, int seat);
  void ClearSidePotTotals();
  // The row summed over the money layers 1 .. m_SidePotIndex - 1.
  int GetTotalInSidePots(int row) const;
  // Copies the row into row 2.
  void SavedSidePot(int row);

  // Layer building and sharing at the end of a hand.
  void SortSidePots();
  void PutPlayerCashInSidePots(int cash);
  int AwardSidePots(CPokerPlayer* player, int divisor, int row, int chipSize);
  void SetUpSplitPots();
  void CleanUpSplitPots();

  // Wire form: the layer count n, then per layer 0 .. n - 1 the counter's value, the
  // capping seat, the cap, the height and the three row totals. A count outside 1 to 12
  // or a seat outside -1 to 8 refuses the update (read error) and leaves the pot as it was.
  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;

  CDoubleIntVar m_Pot[kMaxLayers];
  int m_SidePotIndex;
  int m_SidePotTotals[kNumRows][kMaxLayers];
  int m_SidePotPlayerIndex[kMaxLayers];  // -1 for the top layer that no all-in caps
  int m_SidePotMax[kMaxLayers];
  int m_SidePotMaxAdjusted[kMaxLayers];
};
