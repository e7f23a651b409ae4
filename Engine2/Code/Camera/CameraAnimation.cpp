/*
 * Plays key-framed camera paths and fills them from tables. The manager loads a text file into the
 * global table and keeps a pointer to its animation table; GetAnimation copies one entry's frames
 * into the caller's fly-through, which then no longer depends on the table. Update has to run
 * after that before the getters reflect the new frames.
 */
#include "Camera/CameraAnimation.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {
const u32 kCameraAnimations = SYSID("CameraAnimations");
const u32 kTotalTime = SYSID("TotalTime");
const u32 kKeyFrames = SYSID("KeyFrames");
const u32 kTargetKeyFrames = SYSID("TargetKeyFrames");
const u32 kTime = SYSID("Time");
const u32 kFOV = SYSID("FOV");
const u32 kPos = SYSID("Pos");

// The frame at or before t and the next: the search stops at the first frame later than t,
// so the pair's times always differ (equal key times hold the later frame). Before the first
// frame and after the last the end frame holds.
void Sample(const CCameraAnimation::CIntroKeyFrame* frames, u32 count, f32 t, CVec3f& pos, f32* fov) {
  if (count == 0) {
    return;
  }
  u32 next = 0;
  // The scan relies on frames stored in ascending time. With key times 0, 1, 1, 2 and t = 1 it
  // stops at index 3, so the pair is the second frame at time 1 and the frame at time 2.
  while (next < count && frames[next].time <= t) {
    ++next;
  }
  if (next == 0 || next == count) {
    const CCameraAnimation::CIntroKeyFrame& held = frames[next == 0 ? 0 : count - 1];
    pos = held.pos;
    if (fov != nullptr) {
      *fov = held.fov;
    }
    return;
  }
  const CCameraAnimation::CIntroKeyFrame& a = frames[next - 1];
  const CCameraAnimation::CIntroKeyFrame& b = frames[next];
  // For frames at 2 s and 4 s with fields of view 40 and 60, t = 2.5 gives s = 0.25 and a field of
  // view of 45.
  const f32 s = (t - a.time) / (b.time - a.time);
  pos = a.pos + (b.pos - a.pos) * s;
  if (fov != nullptr) {
    *fov = a.fov + s * (b.fov - a.fov);
  }
}

u32 ReadFrames(const CTable* array, CCameraAnimation::CIntroKeyFrame* frames, bool bWithFov) {
  // A negative item count is taken as zero before the cast, which would otherwise turn it into a
  // huge unsigned number. The cap keeps the loop inside the fixed arrays.
  u32 count = array->m_iNumItems < 0 ? 0u : static_cast<u32>(array->m_iNumItems);
  if (count > CCameraAnimation::kMaxFrames) {
    count = CCameraAnimation::kMaxFrames;
  }
  for (u32 i = 0; i < count; ++i) {
    const CTable* frame = array->GetTableByIndex(static_cast<int>(i), true);
    frames[i].time = frame->GetFloat(kTime, false);
    // Target frames carry no field of view; theirs is set to 0, and Update passes a null pointer
    // so that it is never sampled.
    frames[i].fov = bWithFov ? frame->GetFloat(kFOV, false) : 0.0f;
    frames[i].pos = frame->GetVec3f(kPos, false);
  }
  return count;
}
}  // namespace

CCameraAnimation::CCameraAnimation()
    : m_NumCameraFrames(0), m_NumTargetFrames(0), m_CurrentTime(0.0f), m_TotalTime(0.0f), m_CurrentFOV(0.0f) {}

void CCameraAnimation::Update(f32 t) {
  m_CurrentTime = t;
  // The total time overrides the key times: from then on the path jumps to its last frame, even if
  // that frame's own time lies later.
  if (t >= m_TotalTime) {
    if (m_NumCameraFrames != 0) {
      m_CurrentPosition = m_CameraFrames[m_NumCameraFrames - 1].pos;
      m_CurrentFOV = m_CameraFrames[m_NumCameraFrames - 1].fov;
    }
    if (m_NumTargetFrames != 0) {
      m_CurrentTarget = m_TargetFrames[m_NumTargetFrames - 1].pos;
    }
    return;
  }
  Sample(m_CameraFrames, m_NumCameraFrames, t, m_CurrentPosition, &m_CurrentFOV);
  Sample(m_TargetFrames, m_NumTargetFrames, t, m_CurrentTarget, nullptr);
}

CCameraAnimationManager& CCameraAnimationManager::Instance() {
  static CCameraAnimationManager s_Manager;
  return s_Manager;
}

bool CCameraAnimationManager::LoadAnimationFile(const char* fileName) {
  CTableTextLoader loader;
  // The global table must exist by now, since it is dereferenced here. On a failed load
  // m_AnimationTable keeps its earlier value.
  if (!loader.LoadFromFile(fileName, *CTable::s_pGlobalTable, false)) {
    SysWarning("CCameraAnimationManager::LoadAnimationFile - WARNING! %s did not load\n", fileName);
    return false;
  }
  m_AnimationTable = CTable::s_pGlobalTable->GetTable(kCameraAnimations, false);
  return m_AnimationTable != nullptr;
}

void CCameraAnimationManager::UnloadAnimationFile() {
  CTable::s_pGlobalTable->Delete(kCameraAnimations);
  // The pointer refers into the table just deleted, so it is cleared; GetAnimation then returns
  // false until another load succeeds.
  m_AnimationTable = nullptr;
}

bool CCameraAnimationManager::GetAnimation(u32 name, CCameraAnimation& anim) const {
  if (m_AnimationTable == nullptr) {
    return false;
  }
  const CTable* entry = m_AnimationTable->GetTable(name, false);
  if (entry == nullptr) {
    return false;
  }
  const CTable* cameraFrames = entry->GetTable(kKeyFrames, false);
  const CTable* targetFrames = entry->GetTable(kTargetKeyFrames, false);
  // Both paths are checked before anything is written, so a false return leaves the caller's
  // fly-through untouched.
  if (cameraFrames == nullptr || targetFrames == nullptr) {
    return false;
  }
  anim.m_TotalTime = entry->GetFloat(kTotalTime, false);
  anim.m_NumCameraFrames = ReadFrames(cameraFrames, anim.m_CameraFrames, true);
  anim.m_NumTargetFrames = ReadFrames(targetFrames, anim.m_TargetFrames, false);
  return true;
}
