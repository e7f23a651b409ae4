// Reading every member of a 50 MB archive of compressed members (made at start in a temp
// dir) through the file layer, against inflating the same blocks with zlib directly.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/File.h"
#include "System/File/ItemSwap.h"
#include "System/File/PakFile.h"
#include "System/File/PakManager.h"
#include "System/Memory/Memory.h"
#include "Tools/PakPacker/PakWriter.h"

namespace {
// Compares reading compressed archive members through CFile with calling zlib on the same
// compressed blocks. The first use builds the archive, opens it as a disc file and keeps a copy of
// its bytes, from whose tables the position of each block is worked out. A pass then reads each
// member by path and afterwards inflates each block straight from the copy in memory. The file
// layer's time thus also includes opening, lookup and file access.
const u32 kMembers = 50;
const u32 kMemberSize = 1u << 20;
const u32 kHeapSize = 16u << 20;
const u32 kBlockSize = 16384;

struct SBlock {
  // Position in SArchive::bytes, counted from the start of the archive; length is the compressed
  // size.
  u32 from;
  u32 length;
};

struct SArchive {
  std::vector<u8> bytes;
  std::vector<std::string> paths;
  std::vector<SBlock> blocks;  // every member's blocks, as the archive holds them
};

std::string MemberPath(u32 i) { return "Data/member" + std::to_string(i) + ".bin"; }

// Text-like bytes of short words: zlib packs them about 3 to 1.
std::vector<u8> MemberBytes(u32 seed) {
  static const char* const kWords[] = {"ace ",  "king ", "queen ", "jack ",  "ten ",  "nine ", "eight ", "raise ",
                                       "fold ", "call ", "check ", "river ", "turn ", "flop ", "pot ",   "bet "};
  std::vector<u8> bytes;
  bytes.reserve(kMemberSize);
  // The sequence depends on the seed alone, so each member has its own content and every run
  // builds the same data. The unsigned arithmetic wraps modulo 2^32.
  u32 x = seed * 2654435761u + 1;
  while (bytes.size() < kMemberSize) {
    x = x * 1664525u + 1013904223u;
    // The top four bits choose one of the 16 words, and a word is cut short where the member is
    // full.
    for (const char* p = kWords[x >> 28]; *p != '\0' && bytes.size() < kMemberSize; ++p) {
      bytes.push_back(static_cast<u8>(*p));
    }
    // Bits 20 to 27 are all zero about once in 256 words. An odd byte then breaks up the text.
    if ((x >> 20 & 0xFF) == 0) {
      bytes.push_back(static_cast<u8>(x));
    }
  }
  return bytes;
}

SArchive Make() {
  SArchive a;
  OSInit();
  MemInitSystem();
  // The heap is 16 MiB, less than the 50 MiB of unpacked members, so they could not all be held in
  // it at once.
  MemCreateHeap(CStringToID("HeapBench"), STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapBench"));
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  g_cEngineConfig.m_bRunFromCD = true;

  CPakWriter writer;
  for (u32 i = 0; i < kMembers; ++i) {
    a.paths.push_back(MemberPath(i));
    writer.AddFile(a.paths.back(), MemberBytes(i), true);
  }
  writer.Build(a.bytes);
  // mkdtemp writes the unique name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char base[] = "/tmp/vorn-bench-pak-XXXXXX";
  if (mkdtemp(base) == nullptr) {
    std::abort();
  }
  const std::string dir = base;
  std::ofstream(dir + "/BENCH.PAK", std::ios::binary)
      .write(reinterpret_cast<const char*>(a.bytes.data()), static_cast<std::streamsize>(a.bytes.size()));
  // The directory has to be set as the disc before DVDInit, and the archive is already written
  // into it by then.
  HostGetOptions().disc = dir;
  DVDInit();
  if (!PAK->OpenPak("BENCH.PAK", false, nullptr, 0)) {
    std::abort();
  }
  // The open archive keeps its host file; nothing is left behind in /tmp.
  std::filesystem::remove_all(dir);
  // The blocks, found through the archive's own index: T at O - 4, S at O + 4, offsets at O + 8.
  CPakFile* pak = PAK->m_ListBegin->pak;
  for (const std::string& path : a.paths) {
    const u32 o = pak->GetFileOffset(path.c_str());
    const u32 size = LittleEndian32(&a.bytes[o + 4]);
    // Rounds up to whole blocks: 40,000 bytes give (40,000 + 16,383) / 16,384 = 3.
    const u32 count = (size + kBlockSize - 1) / kBlockSize;
    for (u32 b = 0; b < count; ++b) {
      const u32 from = o + LittleEndian32(&a.bytes[o + 8 + 4 * b]);
      // Offsets count from O. A block ends where the next one starts: block 0 starts at the entry
      // at O + 8 and ends at the one at O + 12. The last block has no following entry, so T
      // supplies its end.
      const u32 to = b + 1 < count ? o + LittleEndian32(&a.bytes[o + 12 + 4 * b]) : o + LittleEndian32(&a.bytes[o - 4]);
      a.blocks.push_back(SBlock{from, to - from});
    }
  }
  return a;
}

const SArchive& TheArchive() {
  // Starting the system and opening the archive must happen once, while the library may call the
  // benchmark several times.
  static const SArchive s_Archive = Make();
  return s_Archive;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ReadCompressedPakMembers(benchmark::State& state) {
  const SArchive& a = TheArchive();
  std::vector<u8> out(kMemberSize);
  double layerSeconds = 0.0;
  double zlibSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : a.paths) {
      CFile file;
      file.Open(path.c_str(), "r");
      if (file.Read(out.data(), 1, kMemberSize) != kMemberSize) {
        state.SkipWithError("short read through the file layer");
      }
      file.Close();
    }
    const auto middle = std::chrono::steady_clock::now();
    u32 at = 0;
    for (const SBlock& block : a.blocks) {
      // uncompress takes the room available in length and overwrites it with the size produced, so
      // it is set again for each block.
      uLongf length = kBlockSize;
      uncompress(out.data() + at, &length, a.bytes.data() + block.from, block.length);
      // After 64 blocks of 16,384 bytes the position is back at 0, so each member overwrites the
      // one before, as in the file layer's reads.
      at = (at + kBlockSize) % kMemberSize;
    }
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(out.data());
    layerSeconds += Seconds(middle - start);
    zlibSeconds += Seconds(end - middle);
  }
  // Megabytes here are 10^6 bytes: 50 members of 1,048,576 bytes make about 52.4 MB a pass.
  const double megabytes = static_cast<double>(kMembers) * kMemberSize * static_cast<double>(state.iterations()) / 1e6;
  state.counters["file_layer_MBps"] = megabytes / layerSeconds;
  state.counters["zlib_MBps"] = megabytes / zlibSeconds;
  // This is a ratio of speeds, so below 1 means the file layer is slower: 0.2 s against zlib's
  // 0.15 s gives 0.75.
  state.counters["ratio"] = zlibSeconds / layerSeconds;
  state.SetLabel("50 x 1 MB compressed members; peer: zlib uncompress of the same blocks");
}
BENCHMARK(BM_ReadCompressedPakMembers)->Unit(benchmark::kMillisecond);
}  // namespace
