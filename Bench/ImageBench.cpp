// Decoding a 512 x 512 RGBA PNG from memory through CImage::ReadFromFileHandle against a
// plain libpng decode of the same bytes; building 512 x 512 PAL8 and DXT1 hardware textures
// (CHWImage::CreateFromImage) against a memcpy of their bytes. Each reports the ratio.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Console/OS/OS.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"
#include "Tools/ImageTool/DdsWriter.h"
#include "Tools/ImageTool/ImageJob.h"

namespace {
// Both timing loops take three clock readings per iteration: start to middle is the engine's work,
// middle to end is the peer's, so the two run alternately in the same process and on the same
// bytes. Inputs are prepared before the loop and stay out of both sums. StartOnce supplies the
// heap and the recording GX back end that the engine side runs on, and BuildTexture holds the loop
// that the two texture benchmarks share.
const u32 kSide = 512;
// 64 MiB, a multiple of the 4096 alignment, as std::aligned_alloc requires of its size.
const u32 kHeapSize = 64u << 20;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void StartOnce() {
  // The static initialiser runs the lambda on the first call only, so every benchmark can call
  // this and the heap is created once.
  static const bool s_bStarted = [] {
    OSInit();
    MemInitSystem();
    MemCreateHeap(CStringToID("HeapBench"), STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
    // The second heap name is an alias over the same area, so requests by either name draw on the
    // one 64 MiB block.
    MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_LO_HI, CStringToID("HeapBench"));
    MemPushHeap(CStringToID("HeapBench"));
    // Static, because the back end is registered by address and must outlive this lambda. It is
    // set before GXInit so that GX starts up on the recorder.
    static GXRecorder s_recorder;
    GXHostSetBackend(&s_recorder);
    GXInit(nullptr, 0);
    return true;
  }();
  (void)s_bStarted;
}

SRgbaPicture Picture() {
  SRgbaPicture p;
  std::string error;
  gMakePattern("gradient", kSide, kSide, p, error);
  // Overwrites every fourth byte, the alpha, with a varying value: i = 3, 7, 11 gives 21, 49, 77,
  // and i = 39 gives 273, which wraps to 17. The picture is therefore not uniformly opaque.
  for (size_t i = 3; i < p.rgba.size(); i += 4) {
    p.rgba[i] = static_cast<u8>(i * 7);
  }
  return p;
}

// Uses libpng's simplified API. The caller sizes out for width x height x 4 bytes, since nothing
// here resizes it.
void PlainLibpngDecode(const std::vector<u8>& png, std::vector<u8>& out) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&image, png.data(), png.size());
  // Set between the two calls because begin_read fills in the format found in the file; this asks
  // finish_read for four bytes a pixel. The row stride of 0 below means tightly packed rows.
  image.format = PNG_FORMAT_RGBA;
  png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
}

void BM_DecodePng(benchmark::State& state) {
  StartOnce();
  const std::vector<u8> png = gPictureToPng(Picture(), 0, false);
  std::vector<u8> out(kSide * kSide * 4);
  double engine = 0.0, libpng = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    CCachedFile file;
    file.memopen("bench.png", png.data(), static_cast<u32>(png.size()));
    CImage image;
    if (!image.ReadFromFileHandle("bench.png", &file)) {
      state.SkipWithError("the PNG did not decode");
    }
    // Closing the file and unloading the image fall before the middle reading, so the engine's
    // time covers the whole life of the image and not just the decode.
    file.fclose();
    image.Unload();
    const auto middle = std::chrono::steady_clock::now();
    PlainLibpngDecode(png, out);
    // Keeps the compiler from dropping the decode, as nothing else reads out.
    benchmark::DoNotOptimize(out.data());
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    libpng += Seconds(end - middle);
  }
  // Summed seconds become mean milliseconds: 0.5 s over 100 iterations gives 5 ms. The ratio below
  // needs no division, because the iteration count cancels.
  state.counters["engine_ms"] = 1e3 * engine / static_cast<double>(state.iterations());
  state.counters["libpng_ms"] = 1e3 * libpng / static_cast<double>(state.iterations());
  state.counters["ratio"] = engine / libpng;
  state.SetLabel("512 x 512 RGBA PNG from memory; peer: libpng's simplified decode of the same bytes");
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A loaded image over the bytes the benchmark keeps.
void BuildTexture(benchmark::State& state, ImageFormat format, std::vector<u8>& bytes) {
  StartOnce();
  CImage image;
  image.m_bIsLoaded = 1;
  image.m_bSetFromBuffer = 1;
  image.m_Format = format;
  image.m_PaletteFormat = IMG_RGBA_8888;
  image.m_Width = kSide;
  image.m_Height = kSide;
  // The image only borrows the vector's storage; the pointer is cleared again after the loop.
  image.m_pPixels[0] = bytes.data();
  for (u32 i = 0; i < CImage::kPaletteEntries; ++i) {
    // Gives 256 distinct colours by u32 multiplication that wraps: entry 1 is 0x01020304, entry
    // 255 is 0x010100FC.
    image.m_pPaletteData[i].color = i * 0x01020304u;
  }
  std::vector<u8> copy(bytes.size());
  // The local named memcpy hides the function of that name, so the call in the loop has to be
  // written std::memcpy.
  double build = 0.0, memcpy = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    CHWImage texture;
    if (!texture.CreateFromImage(&image, 1, false)) {
      state.SkipWithError("the texture was not built");
    }
    texture.Release();
    const auto middle = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    const auto end = std::chrono::steady_clock::now();
    build += Seconds(middle - start);
    memcpy += Seconds(end - middle);
  }
  // Takes the borrowed pointer back before image is destroyed, so the vector stays the sole owner
  // of the bytes.
  image.m_pPixels[0] = nullptr;
  state.counters["build_ms"] = 1e3 * build / static_cast<double>(state.iterations());
  state.counters["memcpy_ms"] = 1e3 * memcpy / static_cast<double>(state.iterations());
  state.counters["ratio"] = build / memcpy;
}

void BM_CreatePal8Texture(benchmark::State& state) {
  std::vector<u8> indices(kSide * kSide);
  for (size_t i = 0; i < indices.size(); ++i) {
    // A row of 512 steps of 31 is a multiple of 256, so without i / kSide all rows would be equal.
    // With it, row 1 starts at index 1 and row 2 at 2, and 31 being odd makes every run of 256
    // pixels in a row use all 256 indices.
    indices[i] = static_cast<u8>(i * 31 + i / kSide);
  }
  BuildTexture(state, IMG_PAL_8, indices);
  state.SetLabel("512 x 512 PAL8 into C8 tiles and a 256-entry palette; peer: memcpy of its 256 KB");
}
BENCHMARK(BM_CreatePal8Texture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CreateDxt1Texture(benchmark::State& state) {
  const std::vector<u8> file = gEncodeDxt1Dds(kSide, kSide, {Picture().rgba}, 0);
  // Drops the DDS magic and header, 4 + 124 bytes. What remains is 128 x 128 blocks of 8 bytes,
  // 131,072 in all.
  std::vector<u8> blocks(file.begin() + 128, file.end());
  BuildTexture(state, IMG_DXT1, blocks);
  state.SetLabel("512 x 512 DXT1 into CMPR tiles; peer: memcpy of its 128 KB");
}
BENCHMARK(BM_CreateDxt1Texture)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace
