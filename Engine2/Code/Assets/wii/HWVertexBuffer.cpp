// Reading, strip finding, bounds, copies and release of vertex buffers.
#include "Assets/wii/HWVertexBuffer.h"

#include <cmath>
#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/ChunkReader.h"
#include "Assets/MaterialList.h"
#include "Assets/Skeleton.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kChunkWght = gRiffID("wght");
const u32 kChunkVert = gRiffID("vert");
const u32 kChunkFace = gRiffID("face");
const u32 kSecondUV = 0x80000000u;
const u32 kAlign = 32;
const u32 kSphereAlign = 16;
// f32 u, v, [u2, v2], u32 colour, f32 normal x 3, f32 position x 3, and a word of padding
// that makes the records 40 (48) bytes.
const u32 kVertexWords = 10;
const u32 kVertexWordsSecondUV = 12;

// The clamp comes before the cast because converting an out-of-range float to an integer is
// undefined. NaN is the one value unequal to itself, which the first test uses. The cast drops the
// fraction toward zero.
s16 ClampS16(f32 v) {
  if (!(v == v)) {
    return 0;
  }
  return static_cast<s16>(v >= 32767.0f ? 32767.0f : v <= -32768.0f ? -32768.0f : v);
}


// Works because kAlign is a power of two: 36 becomes 64 and 64 stays 64. Zero stays zero, so
// callers that allocate must replace it themselves.
u32 RoundUp32(u32 bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }

// One "vert" record as read, colour already 0xRRGGBBAA.
struct SFileVertex {
  f32 u, v;
  u32 color;
  f32 normal[3];
  f32 position[3];
};

// Reads one whole record, padding word included, so the reader stands at the next record
// afterwards. Both record forms are the same from the colour on; rest skips two words of UV, or
// four when a second pair is present.
bool ReadVertex(CChunkReader& in, bool bSecondUV, SFileVertex& out) {
  u32 words[kVertexWordsSecondUV];
  const u32 count = bSecondUV ? kVertexWordsSecondUV : kVertexWords;
  if (!in.Read(words, 4, count)) {
    return false;
  }
  const u32* rest = words + (bSecondUV ? 4 : 2);
  std::memcpy(&out.u, &words[0], 4);
  std::memcpy(&out.v, &words[1], 4);
  // Rotates alpha from the top byte to the bottom one: 0x80112233 becomes 0x11223380.
  out.color = rest[0] << 8 | rest[0] >> 24;
  std::memcpy(out.normal, rest + 1, 12);
  std::memcpy(out.position, rest + 4, 12);
  return true;
}

// Allocates from the given heap and restores the previous one before returning. A request for zero
// bytes is raised to a small block, so an empty array still asks for real memory. An align of 0
// selects the plain allocator.
void* AllocOn(u32 heap, u32 bytes, u32 align) {
  MemPushHeap(heap);
  void* p = align != 0 ? MemMallocAligned(bytes == 0 ? align : bytes, align) : MemMalloc(bytes == 0 ? 1 : bytes);
  MemPopHeap();
  return p;
}

// A null source gives null, so an array the original never had stays absent in the copy. The
// memory comes from whichever heap is current, which the caller must choose.
template <class T>
T* Duplicate(const T* source, u32 bytes, u32 align) {
  if (source == nullptr) {
    return nullptr;
  }
  T* copy = static_cast<T*>(align != 0 ? MemMallocAligned(bytes == 0 ? align : bytes, align) : MemMalloc(bytes == 0 ? 1 : bytes));
  SysAssert(copy != nullptr, "CHWVertexBuffer - out of memory copying %u bytes\n", bytes);
  std::memcpy(copy, source, bytes);
  return copy;
}

// Searches from pos for the chunk; the file is left at pos when there is none.
bool FindChunk(CRiffFile& file, CRiffInfo* parent, u32 id, u32 pos, CRiffInfo& chunk) {
  chunk.m_uType = id;
  if (file.Descend(&chunk, parent)) {
    return true;
  }
  file.Seek(static_cast<s32>(pos), 0);
  return false;
}
}  // namespace

// 0.999 * 256 is 255.744, which gives 255 here and 256 in FixedRounded. Eight fraction bits in an
// s16 cover -128 to just under 128, so 200.0 is held at 32767.
s16 CHWVertexBuffer::FixedTruncated(f32 v) { return ClampS16(v * static_cast<f32>(kFixedOne)); }

