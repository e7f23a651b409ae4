// Sprite-sheet (INF) files: token text describing one or more sheets, each a texture file
// (a base name and a number of numbered images) and the elements cut from it, ended by
// "[ SPRITE_END ]". The loader adds the sheet's texture file and elements to the shell.
#pragma once

#include "Console/Types.h"

class CNamedClass;
class CShTextureFile;
class CTextFile;

class CShInfFileLoader {
 public:
  static constexpr int kVersion = 2;

  static CShInfFileLoader* Get();
  // 1 on success; 0 for a file that is missing or malformed (elements read before the
  // fault stay). A texture file the load newly made is given back through ppNewTextureFile.
  int LoadFromFile(const char* pDirectory, const char* pFileName, CNamedClass** ppNewTextureFile);
  void Exit();

  // Marks the file malformed (the first message is kept); always false.
  bool SetError(const char* pMessage);

  bool m_bInitialized = true;
  CTextFile* m_pFile = nullptr;
  const char* m_pErrorString = nullptr;
  CShTextureFile* m_pTextureFile = nullptr;

 private:
  // The next token, kept for the error report.
  int Next();
  bool Expect(int token);
  bool ExpectWord(const char* pWord);
  // The next token as an integer; false for another token or a number too long to read.
  bool ReadInt(int& iValue);
  // "[" word "]".
  bool ExpectSection(const char* pWord);
  // One sheet, after its "[ SPRITE_BEGIN".
  bool ReadSheet(const char* pDirectory, CNamedClass** ppNewTextureFile);

  int m_iToken = 0;
  int m_iTokenLen = 0;
  const char* m_pTokenStr = nullptr;
};
