/*
 * Parses sprite-sheet text with a small hand-written parser and adds what it finds to the shell
 * manager's texture file and element lists. LoadFromFile opens the file and loops over its sheets,
 * ReadSheet handles one sheet, and the Expect functions each consume one or more tokens. The
 * current token, the open file and the first error are members shared by these steps, so one
 * loader reads one file at a time. Nothing is rolled back on an error.
 */
#include "Shell/Code/ShInfFileLoader.h"

#include <cstdio>
#include <cstring>

#include "Container/TextFile.h"
#include "Shell/Code/ShDffTextures.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/CoreStringTable.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CShInfFileLoader* CShInfFileLoader::Get() {
  static CShInfFileLoader s_cLoader;
  return &s_cLoader;
}

void CShInfFileLoader::Exit() {
  if (!m_bInitialized) {
    SysMessage("CShInfFileLoader::Exit - Not initialized!\n");
  }
  m_bInitialized = false;
}

bool CShInfFileLoader::SetError(const char* pMessage) {
  // Outer callers add vaguer messages as the failure travels up. For a wrong version, ReadSheet
  // sets "Wrong version" first, and the later "Expected a sheet" is ignored.
  if (m_pErrorString == nullptr) {
    m_pErrorString = pMessage;
  }
  return false;
}

int CShInfFileLoader::Next() {
  m_iToken = m_pFile->ReadNextToken(m_iTokenLen, m_pTokenStr);
  return m_iToken;
}

bool CShInfFileLoader::Expect(int token) { return Next() == token || SetError("Unexpected token"); }

bool CShInfFileLoader::ExpectWord(const char* pWord) {
  const int length = static_cast<int>(std::strlen(pWord));
  // The length is compared as well because strncmp alone would accept a longer token that merely
  // starts with the word.
  return (Next() == TOK_NAME && m_iTokenLen == length && std::strncmp(m_pTokenStr, pWord, length) == 0) ||
         SetError("Unexpected keyword");
}

bool CShInfFileLoader::ReadInt(int& iValue) {
  // Sets no error itself; the callers do, each with its own message.
  return Next() == TOK_INT && m_iTokenLen < CTokenFile::kMaxValueTokenLength &&
         CTokenFile::GetIntValue(m_iTokenLen, m_pTokenStr, iValue);
}

bool CShInfFileLoader::ExpectSection(const char* pWord) { return Expect('[') && ExpectWord(pWord) && Expect(']'); }

bool CShInfFileLoader::ReadSheet(const char* pDirectory, CNamedClass** ppNewTextureFile) {
  // The word before the version number may be any name; only the number is checked.
  if (!Expect(']') || !Expect('{') || Next() != TOK_NAME) {
    return SetError("Expected the sheet's version");
  }
  int version = 0;
  if (!ReadInt(version)) {
    return SetError("Expected the version number");
  }
  // A wrong version and missing keywords make the file malformed: its caller stops naming it.
  if (version != kVersion) {
    return SetError("Wrong version");
  }
  if (!ExpectWord("TEXTURE_FILE")) {
    return false;
  }
  // The name is quoted; an empty one or one holding a NUL names nothing that can be stored.
  if (Next() != TOK_STRING || m_iTokenLen < 3 || std::memchr(m_pTokenStr + 1, '\0', m_iTokenLen - 2) != nullptr) {
    return SetError("Expected the texture file's name");
  }
  // The token length counts both quotes: a two-letter name has length 4, giving a baseLength of 2,
  // and copying starts after the first quote.
  const int baseLength = m_iTokenLen - 2;
  if (baseLength > CShTextureFile::kMaxNameLength) {
    return SetError("Texture file name too long");
  }
  char aBase[CShTextureFile::kMaxNameLength + 1];
  CTokenFile::CopyToken(aBase, m_pTokenStr + 1, baseLength);
  if (!ExpectWord("NUM_TEXTURES")) {
    return false;
  }
  int count = 0;
  if (!ReadInt(count)) {
    return SetError("Expected the number of textures");
  }
  if (count < 0 || count > CShDffTextures::kMaxTextures) {
    return SetError("Number of textures out of range");
  }
  CShManager* pShell = CShManager::Get();
  // A texture file already known by this name is reused. The count in the sheet is then not
  // applied, and ppNewTextureFile is left alone.
  m_pTextureFile = pShell->m_cTextureFiles.GetTextureFile(aBase);
  if (m_pTextureFile == nullptr) {
    // aBase lives on the stack, so the texture file is given the string table's text, which
    // outlasts this call.
    const char* pStored = CCoreStringTable::g_pGlobalStringTable->AddCString(aBase);
    SysAssert(pStored != nullptr, "CShInfFileLoader - GlobalStringTable is full!\n");
    m_pTextureFile = pShell->m_cTextureFiles.NewTextureFile(pDirectory, pStored, count);
    if (m_pTextureFile == nullptr) {
      return SetError("Cannot make the texture file");
    }
    // Overwritten by each new texture file, so after a file with several new sheets the caller
    // holds the last one.
    if (ppNewTextureFile != nullptr) {
      *ppNewTextureFile = m_pTextureFile;
    }
  }
  if (!ExpectSection("SPRITE_LIST") || !Expect('{')) {
    return false;
  }
  for (;;) {
    Next();
    if (m_iToken == '}') {
      break;
    }
    // End of file is neither brace, so it stops the loop here as an error.
    if (m_iToken != '{') {
      return SetError("Expected an element");
    }
    // NewElement reads the entry's body from the same file, between the braces consumed here. The
    // error string is tested too, because an entry can be marked malformed through SetError.
    if (pShell->m_cElements.NewElement(*m_pFile) == nullptr || m_pErrorString != nullptr) {
      return SetError("Malformed element");
    }
    if (!Expect('}')) {
      return false;
    }
  }
  return Expect('}');
}

