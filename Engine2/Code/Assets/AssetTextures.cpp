// The asset manager's texture records: images decoded from loose files or built elsewhere,
// with reference counts.
#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {

// Render-target textures are named "RT_..." in their base name.
bool IsRenderTargetName(const char* pFileName) {
  // Only the part after the last slash counts: "tex/RT_glow.tga" matches, "RT_set/wood.tga" does
  // not.
  const char* slash = std::strrchr(pFileName, '/');
  const char* base = slash != nullptr ? slash + 1 : pFileName;
  return std::strncmp(base, "RT_", 3) == 0;
}
}  // namespace

// The size is read from the image itself, so the record must hold one; GetHeight needs the same.
u32 CTextureAsset::GetWidth() const { return GetImage()->m_Width; }

u32 CTextureAsset::GetHeight() const { return GetImage()->m_Height; }

CTextureAsset* CAssetManager::AddTextureFromFile(const char* pFileName, u32 iName, bool bPermanent) {
  SysAssert(GetTexture(iName) == nullptr, "Texture %s already exists in the asset manager!\n",
            GetStringFromSysID(iName));
  // The heap choice is a setting of the manager, so it is saved here and put back below whether or
  // not the load succeeds. An early return in between would leave later textures on this heap.
  const STextureAssetAllocDesc saved = GetTextureAllocDesc();
  const u32 heap = CStringToID(bPermanent ? "HeapRwDriverPerm" : "HeapRwDriverTemp");
  SetTextureAllocDesc({heap, heap});
  CHWImage* pTexture = nullptr;
  CImage image;
  if (image.ReadFromFile(pFileName)) {
    MemPushHeap(heap);
    pTexture = new CHWImage;
    // On failure the half-made texture is deleted, and the null pointer makes the function return
    // null without adding a record.
    if (!pTexture->CreateFromImage(&image, 1, IsRenderTargetName(pFileName))) {
      delete pTexture;
      pTexture = nullptr;
    }
    MemPopHeap();
  }
  image.Unload();
  SetTextureAllocDesc(saved);
  return pTexture != nullptr ? AddTexture(pTexture, iName, bPermanent) : nullptr;
}

// The record takes over pTexture with one reference, which the matching ReleaseTexture gives up.
CTextureAsset* CAssetManager::AddTexture(CHWImage* pTexture, u32 iName, bool bPermanent) {
  SysAssert(GetTexture(iName) == nullptr, "You cannot have 2 Textures with identical names! (%s)\n",
            GetStringFromSysID(iName));
  CTextureAsset* pRecord = new CTextureAsset;
  pRecord->m_Id = iName;
  pRecord->m_bAliased = false;
  pRecord->m_bPermanent = bPermanent;
  pRecord->m_pAsset = pTexture;
  pRecord->m_RefCount = 1;
  m_cTextures.AddItem(iName, pRecord);
  return pRecord;
}

CTextureAsset* CAssetManager::GetTexture(u32 iName) { return static_cast<CTextureAsset*>(m_cTextures.GetItem(iName)); }

// Gives up one reference and frees only at the last. With a count of 3, two calls warn and leave
// 2, then 1; the third removes the record and, unless aliased, releases and deletes the image.
void CAssetManager::DropTexture(CTextureAsset* pRecord) {
  if (pRecord->m_RefCount != 1) {
    SysWarning("Releasing texture %s with a ref count > 1\n", GetStringFromSysID(pRecord->m_Id));
    --pRecord->m_RefCount;
    return;
  }
  m_cTextures.RemoveItem(pRecord->m_Id);
  CHWImage* pTexture = pRecord->GetImage();
  if (pTexture != nullptr && !pRecord->m_bAliased) {
    pTexture->Release();
    delete pTexture;
  }
  delete pRecord;
}

void CAssetManager::ReleaseTexture(u32 iName) {
  CTextureAsset* pRecord = GetTexture(iName);
  if (pRecord != nullptr) {
    DropTexture(pRecord);
  }
}

void CAssetManager::ReleaseTextures(bool bEvenIfPermanent) {
  u32 uKey;
  // A texture with more than one reference loses just one in this pass and stays in the table,
  // even when bEvenIfPermanent is set. Otherwise the current entry is removed during the walk, so
  // iteration must continue from uKey.
  for (void* p = m_cTextures.IterateFirst(&uKey); p != nullptr; p = m_cTextures.IterateNext(&uKey)) {
    CTextureAsset* pRecord = static_cast<CTextureAsset*>(p);
    if (bEvenIfPermanent || !pRecord->m_bPermanent) {
      DropTexture(pRecord);
    }
  }
}
