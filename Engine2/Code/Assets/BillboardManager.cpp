/*
 * Loads lists of textured quads from a RIFF level file and draws them with additive blending.
 * ReadFromFile prepares an empty texture dictionary and material list, finds the wanted list and
 * lets ReadList fill everything in file order. Render then looks up a texture for each quad and
 * passes both to Draw. The static members are shared by all lists and remember where the last
 * successful read ended, which speeds up reading lists in sequence. The global asset manager must
 * exist before a list is read, because it supplies the heaps.
 */
#include "Assets/BillboardManager.h"

#include <new>

#include "Assets/AssetManager.h"
#include "Assets/AssetParts.h"
#include "Assets/ChunkReader.h"
#include "Assets/MaterialList.h"
#include "Assets/RiffLists.h"
#include "Assets/TextureDictionary.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/SpritePoly.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

CBillboardManager* CBillboardManager::m_pBillboardManager = nullptr;
u32 CBillboardList::m_LastFile = 0;
u32 CBillboardList::m_NextSequentialBillboardList = 0;
u32 CBillboardList::m_NextSequentialBillboardListOffset = 0;

namespace {
const u32 kFormKYVD = gRiffID("KYVD");

// The next part of the list with that id (and form for "LIST"); whether it lies inside the
// list is the reader's to check. A part that is not there leaves the position where the
// search began, for the parts after it.
bool FindPart(CRiffFile& file, CRiffInfo& list, u32 id, u32 form, CRiffInfo& part) {
  const u32 from = file.Tell();
  if (gFindRiffChild(file, part, id, form, &list)) {
    return true;
  }
  // Seeks from the start of the file, since Tell gave an absolute position.
  file.Seek(static_cast<s32>(from), 0);
  return false;
}

SSequentialListState SequentialState() {
  return {CBillboardList::m_LastFile, CBillboardList::m_NextSequentialBillboardList,
          CBillboardList::m_NextSequentialBillboardListOffset};
}

// A record as the file holds it: position, width, height and material index.
bool ReadRecord(CChunkReader& in, SBillboard& billboard) {
  // The reads must keep the file's order: 12 bytes of position and three 4-byte values make the 24
  // of kRecordSize. The chain stops at the first read that fails.
  return in.Read(billboard.position.mAxis, 4, 3) && in.ReadF32(billboard.width) && in.ReadF32(billboard.height) &&
         in.ReadU32(billboard.materialIndex);
}
}  // namespace

// The null pointers matter because ReadFromFile calls Release before it has created anything.
CBillboardList::CBillboardList()
    : m_NumBillboards(0),
      m_pBillboards(nullptr),
      m_MaxDynamicBillboards(0),
      m_NumDynamicBillboards(0),
      m_pDynamicBillboards(nullptr),
      m_pTextureDictionary(nullptr),
      m_pMaterialList(nullptr),
      m_Name(0) {}

CBillboardList::~CBillboardList() { Release(); }

bool CBillboardList::ReadFromFile(const char* fileName, unsigned long listIndex, unsigned long heapId) {
  SysAssert(heapId != 0, "CBillboardList::ReadFromFile - no heap given\n");
  // Runs before the file is opened, so a failed open leaves the list empty instead of keeping the
  // old billboards.
  Release();
  CRiffFile file;
  if (!file.Open(fileName, "", false, SYSID("HeapTemp"))) {
    return false;
  }
  const SGeometryAssetAllocDesc heaps = CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc();
  MemPushHeap(heaps.heapTexDict);
  m_pTextureDictionary = new CTextureDictionary;
  m_pMaterialList = new CMaterialList;
  MemPopHeap();
  // The id of the file name is what the search compares with the last file read, so it must be set
  // before gFindIndexedList is called.
  m_Name = CStringToID(fileName);
  CRiffInfo form;
  form.m_uType = CRiffFile::kRiff;
  form.m_uRiffType = kFormKYVD;
  CRiffInfo list;
  // Each step needs the position and the chunk found by the one before, and the chain stops at the
  // first failure. The file is closed either way.
  const bool ok =
      file.Descend(&form, nullptr) &&
      gFindIndexedList(file, form, "BBRD", m_Name, static_cast<u32>(listIndex), SequentialState(), list) &&
      ReadList(file, list, heaps.heapGeometry);
  // Only a list that was read is a place to go on from.
  if (ok) {
    gRememberListEnd(list, SequentialState());
  }
  file.Close();
  return ok;
}