s16 CHWVertexBuffer::FixedRounded(f32 v) { return ClampS16(std::round(v * static_cast<f32>(kFixedOne))); }

CHWVertexBuffer::CHWVertexBuffer()
    : m_NumVertices(0),
      m_NumIndices(0),
      m_bHasSkinningData(0),
      m_pIndicesPerMaterial(nullptr),
      m_bIsClone(0),
      m_eParentCullResult(CCameraFrustum::m_kPartial),
      m_eCullResult(CCameraFrustum::m_kPartial),
      m_pSubGeomBoundingSpheres(nullptr),
      m_pVertexBuffer(nullptr),
      m_pIndexBuffer(nullptr),
      m_pNumStrips(nullptr),
      m_pTriInfo(nullptr),
      m_NumMaterials(0),
      m_pVertexWeights(nullptr),
      m_pStaticVertexBuffer(nullptr),
      m_bIsStatic(0),
      m_NumDisplayLists(0),
      m_pDLBuffer(nullptr),
      m_pDLSizes(nullptr),
      m_pPNBuffer(nullptr),
      m_pColorUVBuffer(nullptr) {}

CHWVertexBuffer::~CHWVertexBuffer() { Release(); }

// Hides the two storage forms from the bounds code: static meshes hold full floats, skinned ones
// 1/256 steps that are scaled back. For a skinned mesh this is the current drawn pose, not the
// bind pose in the weights.
CVec3f CHWVertexBuffer::Position(u32 i) const {
  if (m_bIsStatic) {
    const f32* p = m_pStaticVertexBuffer[i].position;
    return CVec3f(p[0], p[1], p[2]);
  }
  const s16* p = m_pPNBuffer[i].position;
  const f32 scale = 1.0f / static_cast<f32>(kFixedOne);
  return CVec3f(p[0] * scale, p[1] * scale, p[2] * scale);
}

// Allocates m_pPNBuffer on the current heap and clears it, in spite of the name. The size is
// rounded up to 32 bytes, and Clone and Copy duplicate that same rounded size, so the three must
// change together.
void CHWVertexBuffer::PositionNormalBytes(u32 count) {
  const u32 bytes = RoundUp32(count * static_cast<u32>(sizeof(SPackedPositionsNormals)));
  m_pPNBuffer = static_cast<SPackedPositionsNormals*>(MemMallocAligned(bytes == 0 ? kAlign : bytes, kAlign));
  SysAssert(m_pPNBuffer != nullptr, "CHWVertexBuffer - out of memory for %u vertices\n", count);
  std::memset(m_pPNBuffer, 0, bytes);
}

// Marks the mesh as skinned and allocates all three skinned arrays, sized by this chunk's vertex
// count. Only bones and weights are filled here; ReadVertices adds the bind pose, drawn pose, UVs
// and colours. On failure the arrays stay attached for Read to release.
bool CHWVertexBuffer::ReadWeights(CRiffFile& file, CRiffInfo& chunk, CRiffInfo* parent, const CSkeleton* skeleton) {
  CChunkReader in(file, chunk, parent);
  u32 n;
  // Each vertex takes at least its 4-byte bone count, so this bounds n by the chunk's size before
  // n is used to size allocations.
  if (!in.ReadU32(n) || !in.Fits(n, 4)) {
    return false;
  }
  m_bHasSkinningData = 1;
  m_NumVertices = n;
  PositionNormalBytes(n);
  m_pColorUVBuffer = static_cast<SPackedColorUV*>(MemMallocAligned(n == 0 ? kAlign : n * 8, kAlign));
  m_pVertexWeights = static_cast<SPackedVertexWeightGCN*>(MemMallocAligned(n == 0 ? kAlign : n * 26, kAlign));
  SysAssert(m_pColorUVBuffer != nullptr && m_pVertexWeights != nullptr,
            "CHWVertexBuffer::Read - out of memory for %u skinned vertices\n", n);
  std::memset(m_pColorUVBuffer, 0, n * 8);
  std::memset(m_pVertexWeights, 0, n * 26);
  for (u32 i = 0; i < n; ++i) {
    SPackedVertexWeightGCN& w = m_pVertexWeights[i];
    u32 numBones;
    // A weight record has room for three bones; a larger count would write past its arrays.
    if (!in.ReadU32(numBones) || numBones > 3) {
      return false;
    }
    w.numWeights = static_cast<u8>(numBones);
    for (u32 j = 0; j < numBones; ++j) {
      u32 bone;
      f32 weight;
      // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
      if (!in.ReadU32(bone) || !in.ReadF32(weight) || !(weight >= 0.0f && weight <= 1.0f)) {
        return false;
      }
      // The file's bone name is replaced by the result of the skeleton lookup, so the skeleton
      // must be loaded first and be the one used for skinning later. Without a skeleton each slot
      // gets kNoBone.
      w.boneName[j] = static_cast<s16>(skeleton != nullptr ? skeleton->FindBone(bone) : CSkeleton::kNoBone);
      // The range check above keeps this within s16: 1.0 becomes 16384 and 0.25 becomes 4096.
      w.boneWeight[j] = static_cast<s16>(weight * static_cast<f32>(kWeightOne));
    }
  }
  return file.Ascend(&chunk);
}

