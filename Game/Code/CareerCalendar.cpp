// The career calendar: its circuits (pages), the event menu of one circuit with each
// event's texts and result, the calendar's input and background, and the texts of the
// current event's information and result screens.
#include <cstdio>
#include <cstring>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// The circuit now shown, shared by the event menu, the background and the title text. Gameplay of
// the menu relies on gStepCareerCircuit keeping it between 0 and 12.
int gCareerEventLastGameTypeIndex = 0;
// The selected row for each circuit. Only entry 0 starts at -1, which marks that the menu has not
// been opened yet; the other entries start at 0.
int CalendarSubMenuCurItem[16] = {-1};

namespace {

u32 Key(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }
CCareerManager* Career() { return CCareerManager::Get(); }

const u32 kCircuits = 0x91806310;
const u32 kSelectableCount = 0xEDB45CF2;
const u32 kCircuitSprite = 0x2C8E9F93;
const u32 kCircuitIntroMarker = 0xC912B208;
const u32 kCircuitMovie = 0x88E1039D;
const u32 kCircuitVoice = 0x236F2540;
const u32 kTextKey = 0xE9C8C516;
const u32 kSelectionChanged = 0xD1BB6DC6;
const u32 kEventScreen = 0xA1014990;
const u32 kSelectionVoice = 0xA9241B83;
const u32 kUpperCase = 0x894A9193;
const u32 kUpperCasePlace = 0xEA139237;
const u32 kOnlySprite = 0x9EE76B3E;
const u32 kIntroEvent = 0x6EED9C44;
const u32 kAllProsEvent = 0x59556D8C;
const u32 kPlayerInfoScreen = 0x167EFD05;
const u32 kAllProsReturnScreen = 0x0F3DB0EB;
const u32 kCongratsTexts = 0x79AB28FC;
const u32 kPlaceFormat = 0x3878BC90;
const int kNumSelectableCircuits = 13;
// Maps a circuit index to a game type. The two are equal at present, so index 4 gives 4.
const int gCareerSelectableGameTypes[kNumSelectableCircuits] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Filled by the first successful lookup in GetAllCircuitInfoTable and reused from then on.
CTable* s_pAllCircuitInfo = nullptr;
int s_NumSelectableCircuits = 5;

// A missing count and a count of 0 both give 5 circuits.
void RefreshSelectableCount() {
  int count = 0;
  Global()->TryToGetInteger(kSelectableCount, count);
  s_NumSelectableCircuits = count != 0 ? count : 5;
}

// Returns an empty string instead of null, so callers can hand the result straight to a "%s".
const char* GlobalString(u32 id) {
  const char* text = Global()->GetString(id, false);
  return text != nullptr ? text : "";
}

// Writes the text, upper-cased when the parameter flag asks for it; 1.
int WriteText(CTable* params, const char* text, u32 upperFlag = kUpperCase) {
  // Text beyond 511 characters is cut off.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%s", text != nullptr ? text : "");
  bool upper = false;
  // The caller picks which flag asks for upper case, and an absent flag leaves the text as it is.
  params->TryToGetBoolean(upperFlag, upper);
  if (upper) {
    gStrToUpper(buffer);
  }
  params->AddString(Key("value"), buffer);
  return 1;
}

void Money(char* buffer, unsigned size, int amount) { gFormatMoneyString(buffer, size, amount, 1); }

// "3rd" with the place format of the strings.
void PlaceText(char* buffer, size_t size, int place) {
  const char* format = Global()->GetString(kPlaceFormat, false);
  // A format from the table must take the number first and the suffix second, as the fallback
  // does: 3 and "rd" give "3rd".
  std::snprintf(buffer, size, format != nullptr ? format : "%d%s", place, gGetNumberSuffix(place));
}

// The featured professional's name, or "" without one.
void ProName(u32 pro, char* name) {
  // Emptied first, so that an id of 0 or a missing profile leaves "". Callers pass a buffer of
  // CTournamentPlayer::kNameSize.
  name[0] = '\0';
  const CTable* profile = pro != 0 ? gGetPlayerInfoTable(pro) : nullptr;
  if (profile != nullptr) {
    gPlayerManager.GetNameAndSexFromProfile(profile, name);
  }
}

// The caller supplies the id of the format for a minimum limit, so the event menu and the
// information screen can word it differently. Limit types without a case of their own share the
// default text.
void LimitText(const CCareerEvent& event, char* buffer, size_t size, u32 limitFormat) {
  switch (event.GetLimitType()) {
    case BETLIMIT_POT_LIMIT:
      std::snprintf(buffer, size, "%s", GlobalString(0x76332699));
      break;
    case BETLIMIT_MIN_LIMIT: {
      char small[32];
      char big[32];
      Money(small, sizeof small, event.GetMinLimit());
      // The second amount is twice the first: a minimum limit of 10 is shown as 10 and 20. A
      // format from the table must take two strings.
      Money(big, sizeof big, event.GetMinLimit() * 2);
      const char* format = Global()->GetString(limitFormat, false);
      std::snprintf(buffer, size, format != nullptr ? format : "%s/%s Limit", small, big);
      break;
    }
    default:
      std::snprintf(buffer, size, "%s", GlobalString(0xB4965766));
  }
}

// A negative buy-in means entry by invitation and 0 means free entry; only a positive one is shown
// as money.
void BuyInText(const CCareerEvent& event, char* buffer, unsigned size) {
  if (event.GetBuyIn() < 0) {
    std::snprintf(buffer, size, "INVITE");
  } else if (event.GetBuyIn() == 0) {
    std::snprintf(buffer, size, "FREE");
  } else {
    Money(buffer, size, event.GetBuyIn());
  }
}

// The index is a cell's position within the row template, taken from the menu's parameters. The
// assert names the parameter whose index matches no child.
void SetChildText(CTable* children, int index, const char* what, const char* text) {
  CTable* child = children->GetTableByIndex(index, false);
  SysAssert(child != nullptr, "CCareerManager::FillEventMenu - '%s' is invalid\n", what);
  child->AddString(kTextKey, text);
}

// Position 0 is a valid cell, so a missing key has to be reported as an error instead of passing
// as 0.
int RequiredIndex(const CTable& params, const char* key, const char* message) {
  int index = 0;
  if (!params.TryToGetInteger(Key(key), index)) {
    SysError("%s", message);
  }
  return index;
}

// Null when no event is current, which the text functions below check before using it.
CCareerEvent* Current() { return Career()->GetCurrentEventInfo(); }

}  // namespace

