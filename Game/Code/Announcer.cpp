// The commentary picker's core: construction, the stream choice with its rings, the
// common phrase pick, name chains and the phrase-list player.
#include "Game/Code/Announcer.h"

#include <cstdio>
#include <cstring>

#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AnnouncerTables.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"

// Answers game events with the name of a commentary stream, and plays phrase lists and name chains
// on E_VOICE2. GetVOStream lets ChooseStream put a name into m_CurrentStream and tries again while
// a ring already holds it. Situation phrases go through PickAndCopy and CopyPicked, which copy one
// into the global table or pass it to the chain methods to play at once. Both ways consult
// m_speechBuffer. StartHostsVO begins a phrase list, and Update must then be called regularly to
// move it on.
const char* const CAnnouncerVOHandler::kSilenceStream = "LSil_0_5";

namespace {

const u32 kTurnEvent = 0x80E1E300;
const u32 kRiverEvent = 0xCFF99D63;
const u32 kEndGameEvent = 0xF2164237;
const u32 kQXWinEvent = 0x037D0197;
const u32 kQXFlopEvent = 0x08B7A5F8;
const u32 kQXTurnEvent = 0xE433F36C;
const u32 kQXRiverEvent = 0x8B996200;
const u32 kQXSplitEvent = 0xAC8B0944;
const u32 kQXHintEvents[] = {0xDBD9EB2C, 0x9A1A65B7, 0x3B069C1F, 0xC61C9EB2, 0x6B520D9C};
const u32 kNormal = 0xDE7A971B;
const int kMaxTries = 10;
// The chains' room: after one marker, and after the markers of an "MP" phrase.
const int kMaxChainStreams = 9;
const int kMaxMultiChainStreams = 7;
const int kMaxMarkers = 2;
// Frames of silence after which the list's next stream starts.
const int kPhraseGapFrames = 15;

// The commentators' letters and the four marker beginnings.
const char kLeadLetter = 'L';
const char kSecondLetter = 'N';
const char* const kMarkerBeginnings[] = {"LB", "LE", "NB", "NE"};

const u32 kPlayerNames = 0x2CCE935E;
const u32 kGenericNames = 0x5F246662;
const u32 kOwnNames = 0xE98218EE;
const u32 kRandomItem = 0xE9C4252A;
const u32 kNetworkItem = 0x9F7B7843;
const u32 kSecondNames = 0x3074F637;
const u32 kBeginning = 0x00D7CB34;
const u32 kEnd = 0xFF03CC4E;

// Compares only the first two characters, so "LB", "LB2" and a longer name beginning with LB all
// count. On an empty string the terminator fails the first comparison and s[1] is not read.
bool StartsWithMarker(const char* s) {
  for (const char* m : kMarkerBeginnings) {
    if (s[0] == m[0] && s[1] == m[1]) {
      return true;
    }
  }
  return false;
}

}  // namespace

CAnnouncerVOHandler::CAnnouncerVOHandler() : CAnnouncerVOHandler("Vesk") {}

// The two time stamps start at kNoCategory because 0 is itself a board category.
CAnnouncerVOHandler::CAnnouncerVOHandler(const char* phraseSetName)
    : m_CurrentStream(),
      m_LastStream(),
      m_FailStream(),
      m_AnnouncerName(),
      m_CurrentTable(0),
      m_pCurrentPlayer(nullptr),
      m_pSecondaryPlayer(nullptr),
      m_speechBuffer(),
      m_readFlopBuffer(),
      m_bufferIndex(0),
      m_readFlopIndex(0),
      m_repeatVO(false),
      m_blindIncreaseCounter(0),
      m_checkCount(0),
      m_RaiseCount(0),
      m_AllInCount(0),
      m_timeStamp1(kNoCategory),
      m_timeStamp2(kNoCategory),
      m_iDeuceFlag(0),
      m_bVOIsPlaying(false),
      m_cfFlopIndex(0),
      m_cfTurnIndex(0),
      m_cfRiverIndex(0),
      m_cfSplitPotIndex(0),
      m_SplitCounter(0),
      m_HGWinCounter(),
      m_PhraseTable(nullptr),
      m_CurrentPhraseCount(0),
      m_MaxPhrases(0),
      m_StartPhraseDelay(0),
      m_startTime(0),
      m_uLastVOEvent(0) {
  std::snprintf(m_AnnouncerName, sizeof m_AnnouncerName, "%s", phraseSetName);
  std::snprintf(m_FailStream, sizeof m_FailStream, "%s", "none");
  SetCurrentStream(m_FailStream);
}

