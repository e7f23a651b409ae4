// Collector chips and unlocked items in the career's screens: announcing items just earned,
// their names, counting and browsing the chips the player owns, and the chip he stakes
// in an online game.
#include <cstdio>

#include "Game/Code/AI/PlayerManager.h"
#include "MatchMaking/CNetSessionList.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/CollectorChipDisplay.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "System/KYVGfx/GObject.h"
#include "Game/Code/Ticker.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShTask.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }

// The object's next sibling; null after the last (the shell's sibling lists are rings).
CShObject* NextSibling(const CShObject* object) {
  // With a parent the ring is taken to close at the parent's first child, so meeting that child
  // again means the end. Without one the object is its own stop, and a ring of one ends at once.
  const CShObject* first = object->m_pParentObject != nullptr ? object->m_pParentObject->GetChildObject() : object;
  return object->m_pNextSiblingObject != first ? object->m_pNextSiblingObject : nullptr;
}

// Hides or shows the object with its subtree, as the shell's hide and unhide messages do.
void SetShown(CShObject* object, bool shown) {
  object->RecvMessage(shown ? ShMsg().Unhide : ShMsg().Hide, 0, nullptr, nullptr, false);
}
CTable* Global() { return CTable::s_pGlobalTable; }
CUnlockablesManager& Unlockables() { return CUnlockablesManager::Get(); }

const u32 kAnnounceBox = 0x5376E0E8;
const u32 kNextQueued = 0xB66603EA;
const u32 kUpperCase = 0x894A9193;
const u32 kCountFormat = 0x5AD0BC78;
const u32 kItemPro = 0xE181F1E9;
const u32 kLockedSprite = 0x142CAC37;
const u32 kPlaceholderSprite = 0x50EC85A9;
const u32 kChipCheckScreen = 0x94C2BCF9;
const u32 kAwardObjects = 0xC0A1A4A6;
const u32 kRestartMessage = 0xDE0E4AEE;
const u32 kAwardTimeKey = 0x7CF0A08A;
const u32 kAwardDisplayTime = 0xA2A16277;
const u32 kHudScreen = 0x09B9E2F8;
const u32 kDone = 0xA722FEED;
const u32 kShowAll = 0xD1D24BA4;
const u32 kDescriptiveName = 0xF124A188;
const u32 kProSeries = 0xFAD2F127;
// The value of m_AbortAIEvent that drops the whole queue of awards; other nonzero values skip just
// the award on screen.
const int kSkipAll = 6969;
const f32 kAwardSeconds = 5.0f;
const f32 kTickerSeconds = 35.0f;
// The leading 0 means "no wager". SetCurrentWagerChipSeries accepts it without asking for a chip,
// so its search comes to an end even if the player owns no chip of these series.
const u32 kWagerRing[] = {0, 0xCEFBC689, 0xFAD2F127, 0x33091397, CStringToID("pokerhand_chips")};
// Must equal the number of entries in kWagerRing, because it bounds the search and is the modulus
// for stepping round the ring.
const int kWagerRingSize = 5;
const int kClothingTypes[] = {eUNLOCKABLE_SHIRTS,  eUNLOCKABLE_PANTS,   eUNLOCKABLE_SOCKS,      eUNLOCKABLE_SHOES,
                              eUNLOCKABLE_HATS,    eUNLOCKABLE_GLASSES, eUNLOCKABLE_HEADPHONES, eUNLOCKABLE_LOGOS};

// Time the current award has spent in step 2 of DisplayEarnedCollectorChipsTask. It is kept here
// while the step 1 timer lives in the task's params.
f32 s_AwardTimer = 0.0f;

// Returns a text to the script by storing it under "value" in params, which must not be null. A
// null text becomes an empty one, and anything beyond 255 characters is cut off. Upper-casing
// works on the local copy, so the caller's string, often an item's own display name, stays as it
// was.
int WriteText(CTable* params, const char* text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s", text != nullptr ? text : "");
  bool upper = false;
  params->TryToGetBoolean(kUpperCase, upper);
  if (upper) {
    gStrToUpper(buffer);
  }
  params->AddString(Key("value"), buffer);
  return 1;
}

// An item of an unavailable professional.
bool OfUnavailablePro(const CUnlockable& item) {
  // An item without a pro, or with pro 0, belongs to nobody and so does not count as unavailable.
  u32 pro = 0;
  return item.m_pUnlockableTable->TryToGetSysID(kItemPro, pro) && pro != 0 && !gPlayerManager.IsThisProAvailable(pro);
}

bool ByDefault(const CUnlockable& item) {
  bool byDefault = false;
  item.m_pUnlockableTable->TryToGetBoolean(Key("AvailableByDefault"), byDefault);
  return byDefault;
}

// Owned and offered items of a type that the player does not have from the start.
void CountEarned(int type, int& owned, int& total) {
  CUnlockablesManager& unlockables = Unlockables();
  for (int i = 0; i < unlockables.GetNumUnlockables(type); ++i) {
    CUnlockable item;
    unlockables.GetUnlockableByIndex(i, item, type);
    if (ByDefault(item)) {
      continue;
    }
    // DoesUserHaveUnlockable gives the number of copies, so it is reduced to yes or no here; three
    // copies of a chip count as one item.
    const bool has = unlockables.DoesUserHaveUnlockable(item.GetName(), type) != 0;
    owned += has ? 1 : 0;
    // An owned item counts even if its pro is unavailable; otherwise owned could exceed total.
    total += has || !OfUnavailablePro(item) ? 1 : 0;
  }
}

int WriteCounts(CTable* params, int owned, int total) {
  if (params == nullptr) {
    return 0;
  }
  // The format comes from the global table and must take two ints, owned first and total second.
  // Without one, 3 and 7 give "3 / 7".
  const char* format = Global()->GetString(kCountFormat, false);
  char text[64];
  std::snprintf(text, sizeof text, format != nullptr ? format : "%d / %d", owned, total);
  return WriteText(params, text);
}

