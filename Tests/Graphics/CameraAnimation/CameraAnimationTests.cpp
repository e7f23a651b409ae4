// Camera fly-throughs: sampling the two key-frame paths, and filling them from a table text
// file loaded into the global table.
#include <gtest/gtest.h>

#include <string>

#include "Camera/CameraAnimation.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {
void ExpectVec(const CVec3f& v, f32 x, f32 y, f32 z) {
  EXPECT_NEAR(v.mAxis[0], x, 1e-5f);
  EXPECT_NEAR(v.mAxis[1], y, 1e-5f);
  EXPECT_NEAR(v.mAxis[2], z, 1e-5f);
}

void SetFrame(CCameraAnimation::CIntroKeyFrame& frame, f32 time, f32 fov, const CVec3f& pos) {
  frame.time = time;
  frame.fov = fov;
  frame.pos = pos;
}

// Camera frames at 0, 2, 4 s; target frames at 0 and 1 s; total 4 s.
CCameraAnimation FlyThrough() {
  CCameraAnimation anim;
  anim.m_TotalTime = 4.0f;
  SetFrame(anim.m_CameraFrames[0], 0.0f, 40.0f, CVec3f(0, 0, 0));
  SetFrame(anim.m_CameraFrames[1], 2.0f, 60.0f, CVec3f(10, 20, 30));
  SetFrame(anim.m_CameraFrames[2], 4.0f, 50.0f, CVec3f(20, 0, 30));
  anim.m_NumCameraFrames = 3;
  // The target path has its own count and key times. Its field of view is left at 0, because the
  // current one is taken from the camera path.
  SetFrame(anim.m_TargetFrames[0], 0.0f, 0.0f, CVec3f(0, 0, 10));
  SetFrame(anim.m_TargetFrames[1], 1.0f, 0.0f, CVec3f(0, 0, 20));
  anim.m_NumTargetFrames = 2;
  return anim;
}

TEST(CameraAnimation, PathsInterpolateByTheirOwnKeyTimesAndHoldTheirEnds) {
  CCameraAnimation anim = FlyThrough();
  // Halfway between the camera keys at 0 and 2 s: the position is half of (10, 20, 30) and the
  // field of view is midway between 40 and 60.
  anim.Update(1.0f);
  ExpectVec(anim.m_CurrentPosition, 5, 10, 15);
  EXPECT_FLOAT_EQ(anim.m_CurrentFOV, 50.0f);
  ExpectVec(anim.m_CurrentTarget, 0, 0, 20);  // its last frame, at 1 s, holds
  anim.Update(0.5f);
  ExpectVec(anim.m_CurrentTarget, 0, 0, 15);
  // (3.9 - 2) / 2 = 0.95 of the way along the last stretch: x is 10 + 9.5, y is 20 - 19, and the
  // field of view is 60 - 9.5.
  anim.Update(3.9f);
  ExpectVec(anim.m_CurrentPosition, 19.5f, 1.0f, 30);
  EXPECT_NEAR(anim.m_CurrentFOV, 50.5f, 1e-4f);
  // At the total time and beyond, the last frame holds, yet m_CurrentTime keeps the time it was
  // given: 9 is not cut to 4.
  for (f32 t : {4.0f, 9.0f}) {
    anim.Update(t);
    ExpectVec(anim.m_CurrentPosition, 20, 0, 30);
    EXPECT_FLOAT_EQ(anim.m_CurrentFOV, 50.0f);
    EXPECT_FLOAT_EQ(anim.m_CurrentTime, t);
  }
  // A time before the first key gives the first frame of both paths; nothing is extrapolated.
  anim.Update(-1.0f);
  ExpectVec(anim.m_CurrentPosition, 0, 0, 0);
  ExpectVec(anim.m_CurrentTarget, 0, 0, 10);
}

TEST(CameraAnimation, PositionsAreGivenOutScaledByEightTenths) {
  CCameraAnimation anim = FlyThrough();
  anim.Update(2.0f);
  // The factor is applied only on the way out; the stored position stays (10, 20, 30). The
  // target's z of 20 comes out as 16.
  ExpectVec(anim.GetPosition(), 8, 16, 24);
  ExpectVec(anim.GetTargetPosition(), 0, 0, 16);
}

TEST(CameraAnimation, EqualKeyTimesHoldTheLaterFrame) {
  CCameraAnimation anim = FlyThrough();
  SetFrame(anim.m_CameraFrames[1], 2.0f, 60.0f, CVec3f(10, 20, 30));
  SetFrame(anim.m_CameraFrames[2], 2.0f, 70.0f, CVec3f(40, 40, 40));
  SetFrame(anim.m_CameraFrames[3], 4.0f, 70.0f, CVec3f(40, 40, 40));
  anim.m_NumCameraFrames = 4;
  // Frames 1 and 2 share the time 2, so the stretch between them has no length to divide by; the
  // later frame's values must come out whole.
  anim.Update(2.0f);
  ExpectVec(anim.m_CurrentPosition, 40, 40, 40);
  EXPECT_FLOAT_EQ(anim.m_CurrentFOV, 70.0f);
  // Two frames at the same time as the first as well.
  SetFrame(anim.m_CameraFrames[0], 2.0f, 10.0f, CVec3f(1, 1, 1));
  // Three frames now sit at 2 s. A time before all of them still gives the first frame.
  anim.Update(1.0f);
  ExpectVec(anim.m_CurrentPosition, 1, 1, 1);
}