// A failed lookup is not remembered, so the next call tries again.
CTable* GetAllCircuitInfoTable() {
  if (s_pAllCircuitInfo == nullptr) {
    s_pAllCircuitInfo = Global()->GetTable(kCircuits, false);
  }
  return s_pAllCircuitInfo;
}

// Also refreshes the circuit count. A negative index gives null here, and an index with no table
// gives whatever GetTableByIndex returns for it.
CTable* gGetCircuitInfo(int index) {
  RefreshSelectableCount();
  CTable* circuits = GetAllCircuitInfoTable();
  return circuits != nullptr && index >= 0 ? circuits->GetTableByIndex(index, false) : nullptr;
}

// Null when the circuit is unknown; WriteText turns that into empty text.
const char* gGetCircuitName(int index) {
  const CTable* circuit = gGetCircuitInfo(index);
  return circuit != nullptr ? circuit->GetString(Key("displayName"), false) : nullptr;
}

CTable* gGetCircuitEvents(int index) {
  const CTable* circuit = gGetCircuitInfo(index);
  return circuit != nullptr ? circuit->GetTable(Key("events"), false) : nullptr;
}

// An index outside 0 to 12 falls back to the first entry.
int gGetCareerSelectableGameType(int index) {
  return gCareerSelectableGameTypes[index >= 0 && index < kNumSelectableCircuits ? index : 0];
}

// Reads the global count again on each call, so a change to it takes effect at once.
int gGetNumSelectableCircuits() {
  RefreshSelectableCount();
  return s_NumSelectableCircuits;
}