// The chip of the current item of the menu named "menu", 0 without one.
u32 SelectedChip(const CTable* params) {
  // Null params, an unknown menu, no selection and an item without a "chip" tag all end in 0. A
  // nonzero result therefore also proves that params is not null, and callers rely on that when
  // they use params afterwards.
  u32 menuName = 0;
  CShObjMenu* menu = params != nullptr && params->TryToGetSysID(Key("menu"), menuName)
                         ? CShManager::GetShObjMenu(menuName, false)
                         : nullptr;
  u32 chip = 0;
  if (menu != nullptr && menu->m_pSelection != nullptr) {
    menu->m_pSelection->m_cTags.TryToGetSysID(Key("chip"), chip);
  }
  return chip;
}

// One owned chip is enough, so the scan stops at the first. A series without chips gives false.
bool OwnsChipOfSeries(u32 series) {
  CUnlockablesManager& unlockables = Unlockables();
  for (int i = 0; i < unlockables.GetNumUnlockables(eUNLOCKABLE_COLLECTOR_CHIPS); ++i) {
    CUnlockable item;
    unlockables.GetUnlockableByIndex(i, item, eUNLOCKABLE_COLLECTOR_CHIPS);
    if (item.GetSeriesName() == series &&
        unlockables.DoesUserHaveUnlockable(item.GetName(), eUNLOCKABLE_COLLECTOR_CHIPS) != 0) {
      return true;
    }
  }
  return false;
}

// Works through the object names listed under kAwardObjects in the global table. A missing list
// does nothing, and names that match no object are passed over.
void ShowObjectList(bool show) {
  const CTable* list = Global()->GetTable(kAwardObjects, false);
  for (int i = 0; list != nullptr && i < list->m_iNumItems; ++i) {
    CShObject* object = CShManager::GetShObject(list->GetSysIDByIndex(i, false), false);
    if (object == nullptr) {
      continue;
    }
    object->SetFocus(false);
    // Hidden first even when it is about to be shown, so that an object left visible by the
    // previous award goes through the same hide, show and restart sequence as a fresh one.
    SetShown(object, false);
    if (show) {
      SetShown(object, true);
      object->RecvMessage(kRestartMessage, 0, nullptr, nullptr, false);
    }
  }
}

bool OnHudScreen() {
  const CShManager* shell = CShManager::Get();
  // A current screen of 0 is treated like the HUD screen.
  return shell->m_eCurrentScreen == 0 || shell->m_eCurrentScreen == kHudScreen;
}

u32 TypeIcon(u32 typeName) {
  if (typeName == Key("POKERTOOL")) {
    return 0x285A46DF;
  }
  // These four types share one sprite; a type that matches none of the tests in this function gets
  // the sprite at the very end.
  if (typeName == 0x94A3B494 || typeName == 0x8636ECB8 || typeName == 0xB0D01FB2 || typeName == 0x53531C85) {
    return 0x04A5E6AA;
  }
  if (typeName == Key("COLLECTORCHIP")) {
    return 0x8EFCD69A;
  }
  return typeName == Key("CARDPROTECTOR") ? 0x1388A993 : 0xD697F7A7;
}

// Takes the award display down before reporting the end through kDone in params, which must not be
// null.
void FinishAwards(CNamedClass* caller, CTable* params) {
  gHideEarnedCollectorChips(caller);
  params->AddBoolean(kDone, true);
}

// Lives outside the function because gFormatSkipAllAwards returns a pointer to it; the next call
// overwrites the text. The fixed words take 16 characters and an int at most 11, so with the
// terminator 28 of the 32 bytes can be used.
char gSkipAwardText[32];

}  // namespace

// The listed award objects are hidden and the displaying state cleared on any screen, but the
// caller's own object is hidden just on the HUD screens, matching the condition under which the
// task shows it.
void gHideEarnedCollectorChips(CNamedClass* caller) {
  ShowObjectList(false);
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr && OnHudScreen()) {
    SetShown(object, false);
  }
  gClearDisplayingCollectorChips();
}

const char* gFormatSkipAllAwards(int count) {
  std::snprintf(gSkipAwardText, sizeof gSkipAwardText, "Skip all %d Awards", count);
  return gSkipAwardText;
}

// Announces at most one queued item per call and returns 1 if it put up a box. While another
// message box is up it returns 0 and leaves the queue alone, so the item waits for a later call.
int gDisplayJustUnlockedUnlockableMessageBox() {
  CUnlockablesManager& unlockables = Unlockables();
  CTable* box = Global()->GetTable(kAnnounceBox, false);
  const u32 next = unlockables.GetNextUnlockableToDispatch();
  if (ShIsScreenMessageBoxShown() || next == 0 || box == nullptr) {
    return 0;
  }
  char name[256];
  if (unlockables.GetCompositeStringForUnlockable(next, name, sizeof name, UNLOCKABLE_TYPE_UNKNOWN) == 0) {
    // An item whose name can't be composed is dropped without a box; if it stayed at the head, it
    // would hold up the items behind it.
    unlockables.DispatchNextUnlockable();
    return 0;
  }
  char text[300];
  // The name has at most 255 characters and the words around it 14, so the result fits in the 300
  // bytes.
  std::snprintf(text, sizeof text, "You unlocked %s!", name);
  box->AddString(Key("MessageText"), text);
  gShowCareerMessageBox(kAnnounceBox);
  unlockables.DispatchNextUnlockable();
  return 1;
}

