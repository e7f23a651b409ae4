/*
 * Runs a video poker game in which eight cards are dealt and split into a five-card and a
 * three-card hand. Proc is the state machine and is called repeatedly: it takes the bet, deals,
 * waits for five cards to be marked, allows swaps, then scores and pays. Two inputs drive it:
 * m_NeedNewCards, the request to go on, and the marks in m_Hand.m_CardHoldMode. After the pick,
 * positions 0 to 4 of m_Hand hold the five chosen cards and the last three hold the rest. The
 * string functions only read this state, so the texts follow from m_State.
 */
#include "Game/Code/AI/BSPoker.h"

#include <cstdio>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"

namespace {

struct SBSVariant {
  eWildCardType m_Wild;
  int m_DeckCards;
};
// Rows are indexed by game type, so their order must match eBSPGameTypes. The deck sizes are 52
// plus the number of jokers.
const SBSVariant gs_BSVariants[MAX_BSP_GAME_TYPES] = {
    {WILD_NOTHING, 52}, {WILD_DEUCES, 52}, {WILD_JOKERS, 53}, {WILD_JOKERS, 54}};

// What the screen animates for a deal in each style.
const int gs_DealingModes[MAX_BS_DEAL_TYPES] = {16, 32, 64, 128};
const int kDealingShown = 1;
const int kDealingPicked = 4;
const int kDealingSwapped = 7;
const int kDealingOver = 8;

}  // namespace

// The extra last entry is what GetGameTypeString returns for a type out of range.
const char* const gBSVideoPokerGameTypeStrings[MAX_BSP_GAME_TYPES + 1] = {"Standard", "Deuces Wild", "Joker Poker",
                                                                          "Double Joker", "?? Poker"};
const char* const pBSDealTypeStrings[MAX_BS_DEAL_TYPES] = {"Normal", "Slots", "Random", "Flip"};
const float gDealTimeFactor[MAX_BS_DEAL_TYPES] = {1.0f, 2.0f, 1.0f, 1.0f};
// The four deuces, the ace of clubs, the seven and eight of clubs and the nine of diamonds.
const int gBSPCheatHands[CBSPoker::MAX_BSP_CHEAT_HANDS][CBSPoker::kCards] = {{0, 26, 13, 39, 12, 5, 6, 20}};

CBSPoker gs_BSVideoPoker;

CBSPoker::CBSPoker()
    : m_GameType(BSP_GAME_BASIC),
      m_State(VP_INIT),
      m_QuickPlay(0),
      m_ValidHand(0),
      m_MainText(),
      m_NumCardSwaps(0),
      m_CardSwapList(),
      m_BestPayout(0),
      m_pBestPayoutCards(),
      m_Payout5Card(0.0f),
      m_Payout3Card(0.0f),
      m_NumWinningHandsCorrect(0),
      m_DealType(BS_DT_NORMAL) {}

CBSPoker::~CBSPoker() {}

int CBSPoker::Init(eBSPGameTypes type, int startingCash, int careerMode, int minBet, int maxBet) {
  CVideoPokerBase::Init(startingCash, careerMode, minBet, maxBet);
  m_MaxCardsInHand = kCards;
  m_GameType = type;
  m_QuickPlay = 0;
  m_ValidHand = 0;
  m_BestPayout = 0;
  m_NumWinningHandsCorrect = 0;
  for (CCard*& card : m_pBestPayoutCards) {
    card = nullptr;
  }
  m_MainText[0] = '\0';
  m_Hand.ClearCardHoldArray(false);
  // A type out of range plays by the rules of row 0, although m_GameType keeps the value it was
  // given.
  const SBSVariant& variant = gs_BSVariants[type >= 0 && type < MAX_BSP_GAME_TYPES ? type : 0];
  // All three hands need the same wild card, because the cards are dealt into one and scored as
  // the other two.
  m_Hand.m_WildCardType = variant.m_Wild;
  m_5CardHand.m_WildCardType = variant.m_Wild;
  m_3CardHand.m_WildCardType = variant.m_Wild;
  // Every variant sets its own deck size, so a machine played before leaves no jokers behind.
  m_pDeck->InitDeckForGame(variant.m_DeckCards, 1);
  m_State = VP_INIT;
  return 1;
}

void CBSPoker::IncDealType(int direction) {
  // Adding the count before the modulo keeps a backward step from going negative: with four types,
  // 0 goes to 0 - 1 + 4 = 3. A direction of 0 also steps back.
  const int next = direction >= 1 ? m_DealType + 1 : m_DealType - 1 + MAX_BS_DEAL_TYPES;
  m_DealType = static_cast<eBSDealType>(next % MAX_BS_DEAL_TYPES);
}

