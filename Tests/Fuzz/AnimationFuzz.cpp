// Arbitrary bytes as an animation file, loaded as it is and forced packed: a refused file must
// leave nothing on the animation's heap; a loaded one is matched, sampled into a pose in every
// blend mode and blended with itself, then released without leaving anything behind.
#include <cstdint>
#include <cstdlib>

#include "Assets/AnimPacker.h"
#include "Assets/Animation.h"
#include "TableFuzzSupport.h"

namespace {
u32 AnimationHeap() {
  static const u32 s_iHeap = [] {
    const u32 kBytes = 64u << 20;
    const u32 id = CStringToID("HeapFuzzAnimation");
    MemCreateHeap(id, STRATEGY_LO_HI, std::malloc(kBytes), kBytes);
    return id;
  }();
  return s_iHeap;
}

void Play(CAnimation* anim) {
  anim->SetupToPlayOnSkeleton(nullptr);
  CAnimation pose;
  pose.CreateEmptyAnim(anim->m_NumBones > 64 ? 64 : anim->m_NumBones);
  const f32 end = anim->GetDuration();
  for (int mode = 0; mode <= 4; ++mode) {
    CAnimation::m_BlendMode = static_cast<AnimBlendMode>(mode);
    CAnimation::m_BlendFactor = 0.5f;
    for (f32 time : {-1.0f, 0.0f, end * 0.5f, end, end + 1.0f}) {
      pose.SetPose(anim, time);
      pose.SetBlendedPose(anim, time, anim, 0.25f);
    }
  }
  CAnimation::m_BlendMode = ANIM_BLEND_REPLACE;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = table_fuzz::PutOnDisc(data, size);
  const u32 heap = AnimationHeap();
  MemPushHeap(heap);
  for (bool bForcePacked : {false, true}) {
    const u32 before = MemGetHeapFreeMemory(heap);
    CAnimation* anim = CAnimPacker::LoadPackedAnimation(name, bForcePacked);
    if (anim != nullptr) {
      if (bForcePacked && !anim->m_bIsPacked) {
        std::abort();
      }
      Play(anim);
      delete anim;
    }
    if (MemGetHeapFreeMemory(heap) != before) {
      std::abort();
    }
  }
  MemPopHeap();
  return 0;
}
