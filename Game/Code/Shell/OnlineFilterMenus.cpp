// The match filters of the online menus: each filter's text ("Any" while it is not set) and
// its step forward, back or to a named value, over the level manager's filters; and the
// hosted set-up taken from the set filters.
#include <cstdio>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/ScrOnlineMenus.h"
#include "Game/Code/Unlockables.h"
#include "MatchMaking/CMatchMaking.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Minus one on purpose: adding 1 to it gives the first choice, 0, and value + 1 can serve as a
// table index.
const int kUnset = -1;
const int kMaxNetPeople = 21;
const char* const kAny = "Any";
// The player is choosing the chip he wagers.
const u32 kChoosingWager = 0x33A6538F;
const u32 kProChips = 0xFAD2F127;
const sOptionIncStruct kBuyInSteps[] = {{0, 25000}, {2000, 100}, {10000, 500}, {15000, 1000}, {25001, 5000}};
// Must match the number of rows above, because the stepping helpers are handed a bare pointer and
// this count.
const int kBuyInRows = 5;

u32 Key(const char* name) { return CStringToID(name); }
CLevelManager* Levels() { return CLevelManager::Get(); }
CUnlockablesManager& Unlockables() { return CUnlockablesManager::Get(); }

enum EStep { STEP_NONE, STEP_NEXT, STEP_PREVIOUS };

// A direction that is neither name gives STEP_NONE, and the callers differ in what they make of
// that: ChooseValue goes on to look for a named value, StepBooleanFilter does nothing, and the
// chip and observer filters step anyway.
EStep Step(const CTable& params) {
  const u32 direction = params.GetSysID(Key("direction"), false);
  return direction == Key("next") ? STEP_NEXT : direction == Key("previous") ? STEP_PREVIOUS : STEP_NONE;
}

bool Wraps(const CTable& params) {
  bool wrap = false;
  params.TryToGetBoolean(Key("WrapAround"), wrap);
  return wrap;
}

int WriteValue(CTable* params, const char* text) {
  params->AddString(Key("value"), text);
  return 1;
}

// A filter's value, kUnset when it is not set.
int FilterValue(int index) {
  // The index is not checked, so it must be one of the NETFILTER_ constants. Chip ids also pass
  // through here as ints, and one with its top bit set, such as 0xFAD2F127, turns negative. Unset
  // therefore has to be tested by equality with kUnset, not by value < 0.
  const CLevelManager::NetFilterValue& filter = Levels()->m_netFilters[index];
  return filter.filterSet ? static_cast<int>(filter.value) : kUnset;
}

// Stores a value; kUnset clears the filter.
template <class T>
void StoreFilter(int value, void (CLevelManager::*set)(T), void (CLevelManager::*clear)()) {
  // This test has to come before the cast: for a bool filter, -1 would otherwise convert to true
  // and be stored as a set value. T is deduced from the setter, so one template serves the enum,
  // number and bool filters.
  if (value == kUnset) {
    (Levels()->*clear)();
  } else {
    (Levels()->*set)(static_cast<T>(value));
  }
}

// One step over the choices 0..last with unset beyond either end: forward from unset is the
// first choice and past the last unset only with wrap; back from the first is unset and from
// unset the last only with wrap.
int StepChoice(int value, int last, EStep step, bool wrap) {
  // The stored value can lie beyond the choices when the list has become shorter, as when the
  // multi-table filter cuts the games down to the flop games. It is then treated as the last
  // choice.
  if (value > last) {
    value = last;
  }
  // With last = 2 the steps run -1, 0, 1, 2; the next one stays at 2, or gives -1 with wrap.
  if (step == STEP_NEXT) {
    return value < last ? value + 1 : (wrap ? kUnset : value);
  }
  // Taken out before the subtraction below, which would turn unset into -2.
  if (value == kUnset) {
    return wrap ? last : kUnset;
  }
  // From the first choice, 0, this gives -1, which is kUnset, so stepping back off the front needs
  // no case of its own.
  return value - 1;
}

