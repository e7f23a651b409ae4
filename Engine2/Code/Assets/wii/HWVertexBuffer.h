// CHWVertexBuffer: the vertex and index data of one mesh in the graphics processor's layouts,
// read from the mesh's "wght" (optional), "vert" and "face" chunks inside its LIST "obj ".
//   "wght": u32 n, per vertex u32 bone count (0-3) and that many {u32 bone name, f32 weight}.
//   "vert": u32 n (bit 31: each record carries a second, dropped, UV pair), then 40 (48) byte
//           records of f32 u, v, [u2, v2], u32 colour 0xAARRGGBB, f32 normal x, y, z, f32
//           position x, y, z, and a word of padding.
//   "face": u32 index count N, then groups {u16 material, u16 strip count S, S strips
//           {u32 c, c u16 vertex indices}} until N indices are read; one run per material,
//           groups in ascending material order, strips joined by degenerate triangles.
// Static meshes (no "wght") keep one 28-byte record per vertex; skinned ones three arrays:
// 12-byte positions and normals (drawn from, rewritten by SkinVertices), 8-byte UV and
// colour, and the 26-byte bind pose and weights. Within a material's run the real strips are
// found between degenerate triangles; each material draws immediately or from one display
// list.
#pragma once

#include <cstddef>

#include "Camera/CameraFrustum.h"
#include "Console/Types.h"
#include "Container/BitSet.h"
#include "Geometry/Sphere.h"
#include "Math/Vec3f.h"

class CMaterialList;
class CRiffFile;
class CRiffInfo;
class CSkeleton;

struct SStaticVertexFormatGCN {
  s16 u;
  s16 v;
  u32 color;  // 0xRRGGBBAA
  s16 normal[3];
  u8 pad[2];
  f32 position[3];
};
static_assert(sizeof(SStaticVertexFormatGCN) == 28, "static vertex layout");
static_assert(offsetof(SStaticVertexFormatGCN, color) == 4 && offsetof(SStaticVertexFormatGCN, normal) == 8 &&
                  offsetof(SStaticVertexFormatGCN, position) == 16,
              "static vertex offsets");

struct SPackedPositionsNormals {
  s16 position[3];
  s16 normal[3];
};
static_assert(sizeof(SPackedPositionsNormals) == 12, "position and normal layout");

struct SPackedColorUV {
  s16 u;
  s16 v;
  u32 color;
};
static_assert(sizeof(SPackedColorUV) == 8 && offsetof(SPackedColorUV, color) == 4, "UV and colour layout");

struct SPackedVertexWeightGCN {
  s16 pn[6];  // bind pose: position x, normal x, position y, normal y, position z, normal z
  s16 boneName[3];    // bone indices
  s16 boneWeight[3];  // x 16384
  u8 numWeights;
};
static_assert(sizeof(SPackedVertexWeightGCN) == 26 && offsetof(SPackedVertexWeightGCN, boneName) == 12 &&
                  offsetof(SPackedVertexWeightGCN, boneWeight) == 18 &&
                  offsetof(SPackedVertexWeightGCN, numWeights) == 24,
              "weight layout");

struct SPackedVertexFormatGCN {
  SPackedPositionsNormals pn;
  SPackedColorUV cuv;
};
static_assert(sizeof(SPackedVertexFormatGCN) == 20, "interleaved skinned layout");

struct STriStripInfo {
  u16 start;  // first index, absolute in the index buffer
  u16 size;
};

class CHWVertexBuffer {
 public:
  static constexpr u32 kMaxStrips = 3072;
  static constexpr u32 kMaxIndices = 65535;
  static constexpr u32 kWeightOne = 16384;
  static constexpr u32 kFixedOne = 256;
  static constexpr u8 kPrimitiveStrip = 0x98;
  // Bytes a display list takes per index and per strip.
  static constexpr u32 kDLBytesPerIndex = 8;
  static constexpr u32 kDLBytesPerStrip = 3;

  // Values in 8 fraction bits, clamped to the s16 range (NaN 0): positions and normals
  // rounded to nearest, texture coordinates truncated toward zero.
  static s16 FixedRounded(f32 v);
  static s16 FixedTruncated(f32 v);

