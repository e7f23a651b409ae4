// The ticker's objects and morphs, its layouts, the scrolling of the bottom row and the
// vital messages of the top bar. Its texts are built in TickerText.cpp.
#include <cstdio>
#include <cstring>

#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kShowMorph = 0x31EA3A7F;
const u32 kTakeDownMorph = 0x5A8E31C2;
// Tag of the ticker object that says where the end of the text stops; ShowTicker falls back to the
// default below.
const u32 kEndOffset = 0x9ACD6D40;
const f32 kDefaultEndOffset = 440.0f;
const f32 kDefaultPixelsPerSecond = 150.0f;
const int kMaxPasses = 3;
// Frame steps summed in floats fall short of a whole number of seconds by rounding.
const f32 kTimerSlack = 0.001f;

u32 ID(const char* name) { return CStringToID(name); }

// Counts as on when the option has never been set, because value starts at 1.
bool TickerOptionOn() {
  int value = 1;
  gGetGameOption(ID("TickerOption"), value);
  return value != 0;
}

// True while a morph runs or waits in the queue. A missing object counts as idle, so a layout
// without the second string does not hold up Update.
bool IsMorphing(const CShObject* object) {
  return object != nullptr &&
         (object->m_bIsMorphing || (object->m_pMorphQueue != nullptr && object->m_pMorphQueue->m_iNumItems > 0));
}

// Does nothing without an object or a morph, which lets the mode changes work with layouts that
// lack some rows.
void Morph(CShObject* object, const CTable* morph) {
  if (object != nullptr && morph != nullptr) {
    object->DoMorph(morph, MIS_INTERPOLATE);
  }
}

// A float of the object's tags, or the default.
f32 TagFloat(const CShObject* object, u32 key, f32 fallback) {
  f32 value = fallback;
  object->m_cTags.TryToGetFloat(key, value);
  return value;
}

// Step index of a morph array, added empty up to it when missing.
CTable* MorphStep(CTable& morph, int index) {
  // Asking for index 2 of an empty table adds three steps and returns the last.
  while (morph.m_iNumItems <= index) {
    morph.AddTableToTail();
  }
  return morph.GetTableByIndex(index, true);
}

void SetFloat(CTable& table, u32 key, f32 value) {
  // The old entry is removed first, so the key is left with just the new value.
  table.Delete(key);
  table.AddFloat(key, value);
}

// The global morph table of that id, created empty when missing.
CTable& GlobalMorphTable(u32 id) {
  CTable* morph = CMorphManager::GetMorph(id);
  return morph != nullptr ? *morph : *CTable::s_pGlobalTable->AddTable(id);
}

// The cast is unchecked, so T must match the type the layout gives the object. Callers pass
// whether the parent exists as required, so a child is demanded only in a layout that has its row.
template <typename T>
T* Child(CShObject* parent, const char* name, bool required) {
  CShObject* child = parent != nullptr ? parent->GetChildByName(ID(name)) : nullptr;
  SysAssert(!required || child != nullptr, "CTicker::InitTicker - %s is missing!\n", name);
  return static_cast<T*>(child);
}

}  // namespace

CTicker::CTicker()
    : m_pTickerObject(nullptr),
      m_pTickerMorphIn(nullptr),
      m_pTickerString(nullptr),
      m_pTickerString2(nullptr),
      m_pTopRow(nullptr),
      m_pTopRow1(nullptr),
      m_pTopRow2(nullptr),
      m_pBottomRow(nullptr),
      m_pBottomRowRed(nullptr),
      m_pBottomRowGreen(nullptr),
      m_pLoopMorph(nullptr),
      m_pMorphRotateBarIn(nullptr),
      m_pMorphRotateBarOut(nullptr),
      m_pMorphSize2(nullptr),
      m_Inited(0),
      m_VitalMiscID(0),
      m_VitalInfoTime(0.0f) {
  m_Onscreen = 0;
  ClearAll();
}

// Resets texts, modes and timers but not the object and morph pointers or m_Inited, so calling it
// does not force a new lookup.
void CTicker::ClearAll() {
  memset(m_StaticTickerStrings, 0, sizeof(m_StaticTickerStrings));
  m_ScrollModeCount[0] = m_ScrollModeCount[1] = 0;
  m_ScrollMode = 0;
  m_TopBarMode = 0;
  m_NumScrolls = 0;
  m_TickerCount = 0;
  m_Onscreen = 0;
  m_PendingVitalInfo = m_ActiveVitalInfo = TICKER_PENDING_NONE;
  m_VitalTimer.m_fTimer = 0.0f;
  m_DisplayMode = 1;
  m_Mode1Mode = MODE_HALF_HALF;
}

void CTicker::InitTicker() {
  ClearAll();
  // The ticker may be absent from a layout. The lookups below then give null, and ShowTicker
  // returns early.
  m_pTickerObject = CShManager::GetShObject(ID("TheTicker"), false);
  m_pBottomRow = Child<CShObjContainer>(m_pTickerObject, "BottomRow", false);
  m_pBottomRowRed = Child<CShObjContainer>(m_pBottomRow, "BottomRow1", false);
  m_pBottomRowGreen = Child<CShObjContainer>(m_pBottomRow, "BottomRow2", false);
  m_pTickerString = Child<CShObjString>(m_pBottomRowRed, "TickerString1", m_pBottomRowRed != nullptr);
  m_pTickerString2 = Child<CShObjString>(m_pBottomRowGreen, "TickerString2", m_pBottomRowGreen != nullptr);
  m_pTopRow = Child<CShObjContainer>(m_pTickerObject, "TopRow", false);
  m_pTopRow1 = Child<CShObjContainer>(m_pTopRow, "TopRow1", m_pTopRow != nullptr);
  m_pTopRow2 = Child<CShObjContainer>(m_pTopRow, "TopRow2", m_pTopRow != nullptr);
  m_pTickerMorphIn = CMorphManager::GetMorph(kShowMorph);
  m_pLoopMorph = CMorphManager::GetMorph(ID("morphTickerLoop"));
  m_pMorphRotateBarIn = CMorphManager::GetMorph(ID("morphTickerRotateIn"));
  m_pMorphRotateBarOut = CMorphManager::GetMorph(ID("morphTickerRotateOut"));
  m_pMorphSize2 = CMorphManager::GetMorph(ID("morphTickerSize2"));
  m_Inited = 1;
}

void CTicker::BringUpTicker() {
  if (m_Onscreen != 0 || !TickerOptionOn()) {
    return;
  }
  if (m_Inited == 0) {
    InitTicker();
  }
  BuildAllTickerStrings();
  // Must be set before DisplayTicker, because ShowTicker does nothing while the ticker is off
  // screen.
  m_Onscreen = 1;
  DisplayTicker();
}

// Unlike TakeDown this plays no sound, and it does nothing when the ticker is already down.
void CTicker::BringDownTickerSilent() {
  if (m_Onscreen != 0) {
    m_Onscreen = 0;
    UnDisplayTicker();
  }
}

void CTicker::DisplayTicker() { ShowTicker(gTickerMessage[m_ScrollMode], m_NumScrolls, false); }

void CTicker::UnDisplayTicker() { Morph(m_pTickerObject, CMorphManager::GetMorph(kTakeDownMorph)); }

// Places the text just past the right edge, then edits the shared morph tables so that its travel
// and the ticker's time on screen fit the measured width. force skips only the option check; the
// ticker must still be on screen.
void CTicker::ShowTicker(const char* text, int numScrolls, bool force) {
  if (m_Onscreen == 0 || (!force && !TickerOptionOn()) || m_pTickerObject == nullptr || m_pTickerString == nullptr) {
    return;
  }
  CShObjString* target = m_pTickerString;
  target->m_pStringFunction = nullptr;
  target->m_pStringText = target->m_cTags.AddString(ID("ShowString"), text);
  // The width below depends on the new text, so the string is updated before it is measured.
  target->Update();
  const f32 textWidth = target->GetWidth();
  const f32 tickerWidth = m_pTickerObject->GetWidth();
  target->m_fOffsetX = tickerWidth;
  target->m_bUpdatedPosition = 1;

  const f32 endOffset = TagFloat(m_pTickerObject, kEndOffset, kDefaultEndOffset);
  f32 speed = TagFloat(m_pTickerObject, ID("PixelsPerSecond"), kDefaultPixelsPerSecond);
  // A speed of zero or less would make the pass time infinite or negative.
  if (speed <= 0.0f) {
    speed = kDefaultPixelsPerSecond;
  }
  CTable& loop = GlobalMorphTable(ID("morphTickerLoop"));
  m_pLoopMorph = &loop;
  CTable* end = MorphStep(loop, 1);
  // Holds the end position's second and third values: the table's own if it has them, else the
  // string's current height and 0. Only the first is replaced.
  CVec3f position(0.0f, target->m_fOffsetY, 0.0f);
  end->TryToGetVec3f(ID("Position"), position);
  end->Delete(ID("Position"));
  end->AddVec3f(ID("Position"), endOffset - textWidth, position.mAxis[1], position.mAxis[2]);
  // Distance from start to end over speed. With a text of 600, a ticker of 640 and an end offset
  // of 440, the text goes from 640 to -160, which is 800 pixels or about 5.3 s at 150 per second.
  const f32 passTime = (textWidth + tickerWidth - endOffset) / speed;
  SetFloat(*end, ID("Time"), passTime);

  const int passes = numScrolls < kMaxPasses ? numScrolls : kMaxPasses;
  int noScroll = 0;
  m_pTickerObject->m_cTags.TryToGetInteger(ID("NoScroll"), noScroll);
  if (noScroll == 0 && passes > 0) {
    // The first pass replaces what the string was doing and the others are queued behind it, so 3
    // passes are one start and two appends.
    target->DoMorph(&loop, MIS_INTERPOLATE);
    for (int pass = 1; pass < passes; ++pass) {
      target->DoMorph(&loop, MIS_APPEND);
    }
  }
  CTable& show = GlobalMorphTable(kShowMorph);
  m_pTickerMorphIn = &show;
  // Step 2 of the show morph lasts as long as all the passes, 16 s for three of 5.33 s. Update
  // waits for this morph, so the next text does not cut in early. A count of zero or less gives no
  // time instead of a negative one.
  SetFloat(*MorphStep(show, 2), ID("Time"), static_cast<f32>(passes > 0 ? passes : 0) * passTime);
  m_pTickerObject->DoMorph(&show, MIS_INTERPOLATE);
}

void CTicker::SetPendingVitalInfo(eTickerPendingInfo kind, f32 seconds, unsigned long id) {
  // A message ranked below the active one is dropped, except a collector chip. There is one
  // pending slot, so an accepted message replaces one still waiting.
  if (kind >= m_ActiveVitalInfo || kind == TICKER_PENDING_COLLECTOR_CHIP) {
    m_PendingVitalInfo = kind;
    m_VitalMiscID = id;
    m_VitalInfoTime = seconds;
  }
}

int CTicker::ToggleTopBar(eTickerPendingInfo kind) {
  if (m_Onscreen == 0) {
    return m_TopBarMode;
  }
  // Flips between the two top rows: going from 0 to 1 rotates TopRow2 in and TopRow1 out.
  m_TopBarMode ^= 1;
  Morph(m_TopBarMode == 0 ? m_pTopRow1 : m_pTopRow2, m_pMorphRotateBarIn);
  Morph(m_TopBarMode == 0 ? m_pTopRow2 : m_pTopRow1, m_pMorphRotateBarOut);
  switch (kind) {
    case TICKER_PENDING_NEW_HAND:
      ShEmitInterfaceSound(TICKER_SHUFFLE_SFX);
      break;
    case TICKER_PENDING_COLLECTOR_CHIP:
      ShEmitInterfaceSound(TICKER_AWARD_SFX);
      break;
    case TICKER_PENDING_AUTO_SAVE:
      ShEmitInterfaceSound(TICKER_UP_DOWN_SFX);
      break;
    default:
      ShEmitInterfaceSound(TOGGLE_VITAL_SFX);
      break;
  }
  return m_TopBarMode;
}

// Steps through the layouts from half and half to all top, all bottom and back. While the ticker
// is down it brings it up instead, or plays the error sound if the option is off. The returned
// scroll mode is not changed by the step.
int CTicker::ToggleScrollMode() {
  if (m_Onscreen == 0) {
    if (!TickerOptionOn()) {
      gPlayErrorSfx();
    } else {
      BringUpTicker();
    }
    return m_ScrollMode;
  }
  switch (m_Mode1Mode) {
    case MODE_ALL_TOP:
      Morph(m_pTopRow, m_pMorphRotateBarOut);
      Morph(m_pBottomRow, m_pMorphSize2);
      m_Mode1Mode = MODE_ALL_BOTTOM;
      break;
    case MODE_ALL_BOTTOM:
      Morph(m_pTopRow, m_pMorphRotateBarIn);
      Morph(m_pBottomRow, m_pMorphRotateBarIn);
      m_Mode1Mode = MODE_HALF_HALF;
      break;
    default:
      Morph(m_pTopRow, m_pMorphSize2);
      Morph(m_pBottomRow, m_pMorphRotateBarOut);
      m_Mode1Mode = MODE_ALL_TOP;
      break;
  }
  ShEmitInterfaceSound(TOGGLE_SCROLLING_SFX);
  return m_ScrollMode;
}

void CTicker::TakeDown() {
  m_Onscreen = 0;
  UnDisplayTicker();
  ShEmitInterfaceSound(TICKER_UP_DOWN_SFX);
}

void CTicker::Update() {
  if (m_Onscreen != 0) {
    if (!TickerOptionOn()) {
      TakeDown();
      // Returning here leaves a pending message in its slot for a later update.
      return;
    }
    // A new text starts only when the ticker and both strings are idle; otherwise it would jump
    // back to the right edge in mid-scroll.
    if (!IsMorphing(m_pTickerObject) && !IsMorphing(m_pTickerString) && !IsMorphing(m_pTickerString2)) {
      BuildCurrentScrollModeString();
      DisplayTicker();
    }
  }

  char text[kStaticStringSize];
  bool taken = false;
  const eTickerPendingInfo kind = m_PendingVitalInfo;
  switch (kind) {
    case TICKER_PENDING_TEST:
    case TICKER_PENDING_GENERIC:
    case TICKER_PENDING_NEW_HAND:
    case TICKER_PENDING_BLIND_INCREASE:
    case TICKER_PENDING_PLAYER_LEAVING:
    case TICKER_PENDING_TABLE_DISPERSED:
      snprintf(text, sizeof(text), "%s", gVitalTickerString);
      taken = true;
      break;
    case TICKER_PENDING_COLLECTOR_CHIP: {
      // The top row is rotated out in this layout, so the step to half and half brings it back for
      // the message.
      if (m_Mode1Mode == MODE_ALL_BOTTOM) {
        ToggleScrollMode();
      }
      // "Awarded: " and "!" take 10 characters, so the longest name still fits into text with its
      // terminator.
      char name[kStaticStringSize - 10];
      if (CUnlockablesManager::Get().GetCompositeStringForUnlockable(static_cast<u32>(m_VitalMiscID), name,
                                                                     sizeof(name), UNLOCKABLE_TYPE_UNKNOWN) != 0) {
        snprintf(text, sizeof(text), "Awarded: %s!", name);
      } else {
        snprintf(text, sizeof(text), "You earned a Big Reward!");
      }
      taken = true;
      break;
    }
    case TICKER_PENDING_POT_ODDS:
    case TICKER_PENDING_AUTO_SAVE:
      // Prepared but never made active: how these would be presented is open.
      if (m_Mode1Mode == MODE_ALL_BOTTOM) {
        ToggleScrollMode();
      }
      break;
    default:
      break;
  }

  if (taken) {
    m_ActiveVitalInfo = kind;
    m_PendingVitalInfo = TICKER_PENDING_NONE;
    // The timer restarts so that a message replacing another gets its full time.
    m_VitalTimer.m_fTimer = 0.0f;
    BuildLeftSideStrings(0);
    ToggleTopBar(kind);
    snprintf(CurrentTopRowText(), kStaticStringSize, "%s", text);
    BuildLeftSideStrings(0);
    if (kind == TICKER_PENDING_COLLECTOR_CHIP) {
      BuildLeftSideStrings(1);
    }
  } else if (m_ActiveVitalInfo != TICKER_PENDING_NONE) {
    m_VitalTimer.UpdateTimer();
    // With 3 s asked for and the frame steps adding up to 2.9995, the slack ends the message on
    // this frame and not one later.
    if (m_VitalTimer.m_fTimer + kTimerSlack >= m_VitalInfoTime) {
      m_ActiveVitalInfo = TICKER_PENDING_NONE;
      m_VitalTimer.m_fTimer = 0.0f;
      ToggleTopBar(TICKER_PENDING_NONE);
      BuildGenericVitalAreaString();
      BuildLeftSideStrings(0);
    }
  }
  // During a collector chip this refresh is left out, so it does not follow the extra build with 1
  // made when the award was shown.
  if (m_ActiveVitalInfo != TICKER_PENDING_COLLECTOR_CHIP && gGetGameSpeedOption() > 0) {
    BuildLeftSideStrings(0);
  }
}