// Unset, then true, then false (next); the reverse back.
int StepThreeState(int value, EStep step) {
  // Indexed by value + 1: unset, false, true.
  static const int kNextOf[] = {1, kUnset, 0};
  // The inverse of the table above: unset goes to 0 (false), false to 1 (true) and true to unset.
  // A change to one table has to be mirrored in the other.
  static const int kPreviousOf[] = {0, 1, kUnset};
  // Anything but STEP_NEXT counts as a step back, so a caller has to deal with STEP_NONE first.
  // The value must be -1, 0 or 1, or the index leaves the tables.
  return step == STEP_NEXT ? kNextOf[value + 1] : kPreviousOf[value + 1];
}

// A three-state filter stepped by "next" or "previous"; any other direction does nothing.
int StepBooleanFilter(const CTable* params, int index, void (CLevelManager::*set)(bool),
                      void (CLevelManager::*clear)()) {
  // Null parameters are folded into STEP_NONE, so the one test below covers both them and an
  // unknown direction.
  const EStep step = params != nullptr ? Step(*params) : STEP_NONE;
  if (step == STEP_NONE) {
    return 0;
  }
  StoreFilter(StepThreeState(FilterValue(index), step), set, clear);
  return 1;
}

const char* YesNoAny(int value) { return value == kUnset ? kAny : (value != 0 ? "Yes" : "No"); }

// The variants whose limit the player cannot choose: the limit filter's text is fixed to "Limit"
// and its setter refuses. An unset variant (-1) is not among them, so the limit stays open to
// choice.
bool IsLimitOnlyGame(int type) {
  return type == PG_SEVEN_CARD_STUD || type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_RAZZ || type == PG_HORSE;
}

// The variants that may stand beside a multi-table filter. SetPokerGameTypeNetFilter relies on
// PG_OMAHA_HI_LOW being the highest of them when it shortens its list.
bool IsFlopGame(int type) { return type == PG_TEXAS_HOLD_EM || type == PG_OMAHA || type == PG_OMAHA_HI_LOW; }

bool MultiTableFiltered() {
  return FilterValue(CLevelManager::NETFILTER_NET_GAME_TYPE) == NETGAMETYPE_MULTITABLE;
}

// A value taken from the parameters: an integer as it is, or a name id through the names
// (index = value); anything else 0. False when the parameters hold neither.
bool NamedValue(const CTable& params, const char* key, const char* const* names, int count, int& value) {
  // An integer wins over a name id and is handed on unchecked; ChooseValue tests its range.
  if (params.TryToGetInteger(Key(key), value)) {
    return true;
  }
  u32 id = 0;
  if (!params.TryToGetSysID(Key(key), id)) {
    return false;
  }
  // The default for an id that matches no name. Both name tables used here leave index 0 null, so
  // their first choice is reached this way: the id of "Omaha" gives 1, an unknown one 0.
  value = 0;
  for (int i = 0; i < count; ++i) {
    if (names[i] != nullptr && Key(names[i]) == id) {
      value = i;
    }
  }
  return true;
}

// A choice among 0..last: stepped by "direction", else named by the key; false (value kept)
// for a name or number outside the choices.
bool ChooseValue(const CTable& params, const char* key, const char* const* names, int count, int last, int& value) {
  // A direction takes precedence over a named value. The result is true even if the step changed
  // nothing, as at the last choice without wrap.
  const EStep step = Step(params);
  if (step != STEP_NONE) {
    value = StepChoice(value, last, step, Wraps(params));
    return true;
  }
  // Kept apart from value so that a refused choice leaves the caller's value as it was. The range
  // is tested against last, not count: with the multi-table filter set, "SEVEN_CARD_STUD" gives 3
  // and is refused.
  int chosen = 0;
  if (!NamedValue(params, key, names, count, chosen) || chosen < 0 || chosen > last) {
    return false;
  }
  value = chosen;
  return true;
}