float CBSPoker::GetDealTypeTimeFactor() const { return gDealTimeFactor[m_DealType]; }

bool CBSPoker::OkayToChangeBet() const {
  // In these states no bet is in play. The bet is taken on leaving VP_INIT_NEW_HAND and settled
  // before VP_RESULT.
  return m_State == VP_INIT || m_State == VP_INIT_NEW_HAND || m_State == VP_RESULT;
}

void CBSPoker::SelectTop5Cards() {
  if (m_State != VP_PICK_5CARDS) {
    return;
  }
  // Marks five neighbouring positions, wrapping at the end: a start of 6 marks 6, 7, 0, 1 and 2.
  // The next Proc then sees enough marks and applies the pick.
  const int start = ShuffleRandom.GetRandom(kCards);
  for (int i = 0; i < kFiveCards; ++i) {
    m_Hand.m_CardHoldMode[(start + i) % kCards] = 1;
  }
}

CCard* CBSPoker::GetAnyRandomCard() { return m_pDeck->GetAnyRandomCard(); }

CCard* CBSPoker::Get8CardIndexCard(int i) const { return m_Hand.GetCard(i); }

void CBSPoker::Set8CardIndexCard(int i, CCard* card) { m_Hand.ReplaceCard(card, i); }

void CBSPoker::LogicallySwapCards(int a, int b) {
  // The first card is kept aside because the next line overwrites its position.
  CCard* first = m_Hand.GetCard(a);
  m_Hand.ReplaceCard(m_Hand.GetCard(b), a);
  m_Hand.ReplaceCard(first, b);
}

// This only records the pair. The hand itself changes in LogicallySwapCards, so callers use both
// with the same positions.
void CBSPoker::AddToCardSwapList(int a, int b) {
  if (m_NumCardSwaps >= kMaxCardSwaps) {
    SysWarning("\n ==== Trying to add too many in AddToCardSwapList()\n\n");
    return;
  }
  m_CardSwapList[m_NumCardSwaps][0] = a;
  m_CardSwapList[m_NumCardSwaps][1] = b;
  ++m_NumCardSwaps;
}

int CBSPoker::CountMarks() const {
  int marks = 0;
  for (int i = 0; i < kCards; ++i) {
    marks += m_Hand.m_CardHoldMode[i] != 0 ? 1 : 0;
  }
  return marks;
}

void CBSPoker::DealEightCards() {
  // m_CheatHand counts from 1, and 0 means an ordinary deal, so 1 selects row 0.
  const int* cheat = m_CheatHand > 0 ? gBSPCheatHands[m_CheatHand - 1] : nullptr;
  m_pDeck->Shuffle(1);
  m_Hand.ClearHand(1);
  for (int i = 0; i < kCards; ++i) {
    m_Hand.DealCard(NextCard(cheat, kCards));
  }
}

void CBSPoker::ClearPayoutFields() {
  m_CashWonThisHand = 0;
  m_Payout5Card = 0.0f;
  m_Payout3Card = 0.0f;
  m_HandType = HT_HIGHCARD;
  m_VPHandType = VHT_UNKNOWN;
}

void CBSPoker::FinishDeal() {
  // Clearing the request keeps the press that ended the deal from also acting on the next state.
  m_NeedNewCards = 0;
  // m_ValidHand must have been set for these eight cards beforehand. When it is 0 the round ends
  // here, and the bet already taken is not returned.
  if (m_ValidHand != 0) {
    m_Hand.ClearCardHoldArray(false);
    m_DealingMode = kDealingShown;
    m_State = VP_PICK_5CARDS;
    return;
  }
  ++m_HandCount;
  CountStreak(false);
  PlayShellSound("MenuError");
  snprintf(m_MainText, sizeof(m_MainText), "GAME OVER\nNo Winning hands\nSelect DEAL");
  m_DealingMode = kDealingOver;
  // BuildInfoString shows m_MainText in this state, so the message stays up until the next deal.
  m_State = VP_INIT_NEW_HAND;
}

