// The sample disc's default font after the real start-up, drawn on the recording back end:
// measuring plus drawing a 200-character line against a raw loop that sums the same glyphs'
// advances from a plain array, and laying out a ten-piece text. Reports nanoseconds per
// character (thread time of the measured calls only) and the font path's ratio to the raw loop.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchSupport.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Flow/FlowManager.h"
#include "Font/FontManager.h"
#include "Font/FontObject.h"
#include "Font/FontText.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
constexpr int kLineLength = 200;

GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

// The start-up's first state loads the fonts; drawing then goes to the recorder.
CFontObject* StartFonts() {
  static CFontObject* s_pFont = nullptr;
  if (s_pFont == nullptr) {
    StartEngineHeadless();
    CFlowManager::Get().Update(0.0f);
    GXHostSetBackend(&Recorder());
    GXInit(nullptr, 0);
    CSystem::GetGfxDevice()->SetRenderMode(RENDER_SHELL);
    s_pFont = CFontManager::Get()->GetDefaultFont();
  }
  return s_pFont;
}

std::string Line() {
  const std::string words = "The quick brown fox jumps over the lazy dog; 0123456789 fourteen pairs. ";
  std::string line;
  while (line.size() < kLineLength) {
    line += words;
  }
  return line.substr(0, kLineLength);
}

// Seconds of thread time for reps sums of the line's advances from a plain array.
f64 RawLoopSeconds(const CFontObject& font, const std::string& line, int reps) {
  float advances[256] = {};
  for (int c = 0; c < 256; ++c) {
    const CFontIndex* glyph = font.GetGlyph(static_cast<u8>(c), false);
    advances[c] = glyph != nullptr ? glyph->m_fDX : 0.0f;
  }
  const f64 start = ThreadSeconds();
  for (int r = 0; r < reps; ++r) {
    float sum = 0.0f;
    for (const char c : line) {
      sum += advances[static_cast<u8>(c)];
    }
    benchmark::DoNotOptimize(sum);
  }
  return ThreadSeconds() - start;
}

void BM_FontMeasureAndDrawLine(benchmark::State& state) {
  CFontObject* font = StartFonts();
  if (font == nullptr) {
    state.SkipWithError("no fonts: build the sample disc (Tools/build-disc.sh)");
    return;
  }
  const std::string line = Line();
  Color4 colour = gColor4(255, 255, 255, 255);
  int iterations = 0;
  f64 seconds = 0.0;
  for (auto _ : state) {
    const f64 start = ThreadSeconds();
    int width;
    int height;
    font->CalcBoundingBox(line.c_str(), width, height, false);
    float x = 0.0f;
    float y = 100.0f;
    font->DrawString(line.c_str(), 1.0f, 1.0f, x, y, colour, nullptr, nullptr, false, false);
    seconds += ThreadSeconds() - start;
    ++iterations;
    // The recorder keeps every quad: empty it outside the measured time.
    GXDrawDone();
    Recorder().Clear();
  }
  const f64 characters = static_cast<f64>(iterations) * kLineLength;
  const f64 raw = RawLoopSeconds(*font, line, iterations);
  state.counters["ns_per_char"] = seconds * 1e9 / characters;
  state.counters["raw_ns_per_char"] = raw * 1e9 / characters;
  state.counters["ratio_to_raw"] = raw > 0.0 ? seconds / raw : 0.0;
  GXDrawDone();
  Recorder().Clear();
}
BENCHMARK(BM_FontMeasureAndDrawLine)->Iterations(2000);

void BM_FontTextTenPieces(benchmark::State& state) {
  if (StartFonts() == nullptr) {
    state.SkipWithError("no fonts: build the sample disc (Tools/build-disc.sh)");
    return;
  }
  const char text[] = "Pot\t$1,250\nBlinds\t25/50\nAnte\t5\nPlayers\t9\nHand\t#42";
  CFontText layout;
  layout.m_bMonospaceNumbers = true;
  f64 seconds = 0.0;
  for (auto _ : state) {
    const f64 start = ThreadSeconds();
    layout.SetText(text);
    layout.CalcBoundingBox();
    seconds += ThreadSeconds() - start;
    benchmark::DoNotOptimize(layout.m_fBoundingBoxW);
  }
  state.counters["pieces"] = layout.m_iNumStrings;
  state.counters["ns_per_char"] = seconds * 1e9 / (static_cast<f64>(state.iterations()) * (sizeof(text) - 1));
}
BENCHMARK(BM_FontTextTenPieces)->Iterations(20000);
}  // namespace
