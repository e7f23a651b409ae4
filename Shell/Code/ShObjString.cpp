/*
 * Keeps a text ready to draw and lays it out again when its content changes. Init chooses the
 * source, either a literal or global string or a script function, and from then on
 * UpdateDisplayText is the one place that yields the current text. Update compares that text's CRC
 * with the stored one and, on a difference, passes it to ReformatFontText, which sets font,
 * alignment and letter case and keeps a copy in the string pool. Draw works on the prepared
 * m_FontText, applying the current scale and tint first. Init must come before Update and Draw,
 * since it fills the source pointers they depend on.
 */
#include "Shell/Code/ShObjString.h"

#include <cctype>
#include <cstring>

#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysID.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }
}  // namespace

CShObjString::~CShObjString() { FreePoolCopy(); }

u32 CShObjString::GetType() const {
  static const u32 s_iType = ID("CShObjString");
  return s_iType;
}

void CShObjString::FreePoolCopy() {
  // The global pool may already be gone when a late destructor runs, so it is tested as well. The
  // pointer is cleared in either case, which makes a second call, such as Exit followed by the
  // destructor, harmless.
  if (m_StringPoolItem != nullptr && CStringPool::s_pGlobalStringPool != nullptr) {
    CStringPool::s_pGlobalStringPool->FreeString(m_StringPoolItem);
  }
  m_StringPoolItem = nullptr;
}

// A script function wins over a string of the same name. Its parameter table is added to m_cTags,
// and exactly one of the two sources is left set, or neither when nothing is found.
void CShObjString::SetStringByName(u32 name) {
  ScriptFunction pFunction = CShManager::GetFunction(name, true);
  if (pFunction != nullptr) {
    m_pStringFunction = pFunction;
    m_pStringText = nullptr;
    m_pShowStringParams = m_cTags.AddTable(ID("temporary_parameters"));
    return;
  }
  m_pStringFunction = nullptr;
  m_pStringText = nullptr;
  CTable* pGlobal = CTable::s_pGlobalTable;
  if (pGlobal == nullptr) {
    return;
  }
  // One level of aliasing is followed: if the global table holds an id under the name instead of a
  // text, the text is looked up under that id. An alias that leads to another alias leaves the
  // text null.
  u32 alias = 0;
  if (!pGlobal->TryToGetString(name, m_pStringText) && pGlobal->TryToGetSysID(name, alias)) {
    pGlobal->TryToGetString(alias, m_pStringText);
  }
}

int CShObjString::Init(const CTable& table) {
  // The base Init comes first because on a repeated Init it calls Exit, which still uses the old
  // parameter table; the resets below would otherwise take that pointer away.
  const int result = CShObject::Init(table);
  FreePoolCopy();
  m_DisplayTextCRC = 0;
  m_pStringText = nullptr;
  m_pStringFunction = nullptr;
  m_pShowStringParams = nullptr;
  m_fMaxWidth = 0.0f;
  table.TryToGetFloat(ID("MaxWidth"), m_fMaxWidth);
  m_iFontName = 0;
  table.TryToGetSysID(ID("TextFont"), m_iFontName);
  bool bFlag = false;
  // A missing key gives false without looking at bFlag, so a value left in bFlag by the previous
  // key cannot leak into this one.
  m_bTextShadow = table.TryToGetBoolean(ID("TextShadow"), bFlag) && bFlag;
  m_bTextAutoCenter = table.TryToGetBoolean(ID("TextAutoCenter"), bFlag) && bFlag;
  m_bMonospaceNumbers = table.TryToGetBoolean(ID("MonospaceNumbers"), bFlag) && bFlag;
  gShReadShadowOffset(table, m_fShadowAdjustX, m_fShadowAdjustY);
  const u32 showKey = ID("ShowString");
  u32 name = 0;
  if (!table.TryToGetString(showKey, m_pStringText) && table.TryToGetSysID(showKey, name)) {
    SetStringByName(name);
  }
  // The authored parameters must be found before the first UpdateDisplayText, which copies them
  // for the script function, and before ReformatFontText, which reads the letter case from them.
  CTable* pParams = nullptr;
  m_pCachedShowStringParams = m_cTags.TryToGetTable(ID("ShowStringParams"), pParams) ? pParams : nullptr;
  m_FontText.Init(0);
  const char* pText = UpdateDisplayText();
  if (pText != nullptr) {
    // Storing the CRC here keeps the first Update from laying out the same text a second time.
    m_DisplayTextCRC = CalculateCRC32(pText, static_cast<int>(std::strlen(pText)));
    ReformatFontText(pText);
  }
  return result;
}

void CShObjString::Exit() {
  FreePoolCopy();
  if (m_pShowStringParams != nullptr) {
    m_pShowStringParams->DeleteAllItems();
  }
  CShObject::Exit();
}

const char* CShObjString::UpdateDisplayText() {
  if (m_pStringText != nullptr) {
    return m_pStringText;
  }
  if (m_pStringFunction == nullptr || m_pShowStringParams == nullptr) {
    return nullptr;
  }
  // The table is emptied and refilled from the authored parameters before the function runs, so
  // results of the previous call, including an old "value", do not survive. Use the returned
  // pointer at once, since the next call clears the table it was read from.
  m_pShowStringParams->DeleteAllItems();
  if (m_pCachedShowStringParams != nullptr) {
    m_pShowStringParams->CopyTable(*m_pCachedShowStringParams);
  }
  const char* pValue = nullptr;
  if (m_pStringFunction(this, m_pShowStringParams) == 0 ||
      !m_pShowStringParams->TryToGetString(ID("value"), pValue)) {
    return nullptr;
  }
  return pValue;
}

