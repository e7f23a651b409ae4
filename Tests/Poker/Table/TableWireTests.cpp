// The table's replication groups: order, contents, resolution on the reader's side and
// refusal of updates that do not fit the table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PokerTableFixture.h"
#include "Tests/Poker/Support/StateWire.h"

namespace {

// A host table in the middle of a hand, and a client copy in a session of the same players.
class CTableWire : public ::testing::Test {
 protected:
  CTableWire() : m_Host(5), m_Client(5) {
    CPokerGame& g = m_Host.m_Game;
    const SGameInitParameters params = gTestParameters(PG_OMAHA_HI_LOW, BETLIMIT_POT_LIMIT, 0, 200, 10);
    g.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_HOST);
    // Player 3 gives up his seat and becomes an observer below, so the update carries an empty
    // seat as well as a player who is at the table without one.
    g.SetPlayer(3, nullptr);
    g.m_GameState = GS_BETTING;
    g.m_SubState = 2;
    g.m_NumObservers = 1;
    g.m_ObserverList[0] = &m_Host.Player(3);
    g.m_pJustOutPlayer[0] = &m_Host.Player(4);
    g.m_NumJustOutPlayers = 1;
    g.m_pNewTournPlayers[0] = &m_Host.Player(1);
    g.m_NumNewTournPlayers = 1;
    g.AddPot(700);
    g.mPot.SetNewSidePot(150, 2);
    g.m_ButtonPlayerIndex = 4;
    g.m_SmallBlindPlayerIndex = 0;
    g.m_BigBlindPlayerIndex = -1;
    g.m_Bet = 400;
    g.m_WhoIsUp = 2;
    g.m_LastRaisePlayerIndex = 1;
    g.m_pLastPlayerFolded = &m_Host.Player(0);
    g.m_NumHands = 12;
    g.m_BettingRound = 2;
    // This field is not replicated: the client's copy holds 5 and must still hold it after a full
    // update.
    g.m_AnteInc = 77;
    CDeck* deck = g.GetDeck();
    deck->Shuffle(5);
    deck->m_DeckIndex = 23;
    g.m_pDealer->mPlayerCardRoundsDealt = 4;
    // The board takes shuffled positions 30 to 33 and the ordered list the same cards backwards,
    // so i = 0 uses 30 for one and 33 for the other. Nothing is sorted by rank, and lists swapped
    // on the wire would show.
    for (int i = 0; i < 4; ++i) {
      g.m_CommunityCards[i] = deck->m_ppShuffledCards[30 + i];
      g.m_OrderedCommunityCardsHigh[i] = deck->m_ppShuffledCards[33 - i];
      g.m_OrderedCommunityCardsLow[i] = deck->ConvertToLowAce(deck->m_ppShuffledCards[33 - i]);
      g.m_KnownCards[i] = g.m_CommunityCards[i];
      g.m_OrderedKnownCards[i] = g.m_OrderedCommunityCardsHigh[i];
    }
    g.m_NumCommunityCards = 4;
    g.m_NumKnownCards = 4;
    g.m_CommCardsMaxInOrder = 3;
    g.m_pAllInShowdownPlayers[0] = &m_Host.Player(2);
    g.mNumPlayersInAllInShowDown = 1;
    g.m_pShowdownPlayers[0][0] = &m_Host.Player(2);
    g.m_pShowdownPlayers[1][0] = &m_Host.Player(1);
    g.m_NumShowdownPlayers = 1;
    g.m_ShowdownHandType[0] = 1;
    g.m_NeedDispersion = 1;
  }

  CTestTable m_Host;
  CTestTable m_Client;
};

