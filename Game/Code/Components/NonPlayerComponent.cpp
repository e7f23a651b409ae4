/*
 * Runs a crowd member's idle and cheer as small state machines, stepped once per
 * UpdateAnimSequence call. m_iAnimSeqState says where the sequence stands, and starting a clip and
 * waiting for its end fall in separate updates. A cheer ends itself after one clip, while an idle
 * goes round until its state is set to -1.
 */
#include "Game/Code/Components/NonPlayerComponent.h"

#include "Math/Random.h"
#include "Table/Table.h"

namespace {
// The breathing clips between two crowd idles start again from this count.
const int kBreathsPerIdle = 4;
}  // namespace

CNonPlayerComponent::CNonPlayerComponent(CTable* blueprint, CTable* options, bool usesClonedGeom)
    : CAnimatedCharacterComponent(blueprint, options, usesClonedGeom) {}

CNonPlayerComponent::~CNonPlayerComponent() {}

void CNonPlayerComponent::UpdateAnimSequence() {
  if (m_iAnimSequenceID == kAnimSeqIdle) {
    UpdateIdle();
  } else if (m_iAnimSequenceID == kCheerSequence) {
    UpdateCheer();
  } else if (m_iAnimSequenceID != 0) {
    DoAnimSequenceDone();
  }
}

void CNonPlayerComponent::UpdateIdle() {
  switch (m_iAnimSeqState) {
    case -1:
      DoAnimSequenceDone();
      return;
    case 0:
      m_AnimIsImportant = 0;
      SetLookable(true);
      m_BreatheCycles = EngAsyncRandom.GetRandom(3);
      m_iAnimSeqState = 1;
      return;
    case 1:
      // Below zero the count goes back to 4, so 4, 3, 2 and 1 play breathing clips, 0 plays the
      // idle clip, and the round starts again.
      if (--m_BreatheCycles < 0) {
        m_BreatheCycles = kBreathsPerIdle;
      }
      PlayAnimationWithinSequence(m_BreatheCycles == 0 ? kCrowdIdle : kCrowdBreathe, -1, false);
      m_iAnimSeqState = 2;
      return;
    default:
      if (IsAnimationFinished()) {
        m_iAnimSeqState = 1;
      }
  }
}

void CNonPlayerComponent::UpdateCheer() {
  switch (m_iAnimSeqState) {
    case 0:
      m_AnimIsImportant = 0;
      m_SequenceTimer.m_fTimer = 0.0f;
      // A draw of 5000 gives 2.0 * 5000 / 10000, a wait of one second; separate draws keep the
      // crowd from cheering in step.
      m_fDelayTime = kMaxCheerDelay * static_cast<f32>(EngRandom32.GetRandom(10001)) / 10000.0f;
      SetLookable(true);
      m_iAnimSeqState = 1;
      return;
    case 1:
      if (m_SequenceTimer.m_fTimer >= m_fDelayTime) {
        m_fDelayTime = 0.0f;
        PlayAnimationWithinSequence(kCrowdCheer, -1, false);
        m_iAnimSeqState = 2;
      }
      return;
    case 2:
      if (IsAnimationFinished()) {
        DoAnimSequenceDone();
      }
      return;
    default:
      DoAnimSequenceDone();
  }
}

bool CNonPlayerComponent::IsAnimFiltered(CTable* script) {
  int pose = 0;
  return script != nullptr && script->TryToGetInteger(kScriptNeededPoseID, pose) &&
         static_cast<u32>(pose) != m_uAnimPose;
}