// Adds one row to the table for each event of the circuit: a copy of the template with its cells
// filled by position. The menu's parameters give those positions, so a template whose children are
// reordered needs its indices changed too.
void CCareerManager::BuildEventMenuRows(const CTable& params, int circuit, CTable& rows) {
  const CTable* childTemplate = nullptr;
  u32 templateId = 0;
  // ChildTemplate may be a table held in the parameters or the id of a global table; the id is
  // tried only when there is no table.
  if (!params.TryToGetTable(Key("ChildTemplate"), const_cast<CTable*&>(childTemplate)) &&
      params.TryToGetSysID(Key("ChildTemplate"), templateId)) {
    childTemplate = Global()->GetTable(templateId, false);
  }
  if (childTemplate == nullptr) {
    SysError("CCareerManager::FillEventMenu - 'ChildTemplate' not valid\n");
  }
  const int numberIndex = RequiredIndex(params, "EventNumberIndex", "CCareerManager::FillEventMenu - 'iEventNum' missing\n");
  // The limit cell is optional: without its parameter the index stays -1 and the text is skipped.
  int limitIndex = -1;
  params.TryToGetInteger(Key("LimitTextIndex"), limitIndex);
  const int buyInIndex = RequiredIndex(params, "BuyInIndex", "CCareerManager::FillEventMenu - 'BuyInIndex' missing\n");
  const int detailsIndex =
      RequiredIndex(params, "DetailsIndex", "CCareerManager::FillEventMenu - 'DetailsIndex' missing\n");
  const int resultsIndex =
      RequiredIndex(params, "ResultsIndex", "CCareerManager::FillEventMenu - 'ResultsIndex' missing\n");
  const int proIndex =
      RequiredIndex(params, "FeaturedProIndex", "CCareerManager::FillEventMenu - 'FeaturedProIndex' missing\n");
  for (int i = 0; i < GetNumEvents(); ++i) {
    CCareerEvent event;
    GetEventByIndex(i, event);
    // The career's events are one list across circuits, so those of other circuits are passed over
    // here.
    if (event.GetCircuitTourneyIndex() != circuit) {
      continue;
    }
    const u32 id = event.GetName();
    CTable* row = rows.AddTableToTail();
    row->CopyTable(*childTemplate);
    // CareerEventMenuInput looks for this key on the selected item to learn which event to start.
    row->AddSysID(Key("event"), id);
    CTable* children = row->GetTable(Key("children"), false);
    SysAssert(children != nullptr, "CCareerManager::FillEventMenu - child template missing children\n");
    char text[128];
    if (limitIndex >= 0) {
      LimitText(event, text, sizeof text, 0xE357C9BE);
      SetChildText(children, limitIndex, "LimitTextIndex", text);
    }
    BuyInText(event, text, sizeof text);
    SetChildText(children, buyInIndex, "BuyInIndex", text);
    SetChildText(children, detailsIndex, "DetailsIndex", event.GetDetails());
    // Padded to two places so that short numbers line up: 7 becomes " 7" and 12 stays "12".
    std::snprintf(text, sizeof text, "%2d", event.GetEventNumber());
    SetChildText(children, numberIndex, "EventNumberIndex", text);
    const bool open = CanEventBeStarted(id, nullptr, 0);
    const int best = GetEventHighestPlacement(id);
    // The order decides what wins. An event in progress says so even if it could not be started
    // now, and a locked one hides its earlier result. An event with a points target shows points,
    // such as "40 of 100 Pts.", instead of its best finish. A best finish of 0 means there is
    // none, so the cell stays blank.
    if (EventInProgress(id)) {
      std::snprintf(text, sizeof text, "In Progress");
    } else if (!open) {
      std::snprintf(text, sizeof text, "Locked");
    } else if (event.GetPointsWin() != 0) {
      std::snprintf(text, sizeof text, "%d of %d Pts.", GetEventPointsWon(id), event.GetPointsWin());
    } else if (best != 0) {
      std::snprintf(text, sizeof text, "%d%s", best, gGetNumberSuffix(best));
    } else {
      text[0] = '\0';
    }
    SetChildText(children, resultsIndex, "ResultsIndex", text);
    char pro[CTournamentPlayer::kNameSize] = "";
    // The professional is named only for an open event; a locked event, or one with no name to
    // show, reads "TBD".
    if (open) {
      ProName(event.GetFeaturedPro(), pro);
    }
    SetChildText(children, proIndex, "FeaturedProIndex", pro[0] != '\0' ? pro : "TBD");
  }
}

// Rebuilds the menu from nothing, so it serves both the first opening and a change of circuit. The
// rows exist only as input for the layout.
void CCareerManager::FillEventMenu(CShObjMenu* menu, int circuit) {
  menu->ClearAllMenuItems();
  CTable* params = nullptr;
  menu->m_cTags.TryToGetTable(Key("MakeFuncParams"), params);
  SysAssert(params != nullptr, "CCareerManager::FillEventMenu - 'ChildTemplate' not valid\n");
  CTable* rows = Global()->AddUniqueTable();
  BuildEventMenuRows(*params, circuit, *rows);
  // A circuit without events leaves the menu empty.
  if (rows->m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(*rows, menu, true);
  }
  // The scratch table lives in the global table under a generated name. It must be deleted, or
  // each refill would leave another behind, and only after the layout has been made from it.
  Global()->Delete(rows->GetName());
  // A circuit outside the 16 entries, or a remembered -1, selects the first row.
  const int remembered = circuit >= 0 && circuit < 16 ? CalendarSubMenuCurItem[circuit] : 0;
  menu->SelectItemByIndex(remembered > 0 ? remembered : 0);
}

int MakeCareerEventMenu(CNamedClass* caller, CTable*) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  if (menu == nullptr) {
    return 0;
  }
  // Runs on the first opening only: once entry 0 is no longer -1, the remembered rows are kept.
  if (CalendarSubMenuCurItem[0] == -1) {
    for (int i = 0; i < kNumSelectableCircuits; ++i) {
      CalendarSubMenuCurItem[i] = 0;
    }
  }
  Career()->FillEventMenu(menu, gCareerEventLastGameTypeIndex);
  return 1;
}

// Returns 1 for the actions it deals with and 0 for others. Moving the selection stores the row,
// CHOOSE starts the event, and left and right change the circuit and refill the menu.
int CareerEventMenuInput(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  if (params == nullptr || menu == nullptr) {
    return 0;
  }
  const u32 action = params->GetSysID(Key("action"), false);
  const int circuit = gCareerEventLastGameTypeIndex;
  if (action == kSelectionChanged) {
    if (circuit >= 0 && circuit < 16) {
      CalendarSubMenuCurItem[circuit] = menu->GetSelectionIndex();
    }
    return 1;
  }
  if (action == Key("CHOOSE")) {
    u32 id = 0;
    // An empty menu or an item without an event only plays the error sound, but the action still
    // counts as handled.
    if (menu->m_pSelection == nullptr || !menu->m_pSelection->m_cTags.TryToGetSysID(Key("event"), id)) {
      PlayShellSound("MenuError");
      return 1;
    }
    gChooseCareerEvent(id);
    return 1;
  }
  if (action != Key("left") && action != Key("right")) {
    return 0;
  }
  // The step runs before the refill and changes the shared index, so the menu, title and
  // background then agree on the circuit.
  Career()->FillEventMenu(menu, gStepCareerCircuit(action == Key("right")));
  return 1;
}

// Moves the shared index through the reference and wraps at both ends: with 5 circuits, next from
// 4 gives 0 and previous from 0 gives 4.
int gStepCareerCircuit(bool next) {
  int& circuit = gCareerEventLastGameTypeIndex;
  const int count = gGetNumSelectableCircuits();
  if (next) {
    circuit = circuit < count - 1 ? circuit + 1 : 0;
  } else {
    circuit = circuit > 0 ? circuit - 1 : count - 1;
  }
  // The count comes from a global table and may exceed the 13 known circuits or be negative, so
  // the index is held within 0 to 12.
  circuit = circuit < 0 ? 0 : circuit > 12 ? 12 : circuit;
  return circuit;
}

// Returns true only when the event has become current and its screen has been requested. A refused
// event shows its reason in a message box; a failed start plays the error sound and logs a
// warning.
bool gChooseCareerEvent(u32 id) {
  char message[1024];
  if (!Career()->CanEventBeStarted(id, message, sizeof message)) {
    CTable* box = Global()->GetTable(Key("EventMessageBox"), false);
    SysAssert(box != nullptr, "EventMessageBox not found!");
    // The reason has to be in the box's table before the box is shown.
    box->AddString(Key("MessageText"), message);
    gShowCareerMessageBox(Key("EventMessageBox"));
    return false;
  }
  // The event is made current before the screen change, because the text functions of that screen
  // read the current event.
  if (!Career()->SetCurrentEvent(id)) {
    PlayShellSound("MenuError");
    SysWarning("Error trying to begin a career event!\n");
    return false;
  }
  CShManager::Get()->ForewardToShellScreen(kEventScreen, 0);
  const char* voice = Career()->GetCurrentEventInfo()->GetString(kSelectionVoice);
  if (voice != nullptr) {
    // The voice playing now is stopped first, so the two do not overlap.
    gStopVoiceOver(true);
    gPlayVoiceOver(voice, E_VOICE2);
  }
  return true;
}

// Sets the circuit's picture and then, unless asked for the picture only, plays the circuit's
// introduction once. Returns 1 after a picture-only call or a played introduction, otherwise 0,
// even though the picture may have changed.
int SetCalendarBackgroundSprite(CNamedClass* caller, CTable* params) {
  const CTable* circuit = gGetCircuitInfo(gCareerEventLastGameTypeIndex);
  if (params == nullptr || circuit == nullptr) {
    return 0;
  }
  u32 spriteName = 0;
  // Without a named sprite, the calling object itself is the target.
  CShObject* target = params->TryToGetSysID(Key("sprite"), spriteName) ? CShManager::GetShObjSprite(spriteName, false)
                                                                          : CShObject::CastToCShObject(caller);
  CShObjSprite* sprite = static_cast<CShObjSprite*>(target);
  // The cast above checks nothing, so this type test is what keeps SetSprite from being called on
  // another kind of object.
  if (sprite != nullptr && sprite->GetType() == Key("CShObjSprite")) {
    sprite->SetSprite(circuit->GetSysID(kCircuitSprite, false));
  }
  bool only = false;
  if (params->TryToGetBoolean(kOnlySprite, only) && only) {
    return 1;
  }
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  const u32 marker = circuit->GetSysID(kCircuitIntroMarker, false);
  // The marker is an unlockable that records the introduction as seen. A circuit without a marker
  // has no introduction to play.
  if (marker == 0 || unlockables.DoesUserHaveUnlockable(marker, eUNLOCKABLE_CASINOS) != 0) {
    return 0;
  }
  const CTable* events = circuit->GetTable(Key("events"), false);
  bool anyOpen = false;
  // One event that can be started is enough, so the search stops there; a fully locked circuit
  // keeps its introduction for later.
  for (int i = 0; events != nullptr && i < events->m_iNumItems && !anyOpen; ++i) {
    anyOpen = Career()->CanEventBeStarted(events->GetSysIDByIndex(i, false), nullptr, 0);
  }
  if (!anyOpen) {
    return 0;
  }
  const char* movie = circuit->GetString(kCircuitMovie, false);
  // A negative result means the movie did not play, and the voice is then tried in its place.
  bool played = movie != nullptr && gPlayMovie(movie) >= 0;
  const char* voice = circuit->GetString(kCircuitVoice, false);
  if (!played && voice != nullptr) {
    played = gPlayVoiceOver(voice, E_VOICE2) != 0;
  }
  if (!played) {
    return 0;
  }
  // Granted only after a movie or voice has played, so a failed attempt is repeated the next time.
  unlockables.GiveUnlockableToUser(marker, eUNLOCKABLE_CASINOS);
  return 1;
}

int GetCareerMenuCurrentGameTypeText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  u32 menu = 0;
  // The menu parameter is optional, but if it names an object that does not exist, nothing is
  // written.
  if (params->TryToGetSysID(Key("menu"), menu) && CShManager::GetShObject(menu, false) == nullptr) {
    return 0;
  }
  return WriteText(params, gGetCircuitName(gCareerEventLastGameTypeIndex));
}

