/*
 * Paints small pictures texel by texel from formulas and returns each as the bytes of a PNG file.
 * The public functions share one path: a CPicture is filled row by row with 0xRRGGBB colours and
 * then encoded. Random variation comes from a generator started with the caller's seed, so equal
 * arguments draw equal numbers, and changing the order of the draws changes the picture.
 */
#include "Tools/MeshGen/MeshGenTextures.h"

#include <cmath>
#include <vector>

#include "Tools/ImageTool/PngWriter.h"

namespace {
// Holds four bytes a texel, red first, row after row, starting as opaque white. Set checks no
// bounds: x and y must lie below the width and height.
class CPicture {
 public:
  CPicture(u32 width, u32 height) : m_Width(width), m_Height(height), m_Pixels(width * height * 4, 255) {}
  void Set(u32 x, u32 y, u32 rgb, u8 alpha = 255) {
    u8* p = &m_Pixels[(y * m_Width + x) * 4];
    p[0] = static_cast<u8>(rgb >> 16);
    p[1] = static_cast<u8>(rgb >> 8);
    p[2] = static_cast<u8>(rgb);
    p[3] = alpha;
  }
  std::string Png() const {
    SPngPicture picture;
    picture.width = m_Width;
    picture.height = m_Height;
    picture.samples = m_Pixels;
    const std::vector<u8> bytes = gEncodePng(picture);
    // The string holds raw bytes, zeros among them, so its size gives the length, not a closing
    // zero.
    return std::string(bytes.begin(), bytes.end());
  }
  u32 m_Width;
  u32 m_Height;

 private:
  std::vector<u8> m_Pixels;
};

// A fixed sequence of numbers in [0, 1).
class CNoise {
 public:
  explicit CNoise(u32 seed) : m_State(seed * 2654435761u + 1) {}
  f32 Next() {
    m_State = m_State * 1664525u + 1013904223u;
    // The state wraps at 32 bits. Its upper 24 bits are what an f32 holds exactly, so the quotient
    // never rounds up to 1.
    return static_cast<f32>(m_State >> 8) / 16777216.0f;
  }

 private:
  u32 m_State;
};

// Scales each channel apart and clamps it, so none spills into its neighbour: 0x804020 times 2 is
// 0xFF8040, the red stopping at 255.
u32 Scale(u32 rgb, f32 k) {
  u32 out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    f32 c = static_cast<f32>((rgb >> shift) & 0xFF) * k;
    c = c < 0.0f ? 0.0f : c > 255.0f ? 255.0f : c;
    out |= static_cast<u32>(c) << shift;
  }
  return out;
}

// Noise of each texel around 1 by amount.
std::string Speckled(u32 size, u32 color, u32 seed, f32 amount) {
  CPicture p(size, size);
  CNoise noise(seed);
  for (u32 y = 0; y < size; ++y) {
    for (u32 x = 0; x < size; ++x) {
      // An amount of 0.08 gives factors from 0.92 up to just under 1.08. One draw serves all three
      // channels, so the brightness varies rather than the hue.
      p.Set(x, y, Scale(color, 1.0f - amount + 2.0f * amount * noise.Next()));
    }
  }
  return p.Png();
}

bool InDisc(f32 x, f32 y, f32 cx, f32 cy, f32 r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
}  // namespace

std::string gFeltTexture(u32 size, u32 color, u32 seed) { return Speckled(size, color, seed, 0.08f); }

std::string gLeatherTexture(u32 size, u32 color, u32 seed) { return Speckled(size, color, seed, 0.15f); }

std::string gWoodTexture(u32 size, u32 color, u32 seed) {
  CPicture p(size, size);
  CNoise noise(seed);
  std::vector<f32> phase(size);
  for (u32 y = 0; y < size; ++y) {
    // One draw a row shifts that row's wave by up to 0.6 radians, which makes the grain waver from
    // row to row.
    phase[y] = noise.Next() * 0.6f;
  }
  for (u32 y = 0; y < size; ++y) {
    for (u32 x = 0; x < size; ++x) {
      // A wave repeats about every 11.4 texels across, and the last term slants it slowly down the
      // picture. The brightness then runs from 0.75 to 1.05.
      const f32 grain = 0.5f + 0.5f * std::sin(static_cast<f32>(x) * 0.55f + phase[y] + static_cast<f32>(y) * 0.05f);
      p.Set(x, y, Scale(color, 0.75f + 0.3f * grain));
    }
  }
  return p.Png();
}

std::string gChipFaceTexture(u32 size) {
  CPicture p(size, size);
  const f32 c = static_cast<f32>(size) / 2.0f;
  for (u32 y = 0; y < size; ++y) {
    for (u32 x = 0; x < size; ++x) {
      const f32 fx = static_cast<f32>(x) + 0.5f, fy = static_cast<f32>(y) + 0.5f;
      const bool ring = InDisc(fx, fy, c, c, c * 0.95f) && !InDisc(fx, fy, c, c, c * 0.7f);
      // The angle becomes a number from 8 to 24, positive so that the cast rounds down. This cuts
      // the ring into 16 sectors, and the even ones make eight notches.
      const bool notch = ring && static_cast<int>(std::atan2(fy - c, fx - c) * 8.0f / 3.14159265f + 16.0f) % 2 == 0;
      p.Set(x, y, notch ? 0xF0F0F0 : ring ? 0xB0B0B0 : 0xFFFFFF);
    }
  }
  return p.Png();
}