// The chip filter's series ring; a series the player owns no chip of is skipped.
int StepChipRing(int value, EStep step) {
  // The order of the steps: unset, 0 for no chip, then three series ids. The ids are cast to int
  // because filter values are compared as ints here.
  const int ring[] = {kUnset, 0, static_cast<int>(Key("unlocklevel_chips")), static_cast<int>(kProChips),
                      static_cast<int>(Key("states_chips"))};
  const int size = sizeof ring / sizeof ring[0];
  // A value outside the ring, such as a single chip set by name, counts as unset, and the step
  // starts from there.
  int index = 0;
  for (int i = 0; i < size; ++i) {
    if (ring[i] == value) {
      index = i;
    }
  }
  // A step back is written as size - 1 forward, so the modulo never sees a negative number: with 5
  // entries, index 0 goes to (0 + 4) % 5 = 4 and index 1 to 0.
  const int delta = step == STEP_PREVIOUS ? size - 1 : 1;
  // Ownership is not asked for indexes 0 and 1, which guarantees an end to the loop. A player who
  // owns none of the series goes from 1 past 2, 3 and 4 to 0.
  do {
    index = (index + delta) % size;
  } while (index > 1 && !Unlockables().DoesUserHaveUnlockablesSeries(static_cast<u32>(ring[index]),
                                                                     eUNLOCKABLE_COLLECTOR_CHIPS));
  return ring[index];
}

}  // namespace

const char* gOnlineNetGameTypeName(int type) {
  switch (type) {
    case NETGAMETYPE_OPEN_TABLE:
      return "Open Table";
    case NETGAMETYPE_SIT_N_GO:
      return "Sit & Go";
    case NETGAMETYPE_MULTITABLE:
      return "Multi-Table Tournament";
  }
  return "BAD VALUE!";
}

const char* gOnlineLimitTypeName(int type) {
  // Indexed by the bet limit type. A type added to the enum without a text here would leave a null
  // entry that the range check below lets through.
  static const char* const kNames[MAX_BETLIMIT_TYPES] = {"No Limit", "Pot Limit", "Limit", "Ante Only"};
  return type >= 0 && type < MAX_BETLIMIT_TYPES ? kNames[type] : "BAD VALUE!";
}

const char* gOnlineChipName(unsigned long chip) {
  if (chip == 0) {
    return "None";
  }
  // The id may name a whole series or a single chip. The series is tried first, and the single
  // chip is looked up if that gives no name.
  CUnlockablesManager& unlockables = Unlockables();
  const char* series = unlockables.GetSeriesDisplayName(static_cast<u32>(chip), eUNLOCKABLE_COLLECTOR_CHIPS);
  if (series != nullptr) {
    return series;
  }
  CUnlockable item;
  const char* name = unlockables.GetUnlockable(static_cast<u32>(chip), item, eUNLOCKABLE_COLLECTOR_CHIPS)
                         ? item.GetDisplayName()
                         : nullptr;
  // Covers both an id that is no known chip and a chip without a display name.
  return name != nullptr ? name : "???";
}

int GetNetGameTypeNetFilterText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int type = FilterValue(CLevelManager::NETFILTER_NET_GAME_TYPE);
  // Unset is sorted out first, since the name function answers -1 with "BAD VALUE!".
  return WriteValue(params, type == kUnset ? kAny : gOnlineNetGameTypeName(type));
}

