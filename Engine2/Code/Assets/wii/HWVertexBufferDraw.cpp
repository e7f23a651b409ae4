// Drawing vertex buffers: the vertex arrays, immediate strips, display lists and skinning.
#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/Skeleton.h"
#include "Assets/wii/HWVertexBuffer.h"
#include "Console/GX/GX.h"
#include "Console/OS/OSCache.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"

namespace {
// GX needs a display list to start on a 32-byte boundary and to be a multiple of 32 bytes long, so
// this serves both the size rounding and the allocation.
const u32 kAlign = 32;
// Eight fraction bits: a stored 16-bit position of 384 is read as 1.5.
const u8 kFrac = 8;

// The display list size of a material's strips: each strip's primitive header, 8 bytes an
// index, padded to 32.
u32 ListBytes(const STriStripInfo* strips, u32 count) {
  u32 bytes = 0;
  for (u32 s = 0; s < count; ++s) {
    bytes += CHWVertexBuffer::kDLBytesPerStrip + strips[s].size * CHWVertexBuffer::kDLBytesPerIndex;
  }
  // Rounds up to the next multiple of 32: 83 bytes become 96, and 96 stays 96.
  return (bytes + kAlign - 1) & ~(kAlign - 1);
}
}  // namespace

// Points the GX attribute arrays at this buffer's vertices. A display list from BuildDisplayList
// holds only indices, so these arrays must be set before Render calls one; Render does not do it
// itself. The immediate path copies values and does not depend on them.
void CHWVertexBuffer::Select() {
  if (m_bIsStatic) {
    const u8* base = reinterpret_cast<const u8*>(m_pStaticVertexBuffer);
    // The offsets follow the interleaved layout: texture coordinates at 0, colour at 4, normal at
    // 8 and position at 16. The stride is the whole structure, so changing its fields means
    // changing these numbers.
    GXSetArray(GX_VA_POS, base + 16, sizeof(SStaticVertexFormatGCN));
    GXSetArray(GX_VA_NRM, base + 8, sizeof(SStaticVertexFormatGCN));
    GXSetArray(GX_VA_CLR0, base + 4, sizeof(SStaticVertexFormatGCN));
    GXSetArray(GX_VA_TEX0, base, sizeof(SStaticVertexFormatGCN));
    return;
  }
  if (m_pPNBuffer == nullptr || m_pColorUVBuffer == nullptr) {
    return;  // no vertices
  }
  // Positions and normals sit apart from colours and texture coordinates, so SkinVertices can
  // rewrite and flush the first buffer without touching the second. The normal follows three
  // 16-bit position values, hence the 6.
  const u8* pn = reinterpret_cast<const u8*>(m_pPNBuffer);
  const u8* cuv = reinterpret_cast<const u8*>(m_pColorUVBuffer);
  GXSetArray(GX_VA_POS, pn, sizeof(SPackedPositionsNormals));
  GXSetArray(GX_VA_NRM, pn + 6, sizeof(SPackedPositionsNormals));
  GXSetArray(GX_VA_CLR0, cuv + 4, sizeof(SPackedColorUV));
  GXSetArray(GX_VA_TEX0, cuv, sizeof(SPackedColorUV));
}

