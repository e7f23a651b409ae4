// One disc for the whole program, written before the audio service starts (the stream
// archive is opened once): tones in "Audio/Streams/STREAM_WII.PAK" and a bank with
// "MenuSelect.vag". Frames run by hand, or by a pump thread while a test waits on them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Console/Types.h"
#include "Support/WaitUntil.h"
#include "System/OS/System.h"

// Samples of the stream files.
const u32 kSmallSamples = 6000;    // one chunk
const u32 kLongSamples = 100000;   // four chunks
const u32 kSongSamples = 4000;

std::vector<u8> StreamFile(const char* name);

class CStreamTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs frames on a thread of its own until StopPump.
  void StartPump();
  void StopPump();
  std::vector<s16> Frames(u32 count);
  // CloseStream with frames running, as a stream still playing needs them to end.
  void CloseRunning(int handle);

  CSystem m_cSystem;
  std::atomic<bool> m_bPumping{false};
  std::thread m_Pump;
};