void CBSPoker::ApplyPick() {
  m_NumCardSwaps = 0;
  // Fills each unmarked position among the first five with the next marked card from the last
  // three. With marks on 1, 2, 5, 6 and 7 the pairs are (0, 5), (3, 6) and (4, 7). With exactly
  // five marks, the gaps in front always equal the marks behind.
  int q = kFiveCards;
  for (int p = 0; p < kFiveCards; ++p) {
    if (m_Hand.m_CardHoldMode[p] != 0) {
      continue;
    }
    while (q < kCards && m_Hand.m_CardHoldMode[q] == 0) {
      ++q;
    }
    if (q < kCards) {
      AddToCardSwapList(p, q);
      LogicallySwapCards(p, q);
      ++q;
    }
  }
  if (m_NumCardSwaps > 0) {
    PlayShellSound("ChipShuffling");
  }
  m_DealingMode = kDealingPicked;
  // The marks must go before the state changes: VP_SWAP_2CARDS acts on two or more and would swap
  // at once.
  m_Hand.ClearCardHoldArray(false);
  // The result is dropped here because winnings are paid only in FinishHand.
  FigureHandScores(0);
  m_State = VP_SWAP_2CARDS;
  m_NeedNewCards = 0;
}

void CBSPoker::FinishHand() {
  m_NeedNewCards = 0;
  m_CashWonThisHand = FigureHandScores(1);
  AddCash(m_CashWonThisHand);
  m_GotChip = 0;
  if (m_CashWonThisHand != 0) {
    ++m_NumWinningHands;
    CountStreak(true);
    PlayShellSound("TickerIntro");
  } else {
    CountStreak(false);
    PlayShellSound("MenuError");
  }
  IndicateBestCards();
  m_DealingMode = kDealingOver;
  ++m_HandCount;
  m_State = VP_RESULT;
}

int CBSPoker::Proc() {
  // Quick play renews the request on every call, so each state that waits for it moves on by
  // itself. Picking still needs five marks.
  if (m_QuickPlay != 0) {
    m_NeedNewCards = 1;
  }
  m_Cash.UpdateDisplayedValue();
  // Tested only in the states between hands, so a hand paid for with the last of the cash is still
  // played to its end.
  const bool outOfMoney = m_Cash.mCurrentValue <= 0;
  switch (m_State) {
    case VP_INIT:
      if (outOfMoney) {
        m_State = VP_GAMEOVER;
      } else if (m_NeedNewCards != 0) {
        // The request is left set, so the next call deals without a second press.
        m_State = VP_INIT_NEW_HAND;
      }
      break;
    case VP_INIT_NEW_HAND: {
      if (outOfMoney) {
        m_State = VP_GAMEOVER;
        break;
      }
      if (m_NeedNewCards == 0) {
        break;
      }
      PlayShellSound("CardShuffle");
      m_NeedNewCards = 0;
      m_Hand.ClearHand(1);
      // The bet is capped at the cash left: with 30 in hand and a bet of 50, 30 is taken.
      // m_BetAmount stays at 50.
      const int bet = m_BetAmount > m_Cash.mCurrentValue ? m_Cash.mCurrentValue : m_BetAmount;
      m_LastBetAmount = bet;
      AddCash(-bet);
      DealEightCards();
      // This style starts no timer and does not evaluate yet, because the cards change on every
      // call until the player stops them.
      if (m_DealType == BS_DT_RANDOMIZE) {
        m_DealingMode = gs_DealingModes[BS_DT_RANDOMIZE];
        m_State = VP_DEAL1;
        break;
      }
      m_DealingMode = gs_DealingModes[m_DealType];
      ClearPayoutFields();
      m_ValidHand = EvaluateFirstCardsForWinner();
      // The wait covers eight card flips: a flip time of 0.25 gives 2, or 4 in the slots style
      // with its factor of 2.
      StartTimer(8.0f * m_SingleCardFlipTime * GetDealTypeTimeFactor());
      m_State = VP_DEAL1;
      break;
    }
    case VP_DEAL1:
      if (m_DealType == BS_DT_RANDOMIZE) {
        if (m_NeedNewCards == 0) {
          DealEightCards();
          m_DealingMode = gs_DealingModes[BS_DT_RANDOMIZE];
          break;
        }
        // Only the cards showing at the stop are evaluated, and FinishDeal depends on that result.
        PlayShellSound("PokerToolsLeft");
        ClearPayoutFields();
        m_ValidHand = EvaluateFirstCardsForWinner();
        FinishDeal();
      } else if (TimerDone()) {
        FinishDeal();
      }
      break;
    case VP_PICK_5CARDS:
      if (CountMarks() >= kFiveCards) {
        ApplyPick();
      }
      break;
    case VP_SWAP_2CARDS:
      if (CountMarks() >= 2) {
        // The list restarts for each swap, so it holds just this pair. The state does not change,
        // so the player may swap again.
        m_NumCardSwaps = 0;
        int marked[2] = {-1, -1};
        for (int i = 0, n = 0; i < kCards && n < 2; ++i) {
          if (m_Hand.m_CardHoldMode[i] != 0) {
            marked[n++] = i;
          }
        }
        AddToCardSwapList(marked[0], marked[1]);
        LogicallySwapCards(marked[0], marked[1]);
        PlayShellSound("ChipShuffling");
        m_Hand.ClearCardHoldArray(false);
        m_DealingMode = kDealingSwapped;
        FigureHandScores(0);
      }
      // Tested after the swap, so a swap made in the same call counts in the final score.
      if (m_NeedNewCards != 0) {
        FinishHand();
      }
      break;
    case VP_RESULT:
      if (outOfMoney) {
        m_State = VP_GAMEOVER;
        break;
      }
      if (m_NeedNewCards != 0) {
        // Moves on to the next prepared hand. After the last one the value returns to 0 and normal
        // deals resume.
        if (m_CheatHand > 0 && ++m_CheatHand > MAX_BSP_CHEAT_HANDS) {
          m_CheatHand = 0;
        }
        m_State = VP_INIT_NEW_HAND;
      }
      break;
    case VP_GAMEOVER:
    default: break;
  }
  return 1;
}

