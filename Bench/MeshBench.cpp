// Reading a 20,000-vertex static mesh (CHWVertexBuffer::Read from memory: "vert" converted
// into the 28-byte layout and a "face" of row strips) against a plain loop that byte-swaps
// and copies the same 40-byte records; skinning 10,000 vertices of three weights each
// (CHWVertexBuffer::SkinVertices) against a plain float loop of the same sums. Each reports
// ns a vertex and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/MaterialList.h"
#include "Assets/Skeleton.h"
#include "Assets/wii/HWVertexBuffer.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Container/RiffFile.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/File/MemoryFile.h"
#include "System/Memory/Memory.h"
#include "Tools/AssetWriter/MeshWriter.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// Both benchmarks build a grid mesh, encode it to bytes and open those through CMemoryRiff, whose
// Start must succeed before CHWVertexBuffer::Read is called. The static benchmark times that read
// in every iteration; the skinning one reads once, untimed, and then times SkinVertices alone. In
// each loop one middle clock reading ends the engine's span and starts the peer's, and Report
// turns the two sums into counters.
const u32 kColumns = 200;
// Grid casts vertex numbers to u16, so columns times rows must not exceed 65,536; here the highest
// number is 19,999.
const u32 kReadRows = 100;  // 200 x 100 = 20,000 vertices
const u32 kSkinnedVertices = 10000;
const u32 kBones = 8;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void StartOnce() {
  static const bool s_bStarted = [] {
    StartToolEngine();
    const u32 heap = CStringToID("HeapTool");
    // Lets the asset manager's heap name resolve to the tool heap, and has to come before
    // CAssetManager::Initialize.
    MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_LO_HI, heap);
    MemPushHeap(heap);
    static GXRecorder s_recorder;
    GXHostSetBackend(&s_recorder);
    GXInit(nullptr, 0);
    CAssetManager::Initialize(1, 1, 1, 1, 1, 1);
    // Static, since the manager is given its address and the lambda returns. All four heaps of the
    // geometry descriptor are the tool heap, and the set is added under its name before it is
    // selected by that name.
    static SAllocDescSet s_descriptors = {};
    SGeometryAssetAllocDesc& g = s_descriptors.geometryAlloc;
    g.heapVertexBuffer = g.heapGeometry = g.heapIndexBuffer = g.heapMaterialList = heap;
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_descriptors, CStringToID("Bench"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("Bench"));
    return true;
  }();
  (void)s_bStarted;
}

// A grid mesh of kColumns x rows vertices, each row of quads one strip of material 0.
SMeshSource Grid(u32 rows, bool bSkinned) {
  SMeshSource mesh;
  std::vector<std::vector<u16>> strips;
  for (u32 y = 0; y < rows; ++y) {
    for (u32 x = 0; x < kColumns; ++x) {
      SVertexSource v;
      // Coordinates are multiples of 0.25, so they stay exact at the 1/256 scale that the skinning
      // peer divides by.
      v.position = CVec3f(static_cast<f32>(x) * 0.25f, static_cast<f32>(y) * 0.25f, 0.5f);
      v.normal = CVec3f(0.0f, 0.0f, 1.0f);
      v.u = static_cast<f32>(x) / kColumns;
      v.v = static_cast<f32>(y) / rows;
      mesh.vertices.push_back(v);
    }
  }
  // Writing y + 1 < rows avoids the unsigned wrap that rows - 1 would have at zero rows. 100 rows
  // give 99 strips.
  for (u32 y = 0; y + 1 < rows; ++y) {
    std::vector<u16> row;
    for (u32 x = 0; x < kColumns; ++x) {
      // Alternates a vertex with the one below it: the first strip runs 0, 200, 1, 201 and so on,
      // 400 indices for 398 triangles.
      row.push_back(static_cast<u16>(y * kColumns + x));
      row.push_back(static_cast<u16>((y + 1) * kColumns + x));
    }
    strips.push_back(row);
  }
  if (bSkinned) {
    // The empty list must exist before the pushes through it; a static mesh leaves weights unset.
    mesh.weights = std::vector<SWeightSource>();
    for (u32 i = 0; i < mesh.vertices.size(); ++i) {
      // Offsets 0, 3 and 5 modulo 8 always pick three different bones, and the weights sum to 1.
      // Vertex 0 gets names 1, 4 and 6, vertex 5 gets 6, 1 and 3. Names start at 1, matching the
      // bones BM_SkinVertices sets up.
      mesh.weights->push_back({{i % kBones + 1, 0.5f}, {(i + 3) % kBones + 1, 0.25f}, {(i + 5) % kBones + 1, 0.25f}});
    }
  }
  mesh.groups.push_back({0, {gJoinStrips(strips)}});
  return mesh;
}

// The bytes as an open memory file inside a RIFF reader, positioned after "info".
class CMemoryRiff {
 public:
  // Fills in the memory file's fields by hand as an open, readable file: the cursor at the first
  // byte, the mark and end one past the last. The bytes are copied, so the reader does not depend
  // on the caller's string.
  explicit CMemoryRiff(const std::string& bytes) {
    m_pFile = new CMemoryFile;
    m_pFile->m_pBuf = static_cast<u8*>(MemMalloc(static_cast<u32>(bytes.size())));
    std::memcpy(m_pFile->m_pBuf, bytes.data(), bytes.size());
    m_pFile->m_pCur = m_pFile->m_pBuf;
    m_pFile->m_pMrk = m_pFile->m_pEnd = m_pFile->m_pBuf + bytes.size();
    m_pFile->m_bIsOpen = true;
    m_pFile->m_bIsRead = true;
    m_Riff.Attach(m_pFile, true);
  }
  ~CMemoryRiff() { m_Riff.Close(); }
  // The mesh's list, the file just after its "info".
  bool Start(CRiffInfo& list) {
    // Rewinding first lets one object be started again in every iteration. The list is entered,
    // then its "info" chunk is entered and left, which puts the file at the chunk after it. The
    // list stays entered, because Read takes it as the parent; any failing step makes the result
    // false.
    m_Riff.Seek(0, 0);
    list = CRiffInfo();
    list.m_uType = CRiffFile::kList;
    CRiffInfo info;
    info.m_uType = gRiffID("info");
    return m_Riff.Descend(&list, nullptr) && m_Riff.Descend(&info, &list) && m_Riff.Ascend(&info);
  }
  CRiffFile m_Riff;
  CMemoryFile* m_pFile;
};

// ns a vertex of the engine and its peer over all iterations, and their ratio.
void Report(benchmark::State& state, double engine, double peer, u32 vertices, const char* label) {
  const double iterations = static_cast<double>(state.iterations());
  // Seconds to nanoseconds, per iteration and per vertex: 0.2 s over 100 iterations of 20,000
  // vertices is 100 ns.
  state.counters["engine_ns_per_vertex"] = 1e9 * engine / iterations / vertices;
  state.counters["peer_ns_per_vertex"] = 1e9 * peer / iterations / vertices;
  state.counters["ratio"] = engine / peer;
  state.SetLabel(label);
}

// Ten 4-byte fields with no padding, 40 bytes. Its size is both the stride through the encoded
// records and the amount copied per vertex, so it must stay equal to the peer's words array.
struct SPlainRecord {
  f32 u, v;
  u32 color;
  f32 normal[3];
  f32 position[3];
  u32 pad;
};

