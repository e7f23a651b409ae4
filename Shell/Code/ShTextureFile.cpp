/*
 * Manages sets of numbered texture images and the fixed slot table that owns them. NewTextureFile
 * creates an entry, puts it in a free slot and records its path, base name and image count; no
 * images are read until LoadFile. Unloading drops only the images, so an entry can be loaded
 * again, while deleting also empties its slot. Each entry stores its own slot index, which must
 * match the table for removal to work.
 */
#include "Shell/Code/ShTextureFile.h"

#include <cstring>

#include "Shell/Code/ShDffTextures.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CShTextureFile::CShTextureFile()
    : m_bInitialized(false),
      m_iObjectIndex(-1),
      m_bPermanent(false),
      m_iLinkageCount(0),
      m_pTextures(nullptr),
      n_iNumTextures(0),
      m_pPathname{},
      m_pBasename(nullptr),
      m_iNumFiles(0) {}

CShTextureFile::~CShTextureFile() { UnloadFile(); }

u32 CShTextureFile::GetType() const {
  static const u32 s_iType = SYSID("CShTextureFile");
  return s_iType;
}

int CShTextureFile::Init(const char* pPath, const char* pBase, int count) {
  SysAssert(!m_bInitialized, "CShTextureFile::Init - Already initialized!");
  SysAssert(std::strlen(pPath) <= static_cast<size_t>(kMaxPathLength), "CShTextureFile::Init - Path too long: %s\n",
            pPath);
  // The path is copied, but the base name is kept as a pointer, so its string must outlive this
  // object.
  std::strcpy(m_pPathname, pPath);
  m_pBasename = pBase;
  m_iNumFiles = count;
  // Permanence is reset here, so a caller sets it after Init and before LoadFile, which passes it
  // on to the texture set.
  m_bPermanent = false;
  m_iLinkageCount = 0;
  m_bInitialized = true;
  return 1;
}

int CShTextureFile::LoadFile() {
  if (!m_bInitialized) {
    return 0;
  }
  if (m_pTextures != nullptr) {
    SysMessage("CShTextureFile::LoadFile - Already loaded!\n");
    return 1;
  }
  m_pTextures = new CShDffTextures;
  if (m_pTextures == nullptr) {
    SysMessage("CShTextureFile::LoadFile - Unable to create CTextures!\n");
    return 0;
  }
  char aName[kMaxPathLength + 1];
  const size_t pathLength = std::strlen(m_pPathname);
  // Path and base name share one 256-byte buffer: 200 plus 55 characters just fit, with one byte
  // left for the terminator.
  SysAssert(pathLength + std::strlen(m_pBasename) <= static_cast<size_t>(kMaxPathLength),
            "CShTextureFile::LoadFile - Path too long for %s%s!\n", m_pPathname, m_pBasename);
  std::strcpy(aName, m_pPathname);
  std::strcpy(aName + pathLength, m_pBasename);
  if (!m_pTextures->LoadTextureSet(aName, m_iNumFiles, m_bPermanent)) {
    // Dropping the half-made set keeps IsLoaded false, so a later LoadFile tries again instead of
    // reporting success.
    UnloadFile();
    return 0;
  }
  return 1;
}

void CShTextureFile::UnloadFile() {
  delete m_pTextures;
  // Clearing the pointer marks the file as not loaded and makes a repeated unload harmless, as
  // when the destructor runs after Exit.
  m_pTextures = nullptr;
}

void CShTextureFile::Exit() {
  // Links must be gone before the textures are released; UnloadFile itself does not check the
  // count.
  SysAssert(m_iLinkageCount == 0, "CShTextureFile::Exit - Still Linked!");
  UnloadFile();
  m_bInitialized = false;
}

int CShTextureFile::SetTexture(int index) {
  if (m_pTextures != nullptr) {
    m_pTextures->SetTexture(static_cast<unsigned>(index));
  }
  // Returns 1 even when nothing is loaded, so the result does not show that a texture was set.
  return 1;
}

CShTextureFileList::~CShTextureFileList() { Exit(); }

void CShTextureFileList::Init(int count) {
  SysAssert(count > 0, "CShTextureFileList::Init - Illegal number of objects, allocating default!");
  SysAssert(!m_bInitialized, "CShTextureFileList::Init - Already initialized!\n");
  m_pTextureFileList = new CShTextureFileListMember[count];
  for (int i = 0; i < count; ++i) {
    m_pTextureFileList[i].m_pTextureFile = nullptr;
  }
  m_iTextureFileListSize = count;
  m_iCurNumberOfTextureFiles = 0;
  m_iMaxNumberOfTextureFiles = 0;
  m_iCurTextureFileIndex = 0;
  m_bInitialized = true;
}

void CShTextureFileList::Exit() {
  if (!m_bInitialized) {
    return;
  }
  // Deleting an entry clears its slot without moving the others, so the loop can go on by index.
  for (int i = 0; i < m_iTextureFileListSize; ++i) {
    CShTextureFile* pFile = m_pTextureFileList[i].m_pTextureFile;
    if (pFile != nullptr) {
      DeleteTextureFile(pFile);
    }
  }
  delete[] m_pTextureFileList;
  m_pTextureFileList = nullptr;
  m_iTextureFileListSize = 0;
  m_bInitialized = false;
}

int CShTextureFileList::AddTextureFile(CShTextureFile* pFile) {
  SysAssert(m_iCurNumberOfTextureFiles < m_iTextureFileListSize, "CShTextureFileList::AddTextureFile - List full!");
  int slot = m_iCurTextureFileIndex;
  // Searches from the last used slot and wraps around: with 4 slots, a start at 3, and slots 3 and
  // 0 taken, it picks 1. It needs an empty slot to end, hence the check on the count above.
  while (m_pTextureFileList[slot].m_pTextureFile != nullptr) {
    slot = (slot + 1) % m_iTextureFileListSize;
  }
  m_pTextureFileList[slot].m_pTextureFile = pFile;
  pFile->m_iObjectIndex = slot;
  m_iCurTextureFileIndex = slot;
  ++m_iCurNumberOfTextureFiles;
  if (m_iCurNumberOfTextureFiles > m_iMaxNumberOfTextureFiles) {
    m_iMaxNumberOfTextureFiles = m_iCurNumberOfTextureFiles;
  }
  return slot;
}

int CShTextureFileList::RmvTextureFile(int slot) {
  if (slot < 0 || slot >= m_iTextureFileListSize) {
    SysWarning("CShTextureFileList::RmvTextureFile - Out of bounds!\n");
    return m_iCurNumberOfTextureFiles;
  }
  // The next add starts its search here, so a slot just freed is the first to be reused.
  m_iCurTextureFileIndex = slot;
  CShTextureFile* pFile = m_pTextureFileList[slot].m_pTextureFile;
  if (pFile == nullptr) {
    SysMessage("CShTextureFileList::RmvTextureFile - Already empty!\n");
    return m_iCurNumberOfTextureFiles;
  }
  // The entry is only detached, not deleted; freeing it is left to the caller.
  pFile->m_iObjectIndex = -1;
  m_pTextureFileList[slot].m_pTextureFile = nullptr;
  if (m_iCurNumberOfTextureFiles > 0) {
    --m_iCurNumberOfTextureFiles;
  }
  return m_iCurNumberOfTextureFiles;
}

CShTextureFile* CShTextureFileList::GetTextureFile(const char* pBase) {
  if (std::strlen(pBase) > static_cast<size_t>(CShTextureFile::kMaxNameLength)) {
    return nullptr;
  }
  for (int i = 0; i < m_iTextureFileListSize; ++i) {
    CShTextureFile* pFile = m_pTextureFileList[i].m_pTextureFile;
    // Entries match on base name alone, so two files with the same base name in different folders
    // are not told apart and the lower slot wins.
    if (pFile != nullptr && pFile->m_bInitialized && std::strcmp(pFile->m_pBasename, pBase) == 0) {
      return pFile;
    }
  }
  return nullptr;
}

CShTextureFile* CShTextureFileList::NewTextureFile(const char* pPath, const char* pBase, int count) {
  // A full list gives null before anything is allocated, so callers must check the result.
  if (m_iCurNumberOfTextureFiles >= m_iTextureFileListSize) {
    return nullptr;
  }
  CShTextureFile* pFile = new CShTextureFile;
  // Adding before Init works because Init leaves the slot index alone.
  AddTextureFile(pFile);
  pFile->Init(pPath, pBase, count);
  return pFile;
}

void CShTextureFileList::DeleteTextureFile(CShTextureFile* pFile) {
  if (pFile->m_bInitialized) {
    pFile->Exit();
  }
  // Removal reads the slot index from the entry, so it has to come before the delete.
  RmvTextureFile(pFile->m_iObjectIndex);
  delete pFile;
}

void CShTextureFileList::FreeTextureData() {
  for (int i = 0; i < m_iTextureFileListSize; ++i) {
    CShTextureFile* pFile = m_pTextureFileList[i].m_pTextureFile;
    // Permanent files keep their images. The others are unloaded even while linked, but stay in
    // their slots, ready for another LoadFile.
    if (pFile != nullptr && pFile->m_bInitialized && pFile->IsLoaded() && !pFile->m_bPermanent) {
      pFile->UnloadFile();
    }
  }
}

void CShTextureFileList::ShowLoadedTextures() {
  for (int i = 0; i < m_iTextureFileListSize; ++i) {
    const CShTextureFile* pFile = m_pTextureFileList[i].m_pTextureFile;
    if (pFile != nullptr && pFile->IsLoaded()) {
      SysMessage("Texture file %d: %s%s (%d images, %d links%s)\n", i, pFile->m_pPathname, pFile->m_pBasename,
                 pFile->m_iNumFiles, pFile->m_iLinkageCount, pFile->m_bPermanent ? ", permanent" : "");
    }
  }
}