// Whether ReadWeights ran decides the storage: with skinning data the arrays it allocated are
// filled, otherwise the mesh becomes static and gets its own 28-byte records. That is why the
// weights must be read first.
bool CHWVertexBuffer::ReadVertices(CRiffFile& file, CRiffInfo& chunk, CRiffInfo* parent) {
  CChunkReader in(file, chunk, parent);
  u32 word;
  if (!in.ReadU32(word)) {
    return false;
  }
  // The top bit is a flag and the rest the count: 0x80000064 means 100 vertices of 48 bytes each.
  // The flag has to be masked off before the count is checked or used.
  const bool bSecondUV = (word & kSecondUV) != 0;
  const u32 n = word & ~kSecondUV;
  // For a skinned mesh the count must equal the one in the weights, because the loop below indexes
  // arrays sized from that count.
  if (!in.Fits(n, 4 * (bSecondUV ? kVertexWordsSecondUV : kVertexWords)) || (m_bHasSkinningData && n != m_NumVertices)) {
    return false;
  }
  m_NumVertices = n;
  if (!m_bHasSkinningData) {
    m_pStaticVertexBuffer = static_cast<SStaticVertexFormatGCN*>(MemMalloc(n == 0 ? 1 : n * 28));
    SysAssert(m_pStaticVertexBuffer != nullptr, "CHWVertexBuffer::Read - out of memory for %u vertices\n", n);
    m_bIsStatic = 1;
  }
  for (u32 i = 0; i < n; ++i) {
    SFileVertex v;
    if (!ReadVertex(in, bSecondUV, v)) {
      return false;
    }
    s16 normal[3], position[3];
    for (int k = 0; k < 3; ++k) {
      normal[k] = FixedRounded(v.normal[k]);
      position[k] = FixedRounded(v.position[k]);
    }
    if (m_bIsStatic) {
      SStaticVertexFormatGCN& s = m_pStaticVertexBuffer[i];
      s.u = FixedTruncated(v.u);
      s.v = FixedTruncated(v.v);
      // A static record keeps its position as the file's floats, so the s16 range limits only its
      // normal and UV.
      s.color = v.color;
      std::memcpy(s.normal, normal, sizeof(normal));
      s.pad[0] = s.pad[1] = 0;
      std::memcpy(s.position, v.position, sizeof(v.position));
      continue;
    }
    std::memcpy(m_pPNBuffer[i].position, position, sizeof(position));
    std::memcpy(m_pPNBuffer[i].normal, normal, sizeof(normal));
    // The bind pose interleaves position and normal by axis, so axis k goes to pn[2k] and pn[2k +
    // 1]: y fills slots 2 and 3. It is kept apart from m_pPNBuffer because SkinVertices overwrites
    // that one.
    SPackedVertexWeightGCN& w = m_pVertexWeights[i];
    for (int k = 0; k < 3; ++k) {
      w.pn[2 * k] = position[k];
      w.pn[2 * k + 1] = normal[k];
    }
    m_pColorUVBuffer[i].u = FixedTruncated(v.u);
    m_pColorUVBuffer[i].v = FixedTruncated(v.v);
    m_pColorUVBuffer[i].color = v.color;
  }
  return file.Ascend(&chunk);
}

