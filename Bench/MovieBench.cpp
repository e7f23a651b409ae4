// The movie decoder's picture decode of a 640 x 448 frame against libjpeg-turbo's bare raw
// decode of the same picture.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <chrono>
#include <vector>

#include "BenchSupport.h"
#include "Console/THP/THP.h"
#include "Tools/MovieWriter/MovieWriter.h"

namespace {
// Compares two decoders on one JPEG held in memory. The picture is drawn and encoded once, then
// each pass decodes it with THPVideoDecode into full Y, U and V planes and with libjpeg into a
// small buffer that is reused for every group of rows. Neither side converts to RGB, so both stop
// at the planar samples.
const u32 kWidth = 640;
const u32 kHeight = 448;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

const std::vector<u8>& Picture() {
  static const std::vector<u8> s_jpeg = [] {
    std::vector<u8> rgb;
    gDrawCounterPicture(40, kWidth, kHeight, rgb);
    return gEncodeJpeg420(rgb, kWidth, kHeight, 80);
  }();
  return s_jpeg;
}

// libjpeg-turbo alone: raw data straight into its row buffers, 16 rows at a time.
void BareDecode(const std::vector<u8>& jpeg, std::vector<u8>& rows) {
  // The raw-data settings go between reading the header, which fills in the defaults, and starting
  // the decompressor, which acts on them.
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), jpeg.size());
  jpeg_read_header(&info, TRUE);
  info.raw_data_out = TRUE;
  info.do_fancy_upsampling = FALSE;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  JSAMPROW y[16], u[8], v[8];
  for (int i = 0; i < 16; ++i) {
    // The buffer holds 32 rows of 640 bytes: 0 to 15 for Y, 16 to 23 for U and 24 to 31 for V.
    // Chroma rows carry only 320 samples but keep the full spacing.
    y[i] = &rows[i * kWidth];
  }
  for (int i = 0; i < 8; ++i) {
    u[i] = &rows[(16 + i) * kWidth];
    v[i] = &rows[(24 + i) * kWidth];
  }
  JSAMPARRAY planes[3] = {y, u, v};
  while (info.output_scanline < info.output_height) {
    // With 4:2:0 sampling a raw read must take 16 luma rows at once, along with 8 rows of each
    // chroma plane. The 448 rows therefore take 28 calls.
    jpeg_read_raw_data(&info, planes, 16);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

void BM_THPVideoDecode(benchmark::State& state) {
  const std::vector<u8>& jpeg = Picture();
  // At half the width and half the height, each chroma plane needs a quarter of the luma size:
  // 286,720 bytes for Y and 71,680 each for U and V.
  std::vector<u8> yPlane(kWidth * kHeight), uPlane(kWidth * kHeight / 4), vPlane(kWidth * kHeight / 4);
  std::vector<u8> rows(32 * kWidth);
  double engine = 0, peer = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const s32 result = THPVideoDecode(jpeg.data(), static_cast<u32>(jpeg.size()), yPlane.data(), uPlane.data(),
                                      vPlane.data(), kWidth, kHeight, nullptr);
    benchmark::DoNotOptimize(result);
    auto middle = std::chrono::steady_clock::now();
    BareDecode(jpeg, rows);
    benchmark::DoNotOptimize(rows.data());
    auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  ReportRatio(state, engine, peer, "THPVideoDecode 640 x 448 / bare raw decode");
}
BENCHMARK(BM_THPVideoDecode);
}  // namespace