int CShInfFileLoader::LoadFromFile(const char* pDirectory, const char* pFileName, CNamedClass** ppNewTextureFile) {
  // m_pFile doubles as the busy mark, which is why it is reset to null at the end.
  SysAssert(m_pFile == nullptr, "CShInfFileLoader: File already open!\n");
  char aPath[CShTextureFile::kMaxPathLength + 1];
  SysAssert(std::strlen(pDirectory) + std::strlen(pFileName) <= static_cast<size_t>(CShTextureFile::kMaxPathLength),
            "CShInfFileLoader: Absolute path too long for file %s!\n", pFileName);
  std::snprintf(aPath, sizeof(aPath), "%s%s", pDirectory, pFileName);
  // Only the file object is allocated under the temporary heap; the pop comes before parsing, so
  // texture files and elements are not placed there by this push.
  MemPushHeap(SYSID("HeapTemp"));
  m_pFile = new CTextFile;
  MemPopHeap();
  SysAssert(m_pFile != nullptr, "CShInfFileLoader: Cannot allocate file!\n");
  m_pFile->Init();
  int result = 0;
  if (!m_pFile->Open(aPath)) {
    SysWarning("CShInfFileLoader: Cannot open file %s!\n", aPath);
  } else {
    // The loader object outlives each load, so an error left from the last file would otherwise
    // fail this one.
    m_pErrorString = nullptr;
    m_pTextureFile = nullptr;
    bool bOk = true;
    for (;;) {
      if (!Expect('[')) {
        bOk = false;
        break;
      }
      Next();
      // 10 and 12 are the lengths of the two keywords and must change with them. A file holding
      // just the end mark is valid and loads no sheet.
      if (m_iToken == TOK_NAME && m_iTokenLen == 10 && std::strncmp(m_pTokenStr, "SPRITE_END", 10) == 0) {
        bOk = Expect(']');
        break;
      }
      if (m_iToken != TOK_NAME || m_iTokenLen != 12 || std::strncmp(m_pTokenStr, "SPRITE_BEGIN", 12) != 0 ||
          !ReadSheet(pDirectory, ppNewTextureFile)) {
        SetError("Expected a sheet");
        bOk = false;
        break;
      }
    }
    if (!bOk || m_pErrorString != nullptr) {
      // The token is printed by length, not as a terminated string; at end of file the length is
      // 0, so nothing is shown.
      SysWarning("CShInfFileLoader::LoadFromFile - %s at line %d, token \"%.*s\".\n",
                 m_pErrorString != nullptr ? m_pErrorString : "Unexpected end", m_pFile->GetLineNumber(),
                 m_iToken == TOK_EOF ? 0 : m_iTokenLen, m_pTokenStr != nullptr ? m_pTokenStr : "");
    } else {
      result = 1;
    }
    m_pFile->Close();
  }
  // Runs on both paths, since Init was called even if Open failed; Close belongs only to a file
  // that was opened.
  m_pFile->Exit();
  delete m_pFile;
  m_pFile = nullptr;
  m_pTextureFile = nullptr;
  return result;
}
