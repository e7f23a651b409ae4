// A camera fly-through: a key-frame path for the camera's position and field of view and one
// for the point it looks at, each interpolated linearly by its own key times. Positions are
// kept as stored and given out scaled by 0.8. CCameraAnimationManager loads a table text
// file of fly-throughs ("CameraAnimations", one sub-table per name) into the global table and
// fills fly-throughs from it by name id.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CTable;

class CCameraAnimation {
 public:
  static constexpr u32 kMaxFrames = 80;
  // Stored positions to world units.
  static constexpr f32 kPositionScale = 0.8f;

  class CIntroKeyFrame {
   public:
    CIntroKeyFrame() : time(0.0f), fov(0.0f) {}
    f32 time;  // seconds from the start
    f32 fov;   // camera frames only
    CVec3f pos;
  };

  CCameraAnimation();

  // Samples both paths at t seconds. From the total time on, the last frames hold; before
  // the first frame the first holds; a path without frames keeps its current values. Two
  // frames with the same time hold the later one.
  void Update(f32 t);
  CVec3f GetPosition() const { return m_CurrentPosition * kPositionScale; }
  CVec3f GetTargetPosition() const { return m_CurrentTarget * kPositionScale; }

  CIntroKeyFrame m_CameraFrames[kMaxFrames];
  CIntroKeyFrame m_TargetFrames[kMaxFrames];
  u32 m_NumCameraFrames;
  u32 m_NumTargetFrames;
  f32 m_CurrentTime;
  f32 m_TotalTime;
  CVec3f m_CurrentPosition;
  CVec3f m_CurrentTarget;
  f32 m_CurrentFOV;
};

class CCameraAnimationManager {
 public:
  static CCameraAnimationManager& Instance();

  // Parses the table text file into the global table; true when it holds "CameraAnimations"
  // (which becomes the loaded table), false when it does not load or lacks that table (its
  // other tables stay in the global table).
  bool LoadAnimationFile(const char* fileName);
  // Deletes "CameraAnimations" from the global table.
  void UnloadAnimationFile();
  // Fills anim from the entry of that name: false without a loaded table, without the entry,
  // or when the entry lacks "KeyFrames" or "TargetKeyFrames". Counts above 80 are cut.
  bool GetAnimation(u32 name, CCameraAnimation& anim) const;

  CTable* m_AnimationTable = nullptr;

 private:
  CCameraAnimationManager() = default;
};