std::string gChipEdgeTexture(u32 width, u32 stripes) {
  CPicture p(width, 8);
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < width; ++x) {
      // Multiplying before dividing keeps the integer steps even: width 64 with 8 stripes gives x
      // / 4, four grey texels and then four white. Zero stripes leave it all grey.
      const bool white = (x * stripes * 2 / width) % 2 == 1;
      p.Set(x, y, white ? 0xF8F8F8 : 0xA8A8A8);
    }
  }
  return p.Png();
}

std::string gCardFaceTexture(u32 width, u32 height, u32 color) {
  CPicture p(width, height);
  const f32 w = static_cast<f32>(width), h = static_cast<f32>(height);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      const f32 fx = static_cast<f32>(x) + 0.5f, fy = static_cast<f32>(y) + 0.5f;
      // The sums avoid subtracting from an unsigned size, which would wrap for one below 2.
      const bool border = x < 2 || y < 2 || x + 2 >= width || y + 2 >= height;
      // All radii follow the width, so the pips stay round on a tall card. The corner pips mirror
      // each other through the centre, so the card looks the same upside down.
      const bool pip = InDisc(fx, fy, w / 2, h / 2, w * 0.22f) || InDisc(fx, fy, w * 0.18f, h * 0.14f, w * 0.08f) ||
                       InDisc(fx, fy, w * 0.82f, h * 0.86f, w * 0.08f);
      p.Set(x, y, border ? 0xC8C8C8 : pip ? color : 0xFAFAFA);
    }
  }
  return p.Png();
}

std::string gButtonTexture(u32 size) {
  CPicture p(size, size);
  const f32 s = static_cast<f32>(size);
  for (u32 y = 0; y < size; ++y) {
    for (u32 x = 0; x < size; ++x) {
      const f32 fx = static_cast<f32>(x) + 0.5f, fy = static_cast<f32>(y) + 0.5f;
      // The letter: a stem and a half ring.
      const bool stem = fx > s * 0.32f && fx < s * 0.42f && fy > s * 0.25f && fy < s * 0.75f;
      // The half ring is cut at 0.37, inside the stem's span of 0.32 to 0.42, so the two join
      // without a gap.
      const bool bowl = fx >= s * 0.37f && InDisc(fx, fy, s * 0.4f, s * 0.5f, s * 0.26f) &&
                        !InDisc(fx, fy, s * 0.4f, s * 0.5f, s * 0.16f);
      const bool rim = !InDisc(fx, fy, s / 2, s / 2, s * 0.45f);
      p.Set(x, y, stem || bowl ? 0x101010 : rim ? 0xD0D0D0 : 0xFFFFFF);
    }
  }
  return p.Png();
}

std::string gGlowTexture(u32 size, u32 color) {
  CPicture p(size, size);
  const f32 half = static_cast<f32>(size) / 2;
  for (u32 y = 0; y < size; ++y) {
    for (u32 x = 0; x < size; ++x) {
      const f32 dx = (static_cast<f32>(x) + 0.5f - half) / half, dy = (static_cast<f32>(y) + 0.5f - half) / half;
      const f32 d2 = dx * dx + dy * dy;
      // Halfway to the rim d2 is 0.25 and the fade 0.5625, an alpha of 143. Squaring also flattens
      // the slope at the rim, so no edge shows.
      const f32 fade = d2 < 1.0f ? (1.0f - d2) * (1.0f - d2) : 0.0f;
      // The colour whitens toward the centre; the alpha falls smoothly to 0 at the rim.
      const f32 core = fade * fade;
      u32 rgb = 0;
      for (int shift = 16; shift >= 0; shift -= 8) {
        const f32 c = static_cast<f32>((color >> shift) & 0xFF);
        rgb |= static_cast<u32>(c + (255.0f - c) * core + 0.5f) << shift;
      }
      // Texels beyond the rim keep the plain colour at alpha 0, so blending between texels brings
      // in no dark fringe.
      p.Set(x, y, rgb, static_cast<u8>(255.0f * fade + 0.5f));
    }
  }
  return p.Png();
}

std::string gSkyTexture(u32 width, u32 height, u32 zenith, u32 horizon, u32 seed) {
  CPicture p(width, height);
  CNoise noise(seed);
  const u32 half = height / 2;
  for (u32 y = 0; y < height; ++y) {
    // A height below 2 makes half zero; the divisor 1 avoids dividing by it, and every row then
    // counts as below the horizon.
    const f32 t = static_cast<f32>(y) / static_cast<f32>(half == 0 ? 1 : half);
    for (u32 x = 0; x < width; ++x) {
      // Drawn for each texel whatever is painted there, so texel (x, y) uses number y * width + x
      // of the sequence, counted from 0.
      const f32 star = noise.Next();
      if (y >= half) {
        p.Set(x, y, Scale(horizon, 0.15f));
        continue;
      }
      u32 rgb = 0;
      for (int shift = 16; shift >= 0; shift -= 8) {
        const f32 a = static_cast<f32>((zenith >> shift) & 0xFF), b = static_cast<f32>((horizon >> shift) & 0xFF);
        rgb |= static_cast<u32>(a + (b - a) * t + 0.5f) << shift;
      }
      // Stars thin out toward the horizon.
      p.Set(x, y, star > 0.985f + 0.012f * t ? 0xF0F0FF : rgb);
    }
  }
  return p.Png();
}