// Builds the result message in steps: a fixed text for the introductory event, otherwise the
// place, the prize if there is one, and a second line for points gained.
int GetCurrentEventCongrats(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  const CTable* texts = Global()->GetTable(kCongratsTexts, false);
  SysAssert(texts != nullptr, "CCareerManager - congratulation texts not found!\n");
  char text[512];
  const u32 id = event->GetName();
  if (id == kIntroEvent) {
    char pro[CTournamentPlayer::kNameSize];
    ProName(event->GetFeaturedPro(), pro);
    std::snprintf(text, sizeof text,
                  "%s takes you under his wing,\non the road to the Brimwald main event.",
                  pro[0] != '\0' ? pro : "Your mentor");
    return WriteText(params, text, kUpperCasePlace);
  }
  const int place = Career()->GetEventPlacement(id);
  const int prize = Career()->GetCurrentEventCashPrize(place);
  if (prize > 0) {
    char money[64];
    Money(money, sizeof money, prize);
    const char* format = texts->GetString(0x8BCD0C50, false);
    // A format from the table must take the place, its suffix and the money in that order; the
    // version without a prize takes only the first two.
    std::snprintf(text, sizeof text, format != nullptr ? format : "%d%s place: %s", place, gGetNumberSuffix(place),
                  money);
  } else {
    const char* format = texts->GetString(0xDB52A94D, false);
    std::snprintf(text, sizeof text, format != nullptr ? format : "%d%s place", place, gGetNumberSuffix(place));
  }
  const int gain = Career()->GetEventPointsIncreased(id);
  if (gain > 0) {
    const size_t used = std::strlen(text);
    // Appends after the text already there, within what is left of the buffer: 20 characters used
    // leave 492 bytes, terminator included.
    std::snprintf(text + used, sizeof text - used, "\nYou earned %d BRW Points!", gain);
  }
  return WriteText(params, text, kUpperCasePlace);
}

// Tests for an event in progress first, then for an unfinished one, so a place is shown only for a
// completed event. The introductory event has no place to show and gets a fixed text.
int GetCurrentEventPlaceText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  const u32 id = event->GetName();
  char text[128];
  if (Career()->EventInProgress(id)) {
    std::snprintf(text, sizeof text, "%s", GlobalString(0x1F40689E));
  } else if (!Career()->IsEventComplete(id)) {
    std::snprintf(text, sizeof text, "%s", GlobalString(0xAC249C45));
  } else if (id == kIntroEvent) {
    std::snprintf(text, sizeof text, "Congratulations!");
  } else {
    PlaceText(text, sizeof text, Career()->GetEventPlacement(id));
  }
  return WriteText(params, text, kUpperCasePlace);
}

// Uses the same order of tests as the place text, so the two agree on the event's state.
int GetCurrentEventPrizeMoneyText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  const u32 id = event->GetName();
  char text[64];
  if (Career()->EventInProgress(id)) {
    std::snprintf(text, sizeof text, "%s", GlobalString(0xCBB40FB9));
  } else if (Career()->IsEventComplete(id)) {
    Money(text, sizeof text, Career()->GetEventCashWon(id));
  } else {
    std::snprintf(text, sizeof text, "%s", GlobalString(0x78D0FB62));
  }
  return WriteText(params, text);
}

int GetCurrentEventDetailsText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  return params != nullptr && event != nullptr ? WriteText(params, event->GetDetails()) : 0;
}

int GetCurrentEventNumAndDetailsText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char text[192];
  std::snprintf(text, sizeof text, "#%d - %s", event->GetEventNumber(), event->GetDetails());
  return WriteText(params, text);
}

// Shows the best finish so far, not the latest one, which GetCurrentEventPlaceText gives.
int GetCurrentEventHighestFinish(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char text[64];
  PlaceText(text, sizeof text, Career()->GetEventHighestPlacement(event->GetName()));
  return WriteText(params, text);
}

int GetCurrentEventPointTotals(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char text[64];
  // A target of 0 marks an event that is not played for points.
  if (event->GetPointsWin() == 0) {
    std::snprintf(text, sizeof text, "N/A");
  } else {
    std::snprintf(text, sizeof text, "%d of %d Pts.", Career()->GetEventPointsWon(event->GetName()),
                  event->GetPointsWin());
  }
  return WriteText(params, text);
}

