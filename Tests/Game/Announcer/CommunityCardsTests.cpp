// The HUD's reading of newly revealed community cards: the flop as a chain of three, the turn
// and the river one card each, nothing when skipped or while announcers may not speak.
#include <string>

#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Tests/Game/Announcer/AnnouncerFixture.h"

namespace {

// Calls the HUD script function AnnounceCommCards with a parameter table, as a script would, and
// reads the streams it played. SetUp deals a full board and fills one table of rank streams for
// each short reading and one table with a stream for each of the 52 cards. The function speaks
// through the handler inside CScriptedEventManager, not through the fixture's m_Vo, so handler
// state is checked there. Announce silences the channel and marks it before each call, which lets
// a test count the streams that followed.
const u32 kShortDown = 0x6F3A2663;
const u32 kShortUp = 0x01C35501;
const u32 kNormalUp = 0x825F09E2;
const u32 kSkip = 0x1BC869C8;

class CCommunityCardsTest : public CAnnouncerTest {
 protected:
  void SetUp() override {
    CAnnouncerTest::SetUp();
    // The table holds thirteen ranks from the deuce up, then a second deuce reading at index 13.
    const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A", "2b"};
    CTable* shortDown = Global(kShortDown);
    CTable* shortUp = Global(kShortUp);
    for (const char* rank : kRanks) {
      shortDown->AddStringToTail(("d" + std::string(rank)).c_str());
      shortUp->AddStringToTail(("u" + std::string(rank)).c_str());
    }
    CTable* normalUp = Global(kNormalUp);
    for (int card = 0; card < 52; ++card) {
      normalUp->AddStringToTail(("n" + std::to_string(card)).c_str());
    }
    CPokerGame& game = m_Table.m_Game;
    game.ClearCommunityCards();
    CCard* cards[8];
    // Deal order gives the card index: 0 to 2 are the flop, 3 is the nine and 4 the deuce.
    const int n = m_Table.m_Cards.List("KS 7D 5C 9H 2H", cards);
    for (int i = 0; i < n; ++i) {
      game.AddCommunityCard(cards[i]);
    }
  }
  // AnnounceCommCards for a card, once the voice channel is quiet; its result.
  static int Announce(int index, bool skip = false) {
    gStopVoiceOver(true);
    MarkPlayed();
    CTable params;
    params.AddInteger(CStringToID("CommCardIndex"), index);
    if (skip) {
      params.AddBoolean(kSkip, true);
    }
    return AnnounceCommCards(nullptr, &params);
  }
  static std::string Played(int back) { return gLastVoPhrases[back]; }
};

TEST_F(CCommunityCardsTest, TheFlopIsOneChainOfThreeAndTheTurnAndRiverOneCardEach) {
  // A nonzero choice is planted so that the reset by the flop can be seen.
  CScriptedEventManager::Get()->m_Vesk.m_iDeuceFlag = 1;
  ASSERT_EQ(Announce(0), 1);
  // The oldest of the three lies deepest, so the chain reads king and seven from the down table,
  // then five from the up table.
  EXPECT_EQ(Played(2), "dK");
  EXPECT_EQ(Played(1), "d7");
  EXPECT_EQ(Played(0), "u5");
  EXPECT_EQ(Played(3), "-") << "three streams and no more";
  EXPECT_EQ(CScriptedEventManager::Get()->m_Vesk.m_iDeuceFlag, 0) << "a new flop chooses its deuce anew";
  ASSERT_EQ(Announce(3), 1);
  // Hearts begin at 26 and the nine is seven ranks above the deuce, giving 33.
  EXPECT_EQ(Played(0), "n33");  // the nine of hearts
  EXPECT_EQ(Played(1), "-");
  ASSERT_EQ(Announce(4), 1);
  EXPECT_EQ(Played(0), "n26");  // the deuce of hearts
}

TEST_F(CCommunityCardsTest, NothingIsReadWhenSkippedWithoutTheCardOrWhileAnnouncersMayNotSpeak) {
  EXPECT_EQ(Announce(3, true), 0);
  EXPECT_EQ(Played(0), "-");
  // Neither a table without CommCardIndex nor a null table is an error; both give 0.
  CTable params;
  EXPECT_EQ(AnnounceCommCards(nullptr, &params), 0);
  EXPECT_EQ(AnnounceCommCards(nullptr, nullptr), 0);
  EXPECT_EQ(Played(0), "-");
  gSetAnnouncersAllowed(false);
  EXPECT_EQ(Announce(3), 0);
  EXPECT_EQ(Played(0), "-");
  gSetAnnouncersAllowed(true);
}

TEST_F(CCommunityCardsTest, ACardWithoutItsPhraseStops) {
  // TearDown deletes this id again, which is harmless, as Global also deletes ids that may be
  // absent.
  CTable::s_pGlobalTable->Delete(kNormalUp);
  EXPECT_DEATH(Announce(3), "Unknown card detected");
}

}  // namespace
