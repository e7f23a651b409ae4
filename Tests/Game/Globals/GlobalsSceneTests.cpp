// Card pictures by size and colour style, and the scene's object ids.
#include <gtest/gtest.h>

#include <set>

#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Shell/Code/DemoManager.h"
#include "System/Core/SysID.h"

namespace {

// Looks up card picture ids for each size and colour style, then object ids for players, dealers
// and other figures in the scene. The picture depends on the shared four-colour flag and on demo
// mode, which overrides it, so the cases that change them switch them off at the end. Indexes
// outside the valid range stop the program and are tried in death tests.
const eCardImageSize kSizes[] = {LARGE_CARD, MEDIUM_CARD, SMALL_CARD};

// Lets the cases reach cards by arithmetic, including a value past the last picture.
CCard::eCardIndex Card(int i) { return static_cast<CCard::eCardIndex>(i); }

TEST(GlobalsCards, LowAcesShowTheirHighAceAndJokersTheBackAtLargeAndSmallSize) {
  for (bool fourColor : {false, true}) {
    g_bUse4ColorCards = fourColor;
    for (eCardImageSize size : kSizes) {
      // Gives each pair of size and style a number of its own in the trace.
      SCOPED_TRACE(size * 2 + fourColor);
      for (int suit = 0; suit < 4; ++suit) {
        // The low aces lie next to each other while the ordinary aces are 13 apart: suit 2
        // compares CI_AC_LOW + 2 with CI_AC + 26.
        EXPECT_EQ(gCardToImageID(Card(CCard::CI_AC_LOW + suit), size), gCardToImageID(Card(CCard::CI_AC + 13 * suit), size));
      }
      EXPECT_EQ(gCardToImageID(CCard::CI_JOKER1, size), gCardToImageID(CCard::CI_JOKER2, size));
      if (size != MEDIUM_CARD) {
        EXPECT_EQ(gCardToImageID(CCard::CI_JOKER1, size), gCardBackImageID(size));
      }
      // The cast picks the overload that takes a card pointer. A null card shows the back.
      EXPECT_EQ(gCardToImageID(static_cast<const CCard*>(nullptr), size), gCardBackImageID(size));
      // A set drops repeats, so a size of 52 proves that no two faces share a picture in this size
      // and style.
      std::set<u32> faces;
      for (int i = CCard::CI_2C; i <= CCard::CI_AS; ++i) {
        faces.insert(gCardToImageID(Card(i), size));
      }
      EXPECT_EQ(faces.size(), 52u);
    }
  }
  g_bUse4ColorCards = false;
}

TEST(GlobalsCards, FourColourFacesOnlyAtMediumAndSmallSizeAndNeverInADemo) {
  g_bUse4ColorCards = false;
  // The two-colour ids are taken first, as the baseline for both the four-colour and the demo
  // checks.
  const u32 large = gCardToImageID(CCard::CI_TH, LARGE_CARD);
  const u32 medium = gCardToImageID(CCard::CI_TH, MEDIUM_CARD);
  const u32 small = gCardToImageID(CCard::CI_TH, SMALL_CARD);
  EXPECT_EQ(gCardBackImageID(MEDIUM_CARD), 0x7E6E93F8u);
  g_bUse4ColorCards = true;
  EXPECT_EQ(gCardToImageID(CCard::CI_TH, LARGE_CARD), large);
  EXPECT_NE(gCardToImageID(CCard::CI_TH, MEDIUM_CARD), medium);
  EXPECT_NE(gCardToImageID(CCard::CI_TH, SMALL_CARD), small);
  EXPECT_EQ(gCardBackImageID(MEDIUM_CARD), 0x92ACE008u);
  EXPECT_EQ(gCardBackImageID(SMALL_CARD), 0x523CB800u);
  EXPECT_EQ(gCardBackImageID(LARGE_CARD), 0x7E023C6Au);
  // The four-colour flag is still on here, so getting the two-colour ids back is owed to demo mode
  // alone.
  CDemoManager::Get()->mDemoMode = 1;
  EXPECT_EQ(gCardToImageID(CCard::CI_TH, MEDIUM_CARD), medium);
  EXPECT_EQ(gCardToImageID(CCard::CI_TH, SMALL_CARD), small);
  EXPECT_EQ(gCardBackImageID(SMALL_CARD), 0x545A3687u);
  CDemoManager::Get()->mDemoMode = 0;
  g_bUse4ColorCards = false;
}

TEST(GlobalsCardsDeathTest, AnIndexPastTheLowAcesStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // NUM_CARD_IMAGES is the first index past the pictures, so this tries the exact upper edge.
  EXPECT_DEATH(gCardToImageID(Card(NUM_CARD_IMAGES), LARGE_CARD), "out of range");
  EXPECT_DEATH(gCardToImageID(CCard::CI_UNKNOWN, LARGE_CARD), "out of range");
}

TEST(GlobalsScene, PlayerDealerAndCrowdIdsAreDistinctAndFoundAgain) {
  EXPECT_EQ(gGetPlayerID(0), 0xD76CB497u);
  EXPECT_EQ(gGetPlayerID(1), 0x4E65E52Du);
  EXPECT_EQ(gGetPlayerID(2), 0x3962D5BBu);
  EXPECT_EQ(gGetHostsObjectID(), CStringToID("Hosts_Object"));
  // Dealer names count from 1, so index 0 is Dealer_1 and index 7 is Dealer_8. The other figures
  // use the index as it is: 3 gives NonPlayer_3.
  EXPECT_EQ(gGetDealerID(0), CStringToID("Dealer_1"));
  EXPECT_EQ(gGetDealerHeadID(7), CStringToID("Dealer_8_Head"));
  EXPECT_EQ(gGetNonPlayerHeadID(3), CStringToID("NonPlayer_3_Head"));
  std::set<u32> ids;
  for (int i = 0; i < NUM_PLAYER_SLOTS; ++i) {
    ids.insert(gGetPlayerID(i));
    ids.insert(gGetPlayerHeadID(i));
  }
  for (int i = 0; i < NUM_DEALERS; ++i) {
    ids.insert(gGetDealerID(i));
    ids.insert(gGetDealerHeadID(i));
  }
  // Bodies and heads share one set, so a single clash between any two of them would make it
  // smaller.
  EXPECT_EQ(ids.size(), 2u * NUM_PLAYER_SLOTS + 2u * NUM_DEALERS);
  // The way back covers seats 0 to 8 only. Slot 9 has an id, but looking it up stops the program,
  // as the death test below shows.
  for (int seat = 0; seat < 9; ++seat) {
    EXPECT_EQ(gGetIndexByPlayerID(gGetPlayerID(seat)), seat);
  }
}

TEST(GlobalsSceneDeathTest, ASlotPastTheLastOrAPlayerWhoIsNotSeatedStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(gGetPlayerID(NUM_PLAYER_SLOTS), "iPlayerIndex out of range");
  EXPECT_DEATH(gGetIndexByPlayerID(gGetPlayerID(9)), "not a seated player");
}

}  // namespace
