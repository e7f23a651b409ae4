/*
 * Makes RGBA pictures, from a pattern name or a PNG file, and transforms them. gMakePattern
 * computes each texel from its position alone, and gReadPngFile has libpng convert the file to the
 * same four-byte layout. gTinted and gReduceToPalette take such a picture and leave it unchanged,
 * returning a new one. The reduction first chooses a palette, then matches every texel to it, so
 * indices and palette belong together.
 */
#include "Tools/ImageTool/ImageSource.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {
void Set(SRgbaPicture& p, u32 x, u32 y, u8 r, u8 g, u8 b, u8 a) {
  u8* t = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  t[0] = r;
  t[1] = g;
  t[2] = b;
  t[3] = a;
}

// Spreads v from 0 to n - 1 over 0 to 255, rounding down: v = 2 of n = 5 gives 510 / 4 = 127. A
// side of one texel gives 0 instead of dividing by zero.
u8 Ramp(u32 v, u32 n) { return static_cast<u8>(n > 1 ? v * 255 / (n - 1) : 0); }

// Squared distance with alpha counted like a colour; its maximum, 4 * 255 * 255 = 260100, fits
// easily in u32.
u32 Distance(const u8* a, const std::array<u8, 4>& b) {
  u32 d = 0;
  for (int c = 0; c < 4; ++c) {
    const int e = static_cast<int>(a[c]) - b[c];
    d += static_cast<u32>(e * e);
  }
  return d;
}
}  // namespace

bool gMakePattern(const std::string& name, u32 width, u32 height, SRgbaPicture& p, std::string& error) {
  if (width == 0 || height == 0 || width > 4096 || height > 4096) {
    error = "pattern size out of range";
    return false;
  }
  p.width = width;
  p.height = height;
  p.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // At least 1, since x and y are divided by it: a 64 x 32 picture gets squares of 8, and one with
  // a side below 4 gets squares of 1.
  const u32 square = std::max(1u, std::min(width, height) / 4);
  static const u8 kBands[8][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
                                  {255, 0, 255}, {0, 255, 255}, {255, 255, 255}, {128, 128, 128}};
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      if (name == "checker") {
        const bool on = (x / square + y / square) % 2 == 0;
        Set(p, x, y, on ? 255 : 0, 0, on ? 255 : 0, 255);
      } else if (name == "gradient") {
        Set(p, x, y, Ramp(x, width), Ramp(y, height), 128, 255);
      } else if (name == "disc") {
        // Measured from texel centres as a fraction of each side, so the disc becomes an ellipse
        // when the sides differ.
        const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        const u8 a = r < 0.35 ? 255 : r < 0.45 ? 128 : 0;
        Set(p, x, y, Ramp(x, width), 200, Ramp(height - 1 - y, height), a);
      } else if (name == "puffs") {
        // A 2 x 2 grid of soft round puffs of four sizes, for animated smoke.
        const u32 cw = std::max(1u, width / 2), ch = std::max(1u, height / 2);
        // The inner min keeps the odd last column or row in the second cell: at width 5, cw is 2
        // and x = 4 would otherwise give 2. Cells run from 0 to 3.
        const u32 cell = std::min(1u, x / cw) + 2 * std::min(1u, y / ch);
        const double dx = ((x % cw) + 0.5) / cw - 0.5, dy = ((y % ch) + 0.5) / ch - 0.5;
        // The radius grows from 0.32 to 0.47 of a cell, so even the largest puff fades out before
        // the cell's edge. Squaring fall softens the rim: halfway out, alpha is 255 * 0.25, or 63.
        const double fall = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / (0.32 + 0.05 * cell));
        const u8 grey = static_cast<u8>(200 + 15 * cell);
        Set(p, x, y, grey, grey, grey, static_cast<u8>(255.0 * fall * fall));
      } else if (name == "bands") {
        // x is below width, so the index stays within 0 to 7.
        const u8* c = kBands[x * 8 / width];
        Set(p, x, y, c[0], c[1], c[2], 255);
      } else {
        // The name is checked while painting; the size check guarantees a first texel, so an
        // unknown name does get here, with p already resized.
        error = "unknown pattern " + name;
        return false;
      }
    }
  }
  return true;
}