void CShObjString::ReformatFontText(const char* pText) {
  // Font name 0 means none was given and selects "FontMain". The scale goes back to 1 here because
  // SetDrawScale puts in the real one at draw time.
  m_FontText.SetFont(static_cast<unsigned long>(m_iFontName != 0 ? m_iFontName : ID("FontMain")));
  m_FontText.m_fScaleX = m_FontText.m_fScaleY = 1.0f;
  m_FontText.m_eXAlignment = m_eXAlign;
  m_FontText.m_eYAlignment = m_eYAlign;
  m_FontText.m_aTabAlignX[0] = m_eXAlign;
  char cased[kMaxCasedLength + 1];
  bool bCaps = false;
  bool bLower = false;
  if (m_pCachedShowStringParams != nullptr) {
    m_pCachedShowStringParams->TryToGetBoolean(ID("all_caps"), bCaps);
    m_pCachedShowStringParams->TryToGetBoolean(ID("all_lower"), bLower);
  }
  // If both flags are set, lower case wins. The buffer limits changed text to 159 characters, so a
  // 200-character text is cut to 159, while text without either flag keeps its full length. The
  // cast to unsigned char is needed because toupper and tolower do not accept negative values.
  if (bCaps || bLower) {
    int i = 0;
    for (; pText[i] != '\0' && i < kMaxCasedLength; ++i) {
      const unsigned char c = static_cast<unsigned char>(pText[i]);
      cased[i] = static_cast<char>(bLower ? std::tolower(c) : std::toupper(c));
    }
    cased[i] = '\0';
    pText = cased;
  }
  // The pool copy gives the text storage that outlives both the local buffer and the script's
  // parameter table.
  if (CStringPool::s_pGlobalStringPool != nullptr) {
    m_StringPoolItem = CStringPool::s_pGlobalStringPool->AddCString(m_StringPoolItem, pText);
    pText = m_StringPoolItem->m_aString;
  }
  m_FontText.SetText(pText);
}

int CShObjString::Update() {
  const char* pText = UpdateDisplayText();
  // A null text, for example from a function that returned 0, leaves the last layout on show.
  if (pText != nullptr) {
    const u32 crc = CalculateCRC32(pText, static_cast<int>(std::strlen(pText)));
    if (crc != m_DisplayTextCRC) {
      m_DisplayTextCRC = crc;
      // Set before the base Update below, so that the new text size can be taken into account in
      // the same call.
      m_bForceUpdate = 1;
      ReformatFontText(pText);
    }
  }
  return CShObject::Update();
}

f32 CShObjString::GetWidth() {
  const f32 width = m_FontText.GetBoundingBoxW();
  // A limit of 0 means no limit. With "MaxWidth" 300, a text 400 wide reports 300 and one 200 wide
  // reports 200.
  return m_fMaxWidth > 0.0f && width > m_fMaxWidth ? m_fMaxWidth : width;
}

f32 CShObjString::GetHeight() { return m_FontText.GetBoundingBoxH(); }

void CShObjString::SetDrawScale() {
  m_FontText.m_fScaleX = m_fCurScaleX;
  m_FontText.m_fScaleY = m_fCurScaleY;
  // The box has to be measured at the new scale before the limit is applied. With "MaxWidth" 300
  // and a measured width of 400, the horizontal scale is multiplied by 0.75; the height is
  // unchanged. The box is then marked stale again, as the scale has changed once more.
  m_FontText.m_bBoundingBoxNeedsUpdating = true;
  const f32 width = m_FontText.GetBoundingBoxW();
  if (m_fMaxWidth > 0.0f && width > m_fMaxWidth) {
    m_FontText.m_fScaleX *= m_fMaxWidth / width;
    m_FontText.m_bBoundingBoxNeedsUpdating = true;
  }
}

int CShObjString::Draw() {
  // A zero alpha in either colour skips the drawing, although the tint below comes from
  // m_cNormalColor alone.
  if (m_bHidden || !m_bDisplayed || !ShIsDrawnInThisPass(*this) || m_cNormalColor.m_RGBA.alpha == 0 ||
      m_cColor.m_RGBA.alpha == 0) {
    return 1;
  }
  m_FontText.m_cTintColor = m_cNormalColor;
  m_FontText.m_bMonospaceNumbers = m_bMonospaceNumbers;
  SetDrawScale();
  const bool bFront = m_bInFront != 0;
  // The shadow goes first so that the text is painted over it.
  if (m_bTextShadow) {
    f32 x = m_fCurrentX + m_fShadowAdjustX;
    f32 y = m_fCurrentY + m_fShadowAdjustY;
    m_FontText.DrawShadow(x, y, bFront);
  }
  f32 x = m_fCurrentX;
  f32 y = m_fCurrentY;
  m_FontText.Draw(x, y, bFront);
  return 1;
}

CShObject* AllocCShObjString(const char*) { return new CShObjString; }
