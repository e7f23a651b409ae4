// The session side of the online menus: the list of found sessions as menu rows, the set-up
// a host advertises in its session's tags and a joiner takes from them, and the texts and
// icons of a row and of the chosen session.
#include <cstdio>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/ScrOnlineMenus.h"
#include "Game/Code/Unlockables.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Shell/Code/NetScripts/OnlineMenus.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kSessionTags = 0xAEE380FB;
const u32 kHostedLevel = 0xA301B5AD;
const u32 kChipConfirmText = 0xF4D18418;
// The quick match's player count, and the highest observer count a joiner accepts from a session's
// tags.
const int kMaxNetPeople = 21;
const char* const kInternetDescription = "VORN Game";

u32 Key(const char* name) { return CStringToID(name); }
CLevelManager* Levels() { return CLevelManager::Get(); }
CTable* Global() { return CTable::s_pGlobalTable; }

int WriteValue(CTable* params, const char* text) {
  params->AddString(Key("value"), text);
  return 1;
}

// The tags of the caller's parent row, null when it has none.
CTable* ParentRow(CNamedClass* caller) {
  CShObject* object = CShObject::CastToCShObject(caller);
  // Points into the parent object's own tags, so it is good for as long as that object exists.
  return object != nullptr && object->m_pParentObject != nullptr ? &object->m_pParentObject->m_cTags : nullptr;
}

// False both for a caller without a parent row and for a row without the tag, so the getters below
// need a single test.
bool ParentInteger(CNamedClass* caller, const char* key, int& value) {
  const CTable* row = ParentRow(caller);
  return row != nullptr && row->TryToGetInteger(Key(key), value);
}

int WriteParentPair(CNamedClass* caller, CTable* params, const char* first, const char* second) {
  int a = 0;
  int b = 0;
  // Both numbers must be there before a text is written; half a pair leaves the parameters
  // untouched.
  if (params == nullptr || !ParentInteger(caller, first, a) || !ParentInteger(caller, second, b)) {
    return 0;
  }
  // Holds the longest case exactly: two ints of 11 characters each, the slash and the closing null
  // make 24.
  char text[24];
  std::snprintf(text, sizeof text, "%d/%d", a, b);
  return WriteValue(params, text);
}

// A parent row's integer as the format writes it (30 characters at most).
template <class Format>
int WriteParentInteger(CNamedClass* caller, CTable* params, const char* key, Format format) {
  // The format is a parameter so that money and plain numbers share the same lookup and failure
  // path. If the tag is missing, nothing is written and the result is 0.
  int value = 0;
  if (params == nullptr || !ParentInteger(caller, key, value)) {
    return 0;
  }
  char text[30];
  format(text, sizeof text, value);
  return WriteValue(params, text);
}

bool InternetMode() { return CMatchMaking::Get().GetCurrentMode() == MATCHMAKING_MODE_INTERNET; }

// The host's set-up as its session's tags.
void BuildSessionTags(u32 level) {
  CLevelManager* levels = Levels();
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // The old table goes first, so no tag of an earlier hosted game is left among the new ones.
  Global()->Delete(kSessionTags);
  CTable* tags = Global()->AddTable(kSessionTags);
  // The names and kinds of these tags are shared with ApplyJoinedSession and
  // gOnlineCopySessionTags, which read them by the same keys. A tag renamed here, or stored as
  // another kind, would not be found there.
  tags->AddSysID(Key("Level"), level);
  tags->AddInteger(Key("GameType"), levels->m_eGameType);
  tags->AddInteger(Key("LimitType"), levels->m_eLimit);
  tags->AddInteger(Key("MinLimit"), static_cast<int>(levels->m_iMinLimit));
  tags->AddInteger(Key("BuyIn"), static_cast<int>(levels->m_iBuyIn));
  tags->AddInteger(Key("Ante"), static_cast<int>(levels->m_iAnte));
  tags->AddInteger(Key("Blind"), static_cast<int>(levels->m_iBlind));
  tags->AddInteger(Key("NetGameType"), levels->m_eNetGameType);
  tags->AddInteger(Key("MaxObservers"), levels->GetMaxObservers());
  tags->AddInteger(Key("NumObservers"), levels->GetNumberOfObservers());
  tags->AddBoolean(Key("PokerToolsAllowed"), levels->m_bAllowPokerTools);
  const u32 series = unlockables.GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS);
  // A chip of the "pokerhand_chips" series is advertised as the single chip, others by their
  // series. A reader has to expect either kind of id, which is why gOnlineChipName tries both.
  tags->AddSysID(Key("COLLECTORCHIP"), series == Key("pokerhand_chips")
                                           ? unlockables.GetCurrentWagerUnlockable(eUNLOCKABLE_COLLECTOR_CHIPS)
                                           : series);
}