int GetCurrentEventGameTypeText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  // Index 1 asks for the event's display name and 2 for the featured professional; a missing or
  // other index gives the name of the poker game.
  int index = 0;
  params->TryToGetInteger(Key("index"), index);
  if (index == 1) {
    return WriteText(params, event->GetString(Key("displayName")));
  }
  if (index == 2) {
    char pro[CTournamentPlayer::kNameSize];
    ProName(event->GetFeaturedPro(), pro);
    return WriteText(params, pro);
  }
  return WriteText(params, gGetGameName(event->GetGameType()));
}

int GetCurrentEventLimitTypeText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char text[128];
  LimitText(*event, text, sizeof text, 0xE4ED98C2);
  return WriteText(params, text);
}

int GetCurrentEventBuyIn(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char text[64];
  // Invitation and free entry share one text here, whereas the menu's BuyInText keeps them apart.
  if (event->GetBuyIn() < 1) {
    std::snprintf(text, sizeof text, "%s", GlobalString(0xFBB9CA6C));
  } else {
    Money(text, sizeof text, event->GetBuyIn());
  }
  return WriteText(params, text);
}

int GetCurrentEventStartingCash(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char text[25];
  Money(text, sizeof text, event->GetStartingCash());
  return WriteText(params, text);
}

int GetCurrentEventAnteText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  char money[32];
  Money(money, sizeof money, event->GetAnte());
  char text[128];
  const char* format = Global()->GetString(0x1FC840E1, false);
  // The level is mentioned only when the ante starts later than level 1: a start level of 4 reads
  // "from level 4" after the amount, while 0 and 1 show the amount alone.
  if (event->GetAnteStartLevel() >= 2) {
    std::snprintf(text, sizeof text, format != nullptr ? format : "%s from level %d", money, event->GetAnteStartLevel());
  } else {
    std::snprintf(text, sizeof text, "%s", money);
  }
  return WriteText(params, text);
}

int GetCurrentEventBlindsText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  const ePokerGameType type = event->GetGameType();
  char text[64];
  // Stud games and razz are played with antes rather than blinds, so they get a fixed text.
  if (type == PG_SEVEN_CARD_STUD || type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_RAZZ) {
    std::snprintf(text, sizeof text, "%s", GlobalString(0xD6F4025A));
  } else {
    char small[32];
    char big[32];
    // The event stores only the big blind; the small one is worked out from it.
    Money(small, sizeof small, gFigureSmallBlind(event->GetBlind()));
    Money(big, sizeof big, event->GetBlind());
    std::snprintf(text, sizeof text, "%s/%s", small, big);
  }
  return WriteText(params, text);
}

int GetCurrentEventLevelText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  return WriteText(params, CLevelManager::Get()->GetLevelDisplayName(event->GetLevel()));
}

int GetCurrentEventNumPlayersText(CNamedClass*, CTable* params) {
  const CCareerEvent* event = Current();
  if (params == nullptr || event == nullptr) {
    return 0;
  }
  // A tournament's field is tables times seats, so 5 tables of 8 give 40. The table count comes
  // from the career manager, not from the event.
  const int players = event->IsTournament()
                          ? static_cast<int>(Career()->m_iCurrentEventNumTables) * event->GetMaxPlayersPerTable()
                          : event->GetNumPlayers();
  char text[16];
  std::snprintf(text, sizeof text, "%d", players);
  return WriteText(params, text);
}

int GetCurrentEventInProgressString(CNamedClass*, CTable* params) {
  // When the event is not in progress nothing is written and the result is 0.
  if (params == nullptr || !Career()->EventInProgress(Career()->m_iCurrentEvent)) {
    return 0;
  }
  return WriteText(params, "*** In Progress ***");
}

int ClearCurrentCareerEvent(CNamedClass*, CTable*) {
  gStopVoiceOver(true);
  Career()->ClearCurrentEvent();
  return 1;
}

// The id and the placement are read before the last line clears the current event. A win in the
// one event singled out here leads to its own screen; other results return to the player
// information screen.
int ExitPostGameScreen(CNamedClass* caller, CTable* params) {
  const u32 id = Career()->m_iCurrentEvent;
  const bool allProsWon = id == kAllProsEvent && Career()->GetEventPlacement(id) == 1;
  CShManager::Get()->BackwardToShellScreen(allProsWon ? kAllProsReturnScreen : kPlayerInfoScreen);
  PlayShellSound("MenuSelect");
  return ClearCurrentCareerEvent(caller, params);
}