// Runs the award display as a state machine, one step per call, with the step kept under
// "substate" in params. Step 0 sets up the award at the head of the queue, 1 waits for the
// configured time, 2 waits for kAwardSeconds or a skip, and the last removes the award and either
// returns to 0 or finishes. Three queued awards pass through the steps three times unless the
// player skips them all.
int DisplayEarnedCollectorChipsTask(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  params->AddBoolean(Key("IgnoreInput"), true);
  CUnlockablesManager& unlockables = Unlockables();
  const int substate = params->GetInteger(Key("substate"), false);
  switch (substate) {
    case 0: {
      s_AwardTimer = 0.0f;
      const int queued = unlockables.GetUnlockablesInDispatchQueue();
      // Nothing has been put on screen in this case, so the end is reported without the hiding
      // that FinishAwards does.
      if (queued == 0) {
        params->AddBoolean(kDone, true);
        gClearDisplayingCollectorChips();
        return 1;
      }
      CPokerHUD* hud = CPokerHUD::Get();
      if (hud != nullptr) {
        // The count includes the award about to be shown: with three queued, the button offers to
        // skip all 3.
        if (queued > 1) {
          hud->EnableActionButton(0.0f, "Skip Single Award", ACTION_BUTTON_ABORT, gFormatSkipAllAwards(queued),
                                  ACTION_BUTTON_SKIP_ALL_AWARDS);
        } else {
          hud->EnableActionButton(0.0f, "Skip Award", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
        }
      }
      // This only looks at the head of the queue. The award stays there until the last step,
      // because the string functions below ask for the same head while it is on screen.
      const u32 next = unlockables.GetNextUnlockableToDispatch();
      if (CTicker* ticker = gGetTicker()) {
        ticker->SetPendingVitalInfo(TICKER_PENDING_COLLECTOR_CHIP, kTickerSeconds, next);
      }
      CShObject* object = CShObject::CastToCShObject(caller);
      if (object != nullptr && OnHudScreen()) {
        SetShown(object, true);
      }
      u32 iconName = 0;
      CUnlockable item;
      // The icon changes only if params names a sprite under "object" and the award has a
      // definition; otherwise it keeps its present sprite.
      if (params->TryToGetSysID(Key("object"), iconName) && unlockables.GetUnlockable(next, item, -1)) {
        CShObject* icon = CShManager::GetShObjSprite(iconName, false);
        if (icon != nullptr) {
          static_cast<CShObjSprite*>(icon)->SetSprite(TypeIcon(item.GetTypeName()));
        }
      }
      ShowObjectList(true);
      params->AddInteger(Key("substate"), 1);
      return 1;
    }
    case 1: {
      f32 elapsed = 0.0f;
      params->TryToGetFloat(kAwardTimeKey, elapsed);
      // The time is carried from call to call in params, and a missing CSystem adds nothing. A
      // skip request is neither read nor cleared in this step, so one made now is still waiting
      // when step 2 begins.
      elapsed += CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_DeltaTime : 0.0f;
      f32 displayTime = 0.0f;
      params->TryToGetFloat(kAwardDisplayTime, displayTime);
      // Without a configured display time the limit is 0, and this step passes on its first call.
      if (elapsed >= displayTime) {
        // Both timers go back to zero: this one for the next award, the other for step 2, which
        // starts counting on the next call.
        elapsed = 0.0f;
        s_AwardTimer = 0.0f;
        params->AddInteger(Key("substate"), 2);
      }
      params->AddFloat(kAwardTimeKey, elapsed);
      return 1;
    }
    case 2: {
      s_AwardTimer += CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_DeltaTime : 0.0f;
      // A reference, so that the zero written below clears the request in CGameFlow itself.
      int& abort = CGameFlow::Get().m_AbortAIEvent;
      bool end = s_AwardTimer >= kAwardSeconds;
      if (!end && abort != 0) {
        if (abort == kSkipAll) {
          // Has to be read before the queue is cleared, since the award is put back by hand as the
          // sole entry. With three queued, the other two are gone and the last step removes this
          // one.
          const u32 current = unlockables.GetNextUnlockableToDispatch();
          unlockables.ClearDispatchQueue();
          // The award on screen still leaves the queue in the last step.
          if (current != 0) {
            unlockables.m_aDispatchQueue[0] = current;
            unlockables.m_NumInDispatchQueue = 1;
          }
        }
        // Clears the request once it is used; left standing, it would also end the next award as
        // soon as that reached this step.
        abort = 0;
        end = true;
      }
      if (end) {
        ShowObjectList(false);
        params->AddInteger(Key("substate"), 3);
      }
      return 1;
    }
    default:
      // Removes the award that was just shown. A result above zero is taken to mean that more are
      // waiting, so the cycle restarts from step 0 with its timer cleared.
      if (unlockables.DispatchNextUnlockable() > 0) {
        params->AddFloat(kAwardTimeKey, 0.0f);
        params->AddInteger(Key("substate"), 0);
      } else {
        FinishAwards(caller, params);
      }
      return 1;
  }
}

// Names the award at the head of the queue without removing it, so it can be called repeatedly
// while the task shows that award.
int GetPrizeAwardedString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // Limits the name to 63 characters, where GetUnlockableAwardedString allows 255.
  char name[64];
  if (Unlockables().GetCompositeStringForUnlockable(Unlockables().GetNextUnlockableToDispatch(), name, sizeof name,
                                                    UNLOCKABLE_TYPE_UNKNOWN) == 0) {
    return WriteText(params, "You Earned A New Item!");
  }
  return WriteText(params, name);
}

int GetUnlockableAwardedString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char name[256];
  if (Unlockables().GetCompositeStringForUnlockable(Unlockables().GetNextUnlockableToDispatch(), name, sizeof name,
                                                    UNLOCKABLE_TYPE_UNKNOWN) == 0) {
    // Also the answer when no name can be composed for the head of the queue, so the text on
    // screen is not left blank.
    return WriteText(params, "You Earned A New Item!");
  }
  return WriteText(params, name);
}

// Finds the item in one of three ways, in this order: the head of the award queue if the
// kNextQueued flag is true, the id under "unlockable", or the position under "index". Returns 0
// without writing a text if the result has no definition.
int GetUnlockableDisplayName(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CUnlockablesManager& unlockables = Unlockables();
  CUnlockable item;
  u32 id = 0;
  int index = -1;
  bool next = false;
  if (params->TryToGetBoolean(kNextQueued, next) && next) {
    id = unlockables.GetNextUnlockableToDispatch();
  } else if (!params->TryToGetSysID(Key("unlockable"), id) && params->TryToGetInteger(Key("index"), index)) {
    // The index runs through the items of all types laid end to end. If the first type has 10
    // items and the second 4, index 12 passes the first, becomes 2 and picks the third item of the
    // second type. Past the last item, id stays 0.
    for (int type = 0; type < MAX_UNLOCKABLE_TYPES && id == 0; ++type) {
      const int count = unlockables.GetNumUnlockables(type);
      if (index < count) {
        unlockables.GetUnlockableByIndex(index, item, type);
        id = item.GetName();
      } else {
        index -= count;
      }
    }
  }
  if (!unlockables.GetUnlockable(id, item, UNLOCKABLE_TYPE_UNKNOWN)) {
    return 0;
  }
  return WriteText(params, item.GetDisplayName());
}

