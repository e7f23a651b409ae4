// Animation files (RIFF form "KYVD"): LIST "PANM", the packed form ("num ", "pos ", "rot ",
// then "time", "bone" and "fms2", or in older files LIST "FRMS" of "fram" chunks), else LIST
// "ANIM", the unpacked form ("num ", LIST "FRMS" of "fram" chunks), then the bone names in
// "desc". Unpacked animations can be packed in memory.
#pragma once

#include "Console/Types.h"

class CAnimation;

class CAnimPacker {
 public:
  // The animation on the current heap, packed when the file is (or, with bForcePacked, when
  // it is not); null for a file that cannot be opened ("Could not open animation %s\n") or
  // is malformed ("Couldn't read anim.\n"), with nothing left allocated.
  static CAnimation* LoadPackedAnimation(const char* fileName, bool bForcePacked);
  // A loaded unpacked animation turned packed in place: each distinct position and rotation
  // stored once. False, the animation unchanged, when a table would outgrow its 16-bit indices.
  static bool PackAnimation(CAnimation* anim);
  // Every keyframe's slerp angle and side towards the next keyframe; the last gets none.
  static void ComputeSlerpParams(CAnimation* anim);
};