TEST(CameraAnimation, PathsWithoutFramesKeepTheirValues) {
  CCameraAnimation anim;
  anim.m_TotalTime = 2.0f;
  anim.m_CurrentPosition = CVec3f(1, 2, 3);
  anim.m_CurrentTarget = CVec3f(4, 5, 6);
  anim.m_CurrentFOV = 33.0f;
  // One time inside the total and one past it, since an empty path has neither a stretch to
  // interpolate nor a last frame to hold.
  for (f32 t : {1.0f, 3.0f}) {
    anim.Update(t);
    ExpectVec(anim.m_CurrentPosition, 1, 2, 3);
    ExpectVec(anim.m_CurrentTarget, 4, 5, 6);
    EXPECT_FLOAT_EQ(anim.m_CurrentFOV, 33.0f);
  }
}

class CameraAnimationFile : public CDiscTest {
 protected:
  void TearDown() override {
    // The manager and the global table outlive the test, so what it loaded has to be taken out
    // again.
    CCameraAnimationManager::Instance().UnloadAnimationFile();
    // Unloading removes only the fly-throughs; other tables from the same file stay and are
    // deleted by name.
    CTable::s_pGlobalTable->Delete(CStringToID("OtherTable"));
    CDiscTest::TearDown();
  }

  // Writes a list of key frames as table text. Frame i has time i and x position i, so a frame
  // read back shows which entry it came from.
  static std::string Frames(const char* name, int count, bool withFov) {
    std::string text = std::string(name) + " = [\n";
    for (int i = 0; i < count; ++i) {
      text += "  { Time = " + std::to_string(i) + ".0;";
      if (withFov) {
        text += " FOV = 45.0;";
      }
      text += " Pos = <" + std::to_string(i) + ", 20, 30>; },\n";
    }
    return text + "];\n";
  }
};

TEST_F(CameraAnimationFile, FlyThroughsFillByNameAndCutTheirFramesTo80) {
  // 90 camera frames go past the limit of 80 and 3 target frames stay under it. The second entry
  // has no target list at all.
  WriteDisc("Cams.vqs", "OtherTable = { a = 1; };\nCameraAnimations = {\n"
                        "  Camera01 = { TotalTime = 89.0;\n" +
                            Frames("KeyFrames", 90, true) + Frames("TargetKeyFrames", 3, false) +
                            "  };\n"
                            "  NoTargets = { TotalTime = 1.0;\n" +
                            Frames("KeyFrames", 2, true) + "  };\n};\n");
  CCameraAnimationManager& manager = CCameraAnimationManager::Instance();
  ASSERT_TRUE(manager.LoadAnimationFile("Cams.vqs"));
  CCameraAnimation anim;
  // This number finds the Camera01 entry, as its total time of 89 below shows.
  ASSERT_TRUE(manager.GetAnimation(0x0A7BDBEF, anim));
  EXPECT_EQ(anim.m_NumCameraFrames, 80u);
  EXPECT_EQ(anim.m_NumTargetFrames, 3u);
  // The total is kept as written, although the last frame kept is at 79 s.
  EXPECT_FLOAT_EQ(anim.m_TotalTime, 89.0f);
  EXPECT_FLOAT_EQ(anim.m_CameraFrames[79].time, 79.0f);
  EXPECT_FLOAT_EQ(anim.m_CameraFrames[79].fov, 45.0f);
  ExpectVec(anim.m_CameraFrames[79].pos, 79, 20, 30);
  // Target frames are written without a field of view, and a missing one reads as 0.
  EXPECT_FLOAT_EQ(anim.m_TargetFrames[2].fov, 0.0f);
  anim.Update(1.0f);
  // At 1 s the camera is exactly on frame 1, (1, 20, 30), which the getter scales by 0.8.
  ExpectVec(anim.GetPosition(), 0.8f, 16, 24);

  CCameraAnimation untouched;
  // An entry without target frames is refused just like an unknown name, and the caller's
  // animation keeps its zero frame count.
  EXPECT_FALSE(manager.GetAnimation(CStringToID("NoTargets"), untouched));
  EXPECT_FALSE(manager.GetAnimation(CStringToID("Missing"), untouched));
  EXPECT_EQ(untouched.m_NumCameraFrames, 0u);

  // Unloading drops the manager's pointer along with the global table's entry; a later lookup
  // gives false instead of using the old pointer.
  manager.UnloadAnimationFile();
  EXPECT_EQ(manager.m_AnimationTable, nullptr);
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(CStringToID("CameraAnimations"), false), nullptr);
  EXPECT_FALSE(manager.GetAnimation(0x0A7BDBEF, anim));
}

TEST_F(CameraAnimationFile, AFileWithoutFlyThroughsGivesFalseAndKeepsItsOtherTables) {
  WriteDisc("Other.vqs", "OtherTable = { a = 1; };\n");
  CCameraAnimationManager& manager = CCameraAnimationManager::Instance();
  // The result is false for want of fly-throughs, but the file has still been read: its other
  // table is in the global table afterwards.
  EXPECT_FALSE(manager.LoadAnimationFile("Other.vqs"));
  EXPECT_EQ(manager.m_AnimationTable, nullptr);
  EXPECT_NE(CTable::s_pGlobalTable->GetTable(CStringToID("OtherTable"), false), nullptr);
  EXPECT_FALSE(manager.LoadAnimationFile("Absent.vqs"));
}
}  // namespace
