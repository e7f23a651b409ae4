/*
 * Helpers that the script functions of the video-poker screens build on. Input arrives in a
 * parameter table, and a text or sprite goes back in the same table under "value" or "Element". A
 * return of 0 from the text and sprite helpers means nothing was written. Nothing is kept here
 * between calls: the bet and cash live in the machine passed in, the chosen machine type and the
 * data for boxes and pay tables in the global table, and colours and titles in the shell objects
 * themselves.
 */
#include "Game/Code/Shell/VideoPokerScreens.h"

#include <cstdio>
#include <cstring>

#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/VideoPokerBase.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kLeaveBox = 0x37578930;
const u32 kArrowMorph = 0x057D376E;
const u32 kAcceptSprite = 0xCE62EC8E;
const u32 kUpArrow = 0x33A600C0;
const u32 kDownArrow = 0xFE519331;
const int kTitleLength = 255;

u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }

// The string entry at index of a template's "Children".
CTable* ChildEntry(CTable& row, int index) {
  CTable* children = nullptr;
  // Null when the template has no "Children"; gVPMakePayoutTable asserts on the result before
  // writing to it.
  return row.TryToGetTable(ID("Children"), children) ? children->GetTableByIndex(index, false) : nullptr;
}

}  // namespace

SVPVisit gVPVisitFor(bool career, int cash, int lowestMinBet) {
  if (!career) {
    // Career mode 0 stands for a visit outside the career; the + 1 below keeps difficulty 0 apart
    // from it.
    return {1000, 0, lowestMinBet};
  }
  // The steps are tested from the highest down and each limit is exclusive: cash of 100,000 is not
  // above 100,000, so it falls through to the 10,000 step and gives 10, while 100,001 gives 50.
  const int minBet = cash > 1000000 ? 500 : cash > 100000 ? 50 : cash > 10000 ? 10 : lowestMinBet;
  return {cash, gGetDifficultyMode() + 1, minBet};
}

SVPVisit gVPCurrentVisit(int lowestMinBet) {
  const bool career = gInCareerGameArea();
  // The career manager is asked for cash only inside the career; elsewhere the 0 is ignored by
  // gVPVisitFor.
  return gVPVisitFor(career, career ? CCareerManager::Get()->GetUserCash() : 0, lowestMinBet);
}

void gVPAppendScreenTitle(const char* name) {
  CShObject* object = CShManager::GetShObject(ID("VPScreenTitle"), false);
  // The type is tested because the cast below is unchecked: an object of another class under this
  // name must not be treated as a string.
  if (object == nullptr || object->GetType() != ID("CShObjString") || name == nullptr) {
    return;
  }
  CShObjString* title = static_cast<CShObjString*>(object);
  // The current text is fetched before the string function is cleared below, and joined into a
  // local buffer before the "ShowString" tag is written.
  const char* text = title->UpdateDisplayText();
  char joined[kTitleLength + 1];
  std::snprintf(joined, sizeof joined, "%s%s", text != nullptr ? text : "", name);
  title->m_pStringFunction = nullptr;
  // The title keeps the pointer AddString returns, not joined, which ends with this function. With
  // the string function null, the fixed text is what remains set.
  title->m_pStringText = title->m_cTags.AddString(ID("ShowString"), joined);
}

bool gVPCreditsText(const CVideoPokerBase& machine, CTable& params) {
  // Without an "index" parameter the -1 reaches the default case, so the function returns false
  // and leaves "value" unwritten.
  int index = -1;
  params.TryToGetInteger(ID("index"), index);
  char money[32];
  char text[64];
  // The cash line and the result line both use the display value, so the two agree on screen at
  // any moment.
  const int shown = static_cast<int>(machine.m_Cash.mDisplayValue);
  switch (index) {
    case 0:
      gFormatMoneyString(text, sizeof text, shown, 1);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%s", gInCareerGameArea() ? "Career Cash:" : "Credits:");
      break;
    case 2: {
      // The word carries the sign and the amount is made positive: from a start of 1000, a shown
      // 1250 gives "Up" with 250, and 900 gives "Down" with 100.
      const int difference = shown - machine.m_StartingCash;
      if (difference == 0) {
        std::snprintf(text, sizeof text, "Even");
      } else {
        gFormatMoneyString(money, sizeof money, difference < 0 ? -difference : difference, 1);
        std::snprintf(text, sizeof text, "%s %s", difference > 0 ? "Up" : "Down", money);
      }
      break;
    }
    case 3:
      if (machine.m_WinningStreak == 0) {
        std::snprintf(text, sizeof text, "N/A");
      } else {
        // One signed number holds both kinds of streak: 3 reads "Won 3", -2 reads "Lost 2", and 0
        // was handled above as "N/A".
        const int streak = machine.m_WinningStreak;
        std::snprintf(text, sizeof text, "%s %d", streak > 0 ? "Won" : "Lost", streak > 0 ? streak : -streak);
      }
      break;
    default:
      return false;
  }
  params.AddString(ID("value"), text);
  return true;
}

