/*
 * Writes a disc with one stream archive and one sound bank, starts the audio service on it once
 * for the whole program, and gives the stream tests their means to run audio frames. The generated
 * files stay in one map, from which StreamFile hands out the same bytes for reference decodes.
 * Frames run by hand return their output, while the pump thread throws it away; the pump is needed
 * around calls that wait for a stream to end. The music service and the system pointer are shared
 * between tests, so SetUp and TearDown reset them.
 */
#include "StreamTestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Audio/Audio.h"
#include "Audio/DspAdpcm.h"
#include "Audio/Music.h"
#include "Audio/Stream.h"
#include "Console/AX/AXHost.h"
#include "Console/OS/OS.h"
#include "Support/AudioContent.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {
std::map<std::string, std::vector<u8>>& Files() {
  static std::map<std::string, std::vector<u8>> s_Files;
  return s_Files;
}

void Write(const std::string& root, const std::string& path, const std::string& bytes) {
  const std::filesystem::path full = root + "/" + path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CStreamDisc : public ::testing::Environment {
 public:
  void SetUp() override {
    OSInit();
    if (!MemHeapExists(CStringToID("HeapTemp"))) {
      MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
    }
    g_cEngineConfig.m_bRunFromCD = true;
    m_sRoot = MountTestDisc("vorn-audio");
    std::map<std::string, std::vector<u8>>& files = Files();
    files["Small.dsp"] = TestTone(kSmallSamples, 440.0, 6000.0);
    files["voice/dsp/Long.dsp"] = TestTone(kLongSamples, 220.0, 7000.0);
    files["voice2/dsp/OnlyTwo.dsp"] = TestTone(kSmallSamples, 330.0, 6000.0);
    files["voice/dsp/A.dsp"] = TestTone(kSmallSamples, 500.0, 6000.0);
    files["voice/dsp/B.dsp"] = TestTone(kSmallSamples, 600.0, 6000.0);
    files["voice/dsp/C.dsp"] = TestTone(kSmallSamples, 700.0, 6000.0);
    files["voice/dsp/VO_Line.dsp"] = TestTone(kSmallSamples, 550.0, 6000.0);
    for (const char* song : {"song_0.dsp", "song_1.dsp", "song_2.dsp"}) {
      files[song] = TestTone(kSongSamples, 800.0, 5000.0);
    }
    std::vector<u8> bad = TestTone(kSmallSamples, 440.0, 6000.0);
    DSPADPCM header;
    DspAdpcmRead(bad.data(), &header);
    // Header addresses count nibbles, so twice the whole file's size, header included, points past
    // the end of the data.
    header.ea = 2 * static_cast<u32>(bad.size());
    DspAdpcmWrite(header, bad.data());
    files["voice/dsp/Bad.dsp"] = bad;
    files["voice/dsp/Truncated.dsp"] = std::vector<u8>(bad.begin(), bad.begin() + 50);
    Write(m_sRoot, "Audio/Streams/STREAM_WII.PAK", TestPak(files));
    // Added after the stream archive is packed, so the effect is in the bank only, while
    // StreamFile can still find it.
    files["MenuSelect.vag"] = TestTone(3000, 1200.0, 9000.0);
    Write(m_sRoot, "Audio/sfx/SFX_WII.PAK", TestPak({{"MenuSelect.vag", files["MenuSelect.vag"]}}));
    StartTestAudio();
    ASSERT_EQ(CAudio::Get()->LoadBank("Audio/sfx/", "sfx"), 1);
  }
  void TearDown() override { RemoveTestDisc(m_sRoot); }

  std::string m_sRoot;
};

::testing::Environment* const s_pStreamDisc = ::testing::AddGlobalTestEnvironment(new CStreamDisc);
}  // namespace

// Returns a copy; a name that was never written gives an empty vector.
std::vector<u8> StreamFile(const char* name) { return Files()[name]; }

void CStreamTest::SetUp() {
  CSystem::s_pCSystem = &m_cSystem;
  m_cSystem.m_DeltaTime = 0.0f;
  CMusic::Get()->ClearPlayList();
}

void CStreamTest::TearDown() {
  // StopAll waits for streams to end, which takes frames. The system pointer is cleared last,
  // before m_cSystem is destroyed with the test.
  StartPump();
  CMusic::Get()->StopAll(true);
  StopPump();
  CSystem::s_pCSystem = nullptr;
}

void CStreamTest::StartPump() {
  if (m_bPumping) {
    return;
  }
  // Set before the thread starts, or its loop could end at once.
  m_bPumping = true;
  m_Pump = std::thread([this] {
    while (m_bPumping) {
      AXHostRunFrames(1, nullptr);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
}

void CStreamTest::StopPump() {
  if (m_bPumping) {
    // Cleared before the join, which would otherwise wait on a loop without end.
    m_bPumping = false;
    m_Pump.join();
  }
}

void CStreamTest::CloseRunning(int handle) {
  if (handle != 0) {
    StartPump();
    CStream::CloseStream(handle);
    StopPump();
  }
}

std::vector<s16> CStreamTest::Frames(u32 count) {
  std::vector<s16> out(2 * 160 * count);
  AXHostRunFrames(count, out.data());
  return out;
}
