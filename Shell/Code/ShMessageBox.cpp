/*
 * Builds a message from a description table or plain arguments, fades its box in and out, and
 * turns pad or pointer presses into an answer. Both NewMessage overloads end in CreateMessageBox,
 * which parses strings and buttons and sizes the box; Update then runs it frame by frame. An
 * answer goes through SetHasResponse, after which the box waits, fades out and either runs the
 * chosen button's event handler or keeps the result for ExitMessage. Boxes are linked by priority:
 * an active one makes those below fade out and waits until they are gone.
 */
#include "Shell/Code/ShMessageBox.h"

#include "Shell/Code/ShCursor.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

EMajorPlatform Platform() { return g_cEngineConfig.m_eEffectivePlatform; }

// A description key looked up first in the description, then in its template.
class CDescription {
 public:
  // Both tables are held by reference, so they must outlive the object.
  CDescription(const CTable& description, const CTable* pTemplate) : m_rDesc(description), m_pTemplate(pTemplate) {}
  // Presence alone decides: a key in the description hides the template's even when its value has
  // a type the getter cannot read.
  const CTable* Holder(u32 key) const {
    if (m_rDesc.GetItemByName(key) != nullptr) {
      return &m_rDesc;
    }
    return m_pTemplate != nullptr && m_pTemplate->GetItemByName(key) != nullptr ? m_pTemplate : nullptr;
  }
  // The value under the key read by a getter of CTable, or the default.
  template <class T>
  T Get(const char* pKey, T value, bool (CTable::*pGet)(u32, T&) const) const {
    const CTable* pHolder = Holder(ID(pKey));
    if (pHolder != nullptr) {
      (pHolder->*pGet)(ID(pKey), value);
    }
    return value;
  }
  // A string, or the name id of a global string; a global table or a table goes to pList.
  const char* Text(const char* pKey, CTable** ppList) const {
    const CTable* pHolder = Holder(ID(pKey));
    if (pHolder == nullptr) {
      return nullptr;
    }
    const char* pText = nullptr;
    // A literal string wins; otherwise an id is looked up among the global strings and then the
    // global tables. The list pointer is touched only in the table cases, so the caller sets it to
    // null first.
    if (pHolder->TryToGetString(ID(pKey), pText)) {
      return pText;
    }
    CTable* pGlobal = CTable::s_pGlobalTable;
    u32 name = 0;
    if (pHolder->TryToGetSysID(ID(pKey), name)) {
      if (pGlobal != nullptr && pGlobal->TryToGetString(name, pText)) {
        return pText;
      }
      if (ppList != nullptr && pGlobal != nullptr) {
        pGlobal->TryToGetTable(name, *ppList);
      }
      return nullptr;
    }
    if (ppList != nullptr) {
      pHolder->TryToGetTable(ID(pKey), *ppList);
    }
    return nullptr;
  }

 private:
  const CTable& m_rDesc;
  const CTable* m_pTemplate;
};

// A string item of a list, or a global string an id item names; null otherwise.
const char* ListText(const CTable& list, int i) {
  const char* pText = nullptr;
  if (list.TryToGetStringByIndex(i, pText)) {
    return pText;
  }
  u32 name = 0;
  if (list.TryToGetSysIDByIndex(i, name) && CTable::s_pGlobalTable != nullptr &&
      CTable::s_pGlobalTable->TryToGetString(name, pText)) {
    return pText;
  }
  return nullptr;
}

CTable* TableAt(const CTable& array, int i) {
  CTableItem* pItem = array.GetItemByIndex(i);
  return pItem != nullptr && pItem->GetType() == CTable::ms_iTypeID ? static_cast<CTable*>(pItem) : nullptr;
}

CShCursor* CursorOf(EShControlSource control) {
  const int index = gGetCursorIndexByControlSource(control, nullptr);
  CShManager* pShell = CShManager::Get();
  return index >= 0 && pShell != nullptr ? pShell->GetCursor(static_cast<u32>(index)) : nullptr;
}

// B answers with the cancel button when there is more than one button; the sound to queue.
EShellSFX AnswerBack(CShMessageBox& box) {
  // With one button or none there is nothing to cancel; B has no effect and the caller keeps its
  // own sound.
  if (box.m_iNumButtons <= 1) {
    return ESFX_NONE;
  }
  if (box.m_iButtonESC < 0) {
    return ESFX_ERROR;
  }
  box.SetHasResponse(box.m_iButtonESC);
  return ESFX_CHANGE_SCREEN;
}

// Clears fresh and latched presses alike, so one made during a fade cannot answer the box once it
// accepts input.
void ClearPadPresses() {
  CInputSys::Get()->ClearAllJustPressedButtons();
  CInputSys::Get()->ClearAllLatchedButtons();
}
}  // namespace

// Button positions are offsets from this point, so the hit test in ProcessInput needs the same
// centre the box is drawn around.
void gShMessageBoxScreenCentre(f32& x, f32& y) {
  switch (Platform()) {
    case MAJOR_PLATFORM_X360:
      x = 640.0f;
      y = 360.0f;
      break;
    case MAJOR_PLATFORM_PSP:
      x = 240.0f;
      y = 156.0f;
      break;
    default:
      x = 320.0f;
      y = 240.0f;
      break;
  }
}

// Button indices start at -1, meaning none. m_pStringBuffer points into the box's own array, so a
// plain member-wise copy would write to the other box's buffer.
CShMessageBox::CShMessageBox()
    : m_bInitialized(false),
      m_pLoPriorityLink(nullptr),
      m_pHiPriorityLink(nullptr),
      m_bIsActive(false),
      m_bIsDisplayed(false),
      m_bShowScreen(false),
      m_bHasResponse(false),
      m_iMessageType(kDefaultType),
      m_iMessageCode(0),
      m_iProgressFuncName(0),
      m_fProgressTime(0.0f),
      m_pProgressTable(nullptr),
      m_eControl(CONTROL_ALL),
      m_bCursorWasEnabled(false),
      m_pTags(nullptr),
      m_iDelayAfterResponse(0),
      m_iFadeAlpha(0),
      m_uCyclesDrawnFull(0),
      m_uCyclesDrawnNull(0),
      m_pDefaultGraphics(CShMessageBoxGraphics::GetDefault()),
      m_pCurrentGraphics(nullptr),
      m_aElementSize(),
      m_iButtonEdgeLHS(0),
      m_iButtonEdgeRHS(0),
      m_iButtonMinimumW(0),
      m_iDesiredW(0),
      m_iDesiredH(0),
      m_iWindowX(0),
      m_iWindowY(0),
      m_iWindowW(0),
      m_iWindowH(0),
      m_aBoxColor(),
      m_cTextColorTitle(),
      m_cTextColorMessage(),
      m_cTextColorNormalButton(),
      m_cTextColorHiliteButton(),
      m_aBoxOffset(),
      m_fDisplayW(0.0f),
      m_fDisplayH(0.0f),
      m_fButtonW(0.0f),
      m_fButtonH(0.0f),
      m_fButtonTextOffsetX(0.0f),
      m_fButtonTextOffsetY(0.0f),
      m_fMaxMessageWidth(540.0f),
      m_fMaxButtonWidth(520.0f),
      m_aFontName(),
      m_pFont(nullptr),
      m_bDrawFontShadow(false),
      m_cTintColor(),
      m_bTextIsButton(false),
      m_bVerticalButtons(false),
      m_i1stMessageString(-1),
      m_fLineY(0.0f),
      m_iNumLines(0),
      m_iNumStrings(0),
      m_iNumButtons(0),
      m_iButtonESC(-1),
      m_iButtonDEF(-1),
      m_iSelectedButton(-1),
      m_i1stTabStopOnLine(0),
      m_iCurTabStopOnLine(0),
      m_iNumTabStops(0),
      m_aTabAlignX(),
      m_aTabOffset(),
      m_pCurrentString(nullptr),
      m_aString(),
      m_aButton(),
      m_aStringBuffer(),
      m_pStringBuffer(m_aStringBuffer) {
  SetButtonPulseRate();
}

CShMessageBox::~CShMessageBox() = default;

u32 CShMessageBox::GetType() const {
  static const u32 s_iType = ID("CShMessageBox");
  return s_iType;
}

int CShMessageBox::Init() {
  if (m_bInitialized) {
    return 1;
  }
  m_bInitialized = true;
  m_pDefaultGraphics = CShMessageBoxGraphics::GetDefault();
  m_pCurrentGraphics = nullptr;
  m_bIsActive = false;
  m_bIsDisplayed = false;
  m_bHasResponse = false;
  switch (Platform()) {
    case MAJOR_PLATFORM_PSP:
      m_fMaxMessageWidth = 400.0f;
      m_fMaxButtonWidth = 400.0f;
      break;
    case MAJOR_PLATFORM_X360:
      m_fMaxMessageWidth = 960.0f;
      m_fMaxButtonWidth = 920.0f;
      break;
    default:
      m_fMaxMessageWidth = 540.0f;
      m_fMaxButtonWidth = 520.0f;
      break;
  }
  return 1;
}

int CShMessageBox::NewMessage(CTable& description) {
  if (m_bIsActive) {
    CloseMessage();
  }
  const CTable* pTemplate = gShFindTable(description, ID("MessageTemplate"));
  const CDescription desc(description, pTemplate);
  m_cTags.DeleteAllItems();
  const bool bInstant = desc.Get("MessageInstant", false, &CTable::TryToGetBoolean);
  const u32 type = desc.Get("MessageType", kDefaultType, &CTable::TryToGetSysID);
  const u32 code = desc.Get("MessageCode", 0u, &CTable::TryToGetSysID);
  const bool bShowScreen = desc.Get("MessageShowScreen", false, &CTable::TryToGetBoolean);
  const char* pTitle = desc.Text("MessageTitle", nullptr);
  CTable* pTextList = nullptr;
  const char* pText = desc.Text("MessageText", &pTextList);
  const u32 buttonsKey = ID("MessageButtons");
  const CTable* pButtonsHolder = desc.Holder(buttonsKey);
  if (pButtonsHolder != nullptr) {
    const CTableItem* pButtons = pButtonsHolder->GetItemByName(buttonsKey);
    SysAssert(pButtons->GetType() == CTable::ms_iTypeID, "MessageButtons should be an array of tables!\n");
    // Only the buttons are copied to m_cTags: their handlers are needed long after this call, when
    // the description may be gone. They come whole from one table, not merged from description and
    // template.
    m_cTags.AddTable(buttonsKey)->CopyTable(*static_cast<const CTable*>(pButtons));
  }
  const u32 progressFunc = desc.Get("ProgressFunc", 0u, &CTable::TryToGetSysID);
  const f32 progressTime = desc.Get("ProgressTime", 0.0f, &CTable::TryToGetFloat);
  // Must come before the colours, which start from m_pCurrentGraphics.
  SetCurrentGraphics(m_pDefaultGraphics);
  SetTextColorsForMessage(description, pTemplate);
  return CreateMessageBox(bInstant, CONTROL_ALL, type, code, bShowScreen, pTitle, pText, pTextList, progressFunc,
                          progressTime);
}

int CShMessageBox::NewMessage(bool bInstant, EShControlSource control, u32 type, u32 code, const char* pTitle,
                              const char* pText) {
  if (m_bIsActive) {
    CloseMessage();
  }
  // This form leaves the tags without MessageButtons, so its buttons can only come from the parsed
  // text, and they have no handlers to run.
  m_cTags.DeleteAllItems();
  SetCurrentGraphics(m_pDefaultGraphics);
  m_cTextColorTitle = m_pCurrentGraphics->m_cTextColorTitle;
  m_cTextColorMessage = m_pCurrentGraphics->m_cTextColorMessage;
  m_cTextColorNormalButton = m_pCurrentGraphics->m_cTextColorNormalButton;
  m_cTextColorHiliteButton = m_pCurrentGraphics->m_cTextColorHiliteButton;
  return CreateMessageBox(bInstant, control, type, code, false, pTitle, pText, nullptr, 0, 1.0f);
}

void CShMessageBox::SetTextColorsForMessage(const CTable& description, const CTable* pTemplate) {
  m_cTextColorTitle = m_pCurrentGraphics->m_cTextColorTitle;
  m_cTextColorMessage = m_pCurrentGraphics->m_cTextColorMessage;
  m_cTextColorNormalButton = m_pCurrentGraphics->m_cTextColorNormalButton;
  m_cTextColorHiliteButton = m_pCurrentGraphics->m_cTextColorHiliteButton;
  // Later sources win: the graphics' colours are the base, then the global table, the template and
  // last the description.
  const CTable* const apSources[] = {CTable::s_pGlobalTable, pTemplate, &description};
  const u32 buttonColorsKey = ID("MessageButtonColors");
  for (const CTable* pSource : apSources) {
    if (pSource == nullptr) {
      continue;
    }
    gShReadColor(*pSource, ID("MessageTitleColor"), m_cTextColorTitle);
    gShReadColor(*pSource, ID("MessageTextColor"), m_cTextColorMessage);
    if (pSource->GetItemByName(buttonColorsKey) == nullptr) {
      continue;
    }
    CTable* pColors = nullptr;
    CVec4f plain;
    CVec4f lit;
    SysAssert(pSource->TryToGetTable(buttonColorsKey, pColors) && pColors->IsArray() && pColors->m_iNumItems == 2 &&
                  pColors->GetItemByIndex(0)->GetType() == CTableVec4f::ms_iTypeID &&
                  pColors->GetItemByIndex(1)->GetType() == CTableVec4f::ms_iTypeID,
              "MessageButtonColors must be an array of two colors!\n");
    plain = pColors->GetVec4fByIndex(0, true);
    lit = pColors->GetVec4fByIndex(1, true);
    Color4* const apColors[] = {&m_cTextColorNormalButton, &m_cTextColorHiliteButton};
    const CVec4f* const apValues[] = {&plain, &lit};
    for (int i = 0; i < 2; ++i) {
      // Components are truncated to whole numbers and then cut to 8 bits, so they must be given as
      // 0 to 255: 127.9 becomes 127, but 0.5 becomes 0 and 256.0 wraps to 0.
      apColors[i]->m_RGBA.red = static_cast<u8>(static_cast<int>(apValues[i]->mAxis[0]));
      apColors[i]->m_RGBA.green = static_cast<u8>(static_cast<int>(apValues[i]->mAxis[1]));
      apColors[i]->m_RGBA.blue = static_cast<u8>(static_cast<int>(apValues[i]->mAxis[2]));
      apColors[i]->m_RGBA.alpha = static_cast<u8>(static_cast<int>(apValues[i]->mAxis[3]));
    }
  }
}

int CShMessageBox::CreateMessageBox(bool bInstant, EShControlSource control, u32 type, u32 code, bool bShowScreen,
                                    const char* pTitle, const char* pText, CTable* pTextList, u32 progressFunc,
                                    f32 progressTime) {
  if (m_pCurrentGraphics == nullptr) {
    SetCurrentGraphics(m_pDefaultGraphics);
  }
  // Without bInstant the alpha is left as it was, so a message that replaces a visible one goes on
  // from that fade. Even an instant box takes no input until m_uCyclesDrawnFull has passed 3.
  if (bInstant) {
    m_iFadeAlpha = 255;
    m_uCyclesDrawnFull = 0;
    m_uCyclesDrawnNull = 0;
  }
  RestartTitlePulse();
  m_eControl = control;
  m_iMessageType = type;
  m_iMessageCode = code;
  m_iProgressFuncName = progressFunc;
  m_fProgressTime = progressTime;
  m_pProgressTable = nullptr;
  if (CTable::s_pGlobalTable != nullptr) {
    // One name in the global table serves all messages, so a new one empties what the last one
    // left before adding its own times.
    m_pProgressTable = CTable::s_pGlobalTable->AddTable(ID("ProgressTable"));
    m_pProgressTable->DeleteAllItems();
    m_pProgressTable->AddFloat(ID("MaxTime"), progressTime);
    m_pProgressTable->AddFloat(ID("CurrentTime"), 0.0f);
  }
  ResetMessage();
  m_bShowScreen = bShowScreen;
  if (pTitle != nullptr) {
    m_cTintColor = m_cTextColorTitle;
    ParseMessage(true, pTitle);
    EndOfString();
  }
  m_cTintColor = m_cTextColorMessage;
  if (pText != nullptr) {
    ParseMessage(false, pText);
    EndOfString();
  }
  if (pTextList != nullptr) {
    for (int i = 0; i < pTextList->m_iNumItems; ++i) {
      const char* pEntry = ListText(*pTextList, i);
      if (pEntry != nullptr) {
        ParseMessage(false, pEntry);
      }
    }
    EndOfString();
  }
  AddButtonsFromTags();
  AutoSizeBox();
  // An index past the last button is dropped: with 2 buttons, 2 becomes -1, and B then gives the
  // error sound. Without a default the selection starts at 0.
  if (m_iButtonESC >= m_iNumButtons) {
    m_iButtonESC = -1;
  }
  if (m_iButtonDEF >= m_iNumButtons) {
    m_iButtonDEF = -1;
  }
  m_iSelectedButton = m_iButtonDEF >= 0 ? m_iButtonDEF : 0;
  m_bCursorWasEnabled = false;
  if ((Platform() == MAJOR_PLATFORM_WII || Platform() == MAJOR_PLATFORM_WIN32) && m_iNumButtons > 0) {
    CShCursor* pCursor = CursorOf(m_eControl);
    if (pCursor != nullptr) {
      // Records whether the cursor was already in use, so that one is neither enabled again here
      // nor disabled by CloseMessage.
      m_bCursorWasEnabled = pCursor->m_pElement != nullptr;
      if (!m_bCursorWasEnabled) {
        pCursor->Enable(ID("Default"), m_eControl, nullptr);
      }
    }
  }
  m_bIsActive = true;
  m_bIsDisplayed = true;
  m_bHasResponse = false;
  m_iDelayAfterResponse = 0;
  return 1;
}

void CShMessageBox::AddButtonsFromTags() {
  const u32 key = ID("MessageButtons");
  if (m_cTags.GetItemByName(key) == nullptr) {
    return;
  }
  if (m_iNumButtons > 0) {
    SysWarning("Ignoring MessageButtons because MessageText already defined buttons!\n");
    return;
  }
  CTable* pButtons = nullptr;
  SysAssert(m_cTags.TryToGetTable(key, pButtons) && pButtons->IsArray(), "MessageButtons should be an array of tables!\n");
  for (int i = 0; i < pButtons->m_iNumItems; ++i) {
    SysAssert(TableAt(*pButtons, i) != nullptr, "MessageButtons should be an array of tables!\n");
  }
  for (int i = 0; i < pButtons->m_iNumItems; ++i) {
    CTable& entry = *TableAt(*pButtons, i);
    const u32 enabledKey = ID("IsEnabled");
    // A restricted entry is marked and takes no button number; the flag lets EnabledButtonEntry
    // skip it later.
    if (AreThereAnyRestrictions(entry)) {
      entry.AddBoolean(enabledKey, false);
      continue;
    }
    entry.AddBoolean(enabledKey, true);
    m_bTextIsButton = true;
    bool bFlag = false;
    if (entry.TryToGetBoolean(ID("IsDefault"), bFlag) && bFlag) {
      // m_iNumButtons is still the number this entry is about to get, so the flags must be read
      // before its label is parsed.
      m_iButtonDEF = m_iNumButtons;
    }
    if (entry.TryToGetBoolean(ID("IsCancel"), bFlag) && bFlag) {
      m_iButtonESC = m_iNumButtons;
    }
    const CDescription button(entry, nullptr);
    const char* pLabel = button.Text("Text", nullptr);
    if (pLabel != nullptr) {
      ParseMessage(false, pLabel);
    }
    EndOfString();
  }
}

// Turns a button number back into its entry by counting enabled ones: with A enabled, B restricted
// and C enabled, button 1 is C. Null for a negative number, such as the -1 of a stopped message,
// and for a message without MessageButtons.
CTable* CShMessageBox::EnabledButtonEntry(int button) const {
  CTable* pButtons = nullptr;
  if (button < 0 || !m_cTags.TryToGetTable(ID("MessageButtons"), pButtons)) {
    return nullptr;
  }
  int shown = 0;
  for (int i = 0; i < pButtons->m_iNumItems; ++i) {
    CTable* pEntry = TableAt(*pButtons, i);
    bool bEnabled = false;
    if (pEntry != nullptr && pEntry->TryToGetBoolean(ID("IsEnabled"), bEnabled) && bEnabled) {
      if (shown == button) {
        return pEntry;
      }
      ++shown;
    }
  }
  return nullptr;
}

// The counter must also pass 3, so a box that has just reached alpha 0 is not yet gone.
bool CShMessageBox::IsGone() const { return m_iFadeAlpha == 0 && m_uCyclesDrawnNull > 3; }

bool CShMessageBox::IsBlockedFromAbove() const {
  for (const CShMessageBox* p = m_pHiPriorityLink; p != nullptr; p = p->m_pHiPriorityLink) {
    if (p->m_bIsActive) {
      return true;
    }
  }
  return false;
}

// A lower box counts only until it is gone, even if still active, which lets this one start as
// soon as the others have faded.
bool CShMessageBox::IsBlockedFromBelow() const {
  for (const CShMessageBox* p = m_pLoPriorityLink; p != nullptr; p = p->m_pLoPriorityLink) {
    if (p->m_bIsActive && !p->IsGone()) {
      return true;
    }
  }
  return false;
}

void CShMessageBox::FadeIn() {
  if (m_iFadeAlpha == 255 && m_uCyclesDrawnFull > 3) {
    return;
  }
  // The clamp matters: Update compares the alpha with exactly 255, and a sum past it would never
  // match.
  m_iFadeAlpha = m_iFadeAlpha + kFadeStep > 255 ? 255 : m_iFadeAlpha + kFadeStep;
}

void CShMessageBox::FadeOut() {
  if (IsGone()) {
    return;
  }
  m_iFadeAlpha = m_iFadeAlpha - kFadeStep < 0 ? 0 : m_iFadeAlpha - kFadeStep;
}

int CShMessageBox::Update() {
  const int before = m_iFadeAlpha;
  bool bAcceptsInput = false;
  // The order of these tests keeps two boxes from waiting on each other: the lower one sees the
  // higher first and fades, and the higher one holds still meanwhile.
  if (IsBlockedFromAbove()) {
    FadeOut();
  } else if (IsBlockedFromBelow()) {
  } else if (m_bHasResponse) {
    // An answer of -1 or a button without an entry does not finish here; the box then stays gone,
    // with IsReadyToExit true, until ExitMessage or a new message.
    if (IsGone() && m_iSelectedButton >= 0) {
      CTable* pEntry = EnabledButtonEntry(m_iSelectedButton);
      if (pEntry != nullptr && CTable::s_pGlobalTable != nullptr) {
        // ExitMessage empties m_cTags, where pEntry lives, so the handler gets a copy under a
        // unique global name, deleted afterwards by that name. Leaving first also lets the handler
        // open a new message in this same box.
        CTable* pCopy = CTable::s_pGlobalTable->AddUniqueTable();
        pCopy->CopyTable(*pEntry);
        const u32 copyName = pCopy->GetName();
        ExitMessage();
        ExecuteEventHandler(nullptr, pCopy);
        CTable::s_pGlobalTable->Delete(copyName);
        ClearPadPresses();
        return 1;
      }
    }
    if (m_iDelayAfterResponse > 0) {
      // The count and the test fall in the same update: a delay of 2 holds one update and starts
      // the fade on the second.
      --m_iDelayAfterResponse;
    }
    if (m_iDelayAfterResponse == 0) {
      FadeOut();
    }
  } else {
    bAcceptsInput = m_iFadeAlpha == 255 && m_uCyclesDrawnFull > 3;
    FadeIn();
  }
  // Input also needs an alpha that did not change in this update; otherwise presses are thrown
  // away rather than kept for later.
  if (m_iFadeAlpha == before && bAcceptsInput && !m_bHasResponse) {
    ProcessInput();
  } else {
    ClearPadPresses();
  }
  return 1;
}