int GetCollectorChipSeriesDisplayName(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CUnlockablesManager& unlockables = Unlockables();
  u32 series = 0;
  u32 chip = 0;
  bool next = false;
  CUnlockable item;
  if (params->TryToGetBoolean(kNextQueued, next) && next) {
    chip = unlockables.GetNextUnlockableToDispatch();
  } else {
    params->TryToGetSysID(Key("chip"), chip);
  }
  // A series given in params wins over the series of the chip, and the chip is looked up only when
  // none is given.
  if (!params->TryToGetSysID(Key("series"), series) && chip != 0 && unlockables.GetUnlockable(chip, item, -1)) {
    series = item.GetSeriesName();
  }
  const char* name = unlockables.GetSeriesDisplayName(series, eUNLOCKABLE_COLLECTOR_CHIPS);
  // Returns 0 and leaves "value" untouched when the series has no display name.
  return name != nullptr ? WriteText(params, name) : 0;
}

// Rebuilds a menu with one row per chip, optionally limited to a series. The menu is the caller,
// or failing that the one named by "menu" in params.
int FillCollectorChipMenu(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  u32 menuName = 0;
  if (menu == nullptr && params != nullptr && params->TryToGetSysID(Key("menu"), menuName)) {
    menu = CShManager::GetShObjMenu(menuName, false);
  }
  SysAssert(menu != nullptr,
            "FillCollectorChipMenu needs to either be attached to a menu object, or 'menu' must be specified by name.\n");
  const CTable* rowTemplate = Global()->GetTable(Key("template"), false);
  SysAssert(rowTemplate != nullptr, "FillCollectorChipMenu needs a template to work!\n");
  // Removes the old items before new ones are built, so that filling the menu again replaces its
  // rows.
  menu->ClearAllMenuItems();
  u32 series = 0;
  const bool bySeries = params != nullptr && params->TryToGetSysID(Key("series"), series);
  CUnlockablesManager& unlockables = Unlockables();
  // A scratch table for the rows. It belongs to the global table and has to be deleted below, or
  // each call would leave another one behind.
  CTable* rows = Global()->AddUniqueTable();
  for (int i = 0; i < unlockables.GetNumUnlockables(eUNLOCKABLE_COLLECTOR_CHIPS); ++i) {
    CUnlockable item;
    unlockables.GetUnlockableByIndex(i, item, eUNLOCKABLE_COLLECTOR_CHIPS);
    // Without a series all chips qualify, except those of unavailable pros, which are left out
    // even if the player owns them.
    if ((bySeries && item.GetSeriesName() != series) || OfUnavailablePro(item)) {
      continue;
    }
    CTable* row = rows->AddTableToTail();
    row->CopyTable(*rowTemplate);
    // Set after the template is copied, so each row has its own chip id. SelectedChip reads the
    // chip under the same key.
    row->AddSysID(Key("chip"), item.GetName());
  }
  if (rows->m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(*rows, menu, true);
  }
  Global()->Delete(rows->GetName());
  menu->SelectItemByIndex(0);
  return 1;
}

// Fills the list table named by "list" with the ids of the items in a series, across all item
// types and whether owned or not. If the list or the series is missing it returns 0 before
// anything is deleted.
int GetAllItemsInSeries(CNamedClass*, CTable* params) {
  u32 listName = 0;
  u32 series = 0;
  CTable* list = nullptr;
  if (params == nullptr || !params->TryToGetSysID(Key("list"), listName) ||
      !params->TryToGetSysID(Key("series"), series) || (list = Global()->GetTable(listName, false)) == nullptr) {
    return 0;
  }
  // The list is reused between calls, so entries of an earlier series must go first.
  list->DeleteAllItems();
  CUnlockablesManager& unlockables = Unlockables();
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    for (int i = 0; i < unlockables.GetNumUnlockables(type); ++i) {
      CUnlockable item;
      unlockables.GetUnlockableByIndex(i, item, type);
      if (item.GetSeriesName() == series) {
        list->AddSysIDToTail(item.GetName());
      }
    }
  }
  return 1;
}

// Expects a fixed layout: the caller holds rows, the rows hold cells, and each cell has the chip's
// id as its name. Ownership is read once per call, so it has to run again after the player's chips
// change. It returns 0 even when it succeeds.
int InitializeCollectorChipSprites(CNamedClass* caller, CTable*) {
  CShObject* menu = CShObject::CastToCShObject(caller);
  CUnlockablesManager& unlockables = Unlockables();
  u32 locked = 0;
  Global()->TryToGetSysID(kLockedSprite, locked);
  for (CShObject* row = menu != nullptr ? menu->GetChildObject() : nullptr; row != nullptr; row = NextSibling(row)) {
    for (CShObject* cell = row->GetChildObject(); cell != nullptr; cell = NextSibling(cell)) {
      const u32 chip = cell->GetName();
      SysAssert(chip != 0, "InitializeCollectorChipSprites() ... ERROR Menu contains Sprite child without name !\n");
      CUnlockable item;
      // The lookup inside the check also fills item, which is needed below for the thumbnail.
      SysAssert(unlockables.GetUnlockable(chip, item, eUNLOCKABLE_COLLECTOR_CHIPS),
                "InitializeCollectorChipSprites() ... ERROR unlockableObject for sprite (%s) does not exist !\n",
                GetStringFromSysID(chip));
      // Child 1 must be the sprite and child 2 the string for the count, since the casts below
      // depend on these positions.
      CShObject* sprite = cell->GetChildByIndex(1);
      CShObject* count = cell->GetChildByIndex(2);
      u32 thumbnail = 0;
      SysAssert(sprite != nullptr && count != nullptr && item.m_pUnlockableTable->TryToGetSysID(Key("Thumbnail"), thumbnail),
                "InitializeCollectorChipSprites() ... ERROR invalid data (%s)\n\n", GetStringFromSysID(chip));
      const int owned = unlockables.DoesUserHaveUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS);
      static_cast<CShObjSprite*>(sprite)->SetSprite(owned != 0 ? thumbnail : locked);
      // The number appears from the second copy on: three copies show "x3", while one or none
      // hides the string.
      if (owned > 1) {
        char text[16];
        std::snprintf(text, sizeof text, "x%d", owned);
        // The string object is pointed at what AddString returns and not at the local buffer,
        // which is gone once this block ends.
        static_cast<CShObjString*>(count)->m_pStringText = count->m_cTags.AddString(Key("ShowString"), text);
        SetShown(count, true);
      } else {
        SetShown(count, false);
      }
    }
  }
  return 0;
}