// Needs the vertices already in place: each index is checked against m_NumVertices and its vertex
// colour is looked up. In a mesh without vertices any index is therefore refused. It fills the
// index buffer, the count per material and the alpha bits.
bool CHWVertexBuffer::ReadFaces(CRiffFile& file, CRiffInfo& chunk, CRiffInfo* parent, const CMaterialList* materialList) {
  CChunkReader in(file, chunk, parent);
  u32 n;
  // The index limit keeps strip starts, stored as u16 in STriStripInfo, in range.
  if (!in.ReadU32(n) || n > kMaxIndices || !in.Fits(n, 2)) {
    return false;
  }
  m_NumIndices = n;
  m_pIndexBuffer = static_cast<u16*>(MemMalloc(n == 0 ? 2 : n * 2));
  SysAssert(m_pIndexBuffer != nullptr, "CHWVertexBuffer::Read - out of memory for %u indices\n", n);
  const u32 numMaterials = materialList->m_NumMaterials;
  u32 read = 0;
  while (read < n) {
    u16 material, strips;
    if (numMaterials == 0 || !in.ReadU16(material) || !in.ReadU16(strips)) {
      return false;
    }
    // A material number past the end of the list falls back to the last material; the list is
    // known not to be empty here, so the subtraction cannot wrap.
    const u32 k = material < numMaterials ? material : numMaterials - 1;
    for (u32 s = 0; s < strips; ++s) {
      u32 c;
      // read never exceeds n, so comparing with n - read cannot wrap, while read + c could for a
      // huge c.
      if (!in.ReadU32(c) || c > n - read || !in.Read(m_pIndexBuffer + read, 2, c)) {
        return false;
      }
      // The count is assigned, not added up, which relies on one run per material. Two strips of 6
      // for the same material leave 6 against N = 12, and BuildBounds then refuses a static mesh.
      m_pIndicesPerMaterial[k] = c;
      bool bAlpha = materialList->HasAlpha(k);
      for (u32 i = read; i < read + c; ++i) {
        const u16 index = m_pIndexBuffer[i];
        if (index >= m_NumVertices) {
          return false;
        }
        const u32 color = m_bIsStatic ? m_pStaticVertexBuffer[index].color : m_pColorUVBuffer[index].color;
        // One vertex that is not fully opaque is enough to mark the material as using alpha, even
        // if the material itself has none.
        bAlpha = bAlpha || (color & 0xFF) != 0xFF;
      }
      if (bAlpha) {
        m_setAlphaUsage.Set(k);
      } else {
        m_setAlphaUsage.Clear(k);
      }
      read += c;
    }
  }
  return file.Ascend(&chunk);
}

// Checks the counts ReadFaces left and builds one sphere per used material. Materials the chunk
// does not name keep the count the caller put there, so those entries must start at zero for a
// static mesh to pass.
bool CHWVertexBuffer::BuildBounds(const CMaterialList* materialList) {
  const u32 numMaterials = materialList->m_NumMaterials;
  // 64 bits wide, so that adding many 32-bit counts cannot wrap round to a matching total.
  u64 total = 0;
  for (u32 k = 0; k < numMaterials; ++k) {
    total += m_pIndicesPerMaterial[k];
  }
  // Skinned meshes get no spheres, since their vertices move; their counts only have to stay
  // within the index buffer.
  if (m_bHasSkinningData) {
    return total <= m_NumIndices;
  }
  if (numMaterials == 0) {
    return true;
  }
  if (total != m_NumIndices) {
    return false;
  }
  m_pSubGeomBoundingSpheres = static_cast<CSphere*>(
      AllocOn(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapGeometry,
              numMaterials * static_cast<u32>(sizeof(CSphere)), kSphereAlign));
  SysAssert(m_pSubGeomBoundingSpheres != nullptr, "CHWVertexBuffer::Read - out of memory for spheres\n");
  // start walks the index buffer while next counts used materials, so the spheres are packed: with
  // counts 6, 0, 9 sphere 1 belongs to material 2 and covers indices 6 to 14. This relies on the
  // runs being stored in ascending material order.
  u32 start = 0;
  u32 next = 0;
  for (u32 k = 0; k < numMaterials; ++k) {
    if (m_pIndicesPerMaterial[k] == 0) {
      continue;
    }
    CSphere sphere;
    CalculateBoundingSphere(start, m_pIndicesPerMaterial[k], sphere);
    m_pSubGeomBoundingSpheres[next++] = sphere;
    start += m_pIndicesPerMaterial[k];
  }
  for (; next < numMaterials; ++next) {
    m_pSubGeomBoundingSpheres[next] = CSphere();
  }
  return true;
}

