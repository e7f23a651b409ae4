/*
 * Turns mono 16-bit samples into a DSP-ADPCM file image. DspAdpcmEncode trims the input, has
 * ChoosePairs fit one coefficient table to the whole signal, then calls EncodeFrame on the frames
 * in order. The decoder history yn1 and yn2 passes from frame to frame, so frames cannot be
 * encoded out of order or on their own. The header is filled last, because its first predictor
 * byte and loop context come from the finished frames.
 */
#include "Tools/DspAdpcm/DspAdpcmEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Console/AX/AXAdpcm.h"

namespace {
// Predictor weights as real numbers, for the newest and the second newest sample; Fixed turns them
// into the stored form, where 2048 is 1.0.
struct Pair {
  double c1;
  double c2;
};

// The pair that best predicts x[i] from x[i-1], x[i-2] over [from, to).
bool LeastSquares(const std::vector<s16>& x, size_t from, size_t to, Pair& out) {
  // Sums for the two normal equations, solved below by Cramer's rule. The history reaches back
  // before from into the previous frame, and samples before the signal count as zero.
  double r11 = 0, r12 = 0, r22 = 0, p1 = 0, p2 = 0;
  for (size_t i = from; i < to; ++i) {
    const double y1 = i >= 1 ? x[i - 1] : 0.0;
    const double y2 = i >= 2 ? x[i - 2] : 0.0;
    r11 += y1 * y1;
    r12 += y1 * y2;
    r22 += y2 * y2;
    p1 += x[i] * y1;
    p2 += x[i] * y2;
  }
  const double det = r11 * r22 - r12 * r12;
  // A determinant near zero means the two histories do not determine a pair, as in silence or a
  // constant signal. The + 1.0 keeps the limit above zero for silence. out is left untouched,
  // which ChoosePairs relies on for its whole pair.
  if (std::fabs(det) < 1e-6 * (r11 * r22 + 1.0)) {
    return false;
  }
  out.c1 = (p1 * r22 - p2 * r12) / det;
  out.c2 = (p2 * r11 - p1 * r12) / det;
  return true;
}

s16 Fixed(double c) {
  // 1.5 becomes 3072; values outside the 16-bit range are clamped before the cast.
  const double v = std::nearbyint(c * 2048.0);
  return static_cast<s16>(std::min(32767.0, std::max(-32768.0, v)));
}

// Eight pairs: k-means over the frames' own pairs, started from the whole signal's pair and
// spread by frame energy; pair 7 stays (0, 0) for silence and clicks.
void ChoosePairs(const std::vector<s16>& x, s16 coef[16]) {
  std::vector<Pair> frames;
  std::vector<double> energy;
  for (size_t f = 0; f * AX_ADPCM_FRAME_SAMPLES < x.size(); ++f) {
    const size_t from = f * AX_ADPCM_FRAME_SAMPLES;
    const size_t to = std::min(x.size(), from + AX_ADPCM_FRAME_SAMPLES);
    Pair p;
    // Frames without a solution, or with large weights, do not take part in the clustering, so
    // they cannot pull a centre away.
    if (LeastSquares(x, from, to, p) && std::fabs(p.c1) < 2.0 && std::fabs(p.c2) < 1.0) {
      double e = 0;
      for (size_t i = from; i < to; ++i) {
        e += double(x[i]) * x[i];
      }
      frames.push_back(p);
      energy.push_back(e);
    }
  }
  Pair centres[7];
  Pair whole = {0.0, 0.0};
  // If the fit fails, whole keeps its (0, 0), so the result needs no test.
  LeastSquares(x, 0, x.size(), whole);
  for (Pair& c : centres) {
    c = whole;
  }
  if (!frames.empty()) {
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) {
      order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return energy[a] > energy[b]; });
    for (int k = 1; k < 7; ++k) {
      // Centre 0 stays the whole signal's pair; the other six start at evenly spaced energy ranks.
      // With 13 frames they take ranks 2, 4, 6, 8, 10 and 12, counted from 0 at the loudest.
      centres[k] = frames[order[(order.size() - 1) * k / 6]];
    }
    for (int round = 0; round < 12; ++round) {
      Pair sum[7] = {};
      int count[7] = {};
      for (const Pair& p : frames) {
        int best = 0;
        double bestD = 1e300;
        for (int k = 0; k < 7; ++k) {
          const double d = (p.c1 - centres[k].c1) * (p.c1 - centres[k].c1) + (p.c2 - centres[k].c2) * (p.c2 - centres[k].c2);
          if (d < bestD) {
            bestD = d;
            best = k;
          }
        }
        sum[best].c1 += p.c1;
        sum[best].c2 += p.c2;
        ++count[best];
      }
      for (int k = 0; k < 7; ++k) {
        // A centre that attracted no frame keeps its place, which also avoids a division by zero.
        if (count[k] > 0) {
          centres[k] = {sum[k].c1 / count[k], sum[k].c2 / count[k]};
        }
      }
    }
  }
  for (int k = 0; k < 7; ++k) {
    coef[2 * k] = Fixed(centres[k].c1);
    coef[2 * k + 1] = Fixed(centres[k].c2);
  }
  coef[14] = coef[15] = 0;
}

