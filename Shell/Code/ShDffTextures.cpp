/*
 * Loads numbered images through the asset manager and keeps each with its ID and size.
 * LoadTextureSet may be called repeatedly and appends to the set, SetTexture selects an image by
 * its number, and the destructor releases them by ID.
 */
#include "Shell/Code/ShDffTextures.h"

#include <cstdio>

#include "Assets/AssetManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/DiscFileScope.h"
#include "System/File/PakManager.h"
#include "Shell/Code/ShGfx.h"

CShDffTextures::CShDffTextures() : m_aTextures{}, m_iNumTextures(0) {}

CShDffTextures::~CShDffTextures() {
  CAssetManager* pAssets = CAssetManager::s_pGlobalAssetManager;
  for (int i = 0; i < m_iNumTextures; ++i) {
    // The global asset manager may already be gone when the set is destroyed; then there is
    // nothing to release through.
    if (pAssets != nullptr && m_aTextures[i].m_pAsset != nullptr) {
      pAssets->ReleaseTexture(m_aTextures[i].m_iTextureID);
    }
  }
  m_iNumTextures = 0;
}

bool CShDffTextures::LoadTextureSet(const char* pBase, int count, bool bPermanent) {
  // Checks the whole batch before the first image is loaded.
  SysAssert(count >= 0 && m_iNumTextures + count <= kMaxTextures, "CShDffTextures - %s: %d images, at most %d!\n",
            pBase, m_iNumTextures + count, kMaxTextures);
  CAssetManager* pAssets = CAssetManager::s_pGlobalAssetManager;
  SysAssert(pAssets != nullptr, "CShDffTextures - No asset manager!\n");
  for (int i = 0; i < count; ++i) {
    const int n = m_iNumTextures;
    char aPng[300];
    char aDds[300];
    // The number is the slot, not the loop counter: with two images held, "Menu" goes on at
    // Menu02.
    std::snprintf(aPng, sizeof(aPng), "%s%02d.PNG", pBase, n);
    std::snprintf(aDds, sizeof(aDds), "%s%02d.dds", pBase, n);
    CDiscFileScope cReading(aPng);
    // The ID comes from the PNG name even if the dds file is the one loaded, so an image has the
    // same ID in either form.
    const u32 id = CStringToID(aPng);
    CTextureAsset* pAsset = nullptr;
    if (PAK != nullptr && PAK->Exists(aDds)) {
      pAsset = pAssets->AddTextureFromFile(aDds, id, bPermanent);
    }
    if (pAsset == nullptr) {
      pAsset = pAssets->AddTextureFromFile(aPng, id, bPermanent);
    }
    SysAssert(pAsset != nullptr, "CShDffTextures - Cannot load %s!\n", aPng);
    CShDffAsset& entry = m_aTextures[n];
    entry.m_pAsset = pAsset;
    entry.m_iTextureID = id;
    entry.m_fWidth = static_cast<f32>(pAsset->GetWidth());
    entry.m_fHeight = static_cast<f32>(pAsset->GetHeight());
    // Raised only once the slot is filled, so the destructor sees complete entries.
    m_iNumTextures = n + 1;
  }
  return true;
}

void CShDffTextures::SetTexture(unsigned int index) {
  // The index is unsigned, so a negative argument turns into a huge value and fails this test as
  // well.
  SysAssert(index < static_cast<unsigned>(m_iNumTextures), "CShDffTextures::SetTexture - Index %u of %d!\n", index,
            m_iNumTextures);
  ShGfxSetTextureAsset(m_aTextures[index].m_pAsset);
}