// Runs the steps in a fixed order, weights, vertices, faces, as each depends on what the one
// before stored. A chunk that is absent is skipped and does not count as an error. Allocations
// land on the vertex buffer heap pushed here, except the spheres, which AllocOn places elsewhere;
// both outcomes reach the matching pop.
bool CHWVertexBuffer::Read(CRiffFile& file, CRiffInfo* parentChunk, const CSkeleton* skeleton,
                           const CMaterialList* materialList) {
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapVertexBuffer);
  const u32 start = file.Tell();
  CRiffInfo chunk;
  bool ok = true;
  if (FindChunk(file, parentChunk, kChunkWght, start, chunk)) {
    ok = ReadWeights(file, chunk, parentChunk, skeleton);
  }
  // Taken again after each step, as this is where FindChunk returns the file to when the next
  // chunk is absent.
  const u32 afterWeights = file.Tell();
  if (ok && FindChunk(file, parentChunk, kChunkVert, afterWeights, chunk)) {
    ok = ReadVertices(file, chunk, parentChunk);
  }
  const u32 afterVertices = file.Tell();
  if (ok && FindChunk(file, parentChunk, kChunkFace, afterVertices, chunk)) {
    ok = ReadFaces(file, chunk, parentChunk, materialList) && BuildBounds(materialList);
  }
  if (ok) {
    // The centre is the mean of the vertices, each counted once, and the radius the largest
    // distance from it. The vertex test avoids a division by zero.
    if (!m_bHasSkinningData && m_NumVertices != 0) {
      CVec3f sum;
      for (u32 i = 0; i < m_NumVertices; ++i) {
        sum = sum + Position(i);
      }
      m_oBoundingSphere.m_vecCenter = sum / static_cast<f32>(m_NumVertices);
      f32 radius = 0.0f;
      for (u32 i = 0; i < m_NumVertices; ++i) {
        const f32 d = gLength(Position(i) - m_oBoundingSphere.m_vecCenter);
        radius = d > radius ? d : radius;
      }
      m_oBoundingSphere.m_fRadius = radius;
    }
    if (!m_bHasSkinningData) {
      CalculateMeshBoundingBox();
    }
  } else {
    // A partly read mesh is released at once, so a caller that gets false holds an empty buffer.
    SysWarning("CHWVertexBuffer::Read - WARNING! malformed mesh chunks: refused\n");
    Release();
  }
  MemPopHeap();
  return ok;
}

// Takes the mean of the indexed positions as centre, then the farthest distance as radius. A
// vertex named twice counts twice: x values 0, 0 and 3 give centre 1 and radius 2. The sphere
// encloses the run but need not be the smallest. A skinned mesh or an empty run yields a default
// sphere.
void CHWVertexBuffer::CalculateBoundingSphere(unsigned long start, unsigned long count, CSphere& sphere) const {
  sphere = CSphere();
  if (m_bHasSkinningData || count == 0) {
    return;
  }
  CVec3f sum;
  for (unsigned long i = start; i < start + count; ++i) {
    sum = sum + Position(m_pIndexBuffer[i]);
  }
  sphere.m_vecCenter = sum / static_cast<f32>(count);
  for (unsigned long i = start; i < start + count; ++i) {
    const f32 d = gLength(Position(m_pIndexBuffer[i]) - sphere.m_vecCenter);
    sphere.m_fRadius = d > sphere.m_fRadius ? d : sphere.m_fRadius;
  }
}

void CHWVertexBuffer::CalculateMeshBoundingBox() {
  if (m_pStaticVertexBuffer == nullptr || m_NumVertices == 0) {
    SysMessage("Can't create bounding box for a mesh with no verts!\n");
    return;
  }
  // Starting from a real vertex avoids made-up extremes, which is why the loop begins at 1 and the
  // empty case must return earlier.
  m_vecBoundingBoxLow = m_vecBoundingBoxHigh = Position(0);
  for (u32 i = 1; i < m_NumVertices; ++i) {
    const CVec3f p = Position(i);
    for (int k = 0; k < 3; ++k) {
      m_vecBoundingBoxLow.mAxis[k] = p.mAxis[k] < m_vecBoundingBoxLow.mAxis[k] ? p.mAxis[k] : m_vecBoundingBoxLow.mAxis[k];
      m_vecBoundingBoxHigh.mAxis[k] = p.mAxis[k] > m_vecBoundingBoxHigh.mAxis[k] ? p.mAxis[k] : m_vecBoundingBoxHigh.mAxis[k];
    }
  }
}

