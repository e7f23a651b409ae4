/*
 * Parses a material chunk into an array of fixed-size records and answers drawing and query calls
 * from it. A material holds a slot number, not a texture pointer; StageTexture turns the slot into
 * a texture through the index list, so one swap reaches all the materials that name the slot.
 * Recolouring goes the other way, from a texture name through the dictionary's slots to the
 * materials. SetTextureDictionary creates the index list, and calling it before Read lets Read
 * check slots and attach animations. The list owns its materials and index list but borrows the
 * dictionary.
 */
#include "Assets/MaterialList.h"

#include <new>

#include "Assets/AssetManager.h"
#include "Assets/ChunkReader.h"
#include "Assets/TextureDictionary.h"
#include "Assets/wii/HWImage.h"
#include "Math/Mtx4x4f.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

bool g_bDisableUVAnims = false;

namespace {
const u32 kStageCountMask = 0x007FFFFF;
const u32 kHasBlendAmount = 1u << 24;
const u32 kHasSelfillum = 1u << 25;
const u32 kHasName = 1u << 26;
const u32 kHasReflection = 1u << 27;
const u32 kHasUsageInfo = 1u << 28;
const u32 kHasColorConstants = 1u << 29;
const u32 kHasAnimData = 1u << 30;
const u32 kHasExtraTiling = 1u << 31;
// A stage record without its optional parts: slot, two addressing bytes, colour.
const u32 kMinStageSize = 8;
const f32 kDegreesToRadians = 0.0174532924f;

// The low 8 bits of a float truncated toward zero. Values beyond the int range keep 0.
u16 WholeByte(f32 value) {
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0.
  // Converting such values to an integer would be undefined behaviour.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) {
    return 0;
  }
  // The mask wraps: 2.75 gives 2, 256.0 gives 0, and -1.5 truncates to -1 and gives 255.
  return static_cast<u16>(static_cast<s32>(value) & 0xFF);
}

// The fields carry no tags of their own, so they must be read in exactly this order. A field whose
// flag is clear is left as the caller allocated it.
bool ReadOptionalFields(CChunkReader& in, u32 flags, SMaterial& m) {
  if ((flags & kHasName) != 0 && !in.ReadU32(m.name)) {
    return false;
  }
  if ((flags & kHasColorConstants) != 0 &&
      (!in.ReadU32(m.diffuseColor) || !in.ReadU32(m.specularColor) || !in.ReadU16(m.specularLevel) ||
       !in.ReadU16(m.glossiness))) {
    return false;
  }
  if ((flags & kHasReflection) != 0 && !in.ReadU16(m.reflectionLevel)) {
    return false;
  }
  if ((flags & kHasSelfillum) != 0 && !in.ReadU16(m.usesSelfillum)) {
    return false;
  }
  // Read just to move past its four bytes; otherwise the first stage record would be parsed from
  // the wrong position.
  f32 blend;
  return (flags & kHasBlendAmount) == 0 || in.ReadF32(blend);
}
// A stage's addressing byte: repeat, or clamp for every other value the file may hold.
CHWImage::AddressingType Addressing(u32 value) { return value == CHWImage::REPEAT ? CHWImage::REPEAT : CHWImage::CLAMP; }
}  // namespace

bool STextureStage::BuildTextureMatrix(CMtx4x4f& matrix) const {
  // On this path the matrix argument is left unwritten, so the caller must go by the return value.
  if (texOffset == 0 && texTiling == CMaterialList::kDefaultTiling) {
    return false;
  }
  // A tiling of 0x0203 scales U by 2 and V by 3; an offset of 0x0100 moves U by 1 and V by 0. The
  // bytes are unsigned, so an offset stored as 255 moves by 255, not by -1.
  matrix.SetScale(static_cast<f32>(texTiling >> 8), static_cast<f32>(texTiling & 0xFF), 1.0f);
  matrix.mTrans = CVec4f(static_cast<f32>(texOffset >> 8), static_cast<f32>(texOffset & 0xFF), 0.0f, 1.0f);
  return true;
}

void SMaterial::Select(const CHWImage** apTextures) const {
  for (u32 j = 0; j < numTextures; ++j) {
    CHWImage* texture = const_cast<CHWImage*>(apTextures[j]);
    if (texture == nullptr) {
      continue;
    }
    const STextureStage& stage = stages[j];
    CMtx4x4f matrix;
    const bool bMatrix = stage.BuildTextureMatrix(matrix);
    // The two bytes of texClamp are split into U and V here, and a stage at default offset and
    // tiling passes null in place of a matrix.
    texture->Select(j, Addressing(stage.texClamp >> 8), Addressing(stage.texClamp & 0xFFu), bMatrix ? &matrix : nullptr);
  }
}

CMaterialList::CMaterialList()
    : m_NumMaterials(0), m_pMaterialList(nullptr), m_pIndexList(nullptr), m_pTextureDictionary(nullptr) {}