  CHWVertexBuffer();
  ~CHWVertexBuffer();
  CHWVertexBuffer(const CHWVertexBuffer&) = delete;
  CHWVertexBuffer& operator=(const CHWVertexBuffer&) = delete;

  // Reads the chunks from LIST parentChunk (the file just after "info"); the material list
  // and m_pIndicesPerMaterial (one entry per material) are set. False, with everything read
  // released, for chunks that are short or malformed: counts the bytes cannot hold, a strip
  // past the index count, a vertex index beyond the vertices, more than 65,535 indices,
  // runs that do not add up to the index count, a weight outside [0, 1].
  bool Read(CRiffFile& file, CRiffInfo* parentChunk, const CSkeleton* skeleton, const CMaterialList* materialList);
  // Points the processor's vertex arrays at this buffer.
  void Select();
  // Draws the strips of used material matIndex; the first two arguments have no effect.
  void Render(unsigned long, unsigned long, long matIndex);
  // The list of used material matIndex in its own block; its size, 0 when it would not fit
  // the scratch buffer (that material then draws immediately).
  u32 BuildDisplayList(unsigned long, unsigned long, int matIndex);
  void AllocateDisplayLists(unsigned long numLists);
  void AllocateTriStrips(unsigned long numMaterials);
  // The real strips of a run of numFaces indices; false when the run has none or too many.
  bool GenerateTriStripInfo(unsigned long startIndex, unsigned long numFaces, unsigned long matIndex);
  // Rewrites the drawn positions and normals from the bind pose and the skeleton's skinning
  // matrices; weights naming no bone of the skeleton are left out.
  void SkinVertices(const CSkeleton* skeleton);
  void CalculateBoundingSphere(unsigned long start, unsigned long count, CSphere& sphere) const;
  void CalculateMeshBoundingBox();
  void SetParentCullResult(CCameraFrustum::CullResult result) { m_eParentCullResult = m_eCullResult = result; }
  CCameraFrustum::CullResult Cull() const { return m_eCullResult; }
  void Clone(const CHWVertexBuffer& buffer);
  void Copy(const CHWVertexBuffer& buffer);
  void Release();

  u32 m_NumVertices;
  u32 m_NumIndices;
  u8 m_bHasSkinningData;
  u32* m_pIndicesPerMaterial;
  CBitSet m_setAlphaUsage;
  u8 m_bIsClone;
  CCameraFrustum::CullResult m_eParentCullResult;
  CCameraFrustum::CullResult m_eCullResult;
  CSphere m_oBoundingSphere;
  CSphere* m_pSubGeomBoundingSpheres;
  CVec3f m_vecBoundingBoxLow;
  CVec3f m_vecBoundingBoxHigh;
  SPackedVertexFormatGCN* m_pVertexBuffer;
  u16* m_pIndexBuffer;
  u16* m_pNumStrips;
  STriStripInfo** m_pTriInfo;
  u32 m_NumMaterials;
  SPackedVertexWeightGCN* m_pVertexWeights;
  SStaticVertexFormatGCN* m_pStaticVertexBuffer;
  u8 m_bIsStatic;
  u32 m_NumDisplayLists;
  void** m_pDLBuffer;
  u32* m_pDLSizes;
  SPackedPositionsNormals* m_pPNBuffer;
  SPackedColorUV* m_pColorUVBuffer;

 private:
  bool ReadWeights(CRiffFile& file, CRiffInfo& chunk, CRiffInfo* parent, const CSkeleton* skeleton);
  bool ReadVertices(CRiffFile& file, CRiffInfo& chunk, CRiffInfo* parent);
  bool ReadFaces(CRiffFile& file, CRiffInfo& chunk, CRiffInfo* parent, const CMaterialList* materialList);
  bool BuildBounds(const CMaterialList* materialList);
  // Position of vertex i as floats.
  CVec3f Position(u32 i) const;
  // Writes the vertices of the strips of used material j as GXBegin primitives.
  void WriteStrips(long j, bool bIndexed) const;
  void PositionNormalBytes(u32 count);
};