// An owned chip is shown by the element that has the chip's own id as its name; an unowned one
// gets the placeholder.
int GetCollectorChipSprite(CNamedClass*, CTable* params) {
  u32 chip = 0;
  if (params == nullptr || !params->TryToGetSysID(Key("chip"), chip)) {
    return 0;
  }
  const bool owned = Unlockables().DoesUserHaveUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS) != 0;
  params->AddSysID(Key("element"), owned ? chip : kPlaceholderSprite);
  return 1;
}

int CheckIfItemHasBeenUnlocked(CNamedClass*, CTable* params) {
  // On this screen everything counts as unlocked, and neither params nor ownership is looked at.
  if (CShManager::Get()->m_eCurrentScreen == kChipCheckScreen) {
    return 1;
  }
  u32 id = 0;
  return params != nullptr && params->TryToGetSysID(Key("unlockable"), id) &&
                 Unlockables().DoesUserHaveUnlockable(id, UNLOCKABLE_TYPE_UNKNOWN) != 0
             ? 1
             : 0;
}

// Returns 0 if the item's pro is available and 1 if he is not. It also returns 1 when no item is
// given, the item is unknown or it has no pro, so 1 alone does not prove that a pro is locked.
int ScriptFuncIsThisProAvailable(CNamedClass*, CTable* params) {
  u32 id = 0;
  CUnlockable item;
  u32 pro = 0;
  if (params == nullptr || !params->TryToGetSysID(Key("unlockable"), id) ||
      !Unlockables().GetUnlockable(id, item, UNLOCKABLE_TYPE_UNKNOWN) ||
      !item.m_pUnlockableTable->TryToGetSysID(kItemPro, pro) || pro == 0) {
    return 1;
  }
  return gPlayerManager.IsThisProAvailable(pro) ? 0 : 1;
}

int DisplayNumCollectorChips(CNamedClass*, CTable* params) {
  int owned = 0;
  int total = 0;
  CountEarned(eUNLOCKABLE_COLLECTOR_CHIPS, owned, total);
  return WriteCounts(params, owned, total);
}

int DisplayNumCardProtectors(CNamedClass*, CTable* params) {
  int owned = 0;
  int total = 0;
  CountEarned(eUNLOCKABLE_CARD_PROTECTORS, owned, total);
  return WriteCounts(params, owned, total);
}

// The clothing types share one pair of counters, so the text shows a single sum for all of them.
int DisplayNumCAPPitems(CNamedClass*, CTable* params) {
  int owned = 0;
  int total = 0;
  for (int type : kClothingTypes) {
    CountEarned(type, owned, total);
  }
  return WriteCounts(params, owned, total);
}

int DisplayNumPPRitems(CNamedClass*, CTable* params) {
  int owned = 0;
  int total = 0;
  CountEarned(eUNLOCKABLE_FURNITURE, owned, total);
  return WriteCounts(params, owned, total);
}

int GetSelectedChipDisplayName(CNamedClass*, CTable* params) {
  const u32 chip = SelectedChip(params);
  CUnlockable item;
  // Passing the test for 0 means params is not null, so it can be used below without a check of
  // its own.
  if (chip == 0 || !Unlockables().GetUnlockable(chip, item, eUNLOCKABLE_COLLECTOR_CHIPS)) {
    return 0;
  }
  bool showAll = false;
  params->TryToGetBoolean(kShowAll, showAll);
  const bool owned = Unlockables().DoesUserHaveUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS) != 0;
  // The name of an unowned chip stays hidden unless params sets the kShowAll flag.
  return WriteText(params, owned || showAll ? item.GetDisplayName() : "???");
}

// Writes the number of copies even when it is small, so an unowned chip reads "x0"; the sprite
// screen hides the count below two.
int GetSelectedChipNumberOfChips(CNamedClass*, CTable* params) {
  const u32 chip = SelectedChip(params);
  if (chip == 0) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "x%d", Unlockables().DoesUserHaveUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS));
  return WriteText(params, text);
}

int GetSelectedChipSeriesInfo(CNamedClass*, CTable* params) {
  const u32 chip = SelectedChip(params);
  CUnlockable item;
  if (chip == 0 || !Unlockables().GetUnlockable(chip, item, eUNLOCKABLE_COLLECTOR_CHIPS)) {
    return 0;
  }
  const u32 series = item.GetSeriesName();
  bool descriptive = false;
  params->TryToGetBoolean(kDescriptiveName, descriptive);
  const char* name = Unlockables().GetSeriesDisplayName(series, eUNLOCKABLE_COLLECTOR_CHIPS);
  // The longer name replaces the plain one only if the chip series table, the entry for this
  // series and its "DescriptiveName" all exist; otherwise the plain name stays.
  if (descriptive) {
    const CTable* entry = Unlockables().m_apSeries[eUNLOCKABLE_COLLECTOR_CHIPS] != nullptr
                              ? Unlockables().m_apSeries[eUNLOCKABLE_COLLECTOR_CHIPS]->GetTable(series, false)
                              : nullptr;
    const char* description = entry != nullptr ? entry->GetString(Key("DescriptiveName"), false) : nullptr;
    name = description != nullptr ? description : name;
  }
  return name != nullptr ? WriteText(params, name) : 0;
}

int GetCurrentWagerChipSeriesText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const u32 series = Unlockables().GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS);
  const char* name = series != 0 ? Unlockables().GetSeriesDisplayName(series, eUNLOCKABLE_COLLECTOR_CHIPS) : nullptr;
  // Covers both no wager and a series without a display name.
  return WriteText(params, name != nullptr ? name : "None");
}

// Moves the wager one place round kWagerRing, passing over series of which the player owns no
// chip.
int SetCurrentWagerChipSeries(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const u32 direction = params->GetSysID(Key("direction"), false);
  int step = 0;
  if (direction == Key("NEXT")) {
    step = 1;
  } else if (direction == Key("previous")) {
    // Going back one place is written as going forward by 4 in a ring of 5, so the index can't
    // turn negative: from 0 it reaches 4, from 1 it reaches (1 + 4) % 5 = 0.
    step = kWagerRingSize - 1;
  } else {
    // Any other direction changes nothing but still counts as handled.
    return 1;
  }
  CUnlockablesManager& unlockables = Unlockables();
  const u32 current = unlockables.GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS);
  int index = 0;
  // A current series that is not in the ring leaves index at 0, so stepping starts from "no
  // wager".
  for (int i = 0; i < kWagerRingSize; ++i) {
    index = kWagerRing[i] == current ? i : index;
  }
  // Moves at least once, then goes on until it meets 0 or an owned series. If the player owns only
  // chips of the series at index 3, NEXT from 0 passes 1 and 2 and stops at 3; NEXT again passes 4
  // and returns to 0.
  do {
    index = (index + step) % kWagerRingSize;
  } while (kWagerRing[index] != 0 && !OwnsChipOfSeries(kWagerRing[index]));
  unlockables.SetCurrentWagerUnlockableSeries(kWagerRing[index], eUNLOCKABLE_COLLECTOR_CHIPS);
  // Choosing a chip series also switches the online game to Sit 'n' Go. Going back to no wager
  // leaves the game type as it is.
  if (kWagerRing[index] != 0) {
    CLevelManager::Get()->SetNetGameType(NETGAMETYPE_SIT_N_GO);
  }
  return 1;
}

int CheckWagerChipSeries(CNamedClass* caller, CTable* params) {
  const u32 series = Unlockables().GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS);
  CNamedObject* object = CShObject::CastToCShObject(caller);
  if (object == nullptr) {
    return 0;
  }
  // The series id itself serves as the event name, so the object can have one handler per series
  // and "none" for no wager. A result of 0 is taken as unhandled, and then the event given by
  // "default" is tried.
  if (HandleEventOnObject(series != 0 ? series : Key("none"), object, params) == 0 && params != nullptr) {
    u32 fallback = 0;
    if (params->TryToGetSysID(Key("default"), fallback)) {
      HandleEventOnObject(fallback, object, params);
    }
  }
  return 1;
}

// Stores the selected chip as the wager without checking that the player owns it; that check is
// made in DetermineWagerChip, and the two do not call each other. The series is left unchanged.
int TryToSelectWagerChip(CNamedClass* caller, CTable* params) {
  const u32 chip = SelectedChip(params);
  if (chip == 0) {
    PlayShellSound("MenuError");
    return 0;
  }
  Unlockables().SetCurrentWagerUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS);
  CNamedObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr) {
    // Sent after the wager is stored, so that a handler of "chosen" can already read it.
    HandleEventOnObject(Key("chosen"), object, params);
  }
  return 1;
}

// Chip and series are stored separately, so both have to be reset; clearing one would leave the
// other standing.
int CancelSelectingWagerChip(CNamedClass*, CTable*) {
  Unlockables().SetCurrentWagerUnlockable(0, eUNLOCKABLE_COLLECTOR_CHIPS);
  Unlockables().SetCurrentWagerUnlockableSeries(0, eUNLOCKABLE_COLLECTOR_CHIPS);
  return 1;
}

// Asks before a chip is staked, or explains why it can't be. It only prepares and opens a message
// box and does not set the wager.
int DetermineWagerChip(CNamedClass*, CTable* params) {
  const u32 chip = SelectedChip(params);
  if (chip == 0) {
    return 0;
  }
  CUnlockablesManager& unlockables = Unlockables();
  CUnlockable item;
  const bool exists = unlockables.GetUnlockable(chip, item, eUNLOCKABLE_COLLECTOR_CHIPS);
  char text[256];
  // Box for the confirmation question; the branch for a chip the player can't stake switches to
  // another key.
  u32 boxKey = 0x329ABE16;
  if (!exists || unlockables.DoesUserHaveUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS) == 0) {
    if (!exists) {
      SysWarning("CCareerManager< DetermineWagerChipUnlockable() > does not have a valid definition\n");
    }
    // The item is read only if the lookup succeeded. Without a definition or a series name, the
    // general text below is used.
    const char* series =
        exists ? unlockables.GetSeriesDisplayName(item.GetSeriesName(), eUNLOCKABLE_COLLECTOR_CHIPS) : nullptr;
    if (series != nullptr) {
      std::snprintf(text, sizeof text,
                    "You have not unlocked this\n%s Collector Chip.\nYou may only compete with a\nchip you have "
                    "already\nunlocked in Career Mode.",
                    series);
    } else {
      std::snprintf(text, sizeof text, "You may only compete\nwith a chip you have unlocked in\nCareer Mode.");
    }
    boxKey = 0xE1520A83;
    PlayShellSound("MenuError");
  } else if (item.GetSeriesName() == kProSeries) {
    // Chips of this series are tied to a pro, so the question also warns that he becomes locked
    // again, using the chip's display name for him.
    std::snprintf(text, sizeof text,
                  "Are you sure you want to compete\nwith this Collector Chip?\nIf you are eliminated you will lose "
                  "it\nand %s will become\n locked again (Pro Player Menu)!\n",
                  item.GetDisplayName());
  } else {
    std::snprintf(text, sizeof text,
                  "Are you sure you want to compete\nwith this Collector Chip?\nIf you are eliminated you will lose it!\n");
  }
  // The boxes are tables inside params, unlike the announcement box, which is in the global table.
  CTable* box = params->GetTable(boxKey, false);
  if (box == nullptr) {
    return 0;
  }
  box->AddString(Key("MessageText"), text);
  // Message boxes are opened through the shell's function registry, with the box table as the
  // function's params.
  const ScriptFunction create = CShManager::GetFunction(Key("CreateMessageBox"), true);
  if (create != nullptr) {
    create(nullptr, box);
  }
  return 1;
}

