// The set-up side of the level manager: the next game's parameters and the clamping rules
// that keep them consistent.
#include <cstring>

#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/LevelManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// The most players, bots and observers a network session holds.
const int kMaxNetPeople = 21;
// Characters copied from a details text. The terminator goes to index 62, so a buffer needs at
// least 63 bytes.
const int kDetailsLength = 62;
const u32 kIsNetGame = SYSID("IsNetGame");
const u32 kHostedSessionTags = 0xAEE380FB;

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// The games a network multi-table tournament can run; SetNetGameType switches to Texas Hold 'em
// from the rest.
bool IsFlopTypeForMultiTable(ePokerGameType type) {
  return type == PG_TEXAS_HOLD_EM || type == PG_OMAHA || type == PG_OMAHA_HI_LOW;
}

}  // namespace

// The starting values already fit the clamping rules: cash of 1000 allows up to 100, well above
// the blind of 10 and the minimum limit of 2.
CLevelManager::CLevelManager()
    : m_pAllLevelsTable(nullptr),
      m_pMenuLevelsTable(nullptr),
      m_pLevelLockTable(nullptr),
      m_iCurrentLevel(0),
      m_eLimit(BETLIMIT_NO_LIMIT),
      m_iMinLimit(2),
      m_iBuyIn(1000),
      m_iAnte(0),
      m_iBlind(10),
      m_iDecisionTime(60000),
      m_iNumPlayers(9),
      m_iNumBots(0),
      m_iNumTables(8),
      m_eGameType(PG_TEXAS_HOLD_EM),
      m_iIsTournament(TOURNAMENT_NONE),
      m_iIsNetGame(0),
      m_eNetGameType(NETGAMETYPE_OPEN_TABLE),
      m_iNumObservers(0),
      m_iMaxObservers(0),
      m_iAnteStart(1),
      m_bAllowPokerTools(true),
      m_bAllowDigiMask(true),
      m_PlayerAssignmentMode(PM_ASSIGN_RANDOM),
      m_LevelUnlockMessage(0),
      m_pDetails(),
      m_CurrCustomGameType(PG_TEXAS_HOLD_EM),
      m_CurrCustomTournyGameType(PG_TEXAS_HOLD_EM),
      m_CurrNetGameType(PG_TEXAS_HOLD_EM),
      m_SimultaneousGames(0) {}

int CLevelManager::GetMaxNumberOfPlayersBasedOnGameType(ePokerGameType type) { return gSeatsPerTable(type); }

// Games listed here live on the ante, so SetGameAnte demands at least 2 from them. A type that is
// not listed counts as having blinds.
bool CLevelManager::BlindsAreApplied(ePokerGameType type) {
  switch (type) {
    case PG_SEVEN_CARD_STUD:
    case PG_SEVEN_CARD_STUD_HI_LOW:
    case PG_RAZZ:
    case PG_JACKSORBETTER_DRAW:
    case PG_INDIAN:
    case PG_GUTS:
    case PG_INDIAN_GUTS:
      return false;
    default:
      return true;
  }
}

// The stored count is used only outside tournaments. Heads-up modes have two players and other
// tournaments fill the table.
int CLevelManager::GetNumberOfPlayers() const {
  switch (m_iIsTournament) {
    case TOURNAMENT_NONE:
      return static_cast<int>(m_iNumPlayers);
    case TOURNAMENT_HEADS_UP:
    case TOURNAMENT_HEADS_UP_LADDER:
      return 2;
    default:
      return GetMaxNumberOfPlayersBasedOnGameType();
  }
}

int CLevelManager::GetSeatLimit() const {
  return IsNetMultiTableGame() ? kMaxNetPeople : GetMaxNumberOfPlayersBasedOnGameType();
}

// Trims bots first, then observers; players are never cut, so their count must already be within
// the seat limit. With 9 seats, 6 players, 5 bots and 15 observers, the bots drop to 3 and the
// observers to 12, making 21 people.
void CLevelManager::CutBotsAndObservers() {
  const int players = static_cast<int>(m_iNumPlayers);
  const int limit = GetSeatLimit();
  if (players + static_cast<int>(m_iNumBots) > limit) {
    m_iNumBots = static_cast<u32>(limit - players);
  }
  const int people = players + static_cast<int>(m_iNumBots);
  if (!IsNetMultiTableGame() && people + GetMaxObservers() >= kMaxNetPeople + 1) {
    m_iMaxObservers = static_cast<u32>(kMaxNetPeople - people);
  }
}

// Returns 1 if the count was cut to the seat limit, -1 if raised to two and 0 if taken as given.
int CLevelManager::SetNumberOfPlayers(int n) {
  const int limit = GetSeatLimit();
  int result = 0;
  if (n > limit) {
    n = limit;
    result = 1;
  } else if (n < 2) {
    n = 2;
    result = -1;
  }
  m_iNumPlayers = static_cast<u32>(n);
  if (IsNetGame()) {
    CutBotsAndObservers();
  }
  return result;
}

// The stored count survives outside network play but is reported as 0.
int CLevelManager::GetNumberOfBots() const { return IsNetGame() ? static_cast<int>(m_iNumBots) : 0; }

int CLevelManager::SetNumberOfBots(int n) {
  m_iNumBots = static_cast<u32>(n < 0 ? 0 : n);
  CutBotsAndObservers();
  return 1;
}

int CLevelManager::GetNumberOfObservers() const { return IsNetGame() ? static_cast<int>(m_iNumObservers) : 0; }

int CLevelManager::GetMaxObservers() const { return IsNetGame() ? static_cast<int>(m_iMaxObservers) : 0; }

int CLevelManager::SetNumberOfObservers(int n) {
  m_iNumObservers = static_cast<u32>(n);
  CTable* tags = CTable::s_pGlobalTable->GetTable(kHostedSessionTags, false);
  // The hosted session's copy is updated only if its table exists; the member is set either way.
  if (tags != nullptr) {
    tags->AddInteger(SYSID("NumObservers"), n);
  }
  return 1;
}

int CLevelManager::SetMaxObservers(int n) {
  if (m_eNetGameType == NETGAMETYPE_MULTITABLE || m_eGameType == PG_BLINDMANS_BLUFF) {
    m_iMaxObservers = 0;
    return 0;
  }
  // A refused value returns 0 and leaves the old maximum in place.
  if (n < 0 || GetNumberOfPlayers() + n + GetNumberOfBots() > kMaxNetPeople) {
    return 0;
  }
  m_iMaxObservers = static_cast<u32>(n);
  return 1;
}

int CLevelManager::GetNumberOfTables() const {
  return (m_iIsTournament != TOURNAMENT_NONE || IsNetMultiTableGame()) ? m_iNumTables : 1;
}

int CLevelManager::SetGameAnte(int ante) {
  // With cash of 1000, a game without blinds takes an ante from 2 to 100 and one with blinds from
  // 0 to 100.
  const int low = BlindsAreApplied() ? 0 : 2;
  const int high = static_cast<int>(m_iBuyIn) / 10;
  const int clamped = Clamp(ante, low, high);
  m_iAnte = static_cast<u32>(clamped);
  return clamped != ante ? 1 : 0;
}

int CLevelManager::SetGameBlind(int blind, bool followMinLimit) {
  u32 value = static_cast<u32>(blind);
  int result = 0;
  // Tested before the unsigned comparison, where a negative blind would look like a huge one.
  if (blind <= 0) {
    value = 1;
    result = -1;
  } else if (value > m_iBuyIn / 10) {
    value = m_iBuyIn / 10;
    result = 1;
  }
  // Under the fixed limit the blind and minimum limit are tied. With followMinLimit the limit
  // takes the blind's value; otherwise the requested blind is dropped for the limit, or 2 if that
  // is lower.
  if (m_eLimit == BETLIMIT_MIN_LIMIT) {
    if (followMinLimit) {
      SetGameMinLimit(static_cast<int>(value));
    } else {
      value = m_iMinLimit < 2 ? 2 : m_iMinLimit;
    }
  }
  m_iBlind = value;
  return result;
}

