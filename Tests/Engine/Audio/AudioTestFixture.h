// A disc of the test's own with the real audio service on it; frames run by hand.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Support/DiscTestEnvironment.h"
#include "System/OS/System.h"

class CAudioTest : public CDiscTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes path + "_WII.PAK" holding the members and loads it as the next bank.
  int Bank(const std::string& path, const std::string& bankName, const std::map<std::string, std::vector<u8>>& members);
  // Frames of the audio-frame callback and the mix; interleaved stereo.
  std::vector<s16> Frames(u32 count);
  // One game frame of the given length: CAudio::Update.
  void Tick(float seconds);

  CSystem m_cSystem;
};