// The best frame for 14 samples from the decoder state; returns its squared error.
double EncodeFrame(const s16* x, u32 count, const s16 coef[16], s16& yn1, s16& yn2, u8* frame) {
  // Tries the pairs with up to three scales each, and keeps the bytes and the decoder state of the
  // candidate with the smallest error. On a tie the earlier candidate stays.
  double bestError = 1e300;
  u8 best[AX_ADPCM_FRAME_BYTES] = {};
  s16 bestYn1 = yn1, bestYn2 = yn2;
  for (u32 pair = 0; pair < 8; ++pair) {
    // The scale the residual against the source's own history needs, and its neighbours.
    double largest = 0;
    for (u32 i = 0; i < count; ++i) {
      const double h1 = i >= 1 ? x[i - 1] : yn1;
      const double h2 = i >= 2 ? x[i - 2] : (i == 1 ? yn1 : yn2);
      largest = std::max(largest, std::fabs(x[i] - (coef[2 * pair] * h1 + coef[2 * pair + 1] * h2) / 2048.0));
    }
    u32 needed = 0;
    // Finds the smallest scale whose largest positive step, 7 << scale, reaches the residual. For
    // 100, 7 * 8 = 56 is too small and 7 * 16 = 112 is enough, so needed is 4 and scales 3 to 5
    // are tried. The neighbours matter because the real history is the decoded one, not the
    // source.
    while (needed < 12 && largest > 7.0 * (1 << needed)) {
      ++needed;
    }
    const u32 lowest = needed > 0 ? needed - 1 : 0;
    const u32 highest = std::min<u32>(12, needed + 1);
    for (u32 scale = lowest; scale <= highest; ++scale) {
      u8 bytes[AX_ADPCM_FRAME_BYTES] = {};
      bytes[0] = static_cast<u8>((pair << 4) | scale);
      // Every candidate starts from the same incoming history, so yn1 and yn2 must not change
      // until the search is over.
      AXAdpcmDecoder decoder = {coef, bytes[0], yn1, yn2};
      double error = 0;
      // A short last frame is still filled to 14 samples; those past count aim at zero and add
      // nothing to the error.
      for (u32 i = 0; i < AX_ADPCM_FRAME_SAMPLES; ++i) {
        const s32 target = i < count ? x[i] : 0;
        // 1024 is half of 2048, so the prediction carries a rounding half. It uses the decoder's
        // own output as history, which keeps earlier rounding errors from building up unseen.
        const double predicted = (coef[2 * pair] * double(decoder.yn1) + coef[2 * pair + 1] * double(decoder.yn2) + 1024.0) / 2048.0;
        const double step = double(1 << scale);
        s32 v = static_cast<s32>(std::floor((target - predicted) / step + 0.5));
        v = std::min(7, std::max(-8, v));
        // Two's complement in four bits: -3 becomes 0xD.
        const u32 nibble = static_cast<u32>(v) & 0xF;
        const s16 out = AXAdpcmDecodeNibble(&decoder, nibble);
        const double diff = double(out) - target;
        error += i < count ? diff * diff : 0.0;
        // Even samples go to the high nibble and odd ones to the low, after the header byte;
        // samples 0 and 1 share byte 1.
        bytes[1 + i / 2] |= static_cast<u8>((i & 1) ? nibble : nibble << 4);
      }
      if (error < bestError) {
        bestError = error;
        std::memcpy(best, bytes, sizeof(best));
        bestYn1 = decoder.yn1;
        bestYn2 = decoder.yn2;
      }
    }
  }
  std::memcpy(frame, best, sizeof(best));
  // The next frame must start from the history this frame's chosen bytes leave in the decoder.
  yn1 = bestYn1;
  yn2 = bestYn2;
  return bestError;
}
}  // namespace

std::vector<u8> DspAdpcmEncode(const std::vector<s16>& input, u32 sampleRate, const SDspAdpcmLoop& loop) {
  std::vector<s16> pcm = input;
  if (loop.enabled && loop.end + 1 < pcm.size()) {
    // The loop end is inclusive: an end of 99 keeps 100 samples.
    pcm.resize(loop.end + 1);
  }
  if (pcm.empty()) {
    // An empty input becomes one zero sample, so that n - 1 and data[0] below exist.
    pcm.push_back(0);
  }
  const u32 n = static_cast<u32>(pcm.size());
  DSPADPCM header = {};
  s16 coef[16];
  ChoosePairs(pcm, coef);
  // Rounded up: 15 samples take two frames.
  const u32 frames = (n + AX_ADPCM_FRAME_SAMPLES - 1) / AX_ADPCM_FRAME_SAMPLES;
  std::vector<u8> out(DSPADPCM_HEADER_SIZE + frames * AX_ADPCM_FRAME_BYTES, 0);
  u8* data = out.data() + DSPADPCM_HEADER_SIZE;
  s16 yn1 = 0, yn2 = 0;
  for (u32 f = 0; f < frames; ++f) {
    const u32 from = f * AX_ADPCM_FRAME_SAMPLES;
    EncodeFrame(pcm.data() + from, std::min<u32>(AX_ADPCM_FRAME_SAMPLES, n - from), coef, yn1, yn2,
                data + f * AX_ADPCM_FRAME_BYTES);
  }
  header.num_samples = n;
  // Addresses count nibbles and include the two header nibbles of each frame. Sample 0 is
  // therefore at 2, and with 15 samples the last is at 18, giving a count of 19.
  header.num_adpcm_nibbles = AXAdpcmSampleAddress(n - 1) + 1;
  header.sample_rate = sampleRate;
  header.loop_flag = loop.enabled ? 1 : 0;
  header.format = 0;
  header.ca = 2;
  header.ea = AXAdpcmSampleAddress(n - 1);
  header.sa = loop.enabled ? AXAdpcmSampleAddress(std::min(loop.start, n - 1)) : 2;
  for (int i = 0; i < 16; ++i) {
    header.coef[i] = static_cast<u16>(coef[i]);
  }
  header.ps = data[0];
  if (loop.enabled) {
    // The loop context: the frame header and the history the decoder has at the loop start.
    const u32 start = std::min(loop.start, n - 1);
    std::vector<s16> decoded(n);
    // The history must be decoded output, not source samples, or the voice would jump when it
    // loops. Decoding starts from zero history, as the encoding did. For a start of 20, lps is the
    // header of frame 1 and the history is samples 19 and 18.
    AXAdpcmDecode(data, n, coef, 0, 0, decoded.data());
    header.lps = data[(start / AX_ADPCM_FRAME_SAMPLES) * AX_ADPCM_FRAME_BYTES];
    header.lyn1 = static_cast<u16>(start >= 1 ? decoded[start - 1] : 0);
    header.lyn2 = static_cast<u16>(start >= 2 ? decoded[start - 2] : 0);
  }
  DspAdpcmWrite(header, out.data());
  return out;
}
