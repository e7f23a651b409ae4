// Board reading: the commentators' flop line, the board's category after each street and
// single cards read with an inflection.
#include <cstring>

#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/AnnouncerBoardTexture.h"
#include "Game/Code/AnnouncerTables.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Chooses what the commentators say about the community cards. HandleReadFlop measures the board
// into an SBoardTexture, DetermineFlop turns that into one category, and ReadCategory picks a
// phrase for it, copied under the caller's key or, for some pairs, played as a chain. m_timeStamp1
// and m_timeStamp2 carry the flop's and turn's categories forward, so a hand's streets must be
// read in order. HandleFlop and GetCardChain stand apart: one picks a flop line without looking at
// the cards, the other finds the stream of a single card.
const u32 gs_HostCardInflections[NUM_VO_INFLECTIONS] = {0x6F3A2663, 0x01C35501, 0x78B4180F, 0x825F09E2,
                                                         0x8E7C7B6B, 0x76E555A6, 0xC2314C0E, 0x7AB85DD6};

namespace {

const u32 kFlopLines = 0x6C65B594;
const u32 kBoardReading = 0xF8C6E54B;
const u32 kNormal = 0xDE7A971B;
const u32 kRankNames = 0x4F4C3C64;
const int kMaxTries = 10;

// These values are also stored in m_timeStamp1 and m_timeStamp2. CAT_NOTHING has phrases of its
// own, while CAT_NONE means that nothing is said or, in a stamp, that nothing has been read.
enum {
  CAT_NOTHING = 0,
  CAT_FACES = 2,
  CAT_PAIR = 3,
  CAT_TWO_PAIR = 4,
  CAT_TRIPS = 5,
  CAT_STRAIGHT3 = 6,
  CAT_FLUSH3 = 7,
  CAT_FLUSH3_DRAW = 8,
  CAT_STRAIGHT4 = 9,
  CAT_FLUSH4 = 10,
  CAT_QUADS = 11,
  CAT_STRAIGHT_FLUSH4 = 12,
  CAT_MADE_HAND = 13,
  CAT_NONE = CAnnouncerVOHandler::kNoCategory,
};

u32 Id(const char* name) { return NoRememberCStringToID(name); }

// The circumstance keys by category; 0 for those that use category 0's.
u32 CategoryKey(int category) {
  switch (category) {
    case CAT_FACES:
      return Id("Faces");
    case CAT_PAIR:
      return Id("Pair");
    case CAT_TWO_PAIR:
      return Id("Two_Pair");
    case CAT_TRIPS:
      return Id("Trips");
    case CAT_STRAIGHT3:
      return 0x1360C01B;
    case CAT_FLUSH3:
      return 0x20C5965D;
    case CAT_FLUSH3_DRAW:
      return 0xB1803C1E;
    case CAT_STRAIGHT4:
      return 0x8D0455B8;
    case CAT_FLUSH4:
      return 0xBEA103FE;
    case CAT_QUADS:
      return Id("Quads");
    case CAT_STRAIGHT_FLUSH4:
      return 0x1B78632D;
    case CAT_MADE_HAND:
      return Id("Hand_On_Board");
    default:
      return 0;
  }
}

// By eCardSuit: each suit reads its own name.
const char* const kSuitTables[CS_MAX_SUITS] = {"Clubs", "Diamonds", "Hearts", "Spades"};

// The sub-table of the categories that split further.
CTable* SplitTable(CTable* ct, int category, const SBoardTexture& t) {
  switch (category) {
    // The straight flush is tested first because it also has flush 5. DetermineFlop gives
    // CAT_MADE_HAND only for a flush, a straight or a full house, so the last is what remains.
    case CAT_MADE_HAND:
      if (t.flush == 5 && t.straight == 5) {
        return gAnnouncerSubTable(ct, Id(t.aceHigh ? "Royal_Flush" : "Straight_Flush"));
      }
      if (t.flush == 5) {
        return gAnnouncerSubTable(ct, Id("Flush"));
      }
      return gAnnouncerSubTable(ct, Id(t.straight == 5 ? "Straight" : "Full_House"));
    case CAT_STRAIGHT4:
      return gAnnouncerSubTable(ct, Id(t.inside ? "Inside" : "OpenEnded"));
    case CAT_FLUSH3:
    case CAT_FLUSH4:
      return t.flushSuit >= 0 && t.flushSuit < CS_MAX_SUITS ? gAnnouncerSubTable(ct, Id(kSuitTables[t.flushSuit]))
                                                            : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// The first matching test wins, so the order ranks the categories. t1 and t2 are the categories
// read on the flop and turn, and keep later streets from repeating them. A flop with F 3, S 1 and
// W 2 gives CAT_FLUSH3; if the turn only pairs the board, neither(CAT_FLUSH3) fails and p1 = 1, p2
// = 0 gives CAT_PAIR.
int CAnnouncerVOHandler::DetermineFlop(int n, int p1, int p2, int F, int S, int W, int SF, int t1, int t2) const {
  auto neither = [t1, t2](int c) { return t1 != c && t2 != c; };
  // These hands need five cards, so no earlier street can have read them.
  if ((F == 5 && S == 5) || (p1 == 2 && p2 == 1) || (p1 == 1 && p2 == 2) || F == 5 || S == 5) {
    return CAT_MADE_HAND;
  }
  if (SF == 4 && t2 != CAT_STRAIGHT_FLUSH4) {
    return CAT_STRAIGHT_FLUSH4;
  }
  if (p1 == 3 && t2 != CAT_QUADS) {
    return CAT_QUADS;
  }
  if (F >= 3 && (S >= 3 || W >= 4) && neither(CAT_FLUSH3_DRAW)) {
    // Stands before CAT_FLUSH4, so four of a suit with S or W high enough is read as this category
    // first.
    return CAT_FLUSH3_DRAW;
  }
  if (F == 4 && t2 != CAT_FLUSH4) {
    return CAT_FLUSH4;
  }
  if ((S == 4 || W == 4) && t2 != CAT_STRAIGHT4) {
    return CAT_STRAIGHT4;
  }
  if (F == 3 && neither(CAT_FLUSH3) && t2 != CAT_FLUSH4 && neither(CAT_FLUSH3_DRAW)) {
    return CAT_FLUSH3;
  }
  if ((S == 3 || W == 3) && neither(CAT_STRAIGHT3) && t2 != CAT_STRAIGHT4 && neither(CAT_FLUSH3_DRAW) && n == 3) {
    return CAT_STRAIGHT3;
  }
  if (p1 == 2 && p2 == 0 && neither(CAT_TRIPS) && t2 != CAT_QUADS) {
    return CAT_TRIPS;
  }
  if (p1 == 1 && p2 == 1 && t2 != CAT_TWO_PAIR) {
    return CAT_TWO_PAIR;
  }
  if (p1 == 1 && neither(CAT_PAIR) && neither(CAT_TRIPS) && t2 != CAT_TWO_PAIR && t2 != CAT_QUADS) {
    return CAT_PAIR;
  }
  // Once a flop was read as CAT_NOTHING, a turn that adds nothing gives CAT_NONE, so the "Nothing"
  // lines are not heard twice in a hand.
  const bool nothingRead = t1 == CAT_NONE && t2 == CAT_NONE;
  if (nothingRead && CountFaces(true) > 1) {
    return CAT_FACES;
  }
  return nothingRead ? CAT_NOTHING : CAT_NONE;
}

int CAnnouncerVOHandler::CountFaces(bool jackToKing) const {
  CPokerGame* game = Game();
  CCard* cards[CPokerGame::kMaxCommunityCards + 1];
  if (game == nullptr || !game->GetCommunityCards(cards)) {
    return 0;
  }
  return gCountBoardFaces(cards, game->m_NumCommunityCards, jackToKing);
}

u32 CAnnouncerVOHandler::GetBoardTable(int category, CTable* street) {
  (void)street;
  const u32 key = CategoryKey(category);
  return key != 0 ? key : Id("Nothing");
}

int CAnnouncerVOHandler::HandleFlop(unsigned long key) {
  CTable* entry = EmptiedEntry(key);
  CTable* lines = gAnnouncerSubTable(gAnnouncerTable(kFlopLines), kNormal);
  if (entry == nullptr || gAnnouncerTable(kFlopLines) == nullptr) {
    return 0;
  }
  for (int tries = 0; tries < kMaxTries; ++tries) {
    CTable* phrase = PickPhrase(lines, 0);
    const char* first = nullptr;
    if (phrase == nullptr || !phrase->TryToGetStringByIndex(0, first)) {
      PlaySilence();
      return 0;
    }
    // The copy precedes the repeat test, so after ten repeats the entry still holds the last pick;
    // the result, not the entry, tells whether there is a line.
    CopyInto(key, phrase);
    const u32 id = NoRememberCStringToID(first);
    if (!IsInSpeechBuffer(id)) {
      AddVOToBuffer(id);
      return 1;
    }
  }
  return 0;
}

int CAnnouncerVOHandler::HandleReadFlop(unsigned long key) {
  CTable* entry = EmptiedEntry(key);
  CTable* reading = gAnnouncerTable(kBoardReading);
  CPokerGame* game = Game();
  if (entry == nullptr || reading == nullptr || game == nullptr) {
    return 0;
  }
  const int n = game->m_NumCommunityCards;
  const char* const kStreets[] = {"Flop", "Turn", "River"};
  if (n < 3 || n > 5) {
    return 0;
  }
  // A flop starts a new hand, so the previous hand's readings are dropped.
  if (n == 3) {
    m_timeStamp1 = m_timeStamp2 = CAT_NONE;
  }
  CTable* street = gAnnouncerSubTable(reading, Id(kStreets[n - 3]));
  if (street == nullptr) {
    SysMessage("\nUnable to Create the pTurnTable\n");
    return 0;
  }
  // On the river of an all-in showdown, only a hand made by the board's five cards is read.
  const bool madeHandOnly = n == 5 && game->mNumPlayersInAllInShowDown != 0;
  CCard* ordered[CPokerGame::kMaxCommunityCards + 1];
  game->GetOrderedCommunityCards(ordered, false);
  SBoardTexture t;
  gReadBoardTexture(ordered, n, t);
  const int category =
      DetermineFlop(n, t.p1, t.p2, t.flush, t.straight, t.window, t.straightFlush, m_timeStamp1, m_timeStamp2);
  if (category == CAT_NONE || (madeHandOnly && category != CAT_MADE_HAND)) {
    return 0;
  }
  CTable* ct = gAnnouncerSubTable(street, GetBoardTable(category, street));
  const int result = ReadCategory(ct, category, t, key, *game);
  // A pair played as a chain returns 0 but was spoken, so it is recorded too. A category that
  // found no phrase is not, and stays open for the next street.
  if (result != 0 || m_bChainedReading) {
    if (n == 3) {
      m_timeStamp1 = category;
    } else if (n == 4) {
      m_timeStamp2 = category;
    } else {
      m_timeStamp1 = m_timeStamp2 = CAT_NONE;
    }
  }
  return result;
}

int CAnnouncerVOHandler::ReadCategory(CTable* ct, int category, const SBoardTexture& t, unsigned long key,
                                      const CPokerGame& game) {
  m_bChainedReading = false;
  CTable* phrase = nullptr;
  const char* first = nullptr;
  if (category == CAT_MADE_HAND || category == CAT_STRAIGHT4 || category == CAT_FLUSH3 || category == CAT_FLUSH4) {
    phrase = PickPhrase(SplitTable(ct, category, t), 0);
  } else if (category == CAT_NOTHING && t.n == 3) {
    // Ten draws look for a phrase that is allowed and not heard recently; failing that, the result
    // is 0 without the silence stream. The other categories do not consult the speech buffer.
    for (int tries = 0; tries < kMaxTries && phrase == nullptr; ++tries) {
      CTable* pick = PickPhrase(ct, 0);
      if (pick == nullptr || !pick->TryToGetStringByIndex(0, first)) {
        break;
      }
      // Two phrases have conditions: "N0769_a" needs more than two active players, "N2582" a flush
      // count below 2 and no faces by CountFaces(false).
      const bool allowed = std::strcmp(first, "N0769_a") == 0   ? game.mNumActivePlayersInCurrentHand > 2
                           : std::strcmp(first, "N2582") == 0 ? t.flush < 2 && CountFaces(false) == 0
                                                                : true;
      if (allowed && !IsInSpeechBuffer(NoRememberCStringToID(first))) {
        AddVOToBuffer(NoRememberCStringToID(first));
        phrase = pick;
      }
    }
    return phrase != nullptr ? CopyInto(key, phrase) : 0;
  } else {
    phrase = PickPhrase(ct, 0);
  }
  if (phrase == nullptr || !phrase->TryToGetStringByIndex(0, first)) {
    PlaySilence();
    return 0;
  }
  if (category == CAT_PAIR && std::strcmp(first, "L0757") == 0) {
    return ReadPairRank(first, t, game);
  }
  return CopyInto(key, phrase);
}

int CAnnouncerVOHandler::ReadPairRank(const char* first, const SBoardTexture& t, const CPokerGame& game) {
  CTable* ranks = gAnnouncerTable(kRankNames);
  if (ranks == nullptr) {
    return 0;
  }
  // After the flop the pair is read only if the newest card belongs to it. That needs the cards
  // from GetCommunityCards, not the ordered ones the texture was read from.
  if (t.n > 3) {
    CCard* dealt[CPokerGame::kMaxCommunityCards + 1];
    game.GetCommunityCards(dealt);
    if (dealt[t.n - 1]->m_Face != t.pairFace) {
      return 0;
    }
  }
  const char* chain[2] = {"L0757_aces", nullptr};
  int count = 1;
  // Aces have one complete stream, so count stays 1 and chain[1] is unused. Other ranks add a
  // second stream from kRankNames, where twos are at index 0.
  if (t.pairFace != CF_ACE) {
    chain[0] = first;
    if (!ranks->TryToGetStringByIndex(t.pairFace - CF_TWO, chain[1])) {
      return 0;
    }
    count = 2;
  }
  gPlayVoiceOverChain(chain, count, E_VOICE2);
  m_bChainedReading = true;
  return 0;
}

int CAnnouncerVOHandler::GetCardChain(CCard* card, eVOInflections inflection, const char** out) {
  if (card == nullptr || inflection < 0 || inflection >= NUM_VO_INFLECTIONS) {
    return 0;
  }
  CTable* list = gAnnouncerTable(gs_HostCardInflections[inflection]);
  int i = card->m_Index;
  if (list == nullptr || i < 0 || i >= CCard::CI_JOKER1) {
    return 0;
  }
  const int kRanks = 13;
  if (inflection == INF_VESK_SHORT_DOWN || inflection == INF_VESK_SHORT_UP) {
    // The short lists go by rank alone: index 30 gives 30 % 13 = 4. Remainder 0 is a two, which
    // has two readings, at 0 and at 13. The first one drawn decides, and m_iDeuceFlag keeps the
    // choice so that later twos match.
    i %= kRanks;
    if (i == 0) {
      if (m_iDeuceFlag == 0) {
        m_iDeuceFlag = EngAsyncRandom.GetRandom(101) < 50 ? 1 : 2;
      }
      i = m_iDeuceFlag == 1 ? kRanks : 0;
    }
  } else if ((inflection == INF_VESK_EXCITED_DOWN || inflection == INF_VESK_EXCITED_UP ||
              inflection == INF_VESK_SAD_UP) &&
             card->m_Face == CF_TWO && EngAsyncRandom.GetRandom(101) > 33) {
    // In about two draws of three, a two takes an extra entry beyond the card indexes, one per
    // suit: index 26 gives CI_JOKER1 + 2. Otherwise its plain entry is used.
    i = CCard::CI_JOKER1 + i / kRanks;
  }
  return list->TryToGetStringByIndex(i, *out) ? 2 : 0;
}
