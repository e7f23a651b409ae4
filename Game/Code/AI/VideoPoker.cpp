/*
 * Plays ten variants of video poker as a state machine that Proc moves forward on each call. A
 * hand goes from the deal through the choice of held cards and the draw to scoring, where
 * ScoreHand classifies the cards and DeterminePayout turns the class into a multiple of the bet.
 * m_NeedNewCards is the request that most waiting states look for: a state either clears it, so
 * that the next one needs a new request, or leaves it set to let the next one go straight on. The
 * remaining methods supply the texts for the current state.
 */
#include "Game/Code/AI/VideoPoker.h"

#include <cstdio>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Game/Code/AI/UnlockableTypes.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const int kCardsInHand = 5;

//                                        HC  P 2P  3 A5  S  F FH   4 A5SF SF  RF    5
const int gVideoPokerJacksPayoffTable[]       = {0, 1, 2, 3, 4, 4, 6, 9, 25, 50, 50, 800, 0, 0};
// The entries multiply the bet and are indexed by the hand type from ScoreHand. DeterminePayout
// replaces some of them, for instance for low pairs, four aces or a royal flush with wild cards.
const int gVideoPokerBonusPokerPayoffTable[]  = {0, 1, 2, 3, 4, 4, 5, 8, 25, 50, 50, 800, 0, 0};
const int gVideoPokerDoubleBonusPayoffTable[] = {0, 1, 1, 3, 5, 5, 7, 9, 50, 50, 50, 800, 0, 0};
const int gVideoPokerTensPayoffTable[]        = {0, 1, 2, 3, 4, 4, 5, 6, 25, 50, 50, 800, 0, 0};
// With wild cards about, pairs and two pairs pay nothing here, and three of a kind only returns
// the bet. The 800 is for a natural royal flush.
const int gVideoPokerDeucesWildPayoffTable[]  = {0, 0, 0, 1, 2, 2, 2, 3, 5, 9, 9, 800, 15, 0};
const int gVideoPokerBonusDeucesPayoffTable[] = {0, 0, 0, 1, 1, 1, 3, 4, 4, 9, 9, 800, 20, 0};
const int gVideoPokerJokerPokerPayoffTable[]  = {0, 1, 1, 2, 3, 3, 5, 7, 20, 50, 50, 800, 200, 0};
const int gVideoPokerJokerPoker2PayoffTable[] = {0, 0, 1, 2, 3, 3, 4, 5, 9, 25, 25, 800, 50, 0};
const int gVideoPokerDeucesJokerPayoffTable[] = {0, 0, 0, 1, 2, 2, 2, 3, 3, 6, 6, 800, 9, 0};
const int gVideoPokerSevensWildPayoffTable[]  = {0, 0, 0, 1, 2, 2, 2, 3, 5, 10, 10, 800, 15, 0};

// The deck size includes the jokers: 53 cards means one and 54 means two.
struct SVariant {
  eWildCardType m_Wild;
  int m_DeckCards;
};
// Indexed by eVPGameTypes, like gVideoPokerPayoffTables; a new variant needs an entry at the same
// position in both.
const SVariant gs_Variants[CVideoPoker::MAX_VP_GAME_TYPES] = {
    {WILD_NOTHING, 52}, {WILD_NOTHING, 52}, {WILD_NOTHING, 52}, {WILD_NOTHING, 52},       {WILD_DEUCES, 52},
    {WILD_DEUCES, 52},  {WILD_JOKERS, 53},  {WILD_JOKERS, 54},  {WILD_JOKERS_DEUCES, 53}, {WILD_SEVENS, 52},
};

// The face of a pair, a four or a five of a kind: the score's first face field.
int FirstFace(int score) { return (score >> scoreShiftValues[0]) & 0xF; }

}  // namespace

const int* const gVideoPokerPayoffTables[CVideoPoker::MAX_VP_GAME_TYPES] = {
    gVideoPokerJacksPayoffTable,      gVideoPokerBonusPokerPayoffTable,  gVideoPokerDoubleBonusPayoffTable,
    gVideoPokerTensPayoffTable,       gVideoPokerDeucesWildPayoffTable,  gVideoPokerBonusDeucesPayoffTable,
    gVideoPokerJokerPokerPayoffTable, gVideoPokerJokerPoker2PayoffTable, gVideoPokerDeucesJokerPayoffTable,
    gVideoPokerSevensWildPayoffTable,
};

// The four deuces and the ace of clubs, then the seven, eight and ten of clubs, the nine of
// diamonds and the jack of clubs.
const int gVPCheatHands[CVideoPoker::MAX_VP_CHEAT_HANDS][CVideoPoker::kCheatHandCards] = {
    {0, 26, 13, 39, 12, 5, 6, 20, 8, 9}};

const char kVideoPokerNamesKey[] = "VideoPokerGameNames";
const char kCollectorChipsKey[] = "VideoPokerCollectorChips";

CVideoPoker gs_VideoPoker;

CVideoPoker::CVideoPoker() : m_GameType(VP_GAME_JACKS_OR_BETTER), m_State(VP_INIT) {}

CVideoPoker::~CVideoPoker() {}

int CVideoPoker::Init(eVPGameTypes type, int startingCash, int careerMode, int minBet, int maxBet) {
  CVideoPokerBase::Init(startingCash, careerMode, minBet, maxBet);
  m_GameType = type;
  m_Hand.ClearCardHoldArray(false);
  // An illegal type gets the first variant's cards but stays in m_GameType, so DeterminePayout
  // logs it and pays 0.
  const SVariant& variant = gs_Variants[type >= 0 && type < MAX_VP_GAME_TYPES ? type : 0];
  m_Hand.m_WildCardType = variant.m_Wild;
  // Every variant sets its own deck size, so a machine played before leaves no jokers behind.
  m_pDeck->InitDeckForGame(variant.m_DeckCards, 1);
  m_MaxCardsInHand = kCardsInHand;
  m_State = VP_INIT;
  return 1;
}

// Fills the score, hand type and wild card count that DeterminePayout and AwardCollectorChip read,
// so it has to run before them. It works on the ordered cards, not on the cards in dealt position.
void CVideoPoker::ScoreHand() {
  CCard* cards[kCardsInHand];
  for (int i = 0; i < kCardsInHand; ++i) {
    cards[i] = m_Hand.GetOrderedCard(i);
  }
  int score = 0;
  ePokerHandType type = HT_HIGHCARD;
  if (m_Hand.m_WildCardType == WILD_NOTHING) {
    m_Hand.DetermineHandRank(cards, score, type, kCardsInHand, 0);
    m_NumWildCards = 0;
  } else {
    // The wild card scorer returns how many wild cards the hand holds, which later separates
    // natural from wild royal flushes.
    m_NumWildCards = m_Hand.DetermineHandRankWildCards(cards, score, type, kCardsInHand);
  }
  m_Hand.m_Score = score;
  m_Hand.m_Type = type;
  m_HandType = type;
  m_VPHandType = static_cast<eVideoPokerHandType>(type);
}

