// Where two pictures of one scene differ: a figure's screen box, found from two pictures with
// the figure in different poses and one without it, and the check that the two poses differ
// beyond the tolerance inside that box only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Tests/Console/GX/GXTestSupport.h"

namespace gxtest {
struct SBox {
  u32 x0 = ~0u, y0 = ~0u, x1 = 0, y1 = 0;
  void Add(u32 x, u32 y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  bool Holds(u32 x, u32 y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Beyond the reference pictures' per-channel tolerance.
inline bool Differs(const Rgba& a, const Rgba& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 3;
}

// A figure's box: where either of its pictures covers the scene without it.
inline SBox FigureBox(const Picture& one, const Picture& other, const Picture& without) {
  SBox box;
  for (u32 y = 0; y < without.height; ++y) {
    for (u32 x = 0; x < without.width; ++x) {
      const size_t i = y * without.width + x;
      if (Differs(one.texels[i], without.texels[i]) || Differs(other.texels[i], without.texels[i])) {
        box.Add(x, y);
      }
    }
  }
  return box;
}

// The figure's box is where either pose covers the scene without it; the poses must differ
// beyond the tolerance in it, and nowhere outside it.
inline void ExpectPosesDifferInTheFigureOnly(const Picture& one, const Picture& other, const Picture& without) {
  ASSERT_EQ(one.texels.size(), without.texels.size());
  ASSERT_EQ(other.texels.size(), without.texels.size());
  const SBox box = FigureBox(one, other, without);
  ASSERT_LT(box.x0, box.x1) << "the figure is in the picture";
  EXPECT_LT((box.x1 - box.x0) * (box.y1 - box.y0), one.width * one.height / 4) << "and is not the whole of it";
  size_t inside = 0, outside = 0;
  for (u32 y = 0; y < one.height; ++y) {
    for (u32 x = 0; x < one.width; ++x) {
      const size_t i = y * one.width + x;
      if (Differs(one.texels[i], other.texels[i])) {
        (box.Holds(x, y) ? inside : outside) += 1;
      }
    }
  }
  EXPECT_GT(inside, one.texels.size() / 1000) << "the other pose is beyond the tolerance";
  EXPECT_EQ(outside, 0u) << "and differs in the figure's box only";
}
}  // namespace gxtest