// Takes a step, else an integer, else a name id, then fits the result to the chip in play before
// storing it. Choosing multi-table also changes the observer filter and may clear the variant
// filter.
int SetNetGameTypeNetFilter(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  CUnlockablesManager& unlockables = Unlockables();
  const bool choosingWager = CTable::s_pGlobalTable->GetBoolean(kChoosingWager, false);
  const int chipFilter = FilterValue(CLevelManager::NETFILTER_COLLECTOR_CHIP);
  // While a wager is being chosen its series is the chip that counts, otherwise the chip filter
  // is. An unset chip filter and one set to none both come out as 0.
  const u32 chip = choosingWager ? unlockables.GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS)
                                 : static_cast<u32>(chipFilter == kUnset ? 0 : chipFilter);
  // When this holds, the steps and names below do not settle on an open table.
  const bool constraint =
      (choosingWager && CMatchMaking::Get().GetCurrentMode() == MATCHMAKING_MODE_INTERNET) || chip != 0;
  const bool wrap = Wraps(*params);
  int value = FilterValue(CLevelManager::NETFILTER_NET_GAME_TYPE);
  const EStep step = Step(*params);
  if (step == STEP_PREVIOUS) {
    // The steps run over unset, open table and sit and go. Multi-table is not entered by stepping,
    // but a step back from it leads to sit and go.
    value = value != kUnset ? value - 1 : (wrap ? NETGAMETYPE_SIT_N_GO : kUnset);
    if (constraint && value == NETGAMETYPE_OPEN_TABLE) {
      value = kUnset;
    }
  } else if (step == STEP_NEXT) {
    value = value < NETGAMETYPE_SIT_N_GO ? value + 1 : (wrap ? kUnset : value);
    // Under the constraint, forward from unset skips the open table and lands on sit and go; the
    // step back above skips it the other way, to unset.
    if (constraint && value == NETGAMETYPE_OPEN_TABLE) {
      value = NETGAMETYPE_SIT_N_GO;
    }
  } else if (!params->TryToGetInteger(Key("NetGameType"), value)) {
    u32 named = 0;
    if (!params->TryToGetSysID(Key("NetGameType"), named)) {
      return 0;
    }
    // Among names just "SitNGo" is told apart: another name means an open table, or sit and go
    // under the constraint. Multi-table has to come as an integer.
    value = named == Key("SitNGo") || constraint ? NETGAMETYPE_SIT_N_GO : NETGAMETYPE_OPEN_TABLE;
  }
  // Guards against integers from the parameters. A -1 passes and clears the filter.
  if (value < kUnset || value > NETGAMETYPE_MULTITABLE) {
    return 0;
  }
  // A chip and a multi-table tournament do not go together, so the choice moves on to unset with
  // wrap, or falls back to sit and go.
  if (chip != 0 && value == NETGAMETYPE_MULTITABLE) {
    value = wrap ? kUnset : NETGAMETYPE_SIT_N_GO;
  }
  StoreFilter(value, &CLevelManager::SetNetGameTypeNetFilter, &CLevelManager::ClearNetGameTypeNetFilter);
  if (value == NETGAMETYPE_MULTITABLE) {
    // Multi-table sets observers to a firm "No" instead of unset, and drops a variant that is no
    // flop game. The setters of those two filters keep the same rules afterwards.
    levels->SetObserversAllowedNetFilter(false);
    const int variant = FilterValue(CLevelManager::NETFILTER_GAME_TYPE);
    if (variant != kUnset && !IsFlopGame(variant)) {
      levels->ClearPokerGameTypeNetFilter();
    }
  }
  return 1;
}

int GetPokerGameTypeNetFilterText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int type = FilterValue(CLevelManager::NETFILTER_GAME_TYPE);
  return WriteValue(params, type == kUnset ? kAny : gGetGameName(static_cast<ePokerGameType>(type)));
}

int SetPokerGameTypeNetFilter(CNamedClass*, CTable* params) {
  // The index is the game's number. The first slot is null because an id without a match already
  // gives 0.
  static const char* const kNames[] = {nullptr,          "Omaha", "OMAHA_HI_LOW", "SEVEN_CARD_STUD",
                                       "SEVEN_CARD_STUD_HI_LOW", "Razz"};
  if (params == nullptr) {
    return 0;
  }
  // With the multi-table filter set, the list ends at the flop games, in step with what
  // SetNetGameTypeNetFilter leaves in place.
  const int last = MultiTableFiltered() ? PG_OMAHA_HI_LOW : PG_HORSE;
  int value = FilterValue(CLevelManager::NETFILTER_GAME_TYPE);
  if (!ChooseValue(*params, "PokerGameType", kNames, 6, last, value)) {
    return 0;
  }
  StoreFilter(value, &CLevelManager::SetPokerGameTypeNetFilter, &CLevelManager::ClearPokerGameTypeNetFilter);
  return 1;
}

