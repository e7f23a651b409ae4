/*
 * Loads the fonts named in the font list and answers lookups by name or id. Init sets up the
 * object list and the directory, then registers the listed files one after another;
 * RegisterFontFile has CFontFileReader fill a new object. Lookups go through to the object list
 * and give null until Init has finished. Exit shuts the list down and drops the pointer without
 * deleting it, as the manager does not own it.
 */
#include "Font/FontManager.h"

#include <cstdio>
#include <cstring>

#include "Container/TextFile.h"
#include "Font/FontObject.h"
#include "Font/FontObjectList.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/DiscFileScope.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

// Must be set before Init loads fonts: RegisterFontFile hands it to the reader, which gives a
// fatal result when it is null at a glyph section.
PFontPageLoader CFontManager::ms_pfnLoadPages = nullptr;

// The list is made first, so that it is destroyed after the manager, whose destructor ends it.
CFontManager::CFontManager() : m_bInitialized(false), m_pObjectList(nullptr), m_aDirectoryName() {
  CFontObjectList::Get();
}

CFontManager* CFontManager::Get() {
  static CFontManager s_cFontManager;
  return &s_cFontManager;
}

CFontManager::~CFontManager() {
  if (m_bInitialized) {
    Exit();
  }
}

bool CFontManager::Init(int) {
  SysAssert(!m_bInitialized, "CFontManager::Init - Already initialized!\n");
  m_pObjectList = CFontObjectList::Get();
  SysAssert(m_pObjectList != nullptr, "CFontManager::Init - No object list!\n");
  m_pObjectList->Init(g_iDefaultMaxFonts);
  SetFontDirectory("Fonts/");

  const char* listFile = "Fonts/FontList.vqs";
  CDiscFileScope readingList(listFile);
  CTableTextLoader loader;
  if (!loader.LoadFromFile(listFile, *CTable::s_pGlobalTable, false)) {
    SysError("CFontManager::Init() - Failed to load FontList.vqs!\n");
  }
  CTable* list = CTable::s_pGlobalTable->GetTable(SYSID("FontList"), false);
  SysAssert(list != nullptr, "\"FontList\" array not found in GlobalTable!\n");
  // The first index without a string ends the loop, so a gap in the list would hide the entries
  // after it.
  for (int i = 0;; ++i) {
    const char* base = nullptr;
    if (!list->TryToGetStringByIndex(i, base)) {
      break;
    }
    char fileName[CFontFileReader::kMaxPath + 1];
    std::snprintf(fileName, sizeof(fileName), "%s.inf", base);
    char path[2 * CFontFileReader::kMaxPath + 2];
    std::snprintf(path, sizeof(path), "%s%s", m_aDirectoryName, fileName);
    CDiscFileScope readingFont(path);
    if (!RegisterFontFile(fileName)) {
      SysError("CFontManager::Init - Failed to register %s!\n", fileName);
    }
    SysMessage("CFontManager::Init - Registered %s\n", fileName);
  }
  m_bInitialized = true;
  return true;
}

void CFontManager::Exit() {
  if (!m_bInitialized) {
    SysMessage("CFontManager::Exit - Not initialized!\n");
    return;
  }
  // The list has its own flag, which is checked so that one already shut down is not ended twice.
  if (m_pObjectList->m_bInitialized) {
    m_pObjectList->Exit();
  }
  m_pObjectList = nullptr;
  m_bInitialized = false;
}

bool CFontManager::SetFontDirectory(const char* name) {
  const size_t length = std::strlen(name);
  const bool bHasSlash = length > 0 && name[length - 1] == '/';
  // Room is kept for the NUL and for a slash that has to be added: "Fonts" is stored as "Fonts/".
  // A refused name clears the directory rather than keeping the old one.
  const size_t limit = bHasSlash ? kDirectorySize - 1 : kDirectorySize - 2;
  if (length == 0 || length > limit) {
    SysMessage("CFontManager::SetFontDirectory - Illegal name %s!\n", name);
    m_aDirectoryName[0] = '\0';
    return false;
  }
  std::snprintf(m_aDirectoryName, sizeof(m_aDirectoryName), "%s%s", name, bHasSlash ? "" : "/");
  return true;
}

bool CFontManager::RegisterFontFile(char* fileName) {
  char path[CFontFileReader::kMaxPath + 1];
  if (std::snprintf(path, sizeof(path), "%s%s", m_aDirectoryName, fileName) >= static_cast<int>(sizeof(path))) {
    SysMessage("RegisterFontFile - Path too long for %s!\n", fileName);
    return false;
  }
  CFontObject* font = m_pObjectList->NewFont();
  SysAssert(font != nullptr, "RegisterFontFile - Unable to allocate font object!\n");
  // The push covers just the creation of the CTextFile, so what the reader allocates for the font
  // comes from the heap that was current before.
  MemPushHeap(SYSID("HeapTemp"));
  CTextFile* file = new CTextFile;
  MemPopHeap();
  if (!file->Open(path)) {
    SysError("RegisterFontFile - Unable to open %s!\n", path);
  }
  CFontFileReader reader(*file, m_aDirectoryName, fileName, ms_pfnLoadPages);
  const EFontFileResult result = reader.Read(*font);
  // The file can go before the result is looked at, since the fatal message is kept inside the
  // reader. Read must not be called after this, as the reader holds a reference to the file.
  file->Close();
  delete file;
  if (result == FONTFILE_FATAL) {
    SysError("%s", reader.GetFatalMessage());
  }
  return result == FONTFILE_OK;
}

CFontObject* CFontManager::GetFont(const char* name) { return GetFont(CStringToID(name)); }

CFontObject* CFontManager::GetFont(u32 id) {
  if (!m_bInitialized) {
    SysMessage("CFontManager::GetFont - Not initialized!\n");
    return nullptr;
  }
  return m_pObjectList->GetFont(id);
}

CFontObject* CFontManager::GetDefaultFont() {
  if (!m_bInitialized) {
    SysMessage("CFontManager::GetDefaultFont - Not initialized!\n");
    return nullptr;
  }
  return m_pObjectList->GetDefaultFont();
}