void BM_ReadStaticMesh(benchmark::State& state) {
  StartOnce();
  const std::string obj = gEncodeMesh(Grid(kReadRows, false));
  CMemoryRiff file(obj);
  CMaterialList materials;
  materials.m_NumMaterials = 1;
  u32 perMaterial[1] = {0};
  // The first record lies 12 bytes past the start of the tag: 8 for the chunk's id and size, and 4
  // more ahead of the data. It points into obj, not into the reader's copy, so obj must stay alive
  // and unchanged.
  const u8* records = reinterpret_cast<const u8*>(obj.data()) + obj.find("vert") + 12;
  const u32 n = kColumns * kReadRows;
  std::vector<SPlainRecord> plain(n);
  double engine = 0.0, peer = 0.0;
  for (auto _ : state) {
    CRiffInfo list;
    // Repositioning the file comes before the first clock reading and is not charged to the
    // engine.
    if (!file.Start(list)) {
      state.SkipWithError("no mesh list");
    }
    const auto start = std::chrono::steady_clock::now();
    CHWVertexBuffer vb;
    // Each read starts from a zero count, whatever the previous one left here.
    perMaterial[0] = 0;
    vb.m_pIndicesPerMaterial = perMaterial;
    vb.m_setAlphaUsage.m_pData = static_cast<u8*>(MemCalloc(1, 1));
    vb.m_setAlphaUsage.m_Length = 1;
    // The null argument is the skeleton, which a static mesh does without.
    if (!vb.Read(file.m_Riff, &list, nullptr, &materials)) {
      state.SkipWithError("the mesh did not read");
    }
    vb.Release();
    const auto middle = std::chrono::steady_clock::now();
    for (u32 i = 0; i < n; ++i) {
      const u8* r = records + i * sizeof(SPlainRecord);
      u32 words[10];
      for (int w = 0; w < 10; ++w) {
        // Every field is four bytes wide, so converting word by word handles the whole record
        // without regard to its types.
        words[w] = LittleEndian32(r + 4 * w);
      }
      std::memcpy(&plain[i], words, sizeof(words));
    }
    benchmark::DoNotOptimize(plain.data());
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  // The count was set by hand with no materials behind it, so it goes back to zero before the list
  // is destroyed.
  materials.m_NumMaterials = 0;
  Report(state, engine, peer, n, "20,000-vertex static mesh with its strips, from memory; peer: byte-swap and copy of its records");
}
BENCHMARK(BM_ReadStaticMesh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SkinVertices(benchmark::State& state) {
  StartOnce();
  const std::string obj = gEncodeMesh(Grid(kSkinnedVertices / kColumns, true));
  CMemoryRiff file(obj);
  CMaterialList materials;
  materials.m_NumMaterials = 1;
  u32 perMaterial[1] = {0};
  CSkeletonBone bones[kBones];
  CMtx4x4f matrices[kBones];
  for (u32 b = 0; b < kBones; ++b) {
    // Names are b + 1, so 1 to 8 cover exactly the names that Grid writes into its weights.
    bones[b] = {b + 1, b == 0 ? 0xFFFFFFFF : 0, CVec3f()};
    matrices[b].SetRotateY(0.1f * static_cast<f32>(b));
    // Element 3 of a row is the translation, which the peer adds as m[r][3]. Each bone gets its
    // own rotation and offset, so the blended matrices differ from the plain ones.
    matrices[b].mRight.mAxis[3] = 0.05f * static_cast<f32>(b);
  }
  CSkeleton skeleton;
  // The skeleton points at local arrays. They are declared before it and before vb, so they
  // outlive both.
  skeleton.m_NumBones = kBones;
  skeleton.m_pBoneList = bones;
  skeleton.m_pSkinningMatrices = matrices;
  CRiffInfo list;
  CHWVertexBuffer vb;
  vb.m_pIndicesPerMaterial = perMaterial;
  vb.m_setAlphaUsage.m_pData = static_cast<u8*>(MemCalloc(1, 1));
  vb.m_setAlphaUsage.m_Length = 1;
  if (!file.Start(list) || !vb.Read(file.m_Riff, &list, &skeleton, &materials)) {
    state.SkipWithError("the skinned mesh did not read");
    return;
  }
  const u32 n = vb.m_NumVertices;
  // The peer: the same three-weight sums over float data.
  std::vector<f32> bind(n * 6), out(n * 6), weight(n * 3);
  std::vector<u32> bone(n * 3);
  for (u32 i = 0; i < n; ++i) {
    for (int k = 0; k < 6; ++k) {
      // The buffer holds fixed-point values at 256 to the unit, so 64 becomes 0.25. The conversion
      // is done once, outside the timing.
      bind[i * 6 + k] = static_cast<f32>(vb.m_pVertexWeights[i].pn[k]) / 256.0f;
    }
    for (int j = 0; j < 3; ++j) {
      // The peer uses this directly as an index into matrices, so it must lie in 0 to 7.
      bone[i * 3 + j] = static_cast<u32>(vb.m_pVertexWeights[i].boneName[j]);
      // Weights are scaled by 16384: 8192 becomes 0.5 and 4096 becomes 0.25.
      weight[i * 3 + j] = static_cast<f32>(vb.m_pVertexWeights[i].boneWeight[j]) / 16384.0f;
    }
  }
  double engine = 0.0, peer = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    vb.SkinVertices(&skeleton);
    benchmark::DoNotOptimize(vb.m_pPNBuffer);
    const auto middle = std::chrono::steady_clock::now();
    for (u32 i = 0; i < n; ++i) {
      f32 m[3][4] = {};
      for (int j = 0; j < 3; ++j) {
        const CMtx4x4f& b = matrices[bone[i * 3 + j]];
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 4; ++c) {
            // Blends the three matrices first, so each vertex is transformed once. Translations of
            // 0, 0.15 and 0.25 under weights 0.5, 0.25 and 0.25 blend to 0.1.
            m[r][c] += weight[i * 3 + j] * b.Row(r).mAxis[c];
          }
        }
      }
      const f32* p = &bind[i * 6];
      for (int r = 0; r < 3; ++r) {
        // Position and normal are interleaved in the input: elements 0, 2 and 4 are the position,
        // 1, 3 and 5 the normal. The output stores them as two separate triples. Only the position
        // takes the translation, since a normal is a direction.
        out[i * 6 + r] = m[r][0] * p[0] + m[r][1] * p[2] + m[r][2] * p[4] + m[r][3];
        out[i * 6 + 3 + r] = m[r][0] * p[1] + m[r][1] * p[3] + m[r][2] * p[5];
      }
    }
    // Makes the peer's results count as used. As it reads bind and writes out, every iteration
    // repeats the same work.
    benchmark::DoNotOptimize(out.data());
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  vb.Release();
  materials.m_NumMaterials = 0;
  Report(state, engine, peer, n, "10,000 vertices of three weights; peer: the same sums over floats");
}
BENCHMARK(BM_SkinVertices)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace
