/*
 * Keeps the loaded fonts in a fixed array of slots and finds them by name id. Init must come
 * first, since it allocates the slots; NewFont then creates a font, links it through AddFont and
 * marks it initialised, which GetFont requires of a match. AddFont and RmvFont share
 * m_iCurObjectIndex, the slot where the next search for room starts. GetDefaultFont only settles
 * which id is the default and leaves the lookup to GetFont, so it can answer null as well.
 */
#include "Font/FontObjectList.h"

#include "Font/FontObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

int g_iDefaultMaxFonts = 12;

CFontObjectList::CFontObjectList()
    : m_bInitialized(false),
      m_pObjectList(nullptr),
      m_iObjectListSize(0),
      m_iCurNumberOfObjects(0),
      m_iMaxNumberOfObjects(0),
      m_iCurObjectIndex(0),
      m_iDefaultObjectID(0) {}

CFontObjectList* CFontObjectList::Get() {
  static CFontObjectList s_cFontObjectList;
  return &s_cFontObjectList;
}

CFontObjectList::~CFontObjectList() {
  if (m_bInitialized) {
    Exit();
  }
}

bool CFontObjectList::Init(int slots) {
  SysAssert(!m_bInitialized, "CFontObjectList::Init - Already initialized!\n");
  // At least one slot is needed, as GetDefaultFont looks at slot 0 without checking the size.
  SysAssert(slots > 0, "CFontObjectList::Init - Illegal number of objects, allocating default!\n");
  m_pObjectList = new CFontObjectListMember[slots];
  SysAssert(m_pObjectList != nullptr, "CFontObjectList::Init - Failed!\n");
  m_iObjectListSize = slots;
  m_iCurNumberOfObjects = 0;
  m_iCurObjectIndex = 0;
  m_bInitialized = true;
  return true;
}

void CFontObjectList::Exit() {
  if (!m_bInitialized) {
    SysMessage("CFontObjectList::Exit - Not initialized!\n");
    return;
  }
  delete[] m_pObjectList;
  m_pObjectList = nullptr;
  m_iObjectListSize = 0;
  m_iCurNumberOfObjects = 0;
  m_iMaxNumberOfObjects = 0;
  m_iCurObjectIndex = 0;
  m_iDefaultObjectID = 0;
  m_bInitialized = false;
}

CFontObject* CFontObjectList::NewFont() {
  CFontObject* font = new CFontObject();
  SysAssert(font != nullptr, "CFontObjectList::NewFont - Cannot allocate new font!\n");
  if (AddFont(font) < 0) {
    delete font;
    SysError("CFontObjectList::NewFont - Cannont link new font!\n");
  }
  font->Init();
  return font;
}

int CFontObjectList::AddFont(CFontObject* font) {
  SysAssert(m_iCurNumberOfObjects < m_iObjectListSize, "CFontObjectList::AddFont - List full!\n");
  int slot = m_iCurObjectIndex;
  // The search starts at the slot last filled or emptied and visits each slot at most once. With
  // slots 0 to 4 taken, removing 2 sends the next font to 2 and the one after it to 5.
  for (int tried = 0; tried < m_iObjectListSize; ++tried, slot = (slot + 1) % m_iObjectListSize) {
    if (m_pObjectList[slot].m_pObject != nullptr) {
      continue;
    }
    m_pObjectList[slot].m_pObject = font;
    ++m_iCurNumberOfObjects;
    // The highest number of fonts held at one time; RmvFont does not lower it, Exit clears it.
    if (m_iCurNumberOfObjects > m_iMaxNumberOfObjects) {
      m_iMaxNumberOfObjects = m_iCurNumberOfObjects;
    }
    m_iCurObjectIndex = slot;
    font->m_iObjectIndex = slot;
    // An id of 0 means no default yet, so a font whose name is still 0 here leaves the choice to a
    // later one.
    if (m_iDefaultObjectID == 0) {
      m_iDefaultObjectID = font->GetName();
    }
    return slot;
  }
  SysError("CFontObjectList::AddFont - Unable to add to list!\n");
}

// Only unlinks the font and does not delete it. An empty slot is reported and leaves the count
// alone.
int CFontObjectList::RmvFont(int slot) {
  SysAssert(slot >= 0 && slot < m_iObjectListSize, "CFontObjectList::RmvFont - Out of bounds!\n");
  m_iCurObjectIndex = slot;
  CFontObject* font = m_pObjectList[slot].m_pObject;
  if (font == nullptr) {
    SysMessage("CFontObjectList::RmvFont - Already empty!\n");
    return m_iCurNumberOfObjects;
  }
  font->m_iObjectIndex = -1;
  m_pObjectList[slot].m_pObject = nullptr;
  if (m_iCurNumberOfObjects > 0) {
    --m_iCurNumberOfObjects;
  }
  return m_iCurNumberOfObjects;
}

bool CFontObjectList::DeleteFont(CFontObject* font) {
  if (font->m_bInitialized) {
    font->Exit();
  }
  // RmvFont writes to the font, so it has to run before the delete. An index of -1 means the font
  // is in no slot.
  if (font->m_iObjectIndex >= 0) {
    RmvFont(font->m_iObjectIndex);
  }
  delete font;
  return true;
}

CFontObject* CFontObjectList::GetFont(u32 id) {
  SysAssert(m_bInitialized, "CFontObjectList::GetFont() - Not initialized!\n");
  static const u32 s_iFontMain = SYSID("FontMain");
  static const u32 s_iFontHelp = SYSID("FontHelp");
  // The message below still prints the id that was asked for, not the substitute.
  const u32 wanted = id == s_iFontMain ? s_iFontHelp : id;
  for (int slot = 0; slot < m_iObjectListSize; ++slot) {
    CFontObject* font = m_pObjectList[slot].m_pObject;
    if (font != nullptr && font->m_bInitialized && font->GetName() == wanted) {
      return font;
    }
  }
  SysMessage("CFontObjectList::GetFont() - Cannot locate named font %s!\n", GetStringFromSysID(id));
  return nullptr;
}

CFontObject* CFontObjectList::GetDefaultFont() {
  SysAssert(m_bInitialized, "CFontObjectList::GetDefaultFont() - Not initialized!\n");
  // Covers fonts that got their name only after AddFont had run: the font in slot 0 then becomes
  // the default.
  if (m_iDefaultObjectID == 0 && m_pObjectList[0].m_pObject != nullptr) {
    m_iDefaultObjectID = m_pObjectList[0].m_pObject->GetName();
  }
  SysAssert(m_iDefaultObjectID != 0, "CFontObjectList::GetDefaultFont() - Access out of bounds!\n");
  return GetFont(m_iDefaultObjectID);
}