// Has to run before GenerateTriStripInfo, which refuses any material index while m_NumMaterials is
// 0. The tables are zeroed, so a material that gets no strips has a count of 0 and a null table.
// m_NumMaterials also bounds the loops in Copy and Release.
void CHWVertexBuffer::AllocateTriStrips(unsigned long numMaterials) {
  m_NumMaterials = static_cast<u32>(numMaterials);
  if (numMaterials == 0) {
    SysWarning("0 Material Mesh");
    m_pNumStrips = nullptr;
    m_pTriInfo = nullptr;
    return;
  }
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapIndexBuffer);
  m_pNumStrips = static_cast<u16*>(MemCalloc(static_cast<u32>(numMaterials), sizeof(u16)));
  m_pTriInfo = static_cast<STriStripInfo**>(MemCalloc(static_cast<u32>(numMaterials), sizeof(STriStripInfo*)));
  MemPopHeap();
  SysAssert(m_pNumStrips != nullptr && m_pTriInfo != nullptr, "CHWVertexBuffer - out of memory for strip tables\n");
}

// Slides a three-index window along the run. A triangle with a repeated vertex is a joint: a strip
// opens at the first real triangle after one and closes at the next. The results gather in a
// static table, shared by all buffers, and are then copied into an exact-size block, so two calls
// must not overlap.
bool CHWVertexBuffer::GenerateTriStripInfo(unsigned long startIndex, unsigned long numFaces, unsigned long matIndex) {
  static STriStripInfo s_Table[kMaxStrips];
  if (matIndex >= m_NumMaterials || startIndex + numFaces > m_NumIndices) {
    return false;
  }
  u32 stripCount = 0;
  bool bOpen = false;
  bool bPreviousDegenerate = true;
  const u16* idx = m_pIndexBuffer + startIndex;
  const auto close = [&]() {
    STriStripInfo& strip = s_Table[stripCount];
    // Winding alternates along a strip, so one that began at an odd place would be drawn reversed.
    // Stepping back one index restores the parity and only adds a degenerate triangle. In 0 1 2 2
    // 3 3 4 5 the second strip is found at 5 with size 3 and becomes start 4, size 4.
    if (((strip.start - startIndex) & 1) != 0) {
      --strip.start;
      ++strip.size;
    }
    ++stripCount;
    bOpen = false;
  };
  for (unsigned long i = 2; i < numFaces; ++i) {
    const u16 a = idx[i - 2], b = idx[i - 1], c = idx[i];
    const bool bDegenerate = a == b || b == c || a == c;
    // Three indices make the first triangle and each further one adds a single index.
    // bPreviousDegenerate starts true so that a run beginning with a real triangle opens a strip
    // at once.
    if (!bDegenerate && bPreviousDegenerate) {
      if (stripCount >= kMaxStrips) {
        return false;
      }
      s_Table[stripCount] = {static_cast<u16>(startIndex + i - 2), 3};
      bOpen = true;
    } else if (!bDegenerate) {
      ++s_Table[stripCount].size;
    } else if (!bPreviousDegenerate) {
      close();
    }
    bPreviousDegenerate = bDegenerate;
  }
  // A run that ends on a real triangle has no joint after it to close its last strip.
  if (bOpen) {
    close();
  }
  if (stripCount == 0) {
    return false;
  }
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapIndexBuffer);
  m_pTriInfo[matIndex] = static_cast<STriStripInfo*>(MemMalloc(stripCount * static_cast<u32>(sizeof(STriStripInfo))));
  MemPopHeap();
  SysAssert(m_pTriInfo[matIndex] != nullptr, "CHWVertexBuffer - out of memory for %u strips\n", stripCount);
  std::memcpy(m_pTriInfo[matIndex], s_Table, stripCount * sizeof(STriStripInfo));
  m_pNumStrips[matIndex] = static_cast<u16>(stripCount);
  return true;
}

