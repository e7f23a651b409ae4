// Cards onto the table: the shuffle, player cards in seat order, replacement cards of the
// draw, community cards and the list of cards every player can see.
#include "Game/Code/AI/BoardDraws.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "System/Core/SysAssert.h"

namespace {

// Stud cards of rounds 3 to 6 are dealt face up.
const int kFirstUpRound = 3;
const int kLastUpRound = 6;
// One entry is kept free for the null that ends the list.
const int kMaxKnown = CPokerGame::kMaxKnownCards - 1;

// Reads the player directly, so callers must rule out an empty seat first.
bool IsInHand(const CPokerPlayer* player) { return player->IsInGame() && !player->m_bIsFolded; }

}  // namespace

int CPokerGame::Shuffle(int playersInHand) {
  // The round count decides which stud cards are face up, so it has to start from 0 again with
  // each shuffle.
  SetPlayerCardRoundsDealt(0);
  CDeck* deck = GetDeck();
  if (deck != nullptr) {
    deck->Shuffle(playersInHand);
  }
  MarkUpdated(GROUP_SHOE);
  return 1;
}

int CPokerGame::GetPlayerCardRoundsDealt() const {
  // Without a dealer the count stays 0, and DealCardsToPlayers then treats no card as face up.
  return m_pDealer != nullptr ? m_pDealer->mPlayerCardRoundsDealt : 0;
}

void CPokerGame::SetPlayerCardRoundsDealt(int n) {
  // Marks the deal as updated only when the number really changes.
  if (m_pDealer != nullptr && m_pDealer->mPlayerCardRoundsDealt != n) {
    m_pDealer->mPlayerCardRoundsDealt = n;
    MarkUpdated(GROUP_DEAL);
  }
}

// Gives each player still in the hand one card per round, in seat order. The round number carries
// on between calls: after a first call with 2 rounds, a call with 1 is round 3, which a stud game
// deals face up. Round 7 is face down again.
void CPokerGame::DealCardsToPlayers(int rounds) {
  for (int r = 0; r < rounds; ++r) {
    SetPlayerCardRoundsDealt(GetPlayerCardRoundsDealt() + 1);
    const int round = GetPlayerCardRoundsDealt();
    const bool faceUp = gIsStudGame(m_GameType) && round >= kFirstUpRound && round <= kLastUpRound;
    for (CPokerPlayer* player : m_PlayerList) {
      if (player == nullptr || !IsInHand(player)) {
        continue;
      }
      CCard* card = DealCard(player);
      if (card != nullptr) {
        m_pGameHistory->Record(PE_DEAL_HOLE_CARD, player->m_PlayerIndex, card->m_Index);
      }
      // Only face-up cards become known to the table; hole cards are just recorded in the history.
      if (card != nullptr && faceUp) {
        AddKnownCard(card);
      }
    }
  }
}

CCard* CPokerGame::DealCard(CPokerPlayer* player) {
  CDeck* deck = GetDeck();
  CCard* card = deck != nullptr ? deck->GetTopCard(0) : nullptr;
  if (card != nullptr) {
    // Both hands get the same card, the low hand in its low-ace form, so high and low can be
    // scored separately. ReplaceCard has to keep the two in step by using the same slot in both.
    player->m_HighHand.DealCard(card);
    player->m_LowHand.DealCard(deck->ConvertToLowAce(card));
    player->MarkUpdated(CPokerPlayer::GROUP_HAND);
  } else {
    SysMessage("\n +++ ERROR in DealCard() ++++++++++\n\n");
  }
  MarkUpdated(GROUP_DEAL);
  return card;
}

CCard* CPokerGame::ReplaceCard(CPokerPlayer* player, int slot) {
  CDeck* deck = GetDeck();
  CCard* card = deck != nullptr ? deck->GetTopCard(0) : nullptr;
  if (card != nullptr) {
    player->m_HighHand.ReplaceCard(card, slot);
    player->m_LowHand.ReplaceCard(deck->ConvertToLowAce(card), slot);
    player->MarkUpdated(CPokerPlayer::GROUP_HAND);
  } else {
    SysMessage("\n +++ ERROR in ReplaceCard() ++++++++++\n\n");
  }
  MarkUpdated(GROUP_DEAL);
  return card;
}

// Only fetches the card; putting it on the board is the job of AddCommunityCard.
CCard* CPokerGame::DealCommunityCard(int n) {
  CDeck* deck = GetDeck();
  CCard* card = deck != nullptr ? deck->GetTopCard(n) : nullptr;
  MarkUpdated(GROUP_DEAL);
  return card;
}

void CPokerGame::AddCommunityCard(CCard* card) {
  // The board holds at most five cards; the arrays keep room for the terminator.
  if (card == nullptr || m_NumCommunityCards >= kMaxCommunityCards - 2) {
    SysMessage("\n +++ ERROR in AddCommunityCard() (%d cards) ++++++++++\n\n", m_NumCommunityCards);
    return;
  }
  m_CommunityCards[m_NumCommunityCards] = card;
  ++m_NumCommunityCards;
  m_CommunityCards[m_NumCommunityCards] = nullptr;
  AddKnownCard(card);

  CDeck* deck = GetDeck();
  // The ordered copies are rebuilt from the board each time, because gOrderCards sorts them in
  // place while m_CommunityCards keeps the order of dealing.
  for (int i = 0; i < m_NumCommunityCards; ++i) {
    m_OrderedCommunityCardsHigh[i] = m_CommunityCards[i];
    m_OrderedCommunityCardsLow[i] = deck != nullptr ? deck->ConvertToLowAce(m_CommunityCards[i]) : m_CommunityCards[i];
  }
  m_OrderedCommunityCardsHigh[m_NumCommunityCards] = nullptr;
  m_OrderedCommunityCardsLow[m_NumCommunityCards] = nullptr;
  gOrderCards(m_OrderedCommunityCardsHigh, m_NumCommunityCards);
  gOrderCards(m_OrderedCommunityCardsLow, m_NumCommunityCards);

  int suit = 0;
  // The flush and straight tests read the sorted high copy, so they must come after the sorting.
  m_CommCardsMaxMatchingSuit = gPossibleFlushTest(m_OrderedCommunityCardsHigh, m_NumCommunityCards, suit);
  m_CommCardsFlushSuit = suit;
  int position = 0;
  m_CommCardsMaxInOrder = gPossibleStraightTest(m_OrderedCommunityCardsHigh, m_NumCommunityCards, position);
  MarkUpdated(GROUP_COMMUNITY);
}

void CPokerGame::AddKnownCard(CCard* card) {
  // A full list drops the card with a message, leaving the existing entries as they were.
  if (m_NumKnownCards >= kMaxKnown) {
    SysMessage("\n===== ERROR - adding too many Known cards===== \n\n");
    return;
  }
  m_KnownCards[m_NumKnownCards] = card;
  ++m_NumKnownCards;
  m_KnownCards[m_NumKnownCards] = nullptr;
  // Runs up to and including the count, so the closing null is copied too. Only the copy is sorted
  // afterwards, without that null, and m_KnownCards keeps the order in which the cards appeared.
  for (int i = 0; i <= m_NumKnownCards; ++i) {
    m_OrderedKnownCards[i] = m_KnownCards[i];
  }
  gOrderCards(m_OrderedKnownCards, m_NumKnownCards);
  MarkUpdated(GROUP_KNOWN);
}