void CShMessageBox::ProcessInput() {
  CShManager* pShell = CShManager::Get();
  CInputSys* pInput = CInputSys::Get();
  const bool bHorizontal = m_iNumButtons > 1 && !m_bVerticalButtons;
  const bool bVertical = m_iNumButtons > 1 && m_bVerticalButtons;
  EShellSFX sfx = ESFX_NONE;
  bool bHandled = false;
  for (int pad = 0; pad < 4 && !bHandled; ++pad) {
    const bool bValid = gIsPadValidForControlSource(pad, m_eControl, nullptr);
    if (pShell != nullptr) {
      // Set before SetHasResponse can run a handler, and the loop stops at a handled press, so it
      // ends up naming the pad that answered.
      pShell->m_iInitiatorPadNumber = pad;
    }
    CPad& rPad = pInput->m_aPads[pad];
    for (int button = 0; button < PAD_BUTTONS && !bHandled; ++button) {
      if ((rPad.m_iLatchedUnmapped & PadBit(button)) == 0) {
        continue;
      }
      // The latch is cleared even for a pad the control source does not allow, so its presses are
      // swallowed.
      rPad.m_iLatchedUnmapped &= ~PadBit(button);
      rPad.m_iLatchedMapped &= ~PadBit(button);
      if (!bValid) {
        continue;
      }
      // At most one press is handled per call. A button without a case below uses up the call too,
      // while other buttons stay latched.
      bHandled = true;
      switch (button) {
        case PAD_A:
          if (m_iNumButtons > 0) {
            SetHasResponse(m_iSelectedButton);
            sfx = ESFX_A_BUTTON;
          }
          break;
        case PAD_B: {
          const EShellSFX back = AnswerBack(*this);
          sfx = back != ESFX_NONE ? back : sfx;
          break;
        }
        case PAD_D_LEFT:
        case PAD_LEFT:
        case PAD_D_RIGHT:
        case PAD_RIGHT:
          if (bHorizontal) {
            // Stepping back adds the count less 1 so the remainder never goes negative: of 3
            // buttons, left from 0 gives (0 + 2) % 3 = 2, and right from 2 gives 0.
            const int step = button == PAD_D_LEFT || button == PAD_LEFT ? m_iNumButtons - 1 : 1;
            m_iSelectedButton = (m_iSelectedButton + step) % m_iNumButtons;
            sfx = ESFX_CHANGE_VALUE;
          }
          break;
        case PAD_D_UP:
        case PAD_UP:
        case PAD_D_DOWN:
        case PAD_DOWN:
          if (bVertical) {
            const int step = button == PAD_D_UP || button == PAD_UP ? m_iNumButtons - 1 : 1;
            m_iSelectedButton = (m_iSelectedButton + step) % m_iNumButtons;
            sfx = ESFX_CHANGE_VALUE;
          }
          break;
        default:
          break;
      }
    }
    CPad& rPointer = pInput->m_aMousePad[pad];
    const CShCursor* pCursor = CursorOf(m_eControl);
    if (pCursor != nullptr && pCursor->m_pElement != nullptr) {
      f32 centreX;
      f32 centreY;
      gShMessageBoxScreenCentre(centreX, centreY);
      int under = -1;
      for (int i = 0; i < m_iNumButtons && under < 0; ++i) {
        const f32 left = centreX + m_aButton[i].m_fDrawX;
        const f32 top = centreY + m_aButton[i].m_fDrawY;
        // Left and top edges belong to the button, right and bottom do not, so of two touching
        // buttons only one is hit. With left 100 and width 80, x from 100 up to but not including
        // 180 counts.
        if (pCursor->m_fPosX >= left && pCursor->m_fPosX < left + m_fButtonW && pCursor->m_fPosY >= top &&
            pCursor->m_fPosY < top + m_fButtonH) {
          under = i;
        }
      }
      // With CONTROL_ALL the passes share one cursor, so only pad 0 moves the selection. Requiring
      // movement keeps a resting cursor from undoing a choice made with the pad.
      if (!(m_eControl == CONTROL_ALL && pad != 0) && pCursor->m_bMovedThisFrame && under >= 0 &&
          under != m_iSelectedButton) {
        m_iSelectedButton = under;
        sfx = ESFX_CHANGE_VALUE;
      }
      // Pointer A after a pad button of the same frame would answer twice.
      if (!bHandled && ((rPointer.m_iLatchedUnmapped | rPointer.m_iLatchedMapped) & PadBit(PAD_A)) != 0) {
        // Except on win32 the pointer's A answers with the selected button wherever it points; on
        // win32 it must be over a button.
        if (Platform() != MAJOR_PLATFORM_WIN32) {
          SetHasResponse(m_iSelectedButton);
          sfx = ESFX_A_BUTTON;
          bHandled = true;
        } else if (under >= 0) {
          m_iSelectedButton = under;
          SetHasResponse(under);
          sfx = ESFX_A_BUTTON;
          bHandled = true;
        }
      }
    }
    // While the remote points, its B is the pointer's: it answers as the pad's B does.
    if (!bHandled && bValid && ((rPointer.m_iLatchedUnmapped | rPointer.m_iLatchedMapped) & PadBit(PAD_B)) != 0) {
      const EShellSFX back = AnswerBack(*this);
      sfx = back != ESFX_NONE ? back : sfx;
      bHandled = true;
    }
    rPointer.m_iLatchedUnmapped = 0;
    rPointer.m_iLatchedMapped = 0;
  }
  if (sfx != ESFX_NONE && pShell != nullptr) {
    pShell->m_eTriggerSFX = sfx;
  }
}

void CShMessageBox::SetHasResponse(int button) {
  SysMessage("CShMessageBox::SetHasResponse - response %d\n", button);
  m_iSelectedButton = button;
  m_bHasResponse = true;
  m_iDelayAfterResponse = kResponseDelay;
  const CTable* pEntry = EnabledButtonEntry(button);
  if (pEntry != nullptr) {
    // The OnPress handler runs at once, with the box still on screen; the entry's event handler
    // waits for Update to see the box gone.
    CallEventHandlerByID(this, *pEntry, ID("OnPressFunc"), ID("OnPressParams"));
  }
}

void CShMessageBox::StopMessage(bool bAtOnce) {
  if (!m_bHasResponse) {
    // -1 matches no entry, so no handler runs; an answer already given is kept.
    SetHasResponse(-1);
  }
  if (bAtOnce) {
    // Even at once, IsGone still needs m_uCyclesDrawnNull to pass 3, because that counter restarts
    // from 0.
    m_iFadeAlpha = 0;
    m_uCyclesDrawnFull = 0;
    m_uCyclesDrawnNull = 0;
  }
}

bool CShMessageBox::IsReadyToExit() const { return m_bHasResponse && IsGone(); }

void CShMessageBox::CloseMessage() {
  if (!m_bHasResponse) {
    // Makes ExitMessage return -1 for a message closed without an answer.
    m_iSelectedButton = -1;
  }
  if (!m_bCursorWasEnabled) {
    CShCursor* pCursor = CursorOf(m_eControl);
    if (pCursor != nullptr) {
      pCursor->Disable();
    }
  }
  m_uCyclesDrawnFull = 0;
  m_uCyclesDrawnNull = 0;
  m_bIsActive = false;
  m_bIsDisplayed = false;
  m_cTags.DeleteAllItems();
}

int CShMessageBox::ExitMessage() {
  CloseMessage();
  // CloseMessage leaves the alpha alone, so a replacing message can carry on from it; here it
  // drops to 0 and the next one fades in from nothing unless it is instant.
  m_iFadeAlpha = 0;
  return m_iSelectedButton;
}
