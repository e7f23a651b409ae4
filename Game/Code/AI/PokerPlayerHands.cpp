// A player's two hands, his hole cards and his outs.
#include <cstring>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"

namespace {

const int kFlushCards = 5;
const u32 kAceBit = 1u << CF_ACE;
const u32 kFiveBit = 1u << CF_FIVE;
const u32 kBelowFiveBits = (1u << CF_ACE_LOW) | (1u << CF_TWO) | (1u << CF_THREE) | (1u << CF_FOUR);

// Whether the n cards hold five of one suit, five faces in a row or the wheel's ace, five
// and three faces below the five: what any five of them need for a straight or a flush.
// A card of another face or suit may be anything, so it answers yes.
bool MayHoldStraightOrFlush(CCard* const* work, int n) {
  u32 faces = 0;
  int suits[CS_MAX_SUITS] = {};
  for (int i = 0; i < n; ++i) {
    const int face = work[i]->m_Face;
    const int suit = work[i]->m_Suit;
    if (face < CF_ACE_LOW || face > CF_ACE || suit < CS_CLUBS || suit >= CS_MAX_SUITS) {
      return true;
    }
    faces |= 1u << face;
    if (++suits[suit] >= kFlushCards) {
      return true;
    }
  }
  // The bit of a face survives only if the four faces above it are present too: 5 6 7 8 9 leaves
  // the bit of the 5.
  const u32 runs = faces & (faces >> 1) & (faces >> 2) & (faces >> 3) & (faces >> 4);
  // Three of the four faces below the five: without its two lowest, one is left.
  u32 below = faces & kBelowFiveBits;
  // Each step clears the lowest bit set: 2, 3 and 4 leave the 4, while 2 and 4 alone leave
  // nothing.
  below &= below - 1;
  below &= below - 1;
  return runs != 0 || ((faces & kAceBit) != 0 && (faces & kFiveBit) != 0 && below != 0);
}

// Whether some five of the n work cards, one of the first two (the hole cards) among
// them, make a straight or a flush above the type. Most cards cannot make either, and
// the search of every five is the dear part of the outs.
bool MakesStraightOrFlushAbove(const CHand& hand, CCard* const* work, int n, ePokerHandType above) {
  if (!MayHoldStraightOrFlush(work, n)) {
    return false;
  }
  int pick[5];
  for (pick[0] = 0; pick[0] < n; ++pick[0]) {
    for (pick[1] = pick[0] + 1; pick[1] < n; ++pick[1]) {
      for (pick[2] = pick[1] + 1; pick[2] < n; ++pick[2]) {
        for (pick[3] = pick[2] + 1; pick[3] < n; ++pick[3]) {
          for (pick[4] = pick[3] + 1; pick[4] < n; ++pick[4]) {
            // The picks ascend, so a first pick above 1 means that neither hole card is among
            // them. Of the 21 fives in seven cards only one is skipped, positions 2 to 6.
            if (pick[0] > 1) {
              continue;  // no hole card
            }
            CCard* five[CHand::kCardSlots] = {};
            for (int i = 0; i < 5; ++i) {
              five[i] = work[pick[i]];
            }
            int score = 0;
            ePokerHandType type = HT_HIGHCARD;
            hand.DetermineHandRank(five, score, type, 5, 0);
            if (type > above && (type == HT_STRAIGHT_ACELOW || type == HT_STRAIGHT || type == HT_FLUSH)) {
              return true;
            }
          }
        }
      }
    }
  }
  return false;
}

}  // namespace

void CPokerPlayer::InitCurrentHand() {
  const bool low = m_pGame != nullptr && (m_pGame->m_HighLowGameType & 2) != 0;
  SetCurrentHand(!low);
}

void CPokerPlayer::SetCurrentHand(CHand* hand) {
  if (hand != m_pCurHand) {
    m_pCurHand = hand;
    MarkUpdated(GROUP_HAND);
  }
}

// Does not return null: a missing pointer is logged and replaced with the high hand, so the
// methods here use the result unchecked.
CHand* CPokerPlayer::GetCurrentHand() {
  if (m_pCurHand == nullptr) {
    SysMessage("\n ---- ERROR - m_pCurHand == NULL - correcting...\n\n");
    m_pCurHand = &m_HighHand;
  }
  return m_pCurHand;
}

bool CPokerPlayer::IsCurrentHandLowBall() { return GetCurrentHand()->m_bLowBallHand; }

// The table keeps the board in two orders, and the current hand's low-ball flag picks the one that
// goes with it. Without a table the answer is null.
CCard** CPokerPlayer::GetOrderedCommunityCards() {
  const bool low = IsCurrentHandLowBall();
  if (m_pGame == nullptr) {
    SysMessage("\n --- ERROR on GetOrderedCommunityCards ====== \n\n");
    return nullptr;
  }
  return low ? m_pGame->m_OrderedCommunityCardsLow : m_pGame->m_OrderedCommunityCardsHigh;
}

bool CPokerPlayer::CardIsInWinningHand(const CCard* card) { return GetCurrentHand()->CardIsInWinningHand(card); }
int CPokerPlayer::GetHandScore() { return GetCurrentHand()->m_Score; }
ePokerHandType CPokerPlayer::GetHandType() { return GetCurrentHand()->m_Type; }
const char* CPokerPlayer::GetHandTypeText() { return GetCurrentHand()->GetHandTypeText(); }

void CPokerPlayer::DiscardHand() {
  m_PokerAI.ClearInitialHandParameters();
  m_HighHand.Discard();
  m_LowHand.Discard();
  MarkUpdated(GROUP_HAND);
  InvalidateHandRank();
}

// Both counts are zero outside a hand. Only the stud games look at the cards dealt so far: five
// cards give 2 down and 3 up, seven give 3 and 4, fewer than two give none. The other listed games
// use fixed counts, and the swap at the end turns the one down card of PG_INDIAN into one up.
void CPokerPlayer::ComputeNumHoleCards(int& down, int& up) {
  down = 0;
  up = 0;
  if (!IsInHand()) {
    return;
  }
  const int cards = GetCurrentHand()->m_CardCount;
  const ePokerGameType type = m_pGame->m_GameType;
  switch (type) {
    case PG_SEVEN_CARD_STUD:
    case PG_SEVEN_CARD_STUD_HI_LOW:
    case PG_RAZZ:
      if (cards >= 2) {
        down = cards >= 7 ? 3 : 2;
        up = cards - down;
      }
      break;
    case PG_OMAHA:
    case PG_OMAHA_HI_LOW:
      down = 4;
      break;
    case PG_TEXAS_HOLD_EM:
    case PG_TEXAS_HOLD_EM_WC:
    case PG_BLINDMANS_BLUFF:
    case PG_GUTS:
      down = 2;
      break;
    case PG_INDIAN:
    case PG_INDIAN_GUTS:
      down = 1;
      break;
    case PG_5CARD_DRAW:
    case PG_JACKSORBETTER_DRAW:
      down = 5;
      break;
    default:
      break;
  }
  // These cards are shown to the others, on the forehead.
  if (type == PG_BLINDMANS_BLUFF || type == PG_INDIAN || type == PG_INDIAN_GUTS) {
    const int swap = down;
    down = up;
    up = swap;
  }
}

u8 CPokerPlayer::GetCardHoldMode(int i) const {
  SysAssert(i >= 0 && i < CHand::kMaxCards, "CPokerPlayer::GetCardHoldMode - card %d", i);
  return m_HighHand.m_CardHoldMode[i];
}

// GetCardHoldMode reads the high hand only, so both arrays have to change together. Each hand
// flips its own flag, so they stay alike if they were alike before.
void CPokerPlayer::ToggleCardHoldMode(int i) {
  if (i < 0 || i >= CHand::kMaxCards) {
    return;
  }
  m_HighHand.m_CardHoldMode[i] = m_HighHand.m_CardHoldMode[i] != 0 ? 0 : 1;
  m_LowHand.m_CardHoldMode[i] = m_LowHand.m_CardHoldMode[i] != 0 ? 0 : 1;
  MarkUpdated(GROUP_HAND);
}

// --- Outs ---------------------------------------------------------------------------

int CPokerPlayer::FigureNumOuts() {
  // The list is cleared first so that an early return leaves no cards from an earlier board. An
  // answer of -1 means outs do not apply here; 0 is given for four of a kind or better.
  ClearOutsList();
  if (m_pGame == nullptr || !gIsHoldEmGame(m_pGame->m_GameType) || !IsInHand()) {
    return -1;
  }
  ClearNumOuts();
  CHand* hand = GetCurrentHand();
  CCard** board = GetOrderedCommunityCards();
  hand->ScoreMyHand(board);
  const int scoreFace = (hand->m_Score >> 16) & 0xF;
  ePokerHandType type = hand->m_Type;
  if (type >= HT_FOUROFAKIND) {
    return 0;
  }
  hand->MakeUnseenDeck(board);
  const int boardCards = m_pGame->m_NumCommunityCards;
  CDeck* deck = m_pGame->GetDeck();
  // Outs are cards the next deal may bring, so they are counted only with three or four cards on
  // the board; with five, none is to come.
  if (boardCards < 3 || boardCards > 4 || deck == nullptr || hand->m_CardCount < 2) {
    SetNumOuts(-1);
    return -1;
  }
  // The hole cards must take positions 0 and 1, as MakesStraightOrFlushAbove knows them by
  // position. The board follows, and each card tried takes position 5 or 6.
  CCard* work[7] = {hand->GetOrderedCard(0), hand->GetOrderedCard(1)};
  for (int i = 0; i < boardCards; ++i) {
    work[2 + i] = board[i];
  }
  const int slot = 2 + boardCards;
  if (type == HT_HIGHCARD) {
    type = HT_PAIR;
  }
  const int holeFace0 = work[0]->m_Face;
  const int holeFace1 = work[1]->m_Face;
  for (int u = 0; u < CHand::GetNumUnseenDeckCards(); ++u) {
    CCard* card = &deck->m_pOrderedDeckCards[CHand::GetUnseenDeckCard(u)];
    const int face = card->m_Face;
    const bool pairsHole = face == holeFace0 || face == holeFace1;
    bool out = false;
    // Up to three of a kind, an unseen card that matches a hole card counts: ace and king with
    // queen, seven and two on the board have 3 + 3 = 6 such outs. A full house counts a card only
    // if it has the face read from the score and matches a hole card. The rest must bring a
    // straight or flush above the present type.
    if (type == HT_FULLHOUSE && face == scoreFace && pairsHole) {
      out = true;
    } else if (type <= HT_THREEOFAKIND && pairsHole) {
      out = true;
    } else {
      work[slot] = card;
      out = MakesStraightOrFlushAbove(*hand, work, slot + 1, type);
    }
    if (out) {
      AddToOutsList(static_cast<CCard::eCardIndex>(card->m_Index));
    }
  }
  return m_NumOuts;
}

void CPokerPlayer::SetNumOuts(int n) {
  if (n >= -1 && n < kMaxOuts) {
    gSetReplicated(*this, m_NumOuts, n, GROUP_OUTS);
  }
}

// The group is marked only if something changed, so clearing an empty list causes no update.
void CPokerPlayer::ClearOutsList() {
  bool changed = m_NumOuts != -1;
  m_NumOuts = -1;
  for (CCard::eCardIndex& out : m_OutList) {
    changed |= out != CCard::CI_UNKNOWN;
    out = CCard::CI_UNKNOWN;
  }
  if (changed) {
    MarkUpdated(GROUP_OUTS);
  }
}

// The count goes from -1 to 0 before the first card, or that card would be written in front of the
// array. A full list drops further cards.
void CPokerPlayer::AddToOutsList(CCard::eCardIndex card) {
  if (m_NumOuts < 0) {
    m_NumOuts = 0;
  }
  if (m_NumOuts < kMaxOuts) {
    m_OutList[m_NumOuts++] = card;
  }
  MarkUpdated(GROUP_OUTS);
}

bool CPokerPlayer::IsCardAnOut(CCard::eCardIndex card) const {
  for (int i = 0; i < m_NumOuts && i < kMaxOuts; ++i) {
    if (m_OutList[i] == card) {
      return true;
    }
  }
  return false;
}

// Goes from the last out to the first and skips indexes that are no card. No size is passed, so
// the buffer must hold the texts of up to kMaxOuts cards and the closing zero.
void CPokerPlayer::BuildOutsString(char* buf) const {
  buf[0] = '\0';
  const int n = m_NumOuts < kMaxOuts ? m_NumOuts : kMaxOuts;
  for (int i = n - 1; i >= 0; --i) {
    if (m_OutList[i] < 0 || m_OutList[i] >= CCard::MAX_CARD_INDEXES) {
      continue;
    }
    CCard card;
    card.Init(m_OutList[i]);
    char text[32];
    card.Format(text, 0);
    strcat(buf, text);
  }
}