// Returns a multiple of the bet, not an amount of money. It starts from the variant's table entry,
// then the switch replaces the pay, and usually m_VPHandType with it, for hands that the table
// cannot tell apart.
int CVideoPoker::DeterminePayout(int numWild) {
  if (m_GameType < 0 || m_GameType >= MAX_VP_GAME_TYPES) {
    SysWarning("\n++++++++= Illegal Video Poker Type (%d) +++++++++++\n\n", m_GameType);
    return 0;
  }
  const int type = m_HandType;
  int pay = gVideoPokerPayoffTables[m_GameType][type];
  m_VPHandType = static_cast<eVideoPokerHandType>(type);
  const int face = FirstFace(m_Hand.m_Score);
  // Sets the displayed hand type and the pay together, so that the text shown agrees with the
  // money paid.
  auto line = [&](eVideoPokerHandType handType, int multiplier) {
    m_VPHandType = handType;
    pay = multiplier;
  };
  // A royal flush with wild cards pays wildPay; a natural one the table.
  auto royal = [&](int wildPay) {
    if (type == HT_ROYALFLUSH) {
      numWild == 0 ? line(VHT_NATURAL_ROYALFLUSH, pay) : line(VHT_WILD_ROYALFLUSH, wildPay);
    }
  };
  // Cancels the pay of a pair below minFace: at jacks or better a pair of tens pays 0 and a pair
  // of jacks 1. The hand type stays a pair.
  auto pairFrom = [&](int minFace) {
    if (type == HT_PAIR && face < minFace) {
      pay = 0;
    }
  };
  switch (m_GameType) {
    case VP_GAME_JACKS_OR_BETTER: pairFrom(CF_JACK); break;
    case VP_GAME_TENS_OR_BETTER: pairFrom(CF_TEN); break;
    case VP_GAME_BONUS_POKER:
    case VP_GAME_DOUBLE_BONUS: {
      // Double bonus pays twice the special lines: 160 for four aces and 80 for fours of twos to
      // fours, against 80 and 40. Other fours keep the table's 25 or 50.
      const int scale = m_GameType == VP_GAME_BONUS_POKER ? 1 : 2;
      pairFrom(CF_JACK);
      if (type == HT_FOUROFAKIND && face == CF_ACE) {
        line(VHT_4ACES, 80 * scale);
      } else if (type == HT_FOUROFAKIND && face >= CF_TWO && face <= CF_FOUR) {
        line(VHT_LOW_4KIND, 40 * scale);
      }
      break;
    }
    case VP_GAME_DEUCES_WILD:
      if (numWild == 4) {
        line(VHT_4DEUCES, 200);
      }
      royal(25);
      break;
    case VP_GAME_BONUS_DEUCES:
      // The deuces are tested first because a five of a kind in aces made with four of them would
      // also match the next line, and would pay 80 instead of 400.
      if (numWild == 4) {
        face == CF_ACE ? line(VHT_4DEUCES_ACE, 400) : line(VHT_4DEUCES, 200);
      } else if (type == HT_FIVEOFAKIND && face == CF_ACE) {
        line(VHT_5ACES, 80);
      } else if (type == HT_FIVEOFAKIND && face >= CF_THREE && face <= CF_FIVE) {
        line(VHT_LOW_5KIND, 40);
      }
      royal(25);
      break;
    case VP_GAME_JOKER_POKER:
      // Only kings and aces earn the table's 1 for a pair. The two-joker variant needs no such
      // test, as its table has 0 for pairs.
      pairFrom(CF_KING);
      royal(100);
      break;
    case VP_GAME_JOKER2_POKER: royal(100); break;
    case VP_GAME_DEUCES_JOKER: {
      // Jokers and deuces are both wild here, so numWild alone cannot show four deuces. Three
      // deuces and a joker also give 4, but keep the table's pay.
      int deuces = 0;
      for (int i = 0; i < kCardsInHand; ++i) {
        deuces += m_Hand.GetCard(i) != nullptr && m_Hand.GetCard(i)->m_Face == CF_TWO ? 1 : 0;
      }
      if (numWild == 5) {
        line(VHT_5WILDS, 2000);
      } else if (numWild == 4 && deuces == 4) {
        line(VHT_4DEUCES, 25);
      }
      royal(12);
      break;
    }
    case VP_GAME_SEVENS_WILD:
      if (numWild == 4) {
        line(VHT_4SEVENS, 200);
      }
      royal(25);
      break;
    default: break;
  }
  return pay;
}