const char* CBSPoker::GetMainButtonString() const {
  switch (m_State) {
    case VP_INIT: return "NEW GAME";
    case VP_INIT_NEW_HAND:
    case VP_RESULT:
    case VP_DISPLAYING_COLL_CHIP: return "DEAL";
    case VP_DEAL1: return m_DealType == BS_DT_RANDOMIZE ? "STOP" : " ";
    case VP_PICK_5CARDS: return "CHOOSE 5";
    case VP_SWAP_2CARDS: return "DONE";
    case VP_WAITING_TO_DISPLAY_COLL_CHIP: return "NEXT";
    case VP_GAMEOVER: return "GAME OVER";
    default: return " ";
  }
}

const char* CBSPoker::GetCardHoldButtonString(int i) const {
  // The range test comes first, so a bad index never reaches the array.
  if (i < 0 || i >= kCards || m_Hand.m_CardHoldMode[i] == 0) {
    return " ";
  }
  switch (m_State) {
    case VP_PICK_5CARDS: return "Selected";
    case VP_SWAP_2CARDS: return "Swap";
    case VP_RESULT: return "Best";
    default: return " ";
  }
}

void CBSPoker::BuildInfoString(char* buf) const {
  // The caller's buffer must hold at least kInfoStringSize bytes.
  const int size = kInfoStringSize;
  switch (m_State) {
    case VP_INIT: snprintf(buf, size, "Select \"New Game\" to Begin"); break;
    case VP_INIT_NEW_HAND: snprintf(buf, size, "%s", m_MainText); break;
    case VP_DEAL1: {
      static const char* const kDealing[MAX_BS_DEAL_TYPES] = {" \nDealing", " \nSpinning", " \nRandomizing",
                                                              " \nFlipping"};
      snprintf(buf, size, "%s", kDealing[m_DealType]);
      break;
    }
    case VP_PICK_5CARDS: snprintf(buf, size, "Choose 5 cards for\nyour 5 Card hand"); break;
    case VP_SWAP_2CARDS:
      // Both formats take exactly one string, so the single m_MainText argument fits either.
      snprintf(buf, size, CountMarks() == 1 ? "Choose 1 card to swap or select DONE\n%s"
                                            : "Choose 2 cards to swap or select DONE\n%s",
               m_MainText);
      break;
    case VP_RESULT:
    case VP_WAITING_TO_DISPLAY_COLL_CHIP:
    case VP_DISPLAYING_COLL_CHIP:
      if (m_CashWonThisHand != 0) {
        snprintf(buf, size, "%s\nYou won $%d - Select DEAL", m_MainText, m_CashWonThisHand);
      } else {
        snprintf(buf, size, "You do not have\na winning hand\nSelect DEAL");
      }
      break;
    case VP_GAMEOVER: snprintf(buf, size, "Game Over!\nYou have no more money."); break;
    default: snprintf(buf, size, " "); break;
  }
}

const char* CBSPoker::GetGameTypeString() const {
  return gBSVideoPokerGameTypeStrings[m_GameType >= 0 && m_GameType < MAX_BSP_GAME_TYPES ? m_GameType
                                                                                          : MAX_BSP_GAME_TYPES];
}