CMaterialList::~CMaterialList() { Release(); }

// Reports 0 without a dictionary, so slot range checks fail and loops over the slots do nothing,
// whatever state the index list is in.
u32 CMaterialList::NumSlots() const { return m_pTextureDictionary != nullptr ? m_pTextureDictionary->m_NumTextures : 0; }

// Pointer and count are cleared together, because the loops over materials trust m_NumMaterials
// alone.
void CMaterialList::FreeMaterials() {
  MemFree(m_pMaterialList);
  m_pMaterialList = nullptr;
  m_NumMaterials = 0;
}

bool CMaterialList::Read(CRiffFile& file, CRiffInfo* chunk) {
  FreeMaterials();
  CChunkReader in(file, *chunk);
  u32 count;
  // A material takes at least its four-byte flags word, so the count is checked against the chunk
  // before it sizes the allocation.
  if (!in.ReadU32(count) || !in.Fits(count, 4)) {
    return false;
  }
  // A count of 0 still allocates one record, so a null pointer can be taken as a failed
  // allocation.
  m_pMaterialList = static_cast<SMaterial*>(MemCalloc(count == 0 ? 1 : count, sizeof(SMaterial)));
  if (m_pMaterialList == nullptr) {
    return false;
  }
  m_NumMaterials = count;
  CGfxSys* gfx = CSystem::GetGfxDevice();
  for (u32 i = 0; i < count; ++i) {
    SMaterial& m = m_pMaterialList[i];
    u32 flags;
    if (!in.ReadU32(flags) || !ReadOptionalFields(in, flags, m)) {
      FreeMaterials();
      return false;
    }
    const u32 stageCount = flags & kStageCountMask;
    // The count can be as large as 8388607, so it is tested against the chunk before the loop
    // starts.
    if (!in.Fits(stageCount, kMinStageSize)) {
      FreeMaterials();
      return false;
    }
    m.isEnabled = 1;
    // A file with three stages gives 1 here, and a file with none gives 0.
    m.numTextures = stageCount < 1 ? stageCount : 1;
    // All the records are parsed, though just the first is kept, because the next material begins
    // after the last of them. The others are read into scratch.
    for (u32 j = 0; j < stageCount; ++j) {
      STextureStage scratch;
      STextureStage& stage = j < m.numTextures ? m.stages[j] : scratch;
      u8 addressing[2];
      // These defaults pack to an offset of 0 and a tiling of 0x0101, the pair for which
      // BuildTextureMatrix reports no matrix.
      f32 tiling[4] = {0.0f, 0.0f, 1.0f, 1.0f};
      stage.mapUsage = kDiffuseUsage;
      // The chain follows the file layout and stops at the first read that fails, so its terms
      // can't be reordered.
      bool ok = in.ReadU16(stage.index) && ((flags & kHasUsageInfo) == 0 || in.ReadU32(stage.mapUsage)) &&
                in.Read(addressing, 1, 2) && ((flags & kHasExtraTiling) == 0 || in.Read(tiling, 4, 4)) &&
                in.ReadU32(m.materialColor);
      // Dropped stages are checked too, since their animation may still be attached to a slot
      // below. Without a dictionary a slot passes unchecked here, and StageTexture tests it when
      // it is used.
      ok = ok && (m_pTextureDictionary == nullptr || stage.index < NumSlots());
      stage.texClamp = static_cast<u16>(addressing[0] << 8 | addressing[1]);
      stage.texOffset = static_cast<u16>(WholeByte(tiling[0]) << 8 | WholeByte(tiling[1]));
      stage.texTiling = static_cast<u16>(WholeByte(tiling[2]) << 8 | WholeByte(tiling[3]));
      u32 type = 0;
      f32 speeds[3] = {0.0f, 0.0f, 0.0f};
      if (ok && (flags & kHasAnimData) != 0) {
        // Type 0 has no speeds after it in the file; reading them regardless would shift
        // everything that follows by twelve bytes.
        ok = in.ReadU32(type) && (type == 0 || in.Read(speeds, 4, 3));
      }
      if (!ok) {
        FreeMaterials();
        return false;
      }
      // Type 0 also stands for a missing block. For kUVAnimNone the speeds have been read by now,
      // so skipping the rest keeps the file position right.
      if (type == 0 || type == kUVAnimNone) {
        continue;
      }
      CUVAnim* anim = gfx != nullptr ? gfx->GetNextUVAnim() : nullptr;
      // A missing graphics device and an exhausted pool both end here.
      SysAssert(anim != nullptr, "Ran out of UV anims!\n");
      anim->m_Type = type;
      anim->m_HSpeed = speeds[0];
      anim->m_VSpeed = speeds[1];
      // 90 degrees per unit in the file becomes about 1.5708.
      anim->m_ASpeed = speeds[2] * kDegreesToRadians;
      if (m_pTextureDictionary != nullptr && !g_bDisableUVAnims) {
        // The animation hangs on the dictionary's texture, not on the material: materials naming
        // the same slot share it, and the last one read replaces the earlier ones.
        m_pTextureDictionary->m_pTextureList[stage.index].m_Animation = anim;
      }
    }
  }
  return true;
}

void CMaterialList::SetTextureDictionary(CTextureDictionary* pDictionary) {
  SysAssert(pDictionary != nullptr, "CMaterialList::SetTextureDictionary - NULL texture dictionary!\n");
  if (m_pTextureDictionary != nullptr) {
    // The index list is allocated once, for the first dictionary's size, and is not resized, so a
    // larger dictionary would run past its end.
    SysAssert(pDictionary->m_NumTextures == m_pTextureDictionary->m_NumTextures,
              "CMaterialList::SetTextureDictionary - the dictionary has %u textures, not %u\n",
              pDictionary->m_NumTextures, m_pTextureDictionary->m_NumTextures);
  }
  if (m_pIndexList == nullptr) {
    // The extra entry keeps the size above zero for a dictionary without textures.
    m_pIndexList = static_cast<CHWImage**>(MemCalloc(pDictionary->m_NumTextures + 1, sizeof(CHWImage*)));
    SysAssert(m_pIndexList != nullptr, "CMaterialList::SetTextureDictionary - out of memory\n");
  }
  m_pTextureDictionary = pDictionary;
  // Texture swaps made under the previous dictionary are lost here.
  ResetTextures();
}

void CMaterialList::ResetTextures() {
  for (u32 i = 0; i < NumSlots(); ++i) {
    // The entries point into the dictionary's own array, so the dictionary must stay alive while
    // the list is drawn.
    m_pIndexList[i] = &m_pTextureDictionary->m_pTextureList[i];
  }
}

void CMaterialList::SetMaterialTextureByIndex(u32 srcIndex, CHWImage* pDestTexture) {
  SysAssert(pDestTexture != nullptr, "CMaterialList::SetMaterialTextureByIndex - NULL texture!\n");
  SysAssert(srcIndex < NumSlots(), "CMaterialList::SetMaterialTextureByIndex - srcIndex out of range (%d)\n",
            static_cast<int>(srcIndex));
  CHWImage* current = m_pIndexList[srcIndex];
  // A mismatch is allowed but warned about: meshes record which materials need the alpha pass, and
  // a swap does not update that record until CMesh::RefreshAlphaList runs.
  if (current->m_bHasAlpha != pDestTexture->m_bHasAlpha) {
    SysWarning("Alpha mismatch: Src=(%s) at index(%d), Dest=(%s)\n", GetStringFromSysID(current->m_Name),
               static_cast<int>(srcIndex), GetStringFromSysID(pDestTexture->m_Name));
  }
  if (!pDestTexture->m_bIsLoaded) {
    SysWarning("Tried to swap in an unloaded texture.\n");
    return;
  }
  m_pIndexList[srcIndex] = pDestTexture;
}

void CMaterialList::SetMaterialTexture(u32 srcID, CHWImage* pDestTexture) {
  if (m_pTextureDictionary == nullptr) {
    return;
  }
  // Several slots can carry the same name, so the search resumes one past each hit until it
  // returns a negative index. It compares the dictionary's names, so a slot that was already
  // swapped is still found by its original name.
  for (int i = m_pTextureDictionary->GetTextureIndex(srcID, 0); i >= 0;
       i = m_pTextureDictionary->GetTextureIndex(srcID, i + 1)) {
    SetMaterialTextureByIndex(static_cast<u32>(i), pDestTexture);
  }
}

void CMaterialList::SetMaterialColor(u32 srcID, const Color4* pColor) {
  if (m_pTextureDictionary == nullptr) {
    return;
  }
  const u32 c = CPlatformGfx::Color4To32(*pColor);
  for (int t = m_pTextureDictionary->GetTextureIndex(srcID, 0); t >= 0;
       t = m_pTextureDictionary->GetTextureIndex(srcID, t + 1)) {
    for (u32 i = 0; i < m_NumMaterials; ++i) {
      SMaterial& m = m_pMaterialList[i];
      // Materials store slot numbers, so the name is matched through slot t. A material without a
      // stage is passed over because its stage record was not filled.
      if (m.numTextures != 0 && m.stages[0].index == static_cast<u32>(t)) {
        m.materialColor = c;
      }
    }
  }
}

Color4 CMaterialList::GetMaterialColor(u32 srcID) const {
  // A missing dictionary is turned into -1, the same as a failed search, and the loop condition
  // then skips straight to the fallback.
  const int t = m_pTextureDictionary != nullptr ? m_pTextureDictionary->GetTextureIndex(srcID, 0) : -1;
  for (u32 i = 0; t >= 0 && i < m_NumMaterials; ++i) {
    const SMaterial& m = m_pMaterialList[i];
    if (m.numTextures != 0 && m.stages[0].index == static_cast<u32>(t)) {
      return CPlatformGfx::Color32To4(m.materialColor);
    }
  }
  return CPlatformGfx::Color32To4(0);
}

CHWImage* CMaterialList::StageTexture(u32 index) const {
  if (m_pIndexList == nullptr || index >= m_NumMaterials || m_pMaterialList[index].numTextures == 0) {
    return nullptr;
  }
  const u32 slot = m_pMaterialList[index].stages[0].index;
  // The slot is tested again because Read accepts any number when no dictionary is set.
  return slot < NumSlots() ? m_pIndexList[slot] : nullptr;
}

void CMaterialList::Select(u32 index) const {
  const CGfxSys* gfx = CSystem::GetGfxDevice();
  if ((gfx != nullptr && gfx->GetRenderMode() == RENDER_SHADOW_MAP) || index >= m_NumMaterials) {
    return;
  }
  // One entry is enough because numTextures is at most 1. A null texture is skipped by
  // SMaterial::Select.
  const CHWImage* textures[1] = {StageTexture(index)};
  m_pMaterialList[index].Select(textures);
}

bool CMaterialList::HasAlpha(u32 index) const {
  const CHWImage* texture = StageTexture(index);
  return texture != nullptr && texture->m_bHasAlpha;
}

bool CMaterialList::HasUVAnim(u32 index) const {
  // Stricter than HasAlpha, which answers false for an index out of range.
  SysAssert(index < m_NumMaterials, "CMaterialList::HasUVAnim - material %u out of range\n", index);
  const CHWImage* texture = StageTexture(index);
  // After a swap this reports the replacement's animation, not the one Read attached to the
  // dictionary's texture.
  return texture != nullptr && texture->m_Animation != nullptr;
}

CMaterialList* CMaterialList::Clone() const {
  // The push stays in force for the allocations below and is undone at the end, so an early return
  // added in between would need its own pop.
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapMaterialList);
  CMaterialList* clone = new CMaterialList;
  clone->m_pMaterialList = static_cast<SMaterial*>(MemCalloc(m_NumMaterials == 0 ? 1 : m_NumMaterials, sizeof(SMaterial)));
  SysAssert(clone->m_pMaterialList != nullptr, "CMaterialList::Clone - out of memory\n");
  clone->m_NumMaterials = m_NumMaterials;
  for (u32 i = 0; i < m_NumMaterials; ++i) {
    // Assignment copies the whole material because the record holds no pointers; recolouring or
    // disabling in the clone leaves the source alone.
    clone->m_pMaterialList[i] = m_pMaterialList[i];
  }
  if (m_pTextureDictionary != nullptr) {
    clone->m_pTextureDictionary = m_pTextureDictionary;
    clone->m_pIndexList = static_cast<CHWImage**>(MemCalloc(NumSlots() + 1, sizeof(CHWImage*)));
    SysAssert(clone->m_pIndexList != nullptr, "CMaterialList::Clone - out of memory\n");
    for (u32 i = 0; i < NumSlots(); ++i) {
      // Copying the entries, rather than resetting them, carries over the swaps made so far. Later
      // swaps in either list stay separate.
      clone->m_pIndexList[i] = m_pIndexList[i];
    }
  } else {
    SysWarning(
        "Copying a materiallist without a texturedictionary, make sure to call SetTextureDictionary on it later!\n");
  }
  MemPopHeap();
  return clone;
}

void CMaterialList::Release() {
  FreeMaterials();
  MemFree(m_pIndexList);
  // The destructor calls Release again, and clearing the pointer keeps that call from freeing the
  // same block twice.
  m_pIndexList = nullptr;
}

void CMaterialList::EnableAll() {
  for (u32 i = 0; i < m_NumMaterials; ++i) {
    m_pMaterialList[i].isEnabled = 1;
  }
}

// Disables all materials with this name, for each mesh that draws from this list.
void CMaterialList::DisableByName(u32 name) {
  for (u32 i = 0; i < m_NumMaterials; ++i) {
    if (m_pMaterialList[i].name == name) {
      m_pMaterialList[i].isEnabled = 0;
    }
  }
}

bool CMaterialList::IsTextureUsedByMaterial(u32 mat, u32 texIdx) const {
  if (mat >= m_NumMaterials) {
    return false;
  }
  const SMaterial& m = m_pMaterialList[mat];
  for (u32 j = 0; j < m.numTextures; ++j) {
    // Compares slot numbers, so the answer does not change when another texture is swapped into
    // the slot.
    if (m.stages[j].index == texIdx) {
      return true;
    }
  }
  return false;
}