bool gReadPngFile(const std::string& path, SRgbaPicture& out, std::string& error) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = path + ": " + image.message;
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from it, and before the
  // finish call, which converts to it.
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

// A tint of 255 keeps a channel and 96 turns 200 into 19200 / 255 = 75. Alpha is left as it was.
SRgbaPicture gTinted(const SRgbaPicture& picture, const std::array<u8, 3>& tint) {
  SRgbaPicture out = picture;
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      out.rgba[i + c] = static_cast<u8>(out.rgba[i + c] * tint[c] / 255);
    }
  }
  return out;
}

// Indices are stored as u8, so entries must not exceed 256. The palette may come out shorter than
// entries.
SPalettePicture gReduceToPalette(const SRgbaPicture& picture, u32 entries) {
  using Colour = std::array<u8, 4>;
  // Distinct colours with their texel counts; the map's sorted order makes the palette the same on
  // each run.
  std::map<Colour, u32> counts;
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    ++counts[{picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]}];
  }
  SPalettePicture out;
  if (counts.size() <= entries) {
    for (const auto& entry : counts) {
      out.palette.push_back(entry.first);
    }
  } else {
    // Median cut: split the box with the widest channel range at its median texel until there
    // are enough boxes; each box gives its texels' mean.
    std::vector<std::vector<std::pair<Colour, u32>>> boxes(1, std::vector<std::pair<Colour, u32>>(counts.begin(), counts.end()));
    // Gives the largest range of the four channels and sets channel to it; on a tie the earlier
    // channel stays.
    auto widest = [](const std::vector<std::pair<Colour, u32>>& box, int& channel) {
      int best = -1;
      for (int c = 0; c < 4; ++c) {
        int lo = 255, hi = 0;
        for (const auto& e : box) {
          lo = std::min<int>(lo, e.first[c]);
          hi = std::max<int>(hi, e.first[c]);
        }
        if (hi - lo > best) {
          best = hi - lo;
          channel = c;
        }
      }
      return best;
    };
    while (boxes.size() < entries) {
      int split = -1, channel = 0, range = 0;
      for (size_t b = 0; b < boxes.size(); ++b) {
        int c = 0;
        const int r = boxes[b].size() > 1 ? widest(boxes[b], c) : 0;
        if (r > range) {
          range = r;
          split = static_cast<int>(b);
          channel = c;
        }
      }
      if (split < 0) {
        break;
      }
      auto& box = boxes[static_cast<size_t>(split)];
      std::stable_sort(box.begin(), box.end(), [channel](const auto& x, const auto& y) { return x.first[channel] < y.first[channel]; });
      u64 total = 0, half = 0;
      for (const auto& e : box) {
        total += e.second;
      }
      // The cut weighs colours by their texels: counts 5, 1, 1, 1 cut after the first colour, as 2
      // * 5 >= 8. It stays between 1 and size - 1, so neither part is empty.
      size_t cut = 1;
      for (; cut < box.size() - 1; ++cut) {
        half += box[cut - 1].second;
        if (2 * half >= total) {
          break;
        }
      }
      boxes.emplace_back(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
      // Indexed afresh because emplace_back may move the boxes and leave the reference box
      // dangling. The tail may be dropped only now that it has been copied.
      boxes[static_cast<size_t>(split)].resize(cut);
    }
    for (const auto& box : boxes) {
      u64 sum[4] = {}, weight = 0;
      for (const auto& e : box) {
        for (int c = 0; c < 4; ++c) {
          sum[c] += static_cast<u64>(e.first[c]) * e.second;
        }
        weight += e.second;
      }
      Colour mean;
      for (int c = 0; c < 4; ++c) {
        // Adding half the weight rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3.
        mean[c] = static_cast<u8>((sum[c] + weight / 2) / weight);
      }
      out.palette.push_back(mean);
    }
  }
  out.indices.resize(picture.rgba.size() / 4);
  for (size_t t = 0; t < out.indices.size(); ++t) {
    // Searches the whole palette, so after a median cut a texel may take another box's mean if
    // that is nearer. Ties go to the lower index.
    u32 best = 0, bestDistance = ~0u;
    for (u32 k = 0; k < out.palette.size(); ++k) {
      const u32 d = Distance(&picture.rgba[t * 4], out.palette[k]);
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    out.indices[t] = static_cast<u8>(best);
  }
  return out;
}
