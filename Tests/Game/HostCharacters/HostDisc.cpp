#include "HostDisc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Audio/Music.h"
#include "Console/AX/AXHost.h"
#include "Console/OS/OS.h"
#include "Support/AudioContent.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "Game/Code/VoiceAnim.h"
#include "Table/Table.h"

namespace {
const u32 kOptions = 0x68250197;
const u32 kBlueprints[4] = {0x30B7B0B0, 0xDB800BB3, 0x11CB925E, 0x0731714C};
const u32 kVoicePrefix = 0x6C4E7971;

// Every line's mouth track: the rest shape, then its end.
u32 s_MouthShapes[1];
u8 s_MouthTrack[2] = {0, 255};

// Options with two voices, the four hosts (the professional speaks with "Pro", the others
// with the default voice) and the tracks of the lines on the disc.
void AddHostTables() {
  CTable* global = CTable::s_pGlobalTable;
  PutLittleEndian32(reinterpret_cast<u8*>(&s_MouthShapes[0]), kMouthRestShape);
  g_pMouthAnimShapes = s_MouthShapes;
  g_uNumMouthAnimShapes = 1;
  g_pMouthAnimData = s_MouthTrack;
  g_uMouthAnimDataSize = sizeof s_MouthTrack;
  CTable* tracks = global->AddTable(kAnimSyncedVoices);
  tracks->AddInteger(RememberCStringToID("Welcome"), 0);
  for (const char* prefix : {kProPrefix, kRookiePrefix}) {
    tracks->AddTable(RememberCStringToID(prefix))->AddInteger(RememberCStringToID("Hello"), 0);
  }
  CTable* voices = global->AddTable(kOptions)->AddTable(CStringToID("Voice"))->AddTable(CStringToID("Values"));
  voices->AddTable(CStringToID("Pro"))->AddString(kVoicePrefix, kProPrefix);
  voices->AddTable(CStringToID("VM1"))->AddString(kVoicePrefix, kRookiePrefix);
  for (u32 host = 0; host < 4; ++host) {
    CTable* blueprint = global->AddTable(kBlueprints[host]);
    blueprint->AddSysID(CStringToID("gender"), CStringToID(host == 1 ? "female" : "male"));
    if (host == 2) {
      blueprint->AddSysID(CStringToID("Voice"), CStringToID("Pro"));
    }
  }
}

class CHostDisc : public CTableTestEnvironment {
 public:
  void SetUp() override {
    CTableTestEnvironment::SetUp();
    OSInit();
    if (!MemHeapExists(CStringToID("HeapTemp"))) {
      MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
    }
    g_cEngineConfig.m_bRunFromCD = true;
    m_sRoot = MountTestDisc("vorn-hosts");
    const std::vector<u8> line = TestTone(6000, 440.0, 6000.0);
    const std::string pak = TestPak({{"voice/dsp/Welcome.dsp", line},
                                     {std::string("voice/dsp/") + kProPrefix + "_Hello.dsp", line},
                                     {std::string("voice/dsp/") + kRookiePrefix + "_Hello.dsp", line}});
    const std::filesystem::path path = m_sRoot + "/Audio/Streams/STREAM_WII.PAK";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(pak.data(), static_cast<std::streamsize>(pak.size()));
    StartTestAudio();
    AddHostTables();
  }
  void TearDown() override { RemoveTestDisc(m_sRoot); }

  std::string m_sRoot;
};

::testing::Environment* const s_pHostDisc = ::testing::AddGlobalTestEnvironment(new CHostDisc);
}  // namespace

void WithAudioFrames(const std::function<void()>& fn) {
  std::atomic<bool> done{false};
  std::thread frames([&] {
    while (!done) {
      AXHostRunFrames(1, nullptr);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  fn();
  done = true;
  frames.join();
}

void SilenceVoiceChannel() {
  WithAudioFrames([] { CMusic::Get()->Stop(E_VOICE2, true); });
}