int GetLimitTypeNetFilterText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // The stored limit filter is passed over, not cleared, so it shows again once another variant is
  // chosen.
  if (IsLimitOnlyGame(FilterValue(CLevelManager::NETFILTER_GAME_TYPE))) {
    return WriteValue(params, "Limit");
  }
  const int limit = FilterValue(CLevelManager::NETFILTER_LIMIT_TYPE);
  return WriteValue(params, limit == kUnset ? kAny : gOnlineLimitTypeName(limit));
}

int SetLimitTypeNetFilter(CNamedClass*, CTable* params) {
  static const char* const kNames[] = {nullptr, "POT_LIMIT", "Limit"};
  if (params == nullptr || IsLimitOnlyGame(FilterValue(CLevelManager::NETFILTER_GAME_TYPE))) {
    return 0;
  }
  int value = FilterValue(CLevelManager::NETFILTER_LIMIT_TYPE);
  // The choices end at BETLIMIT_MIN_LIMIT, so "Ante Only" has a display text but is not offered as
  // a filter.
  if (!ChooseValue(*params, "LimitType", kNames, 3, BETLIMIT_MIN_LIMIT, value)) {
    return 0;
  }
  StoreFilter(value, &CLevelManager::SetLimitTypeNetFilter, &CLevelManager::ClearLimitTypeNetFilter);
  return 1;
}

int GetBuyInNetFilterText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int buyIn = FilterValue(CLevelManager::NETFILTER_BUY_IN);
  if (buyIn == kUnset) {
    return WriteValue(params, kAny);
  }
  char text[20];
  gFormatMoneyString(text, sizeof text, buyIn, 0);
  return WriteValue(params, text);
}

int SetBuyInNetFilter(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int current = FilterValue(CLevelManager::NETFILTER_BUY_IN);
  // The steps are taken over plain amounts, with unset standing at 0.
  int value = current == kUnset ? 0 : current;
  u32 direction = 0;
  // Unlike Step, a direction other than "previous" counts as a step up.
  if (params->TryToGetSysID(Key("direction"), direction)) {
    if (direction == Key("previous")) {
      gOptionDecViaTable(kBuyInSteps, kBuyInRows, value);
    } else {
      gOptionIncViaTable(kBuyInSteps, kBuyInRows, value);
    }
  } else if (!params->TryToGetInteger(Key("BuyIn"), value) || value < 0) {
    return 0;
  }
  // An amount of 0 means no buy-in filter, so stepping down to 0, or passing it as "BuyIn", brings
  // back "Any".
  StoreFilter(value == 0 ? kUnset : value, &CLevelManager::SetBuyInNetFilter, &CLevelManager::ClearBuyInNetFilter);
  return 1;
}

int GetCollectorChipNetFilterText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  unsigned long chip = 0;
  // A filter set to 0 reads "None" and is not the same as an unset one, which reads "Any".
  return WriteValue(params, Levels()->GetCollectorChipNetFilter(chip) ? gOnlineChipName(chip) : kAny);
}

int SetCollectorChipNetFilter(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  int value = FilterValue(CLevelManager::NETFILTER_COLLECTOR_CHIP);
  u32 named = 0;
  if (params->TryToGetSysID(Key("value"), named)) {
    // "none" stores 0 as a set filter, while "Any" clears it. Another id is stored as given and
    // may be a series or a single chip.
    value = named == Key("Any") ? kUnset : named == Key("none") ? 0 : static_cast<int>(named);
  } else {
    value = StepChipRing(value, Step(*params) == STEP_PREVIOUS ? STEP_PREVIOUS : STEP_NEXT);
  }
  if (value == kUnset) {
    levels->ClearCollectorChipNetFilter();
    return 1;
  }
  levels->SetCollectorChipNetFilter(static_cast<u32>(value));
  const int type = FilterValue(CLevelManager::NETFILTER_NET_GAME_TYPE);
  // The other half of the chip rule in SetNetGameTypeNetFilter: a real chip leaves sit and go or
  // unset as the type, so another type is cleared. A filter of no chip leaves the type alone.
  if (value != 0 && type != kUnset && type != NETGAMETYPE_SIT_N_GO) {
    levels->ClearNetGameTypeNetFilter();
  }
  return 1;
}