TEST_F(CTableWire, EveryGroupArrivesOnTheClientsCopy) {
  CPokerGame& g = m_Host.m_Game;
  CPokerGame& c = m_Client.m_Game;
  c.m_AnteInc = 5;
  ASSERT_TRUE(gReadUpdate(c, gWriteUpdate(g, CNetStateObject::kAllGroups), CNetStateObject::kAllGroups));

  EXPECT_STREQ(c.m_Title, "VORN Event");
  EXPECT_EQ(c.m_GameType, PG_OMAHA_HI_LOW);
  EXPECT_EQ(c.m_LimitType, BETLIMIT_POT_LIMIT);
  EXPECT_EQ(c.m_HighLowGameType, 3);
  EXPECT_EQ(c.m_MinChipSize, g.m_MinChipSize);
  EXPECT_EQ(c.m_MaxRaisesPerRound, 10000);
  EXPECT_EQ(c.m_NetMaxDecisionTime, 0u);
  EXPECT_EQ(c.m_GameState, GS_BETTING);
  EXPECT_EQ(c.m_SubState, 2);

  EXPECT_EQ(c.m_MaximumPlayers, 5);
  // The reader looks players up in its own session, so these pointers must be the client's players
  // and not the host's. Reading also points the m_pGame of seated players and observers at the
  // client's table.
  EXPECT_EQ(c.GetPlayer(0), &m_Client.Player(0));
  EXPECT_EQ(c.GetPlayer(3), nullptr);
  EXPECT_EQ(m_Client.Player(4).m_pGame, &c);
  EXPECT_EQ(c.m_NumObservers, 1);
  EXPECT_EQ(c.GetObserver(0), &m_Client.Player(3));
  EXPECT_EQ(m_Client.Player(3).m_pGame, &c);
  EXPECT_EQ(c.m_pJustOutPlayer[0], &m_Client.Player(4));
  EXPECT_EQ(c.m_pNewTournPlayers[0], &m_Client.Player(1));

  EXPECT_EQ(c.GetPot(0), 700);
  EXPECT_EQ(c.mPot.m_SidePotIndex, 2);
  EXPECT_EQ(c.mPot.m_SidePotMax[1], 150);
  EXPECT_EQ(c.mPot.m_SidePotPlayerIndex[1], 2);
  // The host's AddPot raised the pot without moving the display, and the client's display stays at
  // 0 with it.
  EXPECT_EQ(c.GetDisplayedPot(0), 0);

  EXPECT_EQ(c.m_ButtonPlayerIndex, 4);
  EXPECT_EQ(c.m_SmallBlindPlayerIndex, 0);
  EXPECT_EQ(c.m_BigBlindPlayerIndex, -1);
  EXPECT_EQ(c.m_Bet, 400);
  EXPECT_EQ(c.m_WhoIsUp, 2);
  EXPECT_EQ(c.m_LastRaisePlayerIndex, 1);
  EXPECT_EQ(c.m_OpeningBetPlayerIndex, -1);
  EXPECT_EQ(c.m_pLastPlayerFolded, &m_Client.Player(0));
  EXPECT_EQ(c.m_NumHands, 12);
  EXPECT_EQ(c.m_BettingRound, 2);
  EXPECT_EQ(c.m_AnteInc, 5);

  const CDeck* hostDeck = m_Host.m_Game.GetDeck();
  const CDeck* clientDeck = c.GetDeck();
  EXPECT_EQ(clientDeck->m_DeckIndex, 23);
  EXPECT_EQ(c.m_pDealer->mPlayerCardRoundsDealt, 4);
  // Equal indices are not enough: the pointer must lead into the client's own m_SingleDeckCards,
  // since a pointer into the host's deck would mean nothing to a client.
  for (int i = 0; i < hostDeck->m_NumTotalCards; ++i) {
    EXPECT_EQ(clientDeck->m_ppShuffledCards[i]->m_Index, hostDeck->m_ppShuffledCards[i]->m_Index);
    EXPECT_EQ(clientDeck->m_ppShuffledCards[i], &clientDeck->m_SingleDeckCards[hostDeck->m_ppShuffledCards[i]->m_Index]);
  }
  EXPECT_EQ(c.m_NumCommunityCards, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.m_CommunityCards[i]->m_Index, g.m_CommunityCards[i]->m_Index);
    EXPECT_EQ(c.m_OrderedCommunityCardsLow[i]->m_Index, g.m_OrderedCommunityCardsLow[i]->m_Index);
    EXPECT_EQ(c.m_KnownCards[i]->m_Index, g.m_KnownCards[i]->m_Index);
    EXPECT_EQ(c.m_OrderedKnownCards[i]->m_Index, g.m_OrderedKnownCards[i]->m_Index);
  }
  EXPECT_EQ(c.m_CommunityCards[4], nullptr);
  EXPECT_EQ(c.m_CommCardsMaxInOrder, 3);
  EXPECT_EQ(c.m_NumKnownCards, 4);
  EXPECT_EQ(c.mNumPlayersInAllInShowDown, 1);
  EXPECT_EQ(c.m_pAllInShowdownPlayers[0], &m_Client.Player(2));
  EXPECT_EQ(c.m_pShowdownPlayers[0][0], &m_Client.Player(2));
  EXPECT_EQ(c.m_pShowdownPlayers[1][0], &m_Client.Player(1));
  EXPECT_EQ(c.m_pShowdownPlayers[0][1], nullptr);
  EXPECT_EQ(c.m_ShowdownHandType[0], 1);
  EXPECT_EQ(c.m_TournamentMode, TOURNAMENT_NONE);
  EXPECT_EQ(c.m_InitialTournPlayers, 9);
  EXPECT_EQ(c.m_NeedDispersion, 1);
}

TEST_F(CTableWire, GroupsGoInTheirFixedOrder) {
  // The writer puts the groups out in its own order with nothing between them: the rules come
  // first, then the betting.
  const std::vector<u8> both = gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_BETTING | CPokerGame::GROUP_RULES);
  const std::vector<u8> rules = gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_RULES);
  const std::vector<u8> betting = gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_BETTING);
  std::vector<u8> expected = rules;
  expected.insert(expected.end(), betting.begin(), betting.end());
  EXPECT_EQ(both, expected);
  // Eleven bytes take in the ten characters and the terminating zero.
  EXPECT_EQ(memcmp(both.data(), "VORN Event", 11), 0);
  EXPECT_TRUE(gWriteUpdate(m_Host.m_Game, 0).empty());
}