// Shares the source's arrays instead of copying them, so the source must outlive the clone.
// Existing contents are overwritten without being freed; call it on an empty buffer.
void CHWVertexBuffer::Clone(const CHWVertexBuffer& buffer) {
  m_bIsClone = 1;
  m_bIsStatic = buffer.m_bIsStatic;
  m_pVertexBuffer = nullptr;
  m_pStaticVertexBuffer = buffer.m_pStaticVertexBuffer;
  // Drawn positions and normals are the one array a clone needs for itself, because SkinVertices
  // rewrites them and each clone may hold a different pose.
  if (!buffer.m_bIsStatic && buffer.m_pPNBuffer != nullptr) {
    MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapVertexBuffer);
    m_pPNBuffer = Duplicate(buffer.m_pPNBuffer, RoundUp32(buffer.m_NumVertices * 12), kAlign);
    MemPopHeap();
  }
  m_pColorUVBuffer = buffer.m_pColorUVBuffer;
  m_NumVertices = buffer.m_NumVertices;
  m_NumIndices = buffer.m_NumIndices;
  m_bHasSkinningData = buffer.m_bHasSkinningData;
  m_pIndicesPerMaterial = buffer.m_pIndicesPerMaterial;
  m_setAlphaUsage.m_pData = buffer.m_setAlphaUsage.m_pData;
  m_setAlphaUsage.m_Length = buffer.m_setAlphaUsage.m_Length;
  m_pVertexWeights = buffer.m_pVertexWeights;
  m_pIndexBuffer = buffer.m_pIndexBuffer;
  m_pNumStrips = buffer.m_pNumStrips;
  m_pTriInfo = buffer.m_pTriInfo;
  m_NumMaterials = buffer.m_NumMaterials;
  m_pDLBuffer = buffer.m_pDLBuffer;
  m_pDLSizes = buffer.m_pDLSizes;
  m_pSubGeomBoundingSpheres = buffer.m_pSubGeomBoundingSpheres;
  m_vecBoundingBoxLow = buffer.m_vecBoundingBoxLow;
  m_vecBoundingBoxHigh = buffer.m_vecBoundingBoxHigh;
  m_oBoundingSphere = CSphere();
  m_NumDisplayLists = 0;
}

// Makes an independent buffer by duplicating each array, so it may outlive its source. The memory
// comes from the current heap, no other being pushed here, and existing contents are not freed
// first. Counts are copied before the arrays because they give the sizes.
void CHWVertexBuffer::Copy(const CHWVertexBuffer& buffer) {
  m_NumVertices = buffer.m_NumVertices;
  m_NumIndices = buffer.m_NumIndices;
  m_bHasSkinningData = buffer.m_bHasSkinningData;
  m_bIsStatic = buffer.m_bIsStatic;
  m_NumMaterials = buffer.m_NumMaterials;
  m_NumDisplayLists = buffer.m_NumDisplayLists;
  m_eParentCullResult = buffer.m_eParentCullResult;
  m_eCullResult = buffer.m_eCullResult;
  m_oBoundingSphere = buffer.m_oBoundingSphere;
  m_vecBoundingBoxLow = buffer.m_vecBoundingBoxLow;
  m_vecBoundingBoxHigh = buffer.m_vecBoundingBoxHigh;
  m_bIsClone = 0;
  // m_Length counts bits, so it is rounded up to whole bytes: 9 bits take 2.
  const u32 alphaBytes = (buffer.m_setAlphaUsage.m_Length + 7) / 8;
  m_setAlphaUsage.m_pData = Duplicate(buffer.m_setAlphaUsage.m_pData, alphaBytes, 0);
  m_setAlphaUsage.m_Length = buffer.m_setAlphaUsage.m_Length;
  m_pVertexBuffer = nullptr;
  m_pStaticVertexBuffer = Duplicate(buffer.m_pStaticVertexBuffer, m_NumVertices * 28, 0);
  m_pPNBuffer = Duplicate(buffer.m_pPNBuffer, RoundUp32(m_NumVertices * 12), kAlign);
  m_pColorUVBuffer = Duplicate(buffer.m_pColorUVBuffer, m_NumVertices * 8, kAlign);
  m_pVertexWeights = Duplicate(buffer.m_pVertexWeights, m_NumVertices * 26, kAlign);
  m_pIndexBuffer = Duplicate(buffer.m_pIndexBuffer, m_NumIndices * 2, 0);
  m_pNumStrips = Duplicate(buffer.m_pNumStrips, m_NumMaterials * 2, 0);
  m_pTriInfo = nullptr;
  if (buffer.m_pTriInfo != nullptr) {
    m_pTriInfo = static_cast<STriStripInfo**>(MemCalloc(m_NumMaterials == 0 ? 1 : m_NumMaterials, sizeof(STriStripInfo*)));
    SysAssert(m_pTriInfo != nullptr, "CHWVertexBuffer::Copy - out of memory\n");
    // The table of pointers needs a deep copy: sharing the inner strip tables would have both
    // buffers free them. m_pNumStrips must already be duplicated, as it gives each size.
    for (u32 j = 0; j < m_NumMaterials; ++j) {
      m_pTriInfo[j] = Duplicate(buffer.m_pTriInfo[j], m_pNumStrips[j] * static_cast<u32>(sizeof(STriStripInfo)), 0);
    }
  }
  m_pDLBuffer = nullptr;
  m_pDLSizes = nullptr;
  if (buffer.m_pDLBuffer != nullptr) {
    m_pDLSizes = Duplicate(buffer.m_pDLSizes, m_NumDisplayLists * 4, 0);
    m_pDLBuffer = static_cast<void**>(MemCalloc(m_NumDisplayLists == 0 ? 1 : m_NumDisplayLists, sizeof(void*)));
    SysAssert(m_pDLBuffer != nullptr, "CHWVertexBuffer::Copy - out of memory\n");
    for (u32 j = 0; j < m_NumDisplayLists; ++j) {
      m_pDLBuffer[j] = Duplicate(static_cast<const u8*>(buffer.m_pDLBuffer[j]), m_pDLSizes[j], kAlign);
    }
  }
  m_pSubGeomBoundingSpheres =
      Duplicate(buffer.m_pSubGeomBoundingSpheres, m_NumMaterials * static_cast<u32>(sizeof(CSphere)), kSphereAlign);
}

