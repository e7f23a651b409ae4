// Texture files of the sprite sheets: a set of numbered images under one base name, loaded
// when an element of it is first drawn (or at once when permanent), and the list of 600 slots
// that holds them.
#pragma once

#include "Console/Types.h"
#include "System/Core/NamedClass.h"

class CShDffTextures;

class CShTextureFile final : public CNamedClass {
 public:
  static constexpr int kMaxNameLength = 63;
  static constexpr int kMaxPathLength = 255;

  CShTextureFile();
  ~CShTextureFile();
  u32 GetType() const override;

  int Init(const char* pPath, const char* pBase, int count);
  // 1 when loaded (also when it already was), 0 on failure or when not initialised.
  int LoadFile();
  void UnloadFile();
  void Exit();
  int SetTexture(int index);
  bool IsLoaded() const { return m_pTextures != nullptr; }

  bool m_bInitialized;
  int m_iObjectIndex;
  bool m_bPermanent;
  int m_iLinkageCount;
  CShDffTextures* m_pTextures;
  int n_iNumTextures;
  char m_pPathname[kMaxPathLength + 1];
  const char* m_pBasename;  // in the global string table
  int m_iNumFiles;
};

class CShTextureFileList {
 public:
  struct CShTextureFileListMember {
    CShTextureFile* m_pTextureFile;
  };

  ~CShTextureFileList();
  void Init(int count);
  void Exit();
  int AddTextureFile(CShTextureFile* pFile);
  // The new count.
  int RmvTextureFile(int slot);
  CShTextureFile* GetTextureFile(const char* pBase);
  CShTextureFile* NewTextureFile(const char* pPath, const char* pBase, int count);
  void DeleteTextureFile(CShTextureFile* pFile);
  void FreeTextureData();
  void ShowLoadedTextures();

  bool m_bInitialized = false;
  CShTextureFileListMember* m_pTextureFileList = nullptr;
  int m_iTextureFileListSize = 0;
  int m_iCurNumberOfTextureFiles = 0;
  int m_iMaxNumberOfTextureFiles = 0;
  int m_iCurTextureFileIndex = 0;
};