namespace {

// The browser's mode in the global table, shared by the focus, choose and back handlers: 1 means
// an unowned chip has the focus, 2 an owned chip, and 3 that the owned chip's model has been
// opened. Choose goes from 2 to 3, and back returns from 3 to 2.
const u32 kBrowserMode = 0x3491647D;
const u32 kBrowserName = 0xB306E281;
const u32 kBrowserModel = 0x5E25E4A2;
const u32 kOwnedPrompts = 0x767625B5;
const u32 kOtherPrompts = 0xEE5F0375;

int BrowserMode() { return Global()->GetInteger(kBrowserMode, false); }
void SetBrowserMode(int mode) { Global()->AddInteger(kBrowserMode, mode); }

// Switches between two alternative sets of prompts, hiding one before showing the other. Either
// may be missing from the screen.
void ShowPrompts(bool owned) {
  CShObject* shown = CShManager::GetShObject(owned ? kOwnedPrompts : kOtherPrompts, false);
  CShObject* hidden = CShManager::GetShObject(owned ? kOtherPrompts : kOwnedPrompts, false);
  if (hidden != nullptr) {
    SetShown(hidden, false);
  }
  if (shown != nullptr) {
    SetShown(shown, true);
  }
}

void UnfocusModel() {
  CShObject* model = CShManager::GetShObject(kBrowserModel, false);
  if (model != nullptr) {
    model->SetFocus(false);
  }
}

}  // namespace

int DetermineObjectToBeDisplayed(CNamedClass*, CTable* params) {
  u32 id = 0;
  if (params == nullptr || !params->TryToGetSysID(Key("itemId"), id)) {
    return 0;
  }
  const int owned = Unlockables().DoesUserHaveUnlockable(id, UNLOCKABLE_TYPE_UNKNOWN);
  CShObject* count = CShManager::GetShObjString(0x8ACB0A18, false);
  if (count != nullptr) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", owned);
    // Points the string at the text kept in the object's tags, because the local buffer ends with
    // this block.
    static_cast<CShObjString*>(count)->m_pStringText = count->m_cTags.AddString(Key("ShowString"), text);
  }
  u32 modelName = 0;
  u32 otherName = 0;
  CShObject* model = params->TryToGetSysID(Key("model"), modelName) ? CShManager::GetShObject(modelName, false) : nullptr;
  // The second object gets the focus when the item is not owned, and also when it is owned but its
  // model can't be found.
  if (owned != 0 && model != nullptr) {
    model->SetFocus(true);
  } else if (params->TryToGetSysID(0x86E54B90, otherName)) {
    CShObject* other = CShManager::GetShObject(otherName, false);
    if (other != nullptr) {
      other->SetFocus(true);
    }
  }
  return 1;
}

// Updates name, mode and prompts when the focus moves to another chip. The name is shown for
// unowned chips too.
int ProcessCollectorChipFocusEvent(CNamedClass*, CTable* params) {
  SysAssert(params != nullptr, "ProcessCollectorChipFocusEvent() ... ERROR no params !\n");
  u32 chip = 0;
  CShObject* name = CShManager::GetShObjString(kBrowserName, false);
  SysAssert(name != nullptr && params->TryToGetSysID(Key("unlockable"), chip),
            "ProcessCollectorChipFocusEvent() ... ERROR invalid data !\n");
  CUnlockable item;
  SysAssert(Unlockables().GetUnlockable(chip, item, eUNLOCKABLE_COLLECTOR_CHIPS),
            "ProcessCollectorChipFocusEvent() ... ERROR unlockableObject for sprite (%s) does not exist !\n",
            GetStringFromSysID(chip));
  static_cast<CShObjString*>(name)->m_pStringText = name->m_cTags.AddString(Key("ShowString"), item.GetDisplayName());
  if (Unlockables().DoesUserHaveUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS) == 0) {
    // Needs no valid earlier mode, since it applies from any. It also takes the focus from a model
    // still open from the chip before.
    SetBrowserMode(1);
    UnfocusModel();
    ShowPrompts(false);
    return 1;
  }
  const int mode = BrowserMode();
  // For an owned chip the mode must already have been set to 1, 2 or 3, so the screen has to
  // initialize it before the first such event.
  SysAssert(mode >= 1 && mode <= 3, "ProcessCollectorChipFocusEvent() ... ERROR invalid EventMode value (%d) !\n",
            mode);
  // While the model is open, moving to another owned chip keeps mode 3 and its prompts.
  if (mode == 3) {
    ShowPrompts(false);
  } else {
    SetBrowserMode(2);
    ShowPrompts(true);
  }
  return 1;
}

int ProcessChooseEventForCollectorChipScreen(CNamedClass*, CTable* params) {
  SysAssert(params != nullptr, "ProcessChooseEventForCollectorChipScreen() ... ERROR  no data !\n");
  const int mode = BrowserMode();
  SysAssert(mode >= 1 && mode <= 3,
            "ProcessChooseEventForCollectorChipScreen() ... ERROR invalid EventMode value (%d) !\n", mode);
  // Only an owned chip that is not yet open can be chosen; in modes 1 and 3 the event is taken
  // without effect.
  if (mode != 2) {
    return 1;
  }
  CShObject* model = CShManager::GetShObject(kBrowserModel, false);
  if (model != nullptr) {
    SetShown(model, true);
    // Restarts the model after showing it, in the same order as ShowObjectList does for awards.
    model->RecvMessage(kRestartMessage, 0, nullptr, nullptr, false);
  }
  const char* clip = params->GetString(Key("clip"), false);
  if (clip != nullptr) {
    PlayShellSound(clip);
  }
  ShowPrompts(false);
  SetBrowserMode(3);
  return 1;
}

int ProcessBackEventForCollectorChipScreen(CNamedClass*, CTable* params) {
  SysAssert(params != nullptr, "ProcessBackEventForCollectorChipScreen() ... ERROR  no data !\n");
  const int mode = BrowserMode();
  SysAssert(mode >= 1 && mode <= 3, "ProcessBackEventForCollectorChipScreen() ... ERROR invalid EventMode value (%d) !\n",
            mode);
  // The first back closes the model and returns to browsing. Only a back from mode 1 or 2 leaves
  // the screen.
  if (mode == 3) {
    UnfocusModel();
    ShowPrompts(true);
    SetBrowserMode(2);
    return 1;
  }
  // "screen" holds not the target itself but a key, under which the global table has the id of the
  // screen to go to.
  const u32 key = params->GetSysID(Key("screen"), false);
  u32 screen = 0;
  SysAssert(Global()->TryToGetSysID(key, screen),
            "ProcessBackEventForCollectorChipScreen() ... ERROR specified screen (%d) does not exist !\n",
            static_cast<int>(key));
  CShManager::Get()->BackwardToShellScreen(screen);
  const char* clip = params->GetString(Key("clip"), false);
  if (clip != nullptr) {
    PlayShellSound(clip);
  }
  return 1;
}

// Takes the wager from the "COLLECTORCHIP" tag of the selected session, which may hold a series or
// a single chip, and sends "success" or "failure" to the caller. If the player lacks the needed
// chip, the wager stays as it was.
int SetWagerChipSeriesBySelectedGame(CNamedClass* caller, CTable* params) {
  const CNetSessionInfo* session = CNetSessionList::Get().GetSelectedSession();
  if (session == nullptr) {
    SysMessage("SetWagerChipSeriesBySelectedGame - ERROR! No session selected!\n");
    return 0;
  }
  CUnlockablesManager& unlockables = Unlockables();
  u32 tag = 0;
  bool success = true;
  // A session without the tag, or with 0, asks for no chip, so this counts as success.
  if (!session->m_cTags.TryToGetSysID(Key("COLLECTORCHIP"), tag) || tag == 0) {
    unlockables.SetCurrentWagerUnlockableSeries(0, eUNLOCKABLE_COLLECTOR_CHIPS);
  } else if (unlockables.GetSeriesDisplayName(tag, eUNLOCKABLE_COLLECTOR_CHIPS) != nullptr) {
    // The tag is known to be a series because it has a series display name. Any owned chip of that
    // series will do.
    success = OwnsChipOfSeries(tag);
    if (success) {
      unlockables.SetCurrentWagerUnlockableSeries(tag, eUNLOCKABLE_COLLECTOR_CHIPS);
    }
  } else {
    // A tag that is not a series is taken as the id of one chip, which the player must own. The
    // wager is then stored as that chip, with pokerhand_chips as its series.
    const u32 pokerhand = Key("pokerhand_chips");
    SysAssert(unlockables.GetSeriesDisplayName(pokerhand, eUNLOCKABLE_COLLECTOR_CHIPS) != nullptr,
              "Where'd pokerhand_chips go?\n");
    success = unlockables.DoesUserHaveUnlockable(tag, eUNLOCKABLE_COLLECTOR_CHIPS) != 0;
    if (success) {
      unlockables.SetCurrentWagerUnlockable(tag, eUNLOCKABLE_COLLECTOR_CHIPS);
      unlockables.SetCurrentWagerUnlockableSeries(pokerhand, eUNLOCKABLE_COLLECTOR_CHIPS);
    }
  }
  CNamedObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr) {
    HandleEventOnObject(Key(success ? "success" : "failure"), object, params);
  }
  return 1;
}

namespace {

// The 3D chip element of "chip", else the caller.
CShObject* ChipElement(CNamedClass* caller, const CTable* params) {
  u32 name = 0;
  CShObject* element = params != nullptr && params->TryToGetSysID(Key("chip"), name) ? CShManager::GetShObject(name, false)
                                                                                      : nullptr;
  return element != nullptr ? element : CShObject::CastToCShObject(caller);
}

}  // namespace

// Puts a chip's texture on a 3D element of the shell, and returns 1 if the manager reports
// success.
int ChangeShellChipTexture(CNamedClass* caller, CTable* params) {
  CShObject* element = ChipElement(caller, params);
  SysAssert(element != nullptr, "ChangeShellChipTexture - No chip object specified\n");
  u32 chip = 0;
  // The chip under "dest" in params comes first; failing that, the element's own "chip" tag is
  // used. In params, "chip" names the element and not the chip to show.
  if (params == nullptr || !params->TryToGetSysID(Key("dest"), chip)) {
    element->m_cTags.TryToGetSysID(Key("chip"), chip);
  }
  SysAssert(chip != 0, "ChangeShellChipTexture - A chip wasn't specified:\n");
  bool showUnowned = false;
  if (params != nullptr) {
    params->TryToGetBoolean(kShowAll, showUnowned);
  }
  return Unlockables().SetUnlockableObjectTexture(CShObjElement3D::FromNamedClass(element)->m_pModel, chip,
                                                  eUNLOCKABLE_COLLECTOR_CHIPS, showUnowned)
             ? 1
             : 0;
}

int ResetShellChipTexture(CNamedClass* caller, CTable* params) {
  CShObject* element = ChipElement(caller, params);
  SysAssert(element != nullptr, "ResetShellChipTexture - No chip object specified\n");
  CGObject* model = CShObjElement3D::FromNamedClass(element)->m_pModel;
  // An element without a model has no textures to release, and the call still returns 1.
  if (model != nullptr) {
    Unlockables().ReleaseCurrentUnlockableTextures(model);
  }
  return 1;
}