int gVPBetText(const CVideoPokerBase& machine, CTable* params) {
  char text[32];
  gFormatMoneyString(text, sizeof text, machine.m_BetAmount, 1);
  return gVPWriteValue(params, text);
}

int gVPChangeBet(CVideoPokerBase& machine, bool allowed, bool up) {
  if (!allowed) {
    return 0;
  }
  // The machine decides whether the step takes effect, so the old bet is kept for comparison. A
  // step that changes nothing stays silent but still returns 1: the result says the press was
  // accepted, not that the bet moved.
  const int before = machine.m_BetAmount;
  if (up) {
    machine.IncBetAmount();
  } else {
    machine.DecBetAmount();
  }
  if (machine.m_BetAmount != before) {
    CShObject* arrow = CShManager::GetShObject(up ? kUpArrow : kDownArrow, false);
    CTable* morph = nullptr;
    // A missing arrow or morph drops only the animation; the sound below still plays.
    if (arrow != nullptr && Global().TryToGetTable(kArrowMorph, morph)) {
      arrow->DoMorph(morph, MIS_INTERPOLATE);
    }
    ShEmitInterfaceSound(kVPBetSound, 100.0f);
  }
  return 1;
}

int gVPCheckToGoBack(CTable* params, bool mayLeave) {
  u32 back = 0;
  if (params == nullptr || !params->TryToGetSysID(ID("BackToScreen"), back)) {
    return 0;
  }
  if (mayLeave) {
    // Starting from back lets a "BackToScreen" value with no entry in the global table serve as
    // the screen id itself.
    u32 screen = back;
    Global().TryToGetSysID(back, screen);
    CShManager::Get()->BackwardToShellScreen(screen);
    return 1;
  }
  CTable* box = nullptr;
  if (Global().TryToGetTable(kLeaveBox, box)) {
    CShManager::Get()->m_cScreenMessageBox.NewMessage(*box);
  }
  // Also 1 when the data has no leaving box: the request to go back counts as handled though the
  // screen stays.
  return 1;
}

int gVPSetGameType(CTable* params, u32 listKey, u32 typeKey) {
  u32 mode = 0;
  if (params == nullptr) {
    return 0;
  }
  params->TryToGetSysID(ID("VPMode"), mode);
  // Index 0 means either the first entry or no match; only the booleans tell the two apart, since
  // without a match they are all false.
  int type = 0;
  CTable* list = nullptr;
  if (Global().TryToGetTable(listKey, list)) {
    for (int i = 0; i < list->m_iNumItems; ++i) {
      u32 id = 0;
      if (!list->TryToGetSysIDByIndex(i, id)) {
        continue;
      }
      // Every listed id is written, not just the match, so the choice made earlier is reset to
      // false. For a list A, B, C and mode B this gives false, true, false and type 1. The index
      // is the position in the list, so entries that are not ids still count.
      Global().AddBoolean(id, id == mode);
      if (id == mode) {
        type = i;
      }
    }
  }
  Global().AddInteger(typeKey, type);
  return 1;
}

int gVPMakePayoutTable(CNamedClass* caller, CTable* params, u32 headerKey) {
  CShObject* list = CShObject::CastToCShObject(caller);
  if (list == nullptr || params == nullptr) {
    return 1;
  }
  // What the list already holds is deleted before new rows are made, so that building again does
  // not add to the old table.
  if (list->GetChildObject() != nullptr) {
    CShManager::Get()->DeleteObjectTree(list->GetChildObject());
  }
  u32 tableName = 0;
  CTable* payouts = nullptr;
  if (!params->TryToGetSysID(ID("PayoutTable"), tableName) || !Global().TryToGetTable(tableName, payouts)) {
    SysError("CShScrVideoPoker::VPMakePayoutTable - 'PayoutTable' not valid sysid of a table\n");
  }
  CTable* rowTemplate = gShFindTable(*params, ID("ChildTemplate"));
  if (rowTemplate == nullptr) {
    SysError("CShScrVideoPoker::VPMakePayoutTable - 'ChildTemplate' not valid\n");
  }
  CTable* header = nullptr;
  u32 headerName = 0;
  // A headerKey of 0 means the screen has no header template; then, or when the lookup fails, the
  // first row uses the ordinary one.
  if (headerKey != 0 && params->TryToGetSysID(headerKey, headerName)) {
    Global().TryToGetTable(headerName, header);
  }
  CTable rows;
  // The pay table is a flat list of pairs, hand then payout. Testing i + 1 keeps the second read
  // inside the list: 7 entries give rows from 0, 2 and 4, and the last entry is ignored.
  for (int i = 0; i + 1 < payouts->m_iNumItems; i += 2) {
    const char* hand = nullptr;
    const char* payout = nullptr;
    if (!payouts->TryToGetStringByIndex(i, hand) || !payouts->TryToGetStringByIndex(i + 1, payout)) {
      continue;
    }
    CTable* row = rows.AddTableToTail();
    // Each row is a copy, because its texts are overwritten below and the template serves the
    // other rows too. The header goes by position, not by rows made: if the first pair is skipped,
    // no row gets it.
    row->CopyTable(i == 0 && header != nullptr ? *header : *rowTemplate);
    CTable* handEntry = ChildEntry(*row, 1);
    CTable* payoutEntry = ChildEntry(*row, 2);
    SysAssert(handEntry != nullptr && payoutEntry != nullptr,
              "CShScrVideoPoker::VPMakePayoutTable - a row needs children 1 and 2!\n");
    handEntry->AddString(ID("ShowString"), hand);
    payoutEntry->AddString(ID("ShowString"), payout);
  }
  if (rows.m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(rows, list, true);
  }
  return 1;
}

int gVPButtonSprite(CNamedClass* caller, CTable* params, u32 sprite, int alpha) {
  if (params == nullptr) {
    return 0;
  }
  // Reached only with parameters, so a call that returns 0 leaves the caller's colour alone.
  gVPSetAlpha(caller, alpha);
  params->AddSysID(ID("Element"), sprite);
  return 1;
}

int gVPButtonText(CNamedClass* caller, CTable* params, const char* text, int alpha) {
  if (params == nullptr) {
    return 0;
  }
  gVPSetAlpha(caller, alpha);
  return gVPWriteValue(params, text);
}

void gVPSetAlpha(CNamedClass* caller, int alpha) {
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object == nullptr || alpha < 0) {
    return;
  }
  // Clamped before the cast, since a u8 would wrap: 300 would become 44 instead of 255.
  object->m_cColor.m_RGBA.alpha = static_cast<u8>(alpha > 255 ? 255 : alpha);
}

int gVPArrowSprite(CTable* params, bool up, bool betMayChange) {
  if (params == nullptr || !betMayChange) {
    return 0;
  }
  params->AddSysID(ID("Element"), ID(up ? "ArrowUp" : "ArrowDown"));
  return 1;
}

namespace {
// At game over the accept button is not drawn.
void HideAtGameOver(CNamedClass* caller, bool gameOver) {
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr && gameOver) {
    object->m_cColor.m_uRGBA = 0;
  }
}
}  // namespace

int gVPAcceptSprite(CNamedClass* caller, CTable* params, bool gameOver) {
  HideAtGameOver(caller, gameOver);
  // The -1 makes gVPSetAlpha leave the colour alone; a real alpha here would make the button
  // visible again after HideAtGameOver cleared it.
  return gVPButtonSprite(caller, params, kAcceptSprite, -1);
}

int gVPAcceptText(CNamedClass* caller, CTable* params, bool gameOver) {
  HideAtGameOver(caller, gameOver);
  return gVPButtonText(caller, params, "Accept", -1);
}

int gVPCardText(const CCard* card, CTable* params) {
  char text[32];
  // The tests run left to right, so Format is called only on a real card, and its result of 0
  // leaves "value" unwritten.
  if (card == nullptr || params == nullptr || card->Format(text, 0) == 0) {
    return 0;
  }
  return gVPWriteValue(params, text);
}

CShObject* gVPCardStringCaller(CNamedClass* caller) {
  CShObject* object = CShObject::CastToCShObject(caller);
  // The type test lets callers rely on a string object; one of another class is answered like no
  // object at all.
  return object != nullptr && object->GetType() == ID("CShObjString") ? object : nullptr;
}

int gVPWriteValue(CTable* params, const char* text) {
  // gVPBetText, gVPButtonText and gVPCardText all finish here; gVPBetText leaves its null test to
  // this one.
  if (params == nullptr) {
    return 0;
  }
  params->AddString(ID("value"), text);
  return 1;
}
