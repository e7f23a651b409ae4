// The pot's wire form, read from peers.
#include <gtest/gtest.h>

#include "Game/Code/AI/Pot.h"
#include "NetTransport/CNetBuffer.h"

namespace {

// The three side pots join entry 0, so m_SidePotIndex is 4. The totals are set after the sort
// because they are addressed by layer number, which is settled only once the layers are in order.
CPot SamplePot() {
  CPot pot;
  pot.Add(1400);
  pot.SetNewSidePot(100, 3);
  pot.SetNewSidePot(300, 8);
  pot.SetNewSidePot(500, -1);
  pot.SortSidePots();
  pot.m_SidePotTotals[0][1] = 400;
  pot.m_SidePotTotals[1][2] = 300;
  pot.SavedSidePot(0);
  return pot;
}

TEST(PotWire, ARoundTripKeepsEveryLayer) {
  const CPot sent = SamplePot();
  u8 bytes[1024];
  CNetBuffer out(bytes, sizeof bytes);
  ASSERT_TRUE(sent.Serialize(out));
  // The count takes 4 bytes and the four records of seven 4-byte values take 112, so 116 in all.
  EXPECT_EQ(out.GetFilledSize(), 4u + 4 * 7 * 4);

  CNetBuffer in(bytes, sizeof bytes);
  in.AddFilledSize(out.GetFilledSize());
  CPot received;
  ASSERT_TRUE(received.Deserialize(in));
  EXPECT_EQ(received.m_SidePotIndex, 4);
  EXPECT_EQ(received.Get(0), 1400);
  EXPECT_EQ(received.GetDisplayedPot(0), 0);  // the display runs to the new value
  EXPECT_TRUE(received.UpdateDisplayedPot(0));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(received.m_SidePotPlayerIndex[i], sent.m_SidePotPlayerIndex[i]);
    EXPECT_EQ(received.m_SidePotMax[i], sent.m_SidePotMax[i]);
    EXPECT_EQ(received.m_SidePotMaxAdjusted[i], sent.m_SidePotMaxAdjusted[i]);
    for (int row = 0; row < CPot::kNumRows; ++row) {
      EXPECT_EQ(received.m_SidePotTotals[row][i], sent.m_SidePotTotals[row][i]);
    }
  }
}

// Writes the count and that many records with the given capping seat.
u32 Update(u8* bytes, u32 size, s32 count, s32 seat) {
  CNetBuffer out(bytes, size);
  out << count;
  // A negative count writes no record, and the limit of 20 bounds the data at 564 bytes. Count 13
  // still gets all its 13 records, so its refusal comes from the count and not from missing bytes.
  for (s32 i = 0; i < count && i < 20; ++i) {
    out << s32(100) << (i == 1 ? seat : s32(-1)) << s32(0) << s32(0) << s32(0) << s32(0) << s32(0);
  }
  return out.GetFilledSize();
}

TEST(PotWire, LayerCountsAndSeatsOutsideTheTableAreRefused) {
  // The accepted cases touch the edges, 1 and 12 layers and seats -1 and 8; the refused ones lie
  // just past them.
  const struct {
    s32 count;
    s32 seat;
    bool accepted;
  } cases[] = {{1, -1, true}, {12, 8, true},  {2, -1, true}, {0, -1, false},
               {13, -1, false}, {-5, -1, false}, {2, 9, false}, {2, -2, false}};
  for (const auto& c : cases) {
    u8 bytes[2048];
    const u32 size = Update(bytes, sizeof bytes, c.count, c.seat);
    CNetBuffer in(bytes, sizeof bytes);
    in.AddFilledSize(size);
    CPot pot = SamplePot();
    EXPECT_EQ(pot.Deserialize(in), c.accepted) << c.count << " " << c.seat;
    if (!c.accepted) {
      EXPECT_NE(in.m_bReadError, 0);
      EXPECT_EQ(pot.m_SidePotIndex, 4);  // left as it was
      EXPECT_EQ(pot.Get(0), 1400);
    }
  }
}

TEST(PotWire, AShortUpdateIsRefused) {
  u8 bytes[2048];
  const u32 size = Update(bytes, sizeof bytes, 3, -1);
  CNetBuffer in(bytes, sizeof bytes);
  // Of the 88 bytes only the last value of the third record is cut off. The pot must still have
  // its four layers, so the records that did read well must not reach it.
  in.AddFilledSize(size - 4);
  CPot pot = SamplePot();
  EXPECT_FALSE(pot.Deserialize(in));
  EXPECT_EQ(pot.m_SidePotIndex, 4);
}

}  // namespace