TEST_F(CTableWire, EmptySeatsAndNoPlayerTravelAs0xFF) {
  const std::vector<u8> seats = gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_SEATS);
  // Four bytes come first, then one byte for each of the nine seats, however many are taken: seat
  // 3 is at byte 7 and seat 8 at byte 12.
  ASSERT_EQ(seats.size(), 4u + 9u);
  EXPECT_EQ(seats[4 + 3], 0xFF);
  EXPECT_EQ(seats[4 + 8], 0xFF);
  EXPECT_EQ(seats[4 + 4], 4);
  m_Host.m_Game.m_pLastPlayerFolded = nullptr;
  const std::vector<u8> betting = gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_BETTING);
  EXPECT_EQ(betting.back(), 0xFF);
  // The client starts with a player here, so 0xFF has to overwrite him with null rather than be
  // skipped.
  m_Client.m_Game.m_pLastPlayerFolded = &m_Client.Player(2);
  ASSERT_TRUE(gReadUpdate(m_Client.m_Game, betting, CPokerGame::GROUP_BETTING));
  EXPECT_EQ(m_Client.m_Game.m_pLastPlayerFolded, nullptr);
}

TEST_F(CTableWire, AnUpdateThatRunsShortIsRefused) {
  std::vector<u8> bytes = gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_HAND);
  // One missing byte at the end refuses the whole group: the host's 12 hands must not be taken
  // over, so the client stays at 0.
  bytes.pop_back();
  EXPECT_FALSE(gReadUpdate(m_Client.m_Game, bytes, CPokerGame::GROUP_HAND));
  EXPECT_EQ(m_Client.m_Game.m_NumHands, 0);
}

// One byte of a valid update to spoil, with the value that must make the reader refuse it.
struct SHostileCase {
  const char* what;
  u32 group;
  int offset;  // byte of the group to overwrite, from its end when negative
  u8 value;
};

TEST_F(CTableWire, UpdatesThatDoNotFitTheTableAreRefusedWhole) {
  // Where a group starts with a four-byte count, offset 3 is its last byte and offset 4 the first
  // entry; in the seats group 4 + 1 is seat 1. The button has no value for nobody, so 0xFF is
  // refused there although it is legal for the last folded player.
  const SHostileCase cases[] = {
      {"seat byte names no session player", CPokerGame::GROUP_SEATS, 4 + 1, 30},
      {"observer count", CPokerGame::GROUP_OBSERVERS, 3, 40},
      {"just-out seat", CPokerGame::GROUP_JUST_OUT, 4, 12},
      {"community count", CPokerGame::GROUP_COMMUNITY, 3, 200},
      {"card byte", CPokerGame::GROUP_COMMUNITY, 4, 77},
      {"known count", CPokerGame::GROUP_KNOWN, 3, 57},
      {"pot layers", CPokerGame::GROUP_POT, 3, 13},
      {"button", CPokerGame::GROUP_BUTTON, 0, 0xFF},
      {"folded seat", CPokerGame::GROUP_BETTING, -1, 9},
      {"showdown type", CPokerGame::GROUP_SHOWDOWN, 15, 2},
      {"limit type", CPokerGame::GROUP_RULES, -1, 4},
      {"state", CPokerGame::GROUP_STATE, 7, 18},
  };
  for (const SHostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    CTestTable client(5);
    std::vector<u8> bytes = gWriteUpdate(m_Host.m_Game, c.group);
    CTestTable untouched(5);
    // The bytes must be accepted before they are spoiled; otherwise the refusal below could have
    // another cause.
    EXPECT_TRUE(gReadUpdate(untouched.m_Game, bytes, c.group));
    // A negative offset counts from the end, so -1 becomes size - 1, the last byte.
    bytes[c.offset >= 0 ? c.offset : static_cast<int>(bytes.size()) + c.offset] = c.value;
    // Writing the group before and after the refused read gives two snapshots to compare; a reader
    // that stored fields as it went would change the second.
    std::vector<u8> before = gWriteUpdate(client.m_Game, c.group);
    EXPECT_FALSE(gReadUpdate(client.m_Game, bytes, c.group));
    EXPECT_EQ(gWriteUpdate(client.m_Game, c.group), before);
  }
}

TEST_F(CTableWire, APotReceivedWholeJumpsItsDisplay) {
  // Init, unlike the fixture's AddPot, leads to a client whose display equals the pot at once:
  // both read 700, where the full update above leaves the display at 0.
  m_Host.m_Game.mPot.m_Pot[0].Init(700);
  ASSERT_TRUE(gReadUpdate(m_Client.m_Game, gWriteUpdate(m_Host.m_Game, CPokerGame::GROUP_POT), CPokerGame::GROUP_POT));
  EXPECT_EQ(m_Client.m_Game.GetPot(0), 700);
  EXPECT_EQ(m_Client.m_Game.GetDisplayedPot(0), 700);
}

}  // namespace
