// The test textures of the graphics tests: a 32x32 picture in every texel and palette
// format, written by the test encoder, and a checker for the alpha test.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Console/GX/GX.h"
#include "Tests/Console/GX/GXTestEncode.h"

namespace gxtest {

// 32-byte aligned memory, as the processor reads it.
class Aligned {
 public:
  explicit Aligned(size_t size) : m_size(size), m_data(static_cast<u8*>(std::aligned_alloc(32, (size + 31) & ~size_t(31)))) {
    std::memset(m_data, 0, m_size);
  }
  ~Aligned() { std::free(m_data); }
  Aligned(const Aligned&) = delete;
  Aligned& operator=(const Aligned&) = delete;
  u8* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  size_t m_size;
  u8* m_data;
};

inline std::unique_ptr<Aligned> AlignedCopy(const void* data, size_t size) {
  auto out = std::make_unique<Aligned>(size);
  std::memcpy(out->data(), data, size);
  return out;
}

// A 32x32 gradient with a round alpha edge.
inline Picture GradientPicture() {
  Picture p;
  p.width = p.height = 32;
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 32; ++x) {
      const f32 dx = x - 15.5f, dy = y - 15.5f;
      const f32 r = std::sqrt(dx * dx + dy * dy);
      const u8 a = r < 12.0f ? 255 : (r > 16.0f ? 0 : static_cast<u8>(255.0f * (16.0f - r) / 4.0f));
      p.texels.push_back({static_cast<u8>(x * 8), static_cast<u8>(y * 8), static_cast<u8>(255 - x * 4), a});
    }
  }
  return p;
}

class TestTextures {
 public:
  struct Texture {
    GXTexObj obj;
    GXTlutObj tlut;
    bool paletted;
    std::unique_ptr<Aligned> texels;
    std::unique_ptr<Aligned> palette;
  };

  TestTextures() {
    const Picture picture = GradientPicture();
    const GXTexFmt direct[] = {GX_TF_I4, GX_TF_I8, GX_TF_IA4, GX_TF_IA8, GX_TF_RGB565, GX_TF_RGB5A3, GX_TF_RGBA8};
    for (GXTexFmt format : direct) {
      const std::vector<u8> bytes = Encode(format, picture);
      AddTexture(format, AlignedCopy(bytes.data(), bytes.size()));
    }
    const std::vector<u8> cmpr = EncodeCmpr(picture);
    AddTexture(GX_TF_CMPR, AlignedCopy(cmpr.data(), cmpr.size()));

    // C4 with an RGB565 palette: 4x4 blocks of 16 colours.
    std::vector<u8> indices(32 * 32);
    std::vector<Rgba> colors;
    for (u32 i = 0; i < 16; ++i) {
      colors.push_back({static_cast<u8>(i * 16), static_cast<u8>(255 - i * 12), static_cast<u8>((i % 4) * 80), 255});
    }
    for (u32 y = 0; y < 32; ++y) {
      for (u32 x = 0; x < 32; ++x) {
        indices[y * 32 + x] = static_cast<u8>(x / 8 + 4 * (y / 8));
      }
    }
    AddPaletted(GX_TF_C4, indices, GX_TL_RGB565, colors);
    // C8 with an RGB5A3 palette: 256 colours, the lower half translucent.
    colors.clear();
    for (u32 i = 0; i < 256; ++i) {
      colors.push_back({static_cast<u8>(i), static_cast<u8>((i * 7) & 255), static_cast<u8>(255 - i),
                        static_cast<u8>(i < 128 ? 96 : 255)});
    }
    for (u32 y = 0; y < 32; ++y) {
      for (u32 x = 0; x < 32; ++x) {
        indices[y * 32 + x] = static_cast<u8>(x / 2 + 16 * (y / 2));
      }
    }
    AddPaletted(GX_TF_C8, indices, GX_TL_RGB5A3, colors);
    // C8 with a grey IA8 palette and an alpha ramp.
    colors.clear();
    for (u32 i = 0; i < 256; ++i) {
      colors.push_back({static_cast<u8>(255 - i), 0, 0, static_cast<u8>(i)});
    }
    for (u32 y = 0; y < 32; ++y) {
      for (u32 x = 0; x < 32; ++x) {
        indices[y * 32 + x] = static_cast<u8>(x * 8);
      }
    }
    AddPaletted(GX_TF_C8, indices, GX_TL_IA8, colors);

    // A checker whose dark squares are transparent, for the alpha test.
    Picture board;
    board.width = board.height = 16;
    for (u32 y = 0; y < 16; ++y) {
      for (u32 x = 0; x < 16; ++x) {
        const bool on = ((x / 4) + (y / 4)) % 2 == 0;
        board.texels.push_back({255, static_cast<u8>(x * 16), 64, static_cast<u8>(on ? 255 : x * 12)});
      }
    }
    const std::vector<u8> bytes = Encode(GX_TF_RGBA8, board);
    checker = AlignedCopy(bytes.data(), bytes.size());
  }

  // Loads texture i (and its palette) into map 0.
  void Load(size_t i) {
    Texture& t = textures[i];
    if (t.paletted) {
      GXLoadTlut(&t.tlut, GX_TLUT0);
    }
    GXLoadTexObj(&t.obj, GX_TEXMAP0);
  }

  std::vector<Texture> textures;
  // 16x16 RGBA8, the dark squares transparent.
  std::unique_ptr<Aligned> checker;

 private:
  void AddTexture(GXTexFmt format, std::unique_ptr<Aligned> texels) {
    Texture t = {};
    t.texels = std::move(texels);
    GXInitTexObj(&t.obj, t.texels->data(), 32, 32, format, GX_CLAMP, GX_CLAMP, GX_FALSE);
    textures.push_back(std::move(t));
  }

  void AddPaletted(GXCITexFmt format, const std::vector<u8>& indices, GXTlutFmt tlutFormat,
                   const std::vector<Rgba>& colors) {
    Texture t = {};
    t.paletted = true;
    const std::vector<u8> texels = EncodeIndices(format, indices, 32, 32);
    t.texels = AlignedCopy(texels.data(), texels.size());
    const std::vector<u16> palette = EncodePalette(tlutFormat, colors);
    t.palette = AlignedCopy(palette.data(), palette.size() * 2);
    GXInitTlutObj(&t.tlut, t.palette->data(), tlutFormat, static_cast<u16>(colors.size()));
    GXInitTexObjCI(&t.obj, t.texels->data(), 32, 32, format, GX_CLAMP, GX_CLAMP, GX_FALSE, GX_TLUT0);
    textures.push_back(std::move(t));
  }
};

}  // namespace gxtest
