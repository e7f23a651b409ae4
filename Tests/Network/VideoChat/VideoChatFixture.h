// Video chat over the shared recording rig, with the frame clock in the test's hands.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Support/VideoChatRig.h"
#include "System/OS/System.h"

class CVideoChatTest : public ::testing::Test {
 protected:
  static constexpr u32 kLocalPeer = CVideoChatRig::kLocalPeer;

  void SetUp() override;
  void TearDown() override;
  // A player joining the game in slot.
  CVideoChatPeer* Join(u32 slot, u32 id) { return m_rig.Join(slot, id); }
  CVideoChat* Chat() { return CVideoChat::Get(); }
  // The frame clock at ms.
  void At(u32 ms) { m_cSystem.TickAt(ms); }
  // What a call traces.
  template <class Call>
  static std::string Traced(Call call);

  CVideoChatRig m_rig;
  CRecordingChatPlatform& m_platform = m_rig.m_platform;
  CSystem m_cSystem;
};

#include "System/Core/SysAssert.h"

template <class Call>
std::string CVideoChatTest::Traced(Call call) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  call();
  std::string text = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return text;
}