int GetWebCamAllowedNetFilterText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int allowed = FilterValue(CLevelManager::NETFILTER_WEBCAM_ALLOWED);
  const u32 key = allowed == kUnset ? 0x7DD71E0E : (allowed != 0 ? 0x30C2682F : 0x1798C0DD);
  const char* text = CTable::s_pGlobalTable->GetString(key, false);
  return WriteValue(params, text != nullptr ? text : "");
}

int SetWebCamAllowedNetFilter(CNamedClass*, CTable* params) {
  return StepBooleanFilter(params, CLevelManager::NETFILTER_WEBCAM_ALLOWED, &CLevelManager::SetWebCamAllowedNetFilter,
                           &CLevelManager::ClearWebCamAllowedNetFilter);
}

int GetObserversAllowedNetFilterText(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteValue(params, YesNoAny(FilterValue(CLevelManager::NETFILTER_OBSERVERS_ALLOWED)))
                           : 0;
}

int SetObserversAllowedNetFilter(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // Whatever the direction, the filter is put back to "No" while multi-table is chosen, so a step
  // cannot undo that pairing.
  if (MultiTableFiltered()) {
    Levels()->SetObserversAllowedNetFilter(false);
    return 1;
  }
  // A direction other than "next" steps back here, whereas StepBooleanFilter ignores an unknown
  // one.
  const EStep step = Step(*params) == STEP_NEXT ? STEP_NEXT : STEP_PREVIOUS;
  StoreFilter(StepThreeState(FilterValue(CLevelManager::NETFILTER_OBSERVERS_ALLOWED), step),
              &CLevelManager::SetObserversAllowedNetFilter, &CLevelManager::ClearObserversAllowedNetFilter);
  return 1;
}

int GetDigiMaskAllowedNetFilterText(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteValue(params, YesNoAny(FilterValue(CLevelManager::NETFILTER_DIGIMASK_ALLOWED)))
                           : 0;
}

int SetDigiMaskAllowedNetFilter(CNamedClass*, CTable* params) {
  return StepBooleanFilter(params, CLevelManager::NETFILTER_DIGIMASK_ALLOWED,
                           &CLevelManager::SetDigiMaskAllowedNetFilter, &CLevelManager::ClearDigiMaskAllowedNetFilter);
}

// Copies just the filters that are set; for an unset one the level manager keeps the value it had.
// The locals' starting values merely give the getters something to fill.
int SetHostedSettingsFromNetFilters(CNamedClass*, CTable*) {
  CLevelManager* levels = Levels();
  eNetGameType netType = NETGAMETYPE_OPEN_TABLE;
  if (levels->GetNetGameTypeNetFilter(netType)) {
    levels->SetNetGameType(netType);
  }
  // The game's parameters go in before the limit and the buy-in, so those two filters have the
  // last word over what the game brings.
  ePokerGameType game = PG_TEXAS_HOLD_EM;
  if (levels->GetPokerGameTypeNetFilter(game)) {
    levels->SetCurrentGameTypeParameters(game);
  }
  eBetLimitType limit = BETLIMIT_NO_LIMIT;
  if (levels->GetLimitTypeNetFilter(limit)) {
    levels->SetGameLimitType(limit);
  }
  unsigned long buyIn = 0;
  if (levels->GetBuyInNetFilter(buyIn)) {
    levels->m_iBuyIn = static_cast<u32>(buyIn);
  }
  bool digiMask = false;
  if (levels->GetDigiMaskAllowedNetFilter(digiMask)) {
    levels->m_bAllowDigiMask = digiMask;
  }
  // The places all go to players, none to observers, so a session hosted from this set-up offers
  // 21 + 0 = 21.
  levels->SetMaxObservers(0);
  levels->SetNumberOfPlayers(kMaxNetPeople);
  return 1;
}