// Runs at most one state per call, so a new state first acts on the next call.
int CVideoPoker::Proc() {
  m_Cash.UpdateDisplayedValue();
  // m_CheatHand counts from 1, and 0 means that no prepared hand is in use. Each row has ten
  // cards: five for the deal and up to five for the draw.
  const int* cheat = m_CheatHand > 0 ? gVPCheatHands[m_CheatHand - 1] : nullptr;
  switch (m_State) {
    case VP_INIT:
      if (OutOfMoneyOutsideCareer()) {
        m_State = VP_GAMEOVER;
      } else if (m_NeedNewCards != 0) {
        // The request stays set on purpose: the next state needs it to deal.
        m_Hand.ClearHand(1);
        m_State = VP_INIT_NEW_HAND;
      }
      break;
    case VP_INIT_NEW_HAND: {
      if (OutOfMoneyOutsideCareer()) {
        m_State = VP_GAMEOVER;
        break;
      }
      if (m_NeedNewCards == 0) {
        break;
      }
      ++m_HandCount;
      m_Hand.ClearCardHoldArray(false);
      m_pDeck->Shuffle(1);
      m_Hand.ClearHand(1);
      for (int i = 0; i < kCardsInHand; ++i) {
        m_Hand.DealCard(NextCard(cheat, kCheatHandCards));
      }
      int bet = m_BetAmount;
      // Outside career mode the bet is cut to the cash left: a bet of 50 with 30 in hand becomes
      // 30. Career mode takes the full bet.
      if (m_CareerMode == 0 && bet > m_Cash.mCurrentValue) {
        bet = m_Cash.mCurrentValue;
      }
      // The payout uses this copy, so a change of m_BetAmount during the hand does not alter what
      // the hand pays.
      m_LastBetAmount = bet;
      AddCash(-bet);
      m_CashWonThisHand = 0;
      m_HandType = HT_HIGHCARD;
      m_VPHandType = VHT_UNKNOWN;
      char text[kInfoStringSize];
      m_Hand.GetHandString(text, true);
      SysMessage("Dealt Cards:  %s\n", text);
      m_DealingMode = 1;
      StartTimer(kCardsInHand * gSingleCardFlipTime);
      m_State = VP_DEAL1;
      break;
    }
    case VP_DEAL1:
      // Cleared on every call while the deal runs, so the request that started the hand, or one
      // made meanwhile, cannot also trigger the draw.
      m_NeedNewCards = 0;
      if (TimerDone()) {
        m_DealingMode = 0;
        m_State = VP_CHANGE_CARDS;
      }
      break;
    case VP_CHANGE_CARDS: {
      if (m_NeedNewCards == 0) {
        break;
      }
      m_NeedNewCards = 0;
      int replaced = 0;
      for (int i = 0; i < kCardsInHand; ++i) {
        // A hold mode of 0 means that the card is replaced.
        if (m_Hand.m_CardHoldMode[i] == 0) {
          m_Hand.ReplaceCard(NextCard(cheat, kCheatHandCards), i);
          ++replaced;
        }
      }
      // ScoreHand reads the ordered cards, which must take in the replacements first.
      m_Hand.UpdateOrderedCards();
      m_DealingMode = 2;
      // The wait grows with the number of cards drawn; holding all five gives 0.
      StartTimer(gSingleCardFlipTime * replaced);
      m_State = VP_DEAL2;
      break;
    }
    case VP_DEAL2: {
      if (!TimerDone()) {
        break;
      }
      m_DealingMode = 0;
      ScoreHand();
      // A full house at jacks or better with a bet of 10 pays 9 * 10 = 90. The stake was taken at
      // the deal, so a multiplier of 1 just gives it back.
      const int payout = DeterminePayout(m_NumWildCards) * m_LastBetAmount;
      AddCash(payout);
      m_CashWonThisHand = payout;
      CountStreak(payout != 0);
      if (payout != 0) {
        ++m_NumWinningHands;
        // Reached only by paying hands, so a pair too low to pay earns no chip.
        AwardCollectorChip();
      }
      m_State = VP_RESULT;
      break;
    }
    case VP_WAITING_TO_DISPLAY_COLL_CHIP:
      if (m_NeedNewCards != 0) {
        m_NeedNewCards = 0;
        m_State = VP_DISPLAYING_COLL_CHIP;
      }
      break;
    case VP_DISPLAYING_COLL_CHIP:
      if (m_NeedNewCards != 0) {
        m_State = VP_INIT_NEW_HAND;
      }
      break;
    case VP_RESULT:
      if (OutOfMoneyOutsideCareer()) {
        m_State = VP_GAMEOVER;
        break;
      }
      if (m_NeedNewCards == 0) {
        break;
      }
      // Steps to the next prepared hand, and after the last one returns to 0 and ordinary dealing.
      if (m_CheatHand > 0 && ++m_CheatHand > MAX_VP_CHEAT_HANDS) {
        m_CheatHand = 0;
      }
      // The request is used up here so that the chip screens wait for requests of their own;
      // without a chip it stays set and the next hand is dealt at once.
      if (m_GotChip != 0) {
        m_GotChip = 0;
        m_NeedNewCards = 0;
        m_State = VP_WAITING_TO_DISPLAY_COLL_CHIP;
      } else {
        m_State = VP_INIT_NEW_HAND;
      }
      break;
    // Proc has no way out of this state; Init sets the machine back to VP_INIT.
    case VP_GAMEOVER:
    default: break;
  }
  return 1;
}

