/*
 * Keeps the credits, bet, streak, timer and card supply of a video-poker machine; the rules of a
 * hand are left to the derived class. Init comes first, since it creates the deck that NextCard
 * reads and sets the credits that cap the bet. A delay is a StartTimer call followed by repeated
 * TimerDone calls, which advance the timer themselves.
 */
#include "Game/Code/AI/VideoPokerBase.h"

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"

namespace {
// The game option that loads the developer's test decks and hands.
const u32 kLoadedDeckOption = 0x6F44891F;
}  // namespace

// Indexed by m_VPHandType, so the order must follow the enum. An entry left out would still
// compile and leave a null pointer at the end.
const char* const g_pVPHandTypeText[MAX_VIDPOKER_HANDTYPES] = {
    "a High Card",      "a High Pair",         "Two Pair",           "Three-of-a-Kind",
    "a Straight",       "a Straight",          "a Flush",            "a Full House",
    "Four-of-a-Kind",   "a Straight Flush",    "a Straight Flush",   "a Royal Flush",
    "Five-of-a-Kind",   "Four Aces",           "a low Four-of-a-Kind", "Four Deuces",
    "a Wild Royal Flush", "a Natural Royal Flush", "Four Deuces w/Ace", "Five Aces",
    "a low Five-of-a-Kind", "Four Sevens",     "Five Wilds",
};

float gSingleCardFlipTime = 0.2f;

CVideoPokerBase::CVideoPokerBase()
    : m_NumWildCards(0),
      m_CashWonThisHand(0),
      m_StartingCash(0),
      m_WinningStreak(0),
      m_NeedNewCards(0),
      m_DealingMode(0),
      m_HandCount(0),
      m_NumWinningHands(0),
      m_HandType(HT_HIGHCARD),
      m_VPHandType(VHT_UNKNOWN),
      m_CareerMode(0),
      m_CheatHand(0),
      m_GotChip(0),
      m_BetAmount(0),
      m_LastBetAmount(0),
      m_MaxBetAmount(0),
      m_MinBetAmount(0),
      m_BetAmountInc(0),
      m_pDeck(nullptr),
      m_TimeOut(0.0f),
      m_MaxCardsInHand(0),
      m_SingleCardFlipTime(0.0f) {}

CVideoPokerBase::~CVideoPokerBase() { DestroyDeck(); }

int CVideoPokerBase::Init(int startingCash, int careerMode, int minBet, int maxBet) {
  if (m_pDeck == nullptr) {
    m_pDeck = new CDeck(nullptr, 52, 1);
    SysAssert(m_pDeck != nullptr, "CVideoPokerBase::Init - no memory for the deck");
  }
  m_CareerMode = careerMode;
  m_GotChip = 0;
  m_CheatHand = 0;
  m_StartingCash = startingCash;
  m_Cash.Init(startingCash);
  m_Cash.mDiffRange[0] = 10.0f;
  m_Cash.mDiffRange[1] = 100.0f;
  SetBetAmounts(minBet, maxBet, minBet);
  // Comes after m_Cash.Init because the credits cap the bet: 3 starting credits with a minBet of 5
  // open at a bet of 3.
  SetCurBetAmount(minBet);
  if (CTableFlowServices::Get().GetGameOption(kLoadedDeckOption) != 0) {
    m_CheatHand = 1;
  }
  m_NeedNewCards = 0;
  m_DealingMode = 0;
  m_Timer.m_fTimer = 0.0f;
  m_HandCount = 0;
  m_LastBetAmount = 0;
  m_NumWildCards = 0;
  m_NumWinningHands = 0;
  m_WinningStreak = 0;
  m_Hand.ClearHand(1);
  m_Hand.m_WildCardType = WILD_NOTHING;
  return 1;
}

int CVideoPokerBase::Exit() {
  DestroyDeck();
  return 1;
}

// Nulling the pointer lets the destructor follow Exit without a second delete, and makes a later
// Init build a new deck.
void CVideoPokerBase::DestroyDeck() {
  delete m_pDeck;
  m_pDeck = nullptr;
}

void CVideoPokerBase::SetCurBetAmount(int amount) {
  m_BetAmount = amount;
  if (m_BetAmount > m_Cash.mCurrentValue) {
    m_BetAmount = m_Cash.mCurrentValue >= 1 ? m_Cash.mCurrentValue : 5;
  }
}

void CVideoPokerBase::SetBetAmounts(int min, int max, int step) {
  m_MinBetAmount = min;
  m_MaxBetAmount = max;
  m_BetAmountInc = step;
}

// With limits 5 and 12 and a step of 5 the bet goes 5, 10, 12; DecBetAmount then gives 7 and 5.
void CVideoPokerBase::IncBetAmount() {
  m_BetAmount += m_BetAmountInc;
  m_BetAmount = m_BetAmount > m_MaxBetAmount ? m_MaxBetAmount : m_BetAmount;
}

void CVideoPokerBase::DecBetAmount() {
  m_BetAmount -= m_BetAmountInc;
  m_BetAmount = m_BetAmount < m_MinBetAmount ? m_MinBetAmount : m_BetAmount;
}

CCard* CVideoPokerBase::GetCard(int i) const { return i >= 0 && i < m_MaxCardsInHand ? m_Hand.GetCard(i) : nullptr; }

void CVideoPokerBase::AddCash(int amount) {
  m_Cash.mCurrentValue += amount;
  m_Cash.mNeedRefigure |= CDoubleIntVar::REFIGURE_ADDED;
  if (m_CareerMode != 0) {
    CTableFlowServices::Get().AddUserCash(amount);
  }
}

const char* CVideoPokerBase::GetVPHandTypeText() const {
  return m_VPHandType >= 0 && m_VPHandType < MAX_VIDPOKER_HANDTYPES ? g_pVPHandTypeText[m_VPHandType] : " ";
}

// A change of sign restarts the count: a loss after 3 wins gives -1, a second loss -2, and the
// next win 1.
void CVideoPokerBase::CountStreak(bool won) {
  if (won) {
    m_WinningStreak = m_WinningStreak > 0 ? m_WinningStreak + 1 : 1;
  } else {
    m_WinningStreak = m_WinningStreak < 0 ? m_WinningStreak - 1 : -1;
  }
}

// A test list holds indexes into m_SingleDeckCards and is read at the deck's own position, which
// this path has to advance itself. With 10 entries, positions 0 to 9 come from the list and
// position 10 goes to GetTopCard.
CCard* CVideoPokerBase::NextCard(const int* cheatList, int cheatLength) {
  const int position = m_pDeck->m_DeckIndex;
  if (cheatList == nullptr || position >= cheatLength) {
    return m_pDeck->GetTopCard(0);
  }
  ++m_pDeck->m_DeckIndex;
  return &m_pDeck->m_SingleDeckCards[cheatList[position]];
}

void CVideoPokerBase::StartTimer(float timeOut) {
  m_Timer.m_fTimer = 0.0f;
  m_TimeOut = timeOut;
}

bool CVideoPokerBase::TimerDone() {
  m_Timer.UpdateTimer();
  return m_Timer.m_fTimer >= m_TimeOut;
}