// Fails just for want of a level; otherwise it marks the game as a network game, sets the number
// of places and the description, and in LAN mode also builds the tags.
int ApplyHostedSession() {
  CLevelManager* levels = Levels();
  const u32 level = levels->GetCurrentLevelID();
  if (level == 0) {
    // A game cannot be hosted nowhere: the game just hosted is left again.
    SysMessage("ApplyNetSessionParams - No current level!\n");
    CNetGamePeer::Get().Disconnect(Key("PlayerLeaving"), true);
    return 0;
  }
  Global()->AddSysID(kHostedLevel, level);
  // The host's side is marked with 1; ApplyJoinedSession uses 2.
  levels->SetNetGame(1);
  // The seats the session offers: its players and its observers' places.
  CNetGamePeer::Get().SetMaxPlayers(static_cast<u32>(levels->GetNumberOfPlayers() + levels->GetMaxObservers()));
  if (CMatchMaking::Get().GetCurrentMode() == MATCHMAKING_MODE_LAN) {
    BuildSessionTags(level);
  }
  levels->SetGameDetails(InternetMode() ? kInternetDescription : CNetGamePeer::Get().GetCurrentParams().m_gameName);
  return 1;
}

// One tag of the chosen session, or its warning.
bool Tag(const CTable& tags, const char* key, int& value) {
  // A missing tag returns false, which skips the range check and the assignment in the callers'
  // conditions and leaves the setting as it was.
  if (tags.TryToGetInteger(Key(key), value)) {
    return true;
  }
  SysWarning("ApplyNetSessionParams - WARNING! '%s' not found in session tags\n", key);
  return false;
}

// A remote value outside what this console can hold is left out, and said.
bool InRange(const char* key, int value, int low, int high) {
  // Both ends are allowed values.
  if (value >= low && value <= high) {
    return true;
  }
  SysWarning("ApplyNetSessionParams - WARNING! '%s' of %d is out of range\n", key, value);
  return false;
}

// A missing chosen session is the one thing that fails the call. A tag that is missing or out of
// range is reported, and the rest of the set-up still goes ahead.
int ApplyJoinedSession() {
  const CNetSessionInfo* session = CNetSessionList::Get().GetSelectedSession();
  if (session == nullptr) {
    SysMessage("ERROR! No session selected!\n");
    return 0;
  }
  CLevelManager* levels = Levels();
  levels->m_iIsTournament = TOURNAMENT_NONE;
  levels->SetNetGame(2);
  levels->SetGameDetails(InternetMode() ? kInternetDescription : session->m_gameName);
  const CTable& tags = session->m_cTags;
  // Used again for one tag after another. Each use stands behind a successful Tag call, so a
  // number left from the tag before is not applied.
  int value = 0;
  if (Tag(tags, "NetGameType", value) &&
      InRange("NetGameType", value, NETGAMETYPE_OPEN_TABLE, NETGAMETYPE_MULTITABLE)) {
    levels->SetNetGameType(static_cast<eNetGameType>(value));
  }
  u32 level = 0;
  // The level is set ahead of the game, buy-in and limits, so the session's own values have the
  // last word over what the level brings. An unknown level is reported and the joining goes on.
  if (!tags.TryToGetSysID(Key("Level"), level)) {
    SysWarning("ApplyNetSessionParams - WARNING! 'Level' not found in session tags\n");
  } else if (levels->SetCurrentLevel(level) == 0) {
    SysWarning("ApplyNetSessionParams - WARNING! 'Level' names no level of this console\n");
  }
  // The tag comes from another console, so its range is tested before it is cast to the enum.
  if (Tag(tags, "GameType", value) && InRange("GameType", value, PG_TEXAS_HOLD_EM, MAX_POKERGAME_TYPES - 1)) {
    levels->SetCurrentGameType(static_cast<ePokerGameType>(value));
  }
  // The upper bound is the largest int, so what this really turns away is zero and negative
  // amounts.
  if (Tag(tags, "BuyIn", value) && InRange("BuyIn", value, 1, 0x7FFFFFFF)) {
    levels->m_iBuyIn = static_cast<u32>(value);
  }
  // Zero stands for both a missing tag and a refused one. The count is needed before the number of
  // players can be worked out.
  int observers = 0;
  if (Tag(tags, "MaxObservers", observers) && !InRange("MaxObservers", observers, 0, kMaxNetPeople)) {
    observers = 0;
  }
  // The session's maximum counts observers' places as well, as ApplyHostedSession adds the two
  // together. A host with 8 players and 4 observers offers 12, and the joiner gets back 12 - 4 =
  // 8.
  levels->SetNumberOfPlayers(static_cast<int>(session->m_iMaxPlayers) - observers);
  levels->SetMaxObservers(observers);
  if (Tag(tags, "LimitType", value) && InRange("LimitType", value, BETLIMIT_NO_LIMIT, BETLIMIT_ANTE_LIMIT)) {
    levels->SetGameLimitType(static_cast<eBetLimitType>(value));
  }
  if (Tag(tags, "MinLimit", value)) {
    levels->SetGameMinLimit(value);
  }
  if (Tag(tags, "Ante", value)) {
    levels->SetGameAnte(value);
  }
  if (Tag(tags, "Blind", value)) {
    levels->SetGameBlind(value, false);
  }
  // The value that stands when the tag is missing: poker tools are then allowed.
  bool tools = true;
  if (!tags.TryToGetBoolean(Key("PokerToolsAllowed"), tools)) {
    SysWarning("ApplyNetSessionParams - WARNING! 'PokerToolsAllowed' not found in session tags!\n");
  }
  levels->m_bAllowPokerTools = tools;
  return 1;
}