void CHWVertexBuffer::Release() {
  // A clone frees only what it owns; the other arrays belong to the source and are merely
  // forgotten below.
  if (m_bIsClone) {
    m_pVertexWeights = nullptr;
    m_pIndexBuffer = nullptr;
    MemFree(m_pVertexBuffer);
    MemFree(m_pPNBuffer);
  } else {
    MemFree(m_pVertexWeights);
    MemFree(m_pStaticVertexBuffer);
    MemFree(m_pVertexBuffer);
    MemFree(m_pIndexBuffer);
    MemFree(m_pNumStrips);
    // The inner tables go before the arrays that point to them, and the counts are still needed
    // here, so they are cleared only at the end.
    for (u32 j = 0; m_pTriInfo != nullptr && j < m_NumMaterials; ++j) {
      MemFree(m_pTriInfo[j]);
    }
    for (u32 j = 0; m_pDLBuffer != nullptr && j < m_NumDisplayLists; ++j) {
      MemFree(m_pDLBuffer[j]);
    }
    MemFree(m_pTriInfo);
    MemFree(m_pDLBuffer);
    MemFree(m_pDLSizes);
    MemFree(m_pSubGeomBoundingSpheres);
    MemFree(m_pPNBuffer);
    MemFree(m_pColorUVBuffer);
    MemFree(m_setAlphaUsage.m_pData);
  }
  // With pointers and counts cleared, the destructor can run Release again after an explicit call.
  // m_pIndicesPerMaterial is neither freed nor cleared, since it is supplied from outside.
  m_setAlphaUsage.m_pData = nullptr;
  m_setAlphaUsage.m_Length = 0;
  m_pVertexWeights = nullptr;
  m_pStaticVertexBuffer = nullptr;
  m_pVertexBuffer = nullptr;
  m_pIndexBuffer = nullptr;
  m_pNumStrips = nullptr;
  m_pTriInfo = nullptr;
  m_pDLBuffer = nullptr;
  m_pDLSizes = nullptr;
  m_pSubGeomBoundingSpheres = nullptr;
  m_pPNBuffer = nullptr;
  m_pColorUVBuffer = nullptr;
  m_NumVertices = 0;
  m_NumIndices = 0;
  m_NumMaterials = 0;
  m_NumDisplayLists = 0;
  m_bIsStatic = 0;
  m_bHasSkinningData = 0;
}