int CLevelManager::SetGameMinLimit(int minLimit) {
  u32 value = static_cast<u32>(minLimit);
  int result = 0;
  if (minLimit > 0 && value > m_iBuyIn / 10) {
    value = m_iBuyIn / 10;
    result = 1;
  }
  if (minLimit <= 0 || value == 0) {
    value = 1;
    result = 1;
  }
  m_iMinLimit = value;
  if (m_eLimit == BETLIMIT_MIN_LIMIT) {
    // Passing false stops the two setters from calling each other without end.
    SetGameBlind(static_cast<int>(m_iBlind), false);
  }
  return result;
}

void CLevelManager::SetGameLimitType(eBetLimitType type) {
  m_eLimit = type;
  SetGameBlind(static_cast<int>(m_iBlind), false);
}

void CLevelManager::SetCurrentGameType(ePokerGameType type) {
  // Stored first, as the seat limit and the lowest ante used below depend on the game type.
  m_eGameType = type;
  SetNumberOfPlayers(GetNumberOfPlayers());
  SetGameAnte(static_cast<int>(m_iAnte));
  SetGameBlind(static_cast<int>(m_iBlind), false);
  if (IsNetGame() && type == PG_BLINDMANS_BLUFF) {
    m_iMaxObservers = 0;
  }
}

void CLevelManager::SetNetGame(int on) {
  // The global entry is touched only on a change, so it stays in step with the member.
  if (on == m_iIsNetGame) {
    return;
  }
  m_iIsNetGame = on;
  if (on != 0) {
    CTable::s_pGlobalTable->AddBoolean(kIsNetGame, true);
  } else {
    CTable::s_pGlobalTable->Delete(kIsNetGame);
  }
}

void CLevelManager::ClearNetGame() {
  if (IsNetGame()) {
    m_iIsNetGame = 0;
    CTable::s_pGlobalTable->Delete(kIsNetGame);
  }
}

// Returns the parameter table for the current kind of play and points remembered at the matching
// last game. A tournament takes precedence over the network flag.
SGameInitParameters** CLevelManager::GetActiveParamTable(ePokerGameType*& remembered) {
  if (m_iIsTournament != TOURNAMENT_NONE) {
    remembered = &m_CurrCustomTournyGameType;
    return gCustomTournyParamTable;
  }
  if (IsNetGame()) {
    remembered = &m_CurrNetGameType;
    return gNetGameParamTable;
  }
  remembered = &m_CurrCustomGameType;
  return gCustomGameParamTable;
}

void CLevelManager::SetNetGameType(eNetGameType type) {
  if (type == NETGAMETYPE_MULTITABLE) {
    m_iMaxObservers = 0;
    if (!IsFlopTypeForMultiTable(m_eGameType)) {
      ePokerGameType* remembered = nullptr;
      SGameInitParameters** table = GetActiveParamTable(remembered);
      const int last = table == gNetGameParamTable ? kNumNetGameTypes - 1 : kNumCustomGameTypes - 1;
      // The outgoing game's settings are saved in its own entry before Hold 'em's are loaded over
      // them.
      SetGameParameters(table[Clamp(*remembered, 0, last)]);
      *remembered = PG_TEXAS_HOLD_EM;
      InitGameParameters(table[PG_TEXAS_HOLD_EM]);
    }
  }
  // Set after the swap, so the outgoing game is saved with its old network type.
  m_eNetGameType = type;
  if (type == NETGAMETYPE_MULTITABLE) {
    m_iNumPlayers = kMaxNetPeople;
    CTable params;
    // The current level is chosen again under the new type, with "none" standing for no level.
    params.AddSysID(SYSID("level"), m_iCurrentLevel != 0 ? m_iCurrentLevel : SYSID("none"));
    ChooseOwnedLevel(&params);
  } else {
    SetNumberOfPlayers(GetNumberOfPlayers());
  }
}

void CLevelManager::SetCurrentGameTypeParameters(ePokerGameType type) {
  ePokerGameType* remembered = nullptr;
  SGameInitParameters** table = GetActiveParamTable(remembered);
  const int last = table == gNetGameParamTable ? kNumNetGameTypes - 1 : kNumCustomGameTypes - 1;
  // Saving comes before the remembered game changes; the other way round, the old values would
  // land in the new game's entry.
  SetGameParameters(table[Clamp(*remembered, 0, last)]);
  *remembered = static_cast<ePokerGameType>(Clamp(type, 0, last));
  InitGameParameters(table[*remembered]);
  if (table == gCustomTournyParamTable) {
    m_PlayerAssignmentMode = PM_ASSIGN_RANDOM_TOURNAMENT;
  }
}