const CNetSessionInfo* SelectedSession() { return CNetSessionList::Get().GetSelectedSession(); }

// The chosen session's chip: its tag, 0 when it has none.
u32 SelectedSessionChip(const CNetSessionInfo& session) {
  u32 chip = 0;
  session.m_cTags.TryToGetSysID(Key("COLLECTORCHIP"), chip);
  return chip;
}

}  // namespace

// Copies the known tags one kind at a time, since each kind has its own getter and adder. A tag
// the session lacks is left off the row, so the row's getters return 0 for it instead of showing
// an invented value.
void gOnlineCopySessionTags(const CTable& tags, CTable& row) {
  static const char* const kIntegers[] = {"GameType", "LimitType",   "MinLimit",     "BuyIn",       "Ante",
                                          "Blind",    "NetGameType", "MaxObservers", "NumObservers"};
  static const char* const kSysIDs[] = {"Level", "COLLECTORCHIP"};
  for (const char* name : kIntegers) {
    int value = 0;
    if (tags.TryToGetInteger(Key(name), value)) {
      row.AddInteger(Key(name), value);
    }
  }
  for (const char* name : kSysIDs) {
    u32 value = 0;
    if (tags.TryToGetSysID(Key(name), value)) {
      row.AddSysID(Key(name), value);
    }
  }
  bool tools = false;
  if (tags.TryToGetBoolean(Key("PokerToolsAllowed"), tools)) {
    row.AddBoolean(Key("PokerToolsAllowed"), tools);
  }
}

int FillNetSessionListMenu(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CShObjMenu* menu = nullptr;
  u32 name = 0;
  if (params->TryToGetSysID(Key("menu"), name)) {
    CShObject* object = CShManager::GetShObject(name, false);
    const u32 type = object != nullptr ? object->GetType() : 0;
    // A named object counts just when it is one of the two menu kinds. Otherwise, as when no
    // object has that name, the caller itself is tried as the menu.
    if (type == Key("CShObjMenuV") || type == Key("CShObjMenuH")) {
      menu = CShObjMenu::CastToCShObjMenu(object);
    }
  }
  if (menu == nullptr) {
    menu = CShObjMenu::CastToCShObjMenu(caller);
  }
  if (menu == nullptr) {
    SysMessage("FillNetSessionListMenu - No menu specified!\n");
    return 0;
  }
  u32 templateName = 0;
  CTable* rowTemplate = nullptr;
  // The parameters hold just the name of the row template; the template itself is a table in the
  // global table.
  if (!params->TryToGetSysID(Key("ChildTemplate"), templateName) ||
      !Global()->TryToGetTable(templateName, rowTemplate)) {
    SysMessage("FillNetSessionListMenu - No ChildTemplate specified!\n");
    return 0;
  }
  CNetSessionList& list = CNetSessionList::Get();
  // An empty list is a success, not a failure: the old rows are cleared and no builder is started.
  if (list.GetNumSessions() == 0) {
    menu->ClearAllMenuItems();
    return 1;
  }
  COnlineMenuBuilder rows(menu, *rowTemplate);
  // The loop ends at the first index for which the list gives no session.
  for (u32 i = 0; const CNetSessionInfo* session = list.GetSessionByIndex(i); ++i) {
    CTable* row = rows.AddItem();
    gOnlineCopySessionTags(session->m_cTags, *row);
    // Without these tags the counts stay 0, and the row then shows the session's full numbers as
    // players.
    int maxObservers = 0;
    int numObservers = 0;
    session->m_cTags.TryToGetInteger(Key("MaxObservers"), maxObservers);
    session->m_cTags.TryToGetInteger(Key("NumObservers"), numObservers);
    row->AddSysID(Key("SessionID"), session->GetName());
    row->AddString(Key("gameName"), session->m_gameName);
    // The session's counts include observers, the row's do not: 12 places with 4 for observers
    // show as 8. The two observer counts reach the row separately through gOnlineCopySessionTags.
    row->AddInteger(Key("MaxPlayers"), static_cast<int>(session->m_iMaxPlayers) - maxObservers);
    row->AddInteger(Key("CurPlayers"), static_cast<int>(session->m_iNumPlayers) - numObservers);
    row->AddBoolean(Key("PasswordRequired"), session->m_bPasswordRequired);
    row->AddBoolean(Key("WebCamAllowed"), session->m_bWebCamAllowed);
  }
  // Closes the building once the last row is in; the empty case above returns before a builder
  // exists.
  rows.Finish(0);
  return 1;
}

