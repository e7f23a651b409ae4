// A betting table whose players are computer players of the sample disc's characters,
// with the table's betting figures set for a decision.
#pragma once

#include "Game/Code/AI/PokerAIZQ.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/Support/BettingTable.h"

class CAITable : public CBettingTable {
 public:
  CAITable(ePokerGameType type, std::vector<int> seats, const char* profile = "ZQ_Regular")
      : CBettingTable(type, BETLIMIT_NO_LIMIT, seats, 10000) {
    // Each test sees the same draws, whatever ran before it.
    ShuffleRandom.SetSeed(1);
    GameRandom.SetSeed(2);
    CardRandom.SetSeed(3);
    EXPECT_TRUE(ai_test::LoadAIData());
    for (CPokerPlayer* p : m_Game.m_PlayerList) {
      if (p != nullptr) {
        SetProfile(*p, profile);
      }
    }
    m_Game.m_GameState = GS_BETTING;
    m_Game.m_BettingRound = 0;
    m_Game.AddPot(100);
    m_Game.m_Blind = 10;
    m_Game.m_CurrentRaise = 10;
    m_Game.m_MinimumBet = 10;
    m_Game.m_MaximumBet = 1 << 30;
    m_Game.m_MaxRaisesPerRound = 3;
    m_Game.m_MaxBettingRounds = 3;
    m_Game.mNumActiveNonAllInPlayers = static_cast<int>(seats.size());
  }

  // The player takes the character and his AI is set up for it.
  static void SetProfile(CPokerPlayer& p, const char* profile) {
    p.m_pPlayerProfile = ai_test::Profile(profile);
    p.m_PlayerSysID = CStringToID(profile);
    p.SetAI(true);
    p.SetupAI(nullptr);
  }

  // The community cards, dealt from the table's deck in the order given.
  void Board(const char* codes) {
    m_Game.ClearCommunityCards();
    CDeck* deck = m_Game.GetDeck();
    CCard* cards[CPokerGame::kMaxCommunityCards];
    int n = 0;
    for (const char* c = codes; *c != '\0'; c += (c[2] == ' ') ? 3 : 2) {
      cards[n++] = deck->ConvertStringToCard(c);
    }
    gOrderCards(cards, n);
    for (int i = 0; i < n; ++i) {
      m_Game.m_CommunityCards[i] = cards[i];
      m_Game.m_OrderedCommunityCardsHigh[i] = cards[i];
      m_Game.m_OrderedCommunityCardsLow[i] = deck->ConvertToLowAce(cards[i]);
    }
    m_Game.m_NumCommunityCards = n;
  }

  // The player is up owing owe in the betting round.
  void Up(CPokerPlayer& p, int round, int owe) {
    MakeUp(p);
    m_Game.m_BettingRound = round;
    m_Game.m_Bet = owe + p.m_TotalBetThisRound;
    p.SetToStayIn(owe);
  }
};