// Takes the parts strictly in order, because each search starts where the previous part ended.
// Returning false midway leaves the file inside a part, which does no harm as ReadFromFile closes
// it next.
bool CBillboardList::ReadList(CRiffFile& file, CRiffInfo& list, u32 heapRecords) {
  CRiffInfo part;
  if (FindPart(file, list, CRiffFile::kList, gRiffID("TEXD"), part)) {
    if (!gChunkFitsIn(part, list) || !m_pTextureDictionary->Read(file, &part)) {
      return false;
    }
    // Has to happen before "MTLS" is read, as materials refer to textures of this dictionary.
    m_pMaterialList->SetTextureDictionary(m_pTextureDictionary);
    file.Ascend(&part);
  }
  if (FindPart(file, list, gRiffID("MTLS"), 0, part)) {
    if (!gChunkFitsIn(part, list) || !m_pMaterialList->Read(file, &part)) {
      return false;
    }
    file.Ascend(&part);
  }
  if (FindPart(file, list, gRiffID("info"), 0, part)) {
    // The count and a word that is not used.
    CChunkReader in(file, part, &list);
    u32 info[2];
    if (!in.Read(info, 4, 2)) {
      return false;
    }
    // Checked before the count is stored or used for an allocation, so a refused list still has a
    // count of 0.
    if (info[0] > kMaxBillboards) {
      SysWarning("CBillboardList: %u billboards in one list, more than %u: refused\n", info[0], kMaxBillboards);
      return false;
    }
    m_NumBillboards = info[0];
    file.Ascend(&part);
  }
  if (m_NumBillboards == 0) {
    return true;
  }
  MemPushHeap(heapRecords);
  m_pBillboards = new SBillboard[m_NumBillboards];
  MemPopHeap();
  // The constructor of SBillboard sets only the position. The other fields are cleared here
  // because the records can be drawn without ever being read: when "brds" is missing or a read
  // fails partway, the zero width makes Draw skip them.
  for (u32 i = 0; i < m_NumBillboards; ++i) {
    SBillboard& billboard = m_pBillboards[i];
    billboard.width = billboard.height = 0.0f;
    billboard.materialIndex = 0;
    billboard.color.m_uRGBA = 0;
    billboard.m_bHidden = 0;
  }
  if (!FindPart(file, list, gRiffID("brds"), 0, part)) {
    return true;
  }
  CChunkReader in(file, part, &list);
  // Tests the whole array at once, before any record is filled: 100 billboards need 2400 bytes in
  // the chunk.
  if (!in.Fits(m_NumBillboards, kRecordSize)) {
    return false;
  }
  for (u32 i = 0; i < m_NumBillboards; ++i) {
    if (!ReadRecord(in, m_pBillboards[i])) {
      return false;
    }
    // The file holds no colour, so the zero from the loop above is replaced for each record read.
    m_pBillboards[i].color = White;
  }
  file.Ascend(&part);
  return true;
}

void CBillboardList::Draw(const SBillboard& billboard, CHWImage* image, SPolyT4& uv) {
  // A quad of no area draws no pixel.
  if (image == nullptr || billboard.width == 0.0f || billboard.height == 0.0f) {
    return;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->SetCurrentTexture(image, 0.0f, 0.0f, true);
  Color4 color = billboard.color;
  gfx->BillboardSpriteUV4(billboard.position, billboard.width, billboard.height, uv, color, PL_CAMERA, 0.0f);
}

// Draws the file's billboards first, then the dynamic ones, within one blend mode change. The
// early return comes before any graphics state is touched.
void CBillboardList::Render() {
  if (m_NumBillboards == 0 && m_NumDynamicBillboards == 0) {
    return;
  }
  CPlatformGfx::Begin3D(nullptr, true, false, false, false);
  // Corners clockwise from the top left: the texture turned by a half turn.
  SPolyT4 uv(Vec2f{1.0f, 1.0f}, Vec2f{0.0f, 1.0f}, Vec2f{0.0f, 0.0f}, Vec2f{1.0f, 0.0f});
  CRenderStateManager::s_pRenderStateManager->SetBlendMode(BLEND_ADDITIVE, false);
  for (u32 i = 0; i < m_NumBillboards; ++i) {
    const SBillboard& billboard = m_pBillboards[i];
    Draw(billboard, m_pMaterialList != nullptr ? m_pMaterialList->StageTexture(billboard.materialIndex) : nullptr,
         uv);
  }
  // The pointer is tested along with the count, since the dynamic array is set from outside and
  // may be null.
  for (u32 i = 0; i < m_NumDynamicBillboards && m_pDynamicBillboards != nullptr; ++i) {
    const SBillboard& billboard = m_pDynamicBillboards[i];
    if (billboard.m_bHidden != 0) {
      continue;
    }
    // Here materialIndex is a texture name id, not an index. It is looked up at every draw, so a
    // texture that has since left the asset manager gives null and Draw skips the billboard.
    const CTextureAsset* asset = CAssetManager::s_pGlobalAssetManager->GetTexture(billboard.materialIndex);
    Draw(billboard, asset != nullptr ? asset->GetImage() : nullptr, uv);
  }
  CRenderStateManager::s_pRenderStateManager->SetBlendMode(BLEND_NORMAL, false);
}

// Can be called repeatedly: pointers go back to null and the count to 0, so a second call frees
// nothing and Render finds no file billboards.
void CBillboardList::Release() {
  gReleaseAndDelete(m_pTextureDictionary);
  gReleaseAndDelete(m_pMaterialList);
  delete[] m_pBillboards;
  m_pBillboards = nullptr;
  m_NumBillboards = 0;
}

bool CBillboardManager::Instantiate() {
  if (m_pBillboardManager == nullptr) {
    // The nothrow form gives null when memory runs out, which the caller sees as false. Later
    // calls keep the existing manager and its list.
    m_pBillboardManager = new (std::nothrow) CBillboardManager;
  }
  return m_pBillboardManager != nullptr;
}