// Chips are for career hands without wild cards, from a pair to a royal flush. m_GotChip is set
// only when the services report the item as given, and VP_RESULT then leads to the chip screens.
void CVideoPoker::AwardCollectorChip() {
  if (m_CareerMode == 0 || m_NumWildCards != 0 || m_HandType < HT_PAIR || m_HandType > HT_ROYALFLUSH) {
    return;
  }
  CTable* chips = CTable::s_pGlobalTable != nullptr
                      ? CTable::s_pGlobalTable->GetTable(CStringToID(kCollectorChipsKey), false)
                      : nullptr;
  // A pair takes index 0, so the chip table must list its entries in the order of the hand types.
  // A missing table gives id 0, which awards nothing.
  const u32 id = chips != nullptr ? chips->GetSysIDByIndex(m_HandType - HT_PAIR, false) : 0;
  // A chip is awarded once: one the player owns is not shown again.
  CTableFlowServices& services = CTableFlowServices::Get();
  if (id != 0 && services.DoesUserHaveUnlockable(id, UNLOCKABLE_TYPE_UNKNOWN) == 0 &&
      services.GiveUnlockableToUser(id, UNLOCKABLE_TYPE_UNKNOWN)) {
    m_GotChip = 1;
  }
}

// While cards are being dealt or drawn, the label stays that of the action under way.
const char* CVideoPoker::GetMainButtonString() const {
  switch (m_State) {
    case VP_INIT: return "NEW GAME";
    case VP_INIT_NEW_HAND:
    case VP_DEAL1:
    case VP_DISPLAYING_COLL_CHIP:
    case VP_RESULT: return "DEAL";
    case VP_CHANGE_CARDS:
    case VP_DEAL2: return "DRAW";
    case VP_WAITING_TO_DISPLAY_COLL_CHIP: return "NEXT";
    case VP_GAMEOVER: return "GAME OVER";
    default: return " ";
  }
}

const char* CVideoPoker::GetCardHoldButtonString(int i) const {
  if (m_State != VP_CHANGE_CARDS || i < 0 || i >= kCardsInHand) {
    return " ";
  }
  // The label names what pressing would do, not the present state: a card not held shows "HOLD".
  return m_Hand.m_CardHoldMode[i] == 0 ? "HOLD" : "DISCARD";
}

// buf must have room for kInfoStringSize characters; longer text is cut to fit.
void CVideoPoker::BuildInfoString(char* buf) const {
  switch (m_State) {
    case VP_INIT: snprintf(buf, kInfoStringSize, "Select \"New Game\" to Begin"); break;
    case VP_INIT_NEW_HAND:
    case VP_DEAL1:
    case VP_DEAL2: snprintf(buf, kInfoStringSize, "Dealing"); break;
    case VP_CHANGE_CARDS: snprintf(buf, kInfoStringSize, "Choose which cards to\nhold, then select \"Draw\""); break;
    case VP_WAITING_TO_DISPLAY_COLL_CHIP:
    case VP_DISPLAYING_COLL_CHIP:
    case VP_RESULT:
      if (m_CashWonThisHand != 0) {
        snprintf(buf, kInfoStringSize, "You have %s.\nYou won $%d", GetVPHandTypeText(), m_CashWonThisHand);
      } else {
        snprintf(buf, kInfoStringSize, "You do not have\na winning hand");
      }
      break;
    case VP_GAMEOVER: snprintf(buf, kInfoStringSize, "Game Over!\nYou have no more money."); break;
    default: snprintf(buf, kInfoStringSize, " "); break;
  }
}

// The name table is read by position, so its order must follow eVPGameTypes. A missing table or
// entry gives the general name instead of null.
const char* CVideoPoker::GetGameTypeString() const {
  CTable* names = CTable::s_pGlobalTable != nullptr
                      ? CTable::s_pGlobalTable->GetTable(CStringToID(kVideoPokerNamesKey), false)
                      : nullptr;
  const char* name = names != nullptr ? names->GetStringByIndex(m_GameType, false) : nullptr;
  return name != nullptr ? name : "Video Poker";
}
