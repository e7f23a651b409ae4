// Colour and axis constants of debug drawing.
#pragma once

#include "Math/Vec3f.h"
#include "System/KYVGfx/Color4.h"

class CDrawUtils {
 public:
  static const Color4 Black;
  static const Color4 White;
  static const Color4 Red;
  static const Color4 Green;
  static const Color4 Blue;
  static const Color4 Magenta;
  static const Color4 Violet;  // green and blue
  static const Color4 Yellow;
  static const CVec3f XAxis;
  static const CVec3f YAxis;
  static const CVec3f ZAxis;

  // Debug drawing queues nothing on this platform: nothing to flush.
  static void Render() {}
};