CPokerGame* CAnnouncerVOHandler::Game() { return gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr; }

void CAnnouncerVOHandler::SetCurrentStream(const char* text) {
  std::snprintf(m_CurrentStream, sizeof m_CurrentStream, "%s", text);
}

// Unused slots hold 0, so an id of 0 counts as heard until the ring has been filled once.
bool CAnnouncerVOHandler::IsInSpeechBuffer(u32 id) const {
  for (u32 heard : m_speechBuffer) {
    if (heard == id) {
      return true;
    }
  }
  return false;
}

bool CAnnouncerVOHandler::IsRepeat(u32 id) const {
  for (u32 heard : m_readFlopBuffer) {
    if (heard == id) {
      return true;
    }
  }
  return IsInSpeechBuffer(id);
}

// After slot 99 the index returns to 0, so an id is overwritten by the 100th one that follows it.
void CAnnouncerVOHandler::AddVOToBuffer(unsigned long id) {
  m_speechBuffer[m_bufferIndex] = static_cast<u32>(id);
  m_bufferIndex = (m_bufferIndex + 1) % kSpeechBufferSize;
}

// m_repeatVO, set when a QX handler found a line, selects the ring. Those lines go to the ring of
// four and so can come back sooner than lines in the ring of 100.
void CAnnouncerVOHandler::RememberStream(u32 id) {
  if (!m_repeatVO) {
    AddVOToBuffer(id);
    return;
  }
  m_readFlopBuffer[m_readFlopIndex] = id;
  m_readFlopIndex = (m_readFlopIndex + 1) % kReadFlopBufferSize;
}

void CAnnouncerVOHandler::ResetVOBeforeFlop() {
  m_RaiseCount = 0;
  m_AllInCount = 0;
  std::memset(m_readFlopBuffer, 0, sizeof m_readFlopBuffer);
  m_readFlopIndex = 0;
}

void CAnnouncerVOHandler::ResetHGWinCounter() { std::memset(m_HGWinCounter, 0, sizeof m_HGWinCounter); }

// --- Stream choice ---------------------------------------------------------------------

int CAnnouncerVOHandler::HandleStreetCard(unsigned long eventId) {
  // The counts are reset before the lookup, so they fall to zero even when the street has no
  // stream.
  m_RaiseCount = 0;
  m_AllInCount = 0;
  CTable* list = gAnnouncerSubTable(gAnnouncerTable(static_cast<u32>(eventId)), kNormal);
  const char* stream = gAnnouncerRandomString(list);
  if (stream == nullptr) {
    return 0;
  }
  SetCurrentStream(stream);
  return 1;
}

// m_CurrentStream changes only when an outro is found; event 0, missing event info or a missing
// outro leaves it as it was.
int CAnnouncerVOHandler::HandleEndGame() {
  if (CCareerManager::Get()->m_iCurrentEvent == 0) {
    return 0;
  }
  CCareerEvent* event = CCareerManager::Get()->GetCurrentEventInfo();
  const char* outro = event != nullptr ? event->GetEventOutroVO() : nullptr;
  if (outro == nullptr) {
    return 0;
  }
  SetCurrentStream(outro);
  return 1;
}

int CAnnouncerVOHandler::ChooseStream(unsigned long eventId) {
  const u32 id = static_cast<u32>(eventId);
  switch (id) {
    case kTurnEvent:
    case kRiverEvent:
      return HandleStreetCard(eventId);
    case kEndGameEvent:
      return HandleEndGame();
    case kQXWinEvent:
      m_repeatVO = HandleQXPlayerWinHand(eventId) != 0;
      return m_repeatVO ? 1 : 0;
    case kQXFlopEvent:
      if (HandleQXFlop(eventId) == 0) {
        return 0;
      }
      std::memset(m_readFlopBuffer, 0, sizeof m_readFlopBuffer);
      m_readFlopIndex = 0;
      m_repeatVO = true;
      return 1;
    case kQXTurnEvent:
      m_repeatVO = HandleQXTurn(eventId) != 0;
      return m_repeatVO ? 1 : 0;
    case kQXRiverEvent:
      m_repeatVO = HandleQXRiver(eventId) != 0;
      return m_repeatVO ? 1 : 0;
    case kQXSplitEvent:
      m_repeatVO = HandleQXSplitPot(eventId) != 0;
      return m_repeatVO ? 1 : 0;
    default:
      break;
  }
  for (u32 hint : kQXHintEvents) {
    if (hint == id) {
      m_repeatVO = HandleQXHoldem(eventId) != 0;
      return m_repeatVO ? 1 : 0;
    }
  }
  SysWarning("GetVOStream() - table(%s) not handled. Is this bad?\n", GetStringFromSysID(id));
  return 0;
}

// Returns a pointer into this object, so the text changes with the next choice and a caller that
// needs it longer must copy it. The event is drawn again while its stream is in either ring; the
// tenth repeat gives m_FailStream.
const char* CAnnouncerVOHandler::GetVOStream(unsigned long eventId) {
  m_uLastVOEvent = static_cast<u32>(eventId);
  m_repeatVO = false;
  for (int tries = 1;; ++tries) {
    ChooseStream(eventId);
    const u32 id = NoRememberCStringToID(m_CurrentStream);
    if (!IsRepeat(id)) {
      RememberStream(id);
      return m_CurrentStream;
    }
    if (tries >= kMaxTries) {
      return m_FailStream;
    }
  }
}

// --- Picking ---------------------------------------------------------------------------

CTable* CAnnouncerVOHandler::PickPhrase(CTable* table, int skipLast) {
  if (table == nullptr) {
    return nullptr;
  }
  // Phrases at the end can be held back: with 7 items and skipLast 2 the draw is over n = 5,
  // indexes 0 to 4. A table no longer than skipLast gives null.
  const int n = table->m_iNumItems - skipLast;
  if (n <= 0) {
    return nullptr;
  }
  return gAnnouncerTableAt(table, EngAsyncRandom.GetRandom(n));
}

CTable* CAnnouncerVOHandler::GenderTable(u32 situation) const {
  if (m_pCurrentPlayer == nullptr) {
    return nullptr;
  }
  return gAnnouncerGenderTable(gAnnouncerTable(situation), m_pCurrentPlayer);
}

// Callers empty the entry before they choose, so a choice that then fails leaves no phrase of an
// earlier situation under key.
CTable* CAnnouncerVOHandler::EmptiedEntry(unsigned long key) {
  CTable* entry = gAnnouncerTable(static_cast<u32>(key));
  if (entry != nullptr) {
    entry->DeleteAllItems();
  }
  return entry;
}

// phrase must not be the entry under key itself, because that entry is emptied before the copy.
int CAnnouncerVOHandler::CopyInto(unsigned long key, CTable* phrase) {
  CTable* entry = EmptiedEntry(key);
  if (entry == nullptr) {
    return 0;
  }
  entry->CopyTable(*phrase);
  return 1;
}

void CAnnouncerVOHandler::PlaySilence() { gPlayVoiceOver(kSilenceStream, E_VOICE2); }

int CAnnouncerVOHandler::PickAndCopy(CTable* circumstance, int skipLast, unsigned long key, bool noChains) {
  CTable* phrase = PickPhrase(circumstance, skipLast);
  if (phrase == nullptr) {
    PlaySilence();
    return 0;
  }
  return CopyPicked(phrase, key, noChains);
}

// The first item decides the path: a marker such as "LB2" leads to the single-name chain, "MP" to
// the multi-name one, and any other string is a stream name. A plain phrase is remembered before
// the copy, so it counts as heard even if key has no entry.
int CAnnouncerVOHandler::CopyPicked(CTable* phrase, unsigned long key, bool noChains) {
  const char* first = nullptr;
  if (!phrase->TryToGetStringByIndex(0, first)) {
    return 0;
  }
  if (!noChains && StartsWithMarker(first)) {
    return ChainPlayerPronoun(phrase);
  }
  if (!noChains && std::strcmp(first, "MP") == 0) {
    return ChainMultiplePronouns(phrase);
  }
  const u32 id = NoRememberCStringToID(first);
  if (IsInSpeechBuffer(id)) {
    return 2;
  }
  AddVOToBuffer(id);
  return CopyInto(key, phrase);
}

// --- Name chains -----------------------------------------------------------------------

int CAnnouncerVOHandler::DeterminePlayerPronoun(const char* marker) {
  // A single "2" after the marker letters means the secondary player: "NE2" gives 2, "NE" and
  // "NE21" give 1. The fourth character is read only when the third is "2", so a two-letter marker
  // is not read past its end.
  return StartsWithMarker(marker) && marker[2] == '2' && marker[3] == '\0' ? 2 : 1;
}

// Never returns null: failure is m_FailStream, which the chain methods recognise by comparing the
// text.
const char* CAnnouncerVOHandler::GetPlayerPronounVO(const char* marker) {
  CPokerPlayer* p = DeterminePlayerPronoun(marker) == 2 ? m_pSecondaryPlayer : m_pCurrentPlayer;
  if (p == nullptr) {
    return m_FailStream;
  }
  CTable* names = gAnnouncerTable(kPlayerNames);
  CTable* own = gAnnouncerSubTable(names, p->m_PlayerSysID);
  if (own == nullptr) {
    return m_FailStream;
  }
  // The mere presence of the random or network item in the player's own entry sends the lookup to
  // the shared generic names; the items' values are not used.
  const bool generic = own->GetItemByName(kRandomItem) != nullptr || own->GetItemByName(kNetworkItem) != nullptr;
  CTable* set = gAnnouncerSubTable(generic ? names : own, generic ? kGenericNames : kOwnNames);
  u32 commentator = 0;
  if (marker[0] == kLeadLetter) {
    commentator = NoRememberCStringToID("Vesk");
  } else if (marker[0] == kSecondLetter) {
    commentator = kSecondNames;
  } else {
    return m_FailStream;
  }
  CTable* q = gAnnouncerSubTable(set, commentator);
  CPokerGame* game = Game();
  if (generic || (game != nullptr && game->GetKeyPlayer() == p)) {
    q = gAnnouncerGenderTable(q, p);
  }
  CTable* list = nullptr;
  if (marker[1] == 'B') {
    list = gAnnouncerSubTable(q, kBeginning);
  } else if (marker[1] == 'E') {
    list = gAnnouncerSubTable(q, kEnd);
  }
  const char* name = gAnnouncerRandomString(list);
  return name != nullptr ? name : m_FailStream;
}

// Strings are taken as they are, and each SysID item is a slot for a name. For {"LB", id, "X"}
// with first 1, count is 2 and the chain is the name, then "X". maxStreams must not exceed
// kMaxChainStreams, the size of the array. An item of neither kind plays silence instead of a
// partial chain.
int CAnnouncerVOHandler::PlayChain(CTable* phrase, int first, int maxStreams, const char* const* names,
                                   int numNames) {
  const int count = phrase->m_iNumItems - first;
  if (count <= 0 || count > maxStreams) {
    PlaySilence();
    return 0;
  }
  const char* chain[kMaxChainStreams];
  int nextName = 0;
  for (int i = 0; i < count; ++i) {
    const char* stream = nullptr;
    u32 placeholder = 0;
    if (phrase->TryToGetStringByIndex(first + i, stream)) {
      chain[i] = stream;
    } else if (phrase->TryToGetSysIDByIndex(first + i, placeholder) && nextName < numNames) {
      chain[i] = names[nextName];
      // A single name fills every slot. With two names each is used once, so a third slot finds no
      // name and the chain is dropped.
      nextName = numNames == 1 ? 0 : nextName + 1;
    } else {
      PlaySilence();
      return 0;
    }
  }
  gPlayVoiceOverChain(chain, count, E_VOICE2);
  return 0;
}

// The SysID of the first stream name from index first on; 0 when there is none.
static u32 PhraseID(CTable* phrase, int first) {
  // Name slots are skipped, so repeats are judged by the recorded line and not by the name spoken
  // with it.
  for (int i = first; i < phrase->m_iNumItems; ++i) {
    const char* stream = nullptr;
    if (phrase->TryToGetStringByIndex(i, stream)) {
      return NoRememberCStringToID(stream);
    }
  }
  return 0;
}

int CAnnouncerVOHandler::ChainPlayerPronoun(CTable* phrase) {
  const char* marker = nullptr;
  if (!phrase->TryToGetStringByIndex(0, marker)) {
    return 0;
  }
  const u32 id = PhraseID(phrase, 1);
  if (id == 0 || phrase->m_iNumItems - 1 > kMaxChainStreams) {
    PlaySilence();
    return 0;
  }
  if (IsInSpeechBuffer(id)) {
    return 2;
  }
  AddVOToBuffer(id);
  const char* name = GetPlayerPronounVO(marker);
  if (std::strcmp(name, m_FailStream) == 0) {
    PlaySilence();
    return 0;
  }
  return PlayChain(phrase, 1, kMaxChainStreams, &name, 1);
}

int CAnnouncerVOHandler::ChainMultiplePronouns(CTable* phrase) {
  const char* markers[kMaxMarkers + 1];
  int numMarkers = 0;
  const char* item = nullptr;
  int next = 1;
  // Collects the markers after "MP" up to the first item that is not a string. In {"MP", "LB",
  // "NE2", id, "X", id} the loop stops at index 3 with two markers, for the current and the
  // secondary player. A name slot must therefore come before any stream name: another string here,
  // or a third marker, gives silence.
  while (next < phrase->m_iNumItems && phrase->TryToGetStringByIndex(next, item)) {
    if (!StartsWithMarker(item) || numMarkers == kMaxMarkers) {
      PlaySilence();
      return 0;
    }
    markers[numMarkers++] = item;
    ++next;
  }
  const u32 id = PhraseID(phrase, next);
  if (numMarkers == 0 || id == 0 || phrase->m_iNumItems - next > kMaxMultiChainStreams) {
    PlaySilence();
    return 0;
  }
  if (IsInSpeechBuffer(id)) {
    return 2;
  }
  AddVOToBuffer(id);
  const char* names[kMaxMarkers];
  for (int i = 0; i < numMarkers; ++i) {
    names[i] = GetPlayerPronounVO(markers[i]);
    if (std::strcmp(names[i], m_FailStream) == 0) {
      PlaySilence();
      return 0;
    }
  }
  return PlayChain(phrase, next, kMaxMultiChainStreams, names, numMarkers);
}

// --- Phrase-list playback --------------------------------------------------------------

int CAnnouncerVOHandler::StartHostsVO(CTable* phrases) {
  if (phrases == nullptr) {
    return 0;
  }
  m_startTime = CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0;
  // Only the pointer is kept, so the table must outlive the playback, and ClearAnnouncerVOTable
  // empties the caller's own table.
  m_PhraseTable = phrases;
  // PlayNextPhrase steps before it plays, so -1 makes index 0 the first.
  m_CurrentPhraseCount = -1;
  m_MaxPhrases = phrases->m_iNumItems;
  m_StartPhraseDelay = 0;
  if (m_MaxPhrases == 0) {
    SysWarning("=== m_MaxPhrases = 0 in StartHostsVO =====\n\n");
    return 0;
  }
  return PlayNextPhrase();
}

// The index moves even when nothing plays, so an item that is not a string is passed over.
// m_bVOIsPlaying stays true through the gaps and turns false with a call that starts nothing, such
// as the step past the last item.
int CAnnouncerVOHandler::PlayNextPhrase() {
  ++m_CurrentPhraseCount;
  int result = 0;
  const char* name = nullptr;
  if (m_PhraseTable != nullptr && m_CurrentPhraseCount < m_MaxPhrases &&
      m_PhraseTable->TryToGetStringByIndex(m_CurrentPhraseCount, name)) {
    SysMessage("Announcer VO to play = %s\n", name);
    gStopVoiceOver(true);
    result = gPlayVoiceOver(name, E_VOICE2);
    m_StartPhraseDelay = 0;
  }
  m_bVOIsPlaying = result != 0;
  return result;
}

void CAnnouncerVOHandler::Update() {
  if (CMusic::Get()->IsPlaying(E_VOICE2)) {
    return;
  }
  if (gAreAnnouncersAllowed(1) == 0) {
    // A limit of 0 ends the list for good: later calls start no phrase even if announcers are
    // allowed again.
    m_MaxPhrases = 0;
    ClearAnnouncerVOTable();
    m_bVOIsPlaying = false;
    return;
  }
  ++m_StartPhraseDelay;
  // Only calls with a silent channel get here, so the next phrase starts on the 16th of them.
  if (m_StartPhraseDelay > kPhraseGapFrames && m_CurrentPhraseCount < m_MaxPhrases) {
    PlayNextPhrase();
  }
}

void CAnnouncerVOHandler::ClearAnnouncerVOTable() {
  if (m_PhraseTable != nullptr) {
    m_PhraseTable->DeleteAllItems();
  }
}

// Ties do not count: with 500 each, neither seat leads. An empty seat is never the leader, and a
// lone player is.
bool CAnnouncerVOHandler::IsChipLeader(int seat) const {
  CPokerGame* game = Game();
  if (game == nullptr) {
    return false;
  }
  auto amount = [](const CPokerPlayer* p) { return p->m_CashInCurrentHand + p->m_StartingHandCash - p->m_WinAmount; };
  const CPokerPlayer* player = game->GetPlayer(seat);
  if (player == nullptr) {
    return false;
  }
  for (int other = 0; other < CPokerGame::kMaxSeats; ++other) {
    const CPokerPlayer* p = other == seat ? nullptr : game->GetPlayer(other);
    if (p != nullptr && amount(p) >= amount(player)) {
      return false;
    }
  }
  return true;
}