// Sends the strips of material j, either as indices for a display list or as the values
// themselves. The caller must have set a vertex descriptor that matches bIndexed. GX expects the
// attributes in the order position, normal, colour, texture coordinate, and exactly as many
// vertices as GXBegin announced.
void CHWVertexBuffer::WriteStrips(long j, bool bIndexed) const {
  const STriStripInfo* strips = m_pTriInfo[j];
  for (u32 s = 0; s < m_pNumStrips[j]; ++s) {
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, strips[s].size);
    // The start is an offset into the index buffer shared by the strips: start 12 with size 5
    // reads entries 12 to 16.
    for (u32 i = strips[s].start; i < static_cast<u32>(strips[s].start) + strips[s].size; ++i) {
      const u16 index = m_pIndexBuffer[i];
      SysAssert(index < m_NumVertices, "CHWVertexBuffer - vertex index %u beyond %u vertices\n", index, m_NumVertices);
      if (bIndexed) {
        // Four 16-bit indices make the 8 bytes a vertex that ListBytes counts on. Sending another
        // attribute here would break that size check.
        GXPosition1x16(index);
        GXNormal1x16(index);
        GXColor1x16(index);
        GXTexCoord1x16(index);
      } else if (m_bIsStatic) {
        const SStaticVertexFormatGCN& v = m_pStaticVertexBuffer[index];
        GXPosition3f32(v.position[0], v.position[1], v.position[2]);
        GXNormal3s16(v.normal[0], v.normal[1], v.normal[2]);
        GXColor1u32(v.color);
        GXTexCoord2s16(v.u, v.v);
      } else {
        const SPackedPositionsNormals& p = m_pPNBuffer[index];
        const SPackedColorUV& c = m_pColorUVBuffer[index];
        GXPosition3s16(p.position[0], p.position[1], p.position[2]);
        GXNormal3s16(p.normal[0], p.normal[1], p.normal[2]);
        GXColor1u32(c.color);
        GXTexCoord2s16(c.u, c.v);
      }
    }
    GXEnd();
  }
}

// Draws one material, from its display list if there is one and otherwise vertex by vertex. A
// culled buffer or an index outside the materials draws nothing.
void CHWVertexBuffer::Render(unsigned long, unsigned long, long matIndex) {
  if (Cull() == CCameraFrustum::m_kAllOut || matIndex < 0 || static_cast<u32>(matIndex) >= m_NumMaterials) {
    return;
  }
  // The table starts zeroed and BuildDisplayList fills an entry only on success, so a null entry
  // means this material takes the immediate path below.
  const bool bList = m_pDLBuffer != nullptr && static_cast<u32>(matIndex) < m_NumDisplayLists &&
                     m_pDLBuffer[matIndex] != nullptr;
  if (bList) {
    // Must be the same choice BuildDisplayList made, because the list's bytes are decoded with the
    // descriptor in force when it is called.
    CPlatformGfx::SetVertexDesc(m_bIsStatic ? CPlatformGfx::STATIC_3D : CPlatformGfx::VERT_3D);
    GXCallDisplayList(m_pDLBuffer[matIndex], m_pDLSizes[matIndex]);
    return;
  }
  // Clears what an earlier draw enabled, since a leftover attribute would make GX misread the
  // vertex stream.
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
  GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
  GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
  if (m_bIsStatic) {
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  } else {
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, kFrac);
  }
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_S16, kFrac);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, kFrac);
  GXFlush();
  WriteStrips(matIndex, false);
}

// Creates only the empty tables of pointers and sizes; BuildDisplayList fills them later, one
// material at a time.
void CHWVertexBuffer::AllocateDisplayLists(unsigned long numLists) {
  if (numLists == 0) {
    SysWarning("0 Material Mesh");
  }
  m_NumDisplayLists = static_cast<u32>(numLists);
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapIndexBuffer);
  // A count of zero still allocates one entry, so the assertion below can treat null as out of
  // memory. m_NumDisplayLists stays 0, so no index reaches that entry.
  m_pDLBuffer = static_cast<void**>(MemCalloc(numLists == 0 ? 1 : static_cast<u32>(numLists), sizeof(void*)));
  m_pDLSizes = static_cast<u32*>(MemCalloc(numLists == 0 ? 1 : static_cast<u32>(numLists), sizeof(u32)));
  MemPopHeap();
  SysAssert(m_pDLBuffer != nullptr && m_pDLSizes != nullptr, "CHWVertexBuffer - out of memory for display lists\n");
}

// Records one material's strips into the shared scratch buffer, then copies them into a block of
// the exact size. Returns that size, or 0 when no list was made, in which case the table entry is
// left alone. AllocateDisplayLists must have run first.
u32 CHWVertexBuffer::BuildDisplayList(unsigned long, unsigned long, int matIndex) {
  if (matIndex < 0 || static_cast<u32>(matIndex) >= m_NumMaterials || static_cast<u32>(matIndex) >= m_NumDisplayLists) {
    return 0;
  }
  const u32 needed = ListBytes(m_pTriInfo[matIndex], m_pNumStrips[matIndex]);
  // The size is checked before recording starts, so an oversized material costs only a warning and
  // is drawn immediately by Render.
  if (scratchBuffer == nullptr || needed > kScratchBufferSize) {
    SysWarning("CHWVertexBuffer::BuildDisplayList - WARNING! %u bytes do not fit the scratch buffer: drawn immediately\n",
               needed);
    return 0;
  }
  CPlatformGfx::SetVertexDesc(m_bIsStatic ? CPlatformGfx::STATIC_3D : CPlatformGfx::VERT_3D);
  // GX writes the list to memory past the CPU data cache. Without this, the copy below could read
  // stale cached bytes.
  DCInvalidateRange(scratchBuffer, kScratchBufferSize);
  GXBeginDisplayList(scratchBuffer, kScratchBufferSize);
  WriteStrips(matIndex, true);
  const u32 size = GXEndDisplayList();
  // GXEndDisplayList reports 0 when the commands overran the buffer.
  if (size == 0) {
    return 0;
  }
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapIndexBuffer);
  void* list = MemMallocAligned(size, kAlign);
  MemPopHeap();
  SysAssert(list != nullptr, "CHWVertexBuffer - out of memory for a %u-byte display list\n", size);
  std::memcpy(list, scratchBuffer, size);
  // The graphics processor reads main memory, so the copied list must leave the CPU cache before
  // it is called.
  DCFlushRange(list, size);
  m_pDLBuffer[matIndex] = list;
  m_pDLSizes[matIndex] = size;
  return size;
}

// Blends up to three bone matrices for each vertex and writes the moved position and normal to
// m_pPNBuffer, which Select hands to GX. A culled buffer is skipped and keeps its last pose.
void CHWVertexBuffer::SkinVertices(const CSkeleton* skeleton) {
  if (!m_bHasSkinningData || Cull() == CCameraFrustum::m_kAllOut || skeleton == nullptr ||
      skeleton->m_pSkinningMatrices == nullptr) {
    return;
  }
  const f32 kWeight = 1.0f / static_cast<f32>(kWeightOne);
  const f32 kFixed = 1.0f / static_cast<f32>(kFixedOne);
  for (u32 i = 0; i < m_NumVertices; ++i) {
    const SPackedVertexWeightGCN& w = m_pVertexWeights[i];
    f32 m[3][4] = {};
    for (u32 j = 0; j < w.numWeights && j < 3; ++j) {
      const u16 bone = static_cast<u16>(w.boneName[j]);
      // A skipped bone adds nothing, and the remaining weights are not rescaled to make up for it.
      if (bone == CSkeleton::kNoBone || bone >= skeleton->m_NumBones) {
        continue;
      }
      const f32 weight = static_cast<f32>(w.boneWeight[j]) * kWeight;
      const CMtx4x4f& b = skeleton->m_pSkinningMatrices[bone];
      for (int r = 0; r < 3; ++r) {
        const CVec4f& row = b.Row(r);
        for (int c = 0; c < 4; ++c) {
          m[r][c] += weight * row.mAxis[c];
        }
      }
    }
    // The source interleaves the two vectors: even entries are the position, odd ones the normal.
    const f32 p[3] = {w.pn[0] * kFixed, w.pn[2] * kFixed, w.pn[4] * kFixed};
    const f32 n[3] = {w.pn[1] * kFixed, w.pn[3] * kFixed, w.pn[5] * kFixed};
    SPackedPositionsNormals& out = m_pPNBuffer[i];
    for (int r = 0; r < 3; ++r) {
      out.position[r] = FixedRounded(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3]);
      // The normal leaves out the translation column, as a direction must not shift with the bone.
      // It is not normalised again after blending.
      out.normal[r] = FixedRounded(m[r][0] * n[0] + m[r][1] * n[1] + m[r][2] * n[2]);
    }
  }
  // The vertex cache may still hold the previous pose for these addresses.
  GXInvalidateVtxCache();
  DCFlushRange(m_pPNBuffer, m_NumVertices * static_cast<u32>(sizeof(SPackedPositionsNormals)));
}