SGameInitParameters* CLevelManager::GetCurrentCustomGameParameters() {
  return gCustomGameParamTable[Clamp(m_CurrCustomGameType, 0, kNumCustomGameTypes - 1)];
}

SGameInitParameters* CLevelManager::GetCurrentCustomTournyParameters() {
  return gCustomTournyParamTable[Clamp(m_CurrCustomTournyGameType, 0, kNumCustomGameTypes - 1)];
}

SGameInitParameters* CLevelManager::GetCurrentNetGameParameters() {
  return gNetGameParamTable[Clamp(m_CurrNetGameType, 0, kNumNetGameTypes - 1)];
}

// Loads a saved game in dependency order: cash before the amounts capped by it, and limit type and
// minimum limit before the final blind. The return value is that last SetGameBlind's result.
int CLevelManager::InitGameParameters(const SGameInitParameters* params) {
  SetGameDetails(params->name);
  // Clamps the ante and blind against the previous cash, which does no lasting harm because both
  // are set again below.
  SetCurrentGameType(params->gameType);
  m_iBuyIn = static_cast<u32>(params->startingCash);
  m_iIsTournament = params->tournMode;
  m_iNumTables = params->numTables;
  // With two or more tables the saved player count is ignored and the table is filled.
  SetNumberOfPlayers(params->numTables < 2 ? params->numPlayers : GetMaxNumberOfPlayersBasedOnGameType());
  m_eLimit = params->bettingType;
  SetGameBlind(static_cast<int>(m_iBlind), false);
  const int maxLimit = static_cast<int>(m_iBuyIn / 10);
  m_iMinLimit = static_cast<u32>(Clamp(params->minLimit, 1, maxLimit < 1 ? 1 : maxLimit));
  if (m_eLimit == BETLIMIT_MIN_LIMIT) {
    SetGameBlind(static_cast<int>(m_iBlind), false);
  }
  SetGameAnte(params->ante);
  const int result = SetGameBlind(params->blind, false);
  m_iAnteStart = params->anteStartLevel;
  m_PlayerAssignmentMode = params->playersType;
  return result;
}

void CLevelManager::SetGameParameters(SGameInitParameters* params) const {
  params->numPlayers = GetNumberOfPlayers();
  std::strncpy(params->name, m_pDetails, kDetailsLength);
  // strncpy adds no terminator when the text fills the whole length, so it is written by hand.
  params->name[kDetailsLength] = '\0';
  params->name[SGameInitParameters::kNameSize - 1] = '\0';
  params->gameType = m_eGameType;
  params->tournMode = m_iIsTournament;
  params->netGameType = m_eNetGameType;
  params->decisionTimer = m_iDecisionTime;
  params->startingCash = static_cast<s32>(m_iBuyIn);
  params->numBots = GetNumberOfBots();
  params->numTables = GetNumberOfTables();
  if (m_SimultaneousGames > 1) {
    params->tournMode = TOURNAMENT_MULTI_TABLE;
    // Rounds up to whole tables: 20 at 9 seats gives 19 / 9 + 1 = 3.
    params->numTables = (m_SimultaneousGames - 1) / GetMaxNumberOfPlayersBasedOnGameType() + 1;
  }
  params->bettingType = m_eLimit;
  params->minLimit = static_cast<s32>(m_iMinLimit);
  params->ante = static_cast<s32>(m_iAnte);
  params->blind = static_cast<s32>(m_iBlind);
  params->anteStartLevel = m_iAnteStart;
  params->iCurrentLevel = m_iCurrentLevel;
  params->playersType = m_PlayerAssignmentMode;
}

void CLevelManager::SetGameDetails(const char* details) {
  // A null text is stored as an empty one, and a longer text is cut at 62 characters.
  std::strncpy(m_pDetails, details != nullptr ? details : "", kDetailsLength);
  m_pDetails[kDetailsLength] = '\0';
}
