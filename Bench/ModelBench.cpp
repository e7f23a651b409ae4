// Reading the disc's character model (CModel::ReadFromFile, the disc's file in the block
// cache) against reading the same file's bytes raw; and one frame of posing and skinning 8
// characters (SetPose of the walk, the skeleton's matrices, SkinVertices) against a plain
// float loop of the same skinning sums. Each reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Bench/BenchSupport.h"
#include "Bench/BenchToolAssets.h"
#include "Container/RiffFile.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/ModelTool/CharacterGen.h"

namespace {
// Measures two costs of a character model, loading it and animating it, each beside a simpler job
// on the same data. Both benchmarks first go through StartOnce, which generates the model, writes
// it to a temporary directory and mounts that directory, so the reads use a disc-style path. Each
// pass takes three time stamps: start to middle is the engine's share, middle to end the peer's.
// The two sums go to ReportRatio after the last pass.
const char kCharacter[] = "Models/Character.vqd";
const u32 kCharacters = 8;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The tool engine with the character written by the disc's generator onto a mounted disc.
bool StartOnce() {
  // The static keeps the result of the one attempt: a failed mount is not tried again, and both
  // benchmarks then skip with an error.
  static const bool s_bStarted = [] {
    StartToolAssets(1);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vorn-model-bench";
    std::filesystem::create_directories(root / "Models");
    const std::string bytes = gEncodeModel(gGenerateCharacter());
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the directory is mounted.
    std::ofstream(root / kCharacter, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return MountHostDirectory(root.string());
  }();
  return s_bStarted;
}

void BM_ReadCharacter(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no disc");
    return;
  }
  double engine = 0.0, peer = 0.0;
  std::vector<u8> raw;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      // The inner block ends the model's life before the middle time stamp, so the engine's share
      // covers destroying the model as well as reading it.
      CModel model;
      if (!model.ReadFromFile(kCharacter, 0)) {
        state.SkipWithError("the character did not read");
        return;
      }
    }
    const auto middle = std::chrono::steady_clock::now();
    CRiffFile file;
    if (file.Open(kCharacter, "", false, CStringToID("HeapTool"))) {
      // The vector outlives the passes, so it allocates on the first one and later resizes to the
      // same length reuse the storage.
      raw.resize(file.GetLength());
      file.Read(raw.data(), static_cast<u32>(raw.size()));
      file.Close();
    }
    benchmark::DoNotOptimize(raw.data());
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  ReportRatio(state, engine, peer, "the disc's character model; peer: its bytes read raw");
}
BENCHMARK(BM_ReadCharacter)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One vertex for the plain loop: bind position and normal, three bones and weights.
struct SPlainVertex {
  f32 p[3], n[3];
  u32 bone[3];
  f32 weight[3];
  u32 count;
};

void BM_PoseAndSkinEightCharacters(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no disc");
    return;
  }
  CModel source;
  if (!source.ReadFromFile(kCharacter, 0)) {
    state.SkipWithError("the character did not read");
    return;
  }
  std::vector<CModel*> characters;
  for (u32 i = 0; i < kCharacters; ++i) {
    // The clones belong to this function, which deletes them after the last pass. Cloning happens
    // before the loop and is not timed.
    characters.push_back(source.CloneModel(false));
  }
  CAnimation walk;
  gBuildAnimation(gCharacterAnimation("walk"), CStringToID("walk"), walk);
  // The plain loop's input: the same vertices and weights as floats, and float matrices.
  const CHWVertexBuffer& vb = source.m_pSubGeomList[0].m_VertexBuffer;
  std::vector<SPlainVertex> plain(vb.m_NumVertices);
  for (u32 v = 0; v < vb.m_NumVertices; ++v) {
    const SPackedVertexWeightGCN& w = vb.m_pVertexWeights[v];
    SPlainVertex& out = plain[v];
    for (int a = 0; a < 3; ++a) {
      // Positions and normals alternate in pn, x first: pn[0] is the position's x, pn[1] the
      // normal's x, pn[2] the position's y. Both have 8 fractional bits, so 384 / 256 is 1.5.
      out.p[a] = w.pn[2 * a] / 256.0f;
      out.n[a] = w.pn[2 * a + 1] / 256.0f;
      // A negative bone name becomes bone 0, which keeps the index into the matrix array valid.
      out.bone[a] = static_cast<u32>(w.boneName[a] < 0 ? 0 : w.boneName[a]);
      // Weights have 14 fractional bits: 16384 is a full weight and 8192 is 0.5.
      out.weight[a] = w.boneWeight[a] / 16384.0f;
    }
    out.count = w.numWeights;
  }
  std::vector<f32> matrices(source.m_pSkeleton->m_NumBones * 12, 0.0f);
  for (u32 b = 0; b < source.m_pSkeleton->m_NumBones; ++b) {
    // Each bone has a 3 x 4 matrix in row order, so elements 0, 5 and 10 are the diagonal and 3, 7
    // and 11 the translation. Identity matrices are enough here, since the loop does the same
    // multiplications whatever the values.
    matrices[b * 12] = matrices[b * 12 + 5] = matrices[b * 12 + 10] = 1.0f;
  }
  std::vector<f32> skinned(plain.size() * 6);
  double engine = 0.0, peer = 0.0;
  f32 t = 0.0f;
  for (auto _ : state) {
    // Steps through the walk and starts again at 0 before passing 1: after 62 steps t is about
    // 0.992, and the next step would give 1.008, so it becomes 0.
    t = t + 0.016f > 1.0f ? 0.0f : t + 0.016f;
    const auto start = std::chrono::steady_clock::now();
    for (CModel* character : characters) {
      // The order matters: the pose comes first, the skeleton's matrices are made from it, and
      // skinning reads that skeleton last.
      character->ApplyPose(&walk, t);
      character->FinishAnimation();
      character->m_pSkeleton->UploadSkeleton();
      character->m_pSubGeomList[0].m_VertexBuffer.SkinVertices(character->m_pSkeleton);
    }
    const auto middle = std::chrono::steady_clock::now();
    for (u32 c = 0; c < kCharacters; ++c) {
      for (size_t v = 0; v < plain.size(); ++v) {
        const SPlainVertex& in = plain[v];
        // Six floats per vertex: the blended position in 0 to 2 and the blended normal in 3 to 5.
        // They are cleared first because the bones' shares are added up. Each character overwrites
        // the same output.
        f32* out = &skinned[v * 6];
        for (int a = 0; a < 6; ++a) {
          out[a] = 0.0f;
        }
        for (u32 k = 0; k < in.count; ++k) {
          const f32* m = &matrices[in.bone[k] * 12];
          for (int r = 0; r < 3; ++r) {
            out[r] += in.weight[k] * (m[r * 4] * in.p[0] + m[r * 4 + 1] * in.p[1] + m[r * 4 + 2] * in.p[2] + m[r * 4 + 3]);
            // A normal is a direction, so the matrix's translation column is left out, unlike in
            // the position's sum.
            out[3 + r] += in.weight[k] * (m[r * 4] * in.n[0] + m[r * 4 + 1] * in.n[1] + m[r * 4 + 2] * in.n[2]);
          }
        }
      }
      benchmark::DoNotOptimize(skinned.data());
    }
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  for (CModel* character : characters) {
    delete character;
  }
  ReportRatio(state, engine, peer, "8 characters posed by the walk and skinned; peer: the float sums alone");
}
BENCHMARK(BM_PoseAndSkinEightCharacters)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace
