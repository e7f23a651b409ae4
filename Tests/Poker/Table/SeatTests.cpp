// Seats, observers and community cards.
#include <gtest/gtest.h>

#include "../PokerTestCards.h"
#include "PokerTableFixture.h"
#include "Tests/Poker/Support/AIData.h"

namespace {

TEST(Seats, OnlySeatsZeroToEightExist) {
  CTestTable table(2);
  EXPECT_EQ(table.m_Game.GetPlayer(1), &table.Player(1));
  // Seat 5 is in range but empty, while -1 and 9 lie just outside 0 to 8. All three give null, so
  // the result cannot tell an empty seat from an illegal one.
  EXPECT_EQ(table.m_Game.GetPlayer(5), nullptr);
  EXPECT_EQ(table.m_Game.GetPlayer(-1), nullptr);
  EXPECT_EQ(table.m_Game.GetPlayer(9), nullptr);
  // An illegal seat does not stop the program here, as it does in AddExistingPlayer, and player 0
  // must still be found at his own seat.
  table.m_Game.SetPlayer(9, &table.Player(0));
  table.m_Game.SetPlayer(-1, &table.Player(0));
  EXPECT_EQ(table.m_Game.GetAnyValidPlayer(), &table.Player(0));
  table.m_Game.SetPlayer(0, nullptr);
  EXPECT_EQ(table.m_Game.GetAnyValidPlayer(), &table.Player(1));
}

TEST(Seats, ASeatedPlayerKnowsHisTableAndSeat) {
  CTestTable table(0);
  CPokerPlayer player(3);
  table.m_Game.m_MaximumPlayers = 4;
  table.m_Game.SetState(GS_BETTING);
  // Seat 6 lies beyond the maximum of 4, so seating him raises it to 6 + 1 = 7. With betting under
  // way he is also listed as a new tournament player and counted as active.
  ASSERT_TRUE(table.m_Game.AddExistingPlayer(&player, 6));
  EXPECT_EQ(table.m_Game.m_MaximumPlayers, 7);
  EXPECT_EQ(table.m_Game.GetPlayer(6), &player);
  EXPECT_EQ(player.m_pGame, &table.m_Game);
  EXPECT_EQ(player.m_PlayerIndex, 6);
  EXPECT_EQ(table.m_Game.m_NumNewTournPlayers, 1);
  EXPECT_EQ(table.m_Game.m_pNewTournPlayers[0], &player);
  EXPECT_EQ(table.m_Game.m_NumPlayersActiveInGame, 1);

  CPokerPlayer late(4);
  // In GS_WONGAME an arrival is neither listed as new nor counted as active, so both counts keep
  // the 1 left by the first player. Seat 2 is below the maximum of 7, which stays too.
  table.m_Game.SetState(GS_WONGAME);
  table.m_Game.AddExistingPlayer(&late, 2);
  EXPECT_EQ(table.m_Game.m_MaximumPlayers, 7);
  EXPECT_EQ(table.m_Game.m_NumNewTournPlayers, 1);
  EXPECT_EQ(table.m_Game.m_NumPlayersActiveInGame, 1);
  // Null is accepted here and leaves the seat empty; AddNewPlayer treats it as a fault.
  table.m_Game.AddExistingPlayer(nullptr, 2);
  EXPECT_EQ(table.m_Game.GetPlayer(2), nullptr);
}

TEST(Seats, ANewPlayerJoinsFoldedWithTheStartingCash) {
  CTestTable table(0);
  table.m_Game.m_InitialStartingCash = 1500;
  table.m_Game.m_bAIGame = 1;
  CPokerPlayer player(5);
  // The 40 must not survive: joining replaces it with m_InitialStartingCash, and both starting
  // figures take the same 1500.
  player.SetCash(40);
  // He is seated with his AI set up from the defaults and his profile.
  ASSERT_TRUE(ai_test::LoadAIData());
  player.m_pPlayerProfile = ai_test::Profile("ZQ_Regular");
  ASSERT_TRUE(table.m_Game.AddNewPlayer(&player, 3));
  EXPECT_EQ(table.m_Game.GetPlayer(3), &player);
  EXPECT_EQ(player.m_pGame, &table.m_Game);
  EXPECT_EQ(player.GetCash(), 1500);
  EXPECT_EQ(player.m_InitialCash, 1500);
  EXPECT_EQ(player.m_StartingHandCash, 1500);
  EXPECT_EQ(player.m_IsOut, OS_STILL_PLAYING);
  EXPECT_TRUE(player.m_bIsFolded);
  EXPECT_TRUE(player.m_bIsAI);
  EXPECT_EQ(table.m_Game.m_pNewTournPlayers[0], &player);
  EXPECT_EQ(table.m_Game.m_NumPlayersActiveInGame, 1);
  EXPECT_EQ(table.m_Game.FigureNumPlayersInGame(), 1);
}

TEST(SeatsDeath, SeatingFaultsStopTheProgram) {
  CTestTable table(0);
  // EXPECT_DEATH runs the call in a child process and matches the text against its stderr, so this
  // process and its table carry on unchanged.
  EXPECT_DEATH(table.m_Game.AddNewPlayer(nullptr, 0), "no player");
  CPokerPlayer player(0);
  EXPECT_DEATH(table.m_Game.AddExistingPlayer(&player, 9), "illegal seat 9");
}

// A hand in progress at four seats.
class CHandInProgress : public ::testing::Test {
 protected:
  CHandInProgress() : m_Table(4) {
    for (int i = 0; i < 4; ++i) {
      m_Table.Player(i).InitPlayerForGame(&m_Table.m_Game, i, 1000);
    }
    // RemovePlayerFromGame leaves the markers and the active count alone while the table is
    // GS_INACTIVE, so the tests need a running state. The count must match the four seated players
    // for the last departure to bring it to 0.
    m_Table.m_Game.m_NumPlayersActiveInGame = 4;
    m_Table.m_Game.m_GameState = GS_BETTING;
  }
  CTestTable m_Table;
};

TEST_F(CHandInProgress, RemovingAPlayerClearsTheMarkersAtHisSeat) {
  CPokerGame& game = m_Table.m_Game;
  game.m_LastRaisePlayerIndex = 2;
  game.m_LastPlayerUpIndex = 2;
  game.m_OpeningBetPlayerIndex = 2;
  game.m_pLastPlayerFolded = &m_Table.Player(2);
  game.m_pJustOutPlayer[0] = &m_Table.Player(2);
  // Player 3 stands behind the leaving player in this list, so removal has to move him from index
  // 1 to index 0 and lower the count from 2 to 1.
  game.m_pJustOutPlayer[1] = &m_Table.Player(3);
  game.m_NumJustOutPlayers = 2;
  ASSERT_TRUE(game.RemovePlayerFromGame(2));
  EXPECT_EQ(game.GetPlayer(2), nullptr);
  EXPECT_EQ(m_Table.Player(2).m_pGame, nullptr);
  EXPECT_EQ(game.m_LastRaisePlayerIndex, -1);
  EXPECT_EQ(game.m_LastPlayerUpIndex, -1);
  EXPECT_EQ(game.m_OpeningBetPlayerIndex, -1);
  EXPECT_EQ(game.m_pLastPlayerFolded, nullptr);
  EXPECT_EQ(game.m_NumJustOutPlayers, 1);
  EXPECT_EQ(game.m_pJustOutPlayer[0], &m_Table.Player(3));
  EXPECT_EQ(game.m_NumPlayersActiveInGame, 3);
  EXPECT_EQ(game.m_GameState, GS_BETTING);
  EXPECT_FALSE(game.RemovePlayerFromGame(2));
}

TEST_F(CHandInProgress, TheLastPlayerLeavingEndsTheTable) {
  CPokerGame& game = m_Table.m_Game;
  // ForceGameState would store the state it leaves in this field. The end of the table must not,
  // so GS_INIT_HAND has to survive the last removal.
  game.m_PreviousGameState = GS_INIT_HAND;
  for (int seat = 0; seat < 4; ++seat) {
    game.RemovePlayerFromGame(seat);
  }
  EXPECT_EQ(game.m_GameState, GS_INACTIVE);
  EXPECT_EQ(game.m_PendingGameState, GS_INACTIVE);
  EXPECT_EQ(game.m_PreviousGameState, GS_INIT_HAND);
  EXPECT_EQ(game.m_SubState, 0);
  EXPECT_EQ(game.m_NumPlayersActiveInGame, 0);
}

TEST_F(CHandInProgress, TheLastPlayerLeavingATournamentTableBreaksItUp) {
  CPokerGame& game = m_Table.m_Game;
  // The mode decides how an emptied table ends: here the last removal sets m_NeedDispersion and
  // goes to GS_GAME_OVER, while the test above ends in GS_INACTIVE.
  game.m_TournamentMode = TOURNAMENT_MULTI_TABLE;
  for (int seat = 0; seat < 4; ++seat) {
    game.RemovePlayerFromGame(seat);
  }
  EXPECT_EQ(game.m_NeedDispersion, 2);
  EXPECT_EQ(game.m_GameState, GS_GAME_OVER);
  EXPECT_EQ(game.m_PendingGameState, GS_GAME_OVER);
  EXPECT_EQ(game.m_SubState, 0);
}

TEST_F(CHandInProgress, AnInactiveTableOnlyLosesTheSeat) {
  CPokerGame& game = m_Table.m_Game;
  game.m_GameState = GS_INACTIVE;
  game.m_LastRaisePlayerIndex = 1;
  ASSERT_TRUE(game.RemovePlayerFromGame(1));
  EXPECT_EQ(game.GetPlayer(1), nullptr);
  // The marker still names seat 1 and the active count is still 4, so neither can be relied on to
  // describe the seats of an inactive table.
  EXPECT_EQ(game.m_LastRaisePlayerIndex, 1);
  EXPECT_EQ(game.m_NumPlayersActiveInGame, 4);
}

TEST(Observers, AddedOnceAndRemovedInPlaceOfTheLast) {
  CTestTable table(0);
  CPokerPlayer a(0), b(1), c(2);
  CPokerGame& game = table.m_Game;
  game.AddObserver(&a);
  game.AddObserver(&b);
  game.AddObserver(&c);
  game.AddObserver(&b);
  EXPECT_EQ(game.m_NumObservers, 3);
  // c takes over index 1 and the freed slot is nulled, which keeps the used entries contiguous. An
  // observer's index can therefore change when another one leaves.
  game.RemoveObserver(&b);
  ASSERT_EQ(game.m_NumObservers, 2);
  EXPECT_EQ(game.GetObserver(0), &a);
  EXPECT_EQ(game.GetObserver(1), &c);
  EXPECT_EQ(game.GetObserver(2), nullptr);
  EXPECT_EQ(game.m_ObserverList[2], nullptr);
  game.RemoveObserver(&b);
  EXPECT_EQ(game.m_NumObservers, 2);
}

TEST(ObserversDeath, ATwentySecondObserverStopsTheProgram) {
  CTestTable table(0);
  // The table keeps raw pointers, so the players get heap blocks of their own; stored directly in
  // the vector they would move when it grows.
  std::vector<std::unique_ptr<CPokerPlayer>> players;
  for (int i = 0; i < CPokerGame::kMaxObservers; ++i) {
    players.push_back(std::make_unique<CPokerPlayer>(i));
    table.m_Game.AddObserver(players.back().get());
  }
  CPokerPlayer extra(21);
  EXPECT_DEATH(table.m_Game.AddObserver(&extra), "ADDED TOO MANY OBSERVERS");
}

class CBoard : public ::testing::Test {
 protected:
  // Writes the board in the order of the codes and sorts nothing, so a test that cares about order
  // must list the cards that way itself. The low list takes the low-ace counterpart at the same
  // index: "AH 9C 5D" puts the low ace first.
  void Deal(const char* codes) {
    CCard* cards[8];
    const int n = m_Cards.List(codes, cards);
    for (int i = 0; i < n; ++i) {
      m_Game.m_CommunityCards[i] = cards[i];
      m_Game.m_OrderedCommunityCardsHigh[i] = cards[i];
      m_Game.m_OrderedCommunityCardsLow[i] = m_Cards.Low(cards[i]);
    }
    m_Game.m_NumCommunityCards = n;
  }
  // Declared before m_Game, and so destroyed after it, because the game holds pointers to these
  // cards.
  CTestCards m_Cards;
  CPokerGame m_Game{nullptr};
};

TEST_F(CBoard, CopiesAreNullTerminated) {
  CCard* out[8] = {};
  // The marker shows the difference on an empty board: both calls return false, but
  // GetCommunityCards leaves the buffer alone while GetOrderedCommunityCards writes a null at
  // index 0.
  out[0] = m_Cards.Card("2C");
  EXPECT_FALSE(m_Game.GetCommunityCards(out));
  EXPECT_EQ(out[0], m_Cards.Card("2C"));
  EXPECT_FALSE(m_Game.GetOrderedCommunityCards(out, false));
  EXPECT_EQ(out[0], nullptr);

  Deal("AH 9C 5D");
  ASSERT_TRUE(m_Game.GetCommunityCards(out));
  EXPECT_EQ(out[0], m_Cards.Card("AH"));
  EXPECT_EQ(out[2], m_Cards.Card("5D"));
  EXPECT_EQ(out[3], nullptr);
  ASSERT_TRUE(m_Game.GetOrderedCommunityCards(out, true));
  EXPECT_EQ(out[0]->m_Face, CF_ACE_LOW);
  EXPECT_EQ(out[3], nullptr);
  EXPECT_EQ(m_Game.GetCommunityCard(1), m_Cards.Card("9C"));
  EXPECT_EQ(m_Game.GetCommunityCard(4), nullptr);
  EXPECT_EQ(m_Game.GetCommunityCard(7), nullptr);
}

TEST_F(CBoard, ThePresentationShowsAtMostTheDealtCards) {
  Deal("AH 9C 5D");
  // The request is cut to the cards on the board: min(5, 3) = 3.
  m_Game.UpdateDisplayedCommunityCards(5);
  EXPECT_EQ(m_Game.m_DisplayedCommunityCardsIndex, 3);
  EXPECT_EQ(m_Game.m_DisplayedCommunityCards[2], m_Cards.Card("5D"));
  EXPECT_EQ(m_Game.m_DisplayedCommunityCards[3], nullptr);
}

TEST_F(CBoard, ClearingEmptiesTheBoardAndTheKnownCards) {
  Deal("AH 9C 5D KS");
  m_Game.UpdateDisplayedCommunityCards(4);
  m_Game.m_KnownCards[0] = m_Cards.Card("AH");
  m_Game.m_NumKnownCards = 1;
  m_Game.m_CommCardsMaxInOrder = 2;
  // Attached after the setup, since a detached table records no marks; the flags checked at the
  // end then come from ClearCommunityCards.
  gAttachForMarks(m_Game);
  m_Game.ClearCommunityCards();
  EXPECT_EQ(m_Game.m_NumCommunityCards, 0);
  EXPECT_EQ(m_Game.m_CommunityCards[0], nullptr);
  EXPECT_EQ(m_Game.m_OrderedCommunityCardsLow[3], nullptr);
  EXPECT_EQ(m_Game.m_DisplayedCommunityCardsIndex, 0);
  EXPECT_EQ(m_Game.m_DisplayedCommunityCards[0], nullptr);
  EXPECT_EQ(m_Game.m_CommCardsMaxInOrder, 0);
  EXPECT_EQ(m_Game.m_NumKnownCards, 0);
  EXPECT_EQ(m_Game.m_KnownCards[0], nullptr);
  EXPECT_EQ(m_Game.m_writeFlags, u32(CPokerGame::GROUP_COMMUNITY | CPokerGame::GROUP_KNOWN));
}

TEST_F(CBoard, MoreThanSixRecordedCardsStopTheProgram) {
  m_Game.m_NumCommunityCards = 7;
  CCard* out[8];
  EXPECT_DEATH(m_Game.GetCommunityCards(out), "7 community cards");
}

}  // namespace