int ApplyNetSessionParams(CNamedClass*, CTable*) {
  // The host sets up its session from the level manager, while a joiner fills the level manager
  // from the chosen session.
  return CNetGamePeer::Get().IsHost() ? ApplyHostedSession() : ApplyJoinedSession();
}

// A fixed set-up: no-limit hold'em with the places all for players and none for observers.
int SetQuickMatchGameParams(CNamedClass*, CTable*) {
  CLevelManager* levels = Levels();
  levels->SetCurrentGameTypeParameters(PG_TEXAS_HOLD_EM);
  levels->SetGameLimitType(BETLIMIT_NO_LIMIT);
  levels->SetMaxObservers(0);
  levels->SetNumberOfPlayers(kMaxNetPeople);
  return 1;
}

int GetGameTypeStringFromSelectedGame(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  u32 name = 0;
  if (!params->TryToGetSysID(Key("menu"), name)) {
    SysMessage("GetGameTypeStringFromSelectedGame - no menu specified!\n");
    return 0;
  }
  const CShObjMenu* menu = CShManager::GetShObjMenu(name, false);
  if (menu == nullptr) {
    SysMessage("GetGameTypeStringFromSelectedGame - menu '%s' not found!\n", GetStringFromSysID(name));
    return 0;
  }
  int type = 0;
  // The selection may be empty, and its tag was copied from a remote session, so both are tested
  // before the number is used as a game type.
  if (menu->m_pSelection == nullptr || !menu->m_pSelection->m_cTags.TryToGetInteger(Key("GameType"), type) ||
      type < 0 || type >= MAX_POKERGAME_TYPES) {
    return 0;
  }
  return WriteValue(params, gGetGameName(static_cast<ePokerGameType>(type)));
}

int GetPokerGameTypeStringFromParentObject(CNamedClass* caller, CTable* params) {
  int type = 0;
  int limit = 0;
  // Both tags are needed, even for the variants whose text leaves the limit out.
  if (params == nullptr || !ParentInteger(caller, "GameType", type) || !ParentInteger(caller, "LimitType", limit) ||
      type < 0 || type >= MAX_POKERGAME_TYPES || limit < 0 || limit >= MAX_BETLIMIT_TYPES) {
    return 0;
  }
  const char* game = gGetGameName(static_cast<ePokerGameType>(type));
  char text[64];
  // The flop games carry their limit in front, such as "Pot Limit" before the game's name; the
  // other variants are shown by name alone.
  if (type == PG_TEXAS_HOLD_EM || type == PG_OMAHA || type == PG_OMAHA_HI_LOW) {
    std::snprintf(text, sizeof text, "%s %s", gOnlineLimitTypeName(limit), game);
  } else {
    std::snprintf(text, sizeof text, "%s", game);
  }
  return WriteValue(params, text);
}

int GetNumSeatedStringFromParentObject(CNamedClass* caller, CTable* params) {
  // A row with 3 of 8 players seated reads "3/8". Observers are already taken out of both numbers
  // when the row is filled.
  return WriteParentPair(caller, params, "CurPlayers", "MaxPlayers");
}

int GetNumObserversStringFromParentObject(CNamedClass* caller, CTable* params) {
  return WriteParentPair(caller, params, "NumObservers", "MaxObservers");
}

int GetBuyInStringFromParentObject(CNamedClass* caller, CTable* params) {
  return WriteParentInteger(caller, params, "BuyIn", [](char* text, unsigned size, int buyIn) {
    gFormatMoneyString(text, size, buyIn, 0);
  });
}

int GetPlayerCashStringFromParentObject(CNamedClass* caller, CTable* params) {
  return WriteParentInteger(caller, params, "cash", [](char* text, unsigned size, int cash) {
    // Cash uses the short money format, unlike the buy-in above.
    gFormatMoneyStringShort(text, size, cash, 0);
  });
}

int GetPingStringFromParentObject(CNamedClass* caller, CTable* params) {
  return WriteParentInteger(caller, params, "ping",
                            [](char* text, unsigned size, int ping) { std::snprintf(text, size, "%d", ping); });
}

int ShowSpriteFromParentObjectIfPassworded(CNamedClass* caller, CTable* params) {
  const CTable* row = ParentRow(caller);
  bool passworded = false;
  // A row without the flag is treated like an open session: no element is written and the result
  // is 0.
  if (params == nullptr || row == nullptr || !row->TryToGetBoolean(Key("PasswordRequired"), passworded) ||
      !passworded) {
    return 0;
  }
  params->AddSysID(Key("element"), Key("lock_icon"));
  return 1;
}

int ShowSpriteFromParentObjectIfCChip(CNamedClass* caller, CTable* params) {
  const CTable* row = ParentRow(caller);
  u32 chip = 0;
  // A chip of 0 means the session plays for none, so it is handled like a missing tag.
  if (params == nullptr || row == nullptr || !row->TryToGetSysID(Key("COLLECTORCHIP"), chip) || chip == 0) {
    return 0;
  }
  params->AddSysID(Key("element"), Key("chip_icon"));
  return 1;
}

int GetWebCamEnabledStringFromSelectedNetGame(CNamedClass*, CTable* params) {
  const CNetSessionInfo* session = SelectedSession();
  if (params == nullptr || session == nullptr) {
    return 0;
  }
  return WriteValue(params, session->m_bWebCamAllowed ? "Enabled" : "Disabled");
}

int GetNetGameTypeStringFromSelectedNetGame(CNamedClass*, CTable* params) {
  const CNetSessionInfo* session = SelectedSession();
  // Stays -1 when the session has no such tag, and the name function answers that with "BAD
  // VALUE!".
  int type = -1;
  if (params == nullptr || session == nullptr) {
    return 0;
  }
  session->m_cTags.TryToGetInteger(Key("NetGameType"), type);
  return WriteValue(params, gOnlineNetGameTypeName(type));
}

// Does two things for a session with a chip: it writes the chip's name as the value, and puts a
// matching confirmation question into the global table under kChipConfirmText.
int GetCollectorChipStringFromSelectedNetGame(CNamedClass*, CTable* params) {
  const CNetSessionInfo* session = SelectedSession();
  if (params == nullptr || session == nullptr) {
    return 0;
  }
  const u32 chip = SelectedSessionChip(*session);
  if (chip == 0) {
    return WriteValue(params, "None");
  }
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  char confirm[255];
  // An id with a series name stands for a whole series, so the question stays general. Otherwise
  // it is taken as a single chip, and the question names the chip and its series.
  if (unlockables.GetSeriesDisplayName(chip, eUNLOCKABLE_COLLECTOR_CHIPS) != nullptr) {
    std::snprintf(confirm, sizeof confirm,
                  "Are you sure you want to compete\nwith the selected Collector Chip?\nIf you are eliminated you "
                  "will lose it.");
  } else {
    CUnlockable item;
    const char* series = unlockables.GetUnlockable(chip, item, eUNLOCKABLE_COLLECTOR_CHIPS)
                             ? unlockables.GetSeriesDisplayName(item.GetSeriesName(), eUNLOCKABLE_COLLECTOR_CHIPS)
                             : nullptr;
    std::snprintf(confirm, sizeof confirm,
                  "Are you sure you want to wager your\n%s Collector Chip\n(%s Series)?\nIf you are eliminated you "
                  "will lose it.",
                  gOnlineChipName(chip), series != nullptr ? series : "???");
  }
  Global()->AddString(kChipConfirmText, confirm);
  return WriteValue(params, gOnlineChipName(chip));
}
