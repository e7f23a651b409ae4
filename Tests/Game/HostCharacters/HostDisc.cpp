/*
 * Sets up what the host tests share before the first of them runs, and gives them helpers to run
 * audio and load tables. CHostDisc is registered with gtest during static initialization; its
 * SetUp builds a disc folder with a voice archive, AI tables and two body models, starts the audio
 * and only then fills the global table through AddHostTables. Tests afterwards call the free
 * functions: WithAudioFrames drives the audio from a second thread, SilenceVoiceChannel stops a
 * stream under it, and LoadAITables reads the copied AI files back. The folder is removed in
 * TearDown.
 */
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
#include "Game/Code/VoiceAnim.h"
#include "Support/AudioContent.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/ModelTool/PlayerBody.h"

namespace {
const u32 kOptions = 0x68250197;
const u32 kBlueprints[4] = {0x30B7B0B0, 0xDB800BB3, 0x11CB925E, 0x0731714C};
const u32 kVoicePrefix = 0x6C4E7971;
const u32 kValueMeshes = 0x3E50F225;
const char* const kAIFiles[] = {"AI/AIDefaults.vqs", "AI/CharacterProfiles.vqs", "AI/HoleStrengths.vqs"};

// Every line's mouth track: the rest shape, then its end.
u32 s_MouthShapes[1];
u8 s_MouthTrack[2] = {0, 255};

// Options with two voices and the meshes of a body and two hairs, the four hosts (the
// professional speaks with "Pro", the others with the default voice; the right host is a
// woman with long hair, the others men with short hair and glasses) and the tracks of the
// lines on the disc.
void AddHostTables() {
  CTable* global = CTable::s_pGlobalTable;
  // Written byte by byte, so the shape's memory layout is little-endian whatever the byte order of
  // the machine running the tests.
  PutLittleEndian32(reinterpret_cast<u8*>(&s_MouthShapes[0]), kMouthRestShape);
  // The globals keep plain pointers, so the arrays behind them must outlive this function; both
  // have static storage.
  g_pMouthAnimShapes = s_MouthShapes;
  g_uNumMouthAnimShapes = 1;
  g_pMouthAnimData = s_MouthTrack;
  g_uMouthAnimDataSize = sizeof s_MouthTrack;
  CTable* tracks = global->AddTable(kAnimSyncedVoices);
  // All three lines are entered with the same value 0 and so share the single track. "Welcome"
  // sits directly in the table, while "Hello" sits in one subtable per voice prefix, matching the
  // archive's names such as VP1_Hello.dsp.
  tracks->AddInteger(RememberCStringToID("Welcome"), 0);
  for (const char* prefix : {kProPrefix, kRookiePrefix}) {
    tracks->AddTable(RememberCStringToID(prefix))->AddInteger(RememberCStringToID("Hello"), 0);
  }
  CTable* options = global->AddTable(kOptions);
  CTable* voices = options->AddTable(CStringToID("Voice"))->AddTable(CStringToID("Values"));
  voices->AddTable(CStringToID("Pro"))->AddString(kVoicePrefix, kProPrefix);
  voices->AddTable(CStringToID("VM1"))->AddString(kVoicePrefix, kRookiePrefix);
  const struct {
    const char* option;
    const char* value;
    std::vector<const char*> meshes;
  } values[] = {{"body", "body_01", {"Body_Legs", "Body_Hands"}},
                {"male_hair", "hair_short", {"Hair_Short"}},
                {"female_hair", "hair_long", {"Hair_Long"}},
                {"male_glasses", "glasses_01", {"Glasses_01"}}};
  // Each row becomes a path of nested tables ending in a mesh list: "body", then "Values", then
  // "body_01", then kValueMeshes holding Body_Legs and Body_Hands. The blueprints below must use
  // the same option and value names, or they would point at nothing.
  for (const auto& v : values) {
    CTable* meshes = options->AddTable(CStringToID(v.option))
                         ->AddTable(CStringToID("Values"))
                         ->AddTable(CStringToID(v.value))
                         ->AddTable(kValueMeshes);
    for (const char* mesh : v.meshes) {
      meshes->AddSysIDToTail(CStringToID(mesh));
    }
  }
  for (u32 host = 0; host < 4; ++host) {
    CTable* blueprint = global->AddTable(kBlueprints[host]);
    const bool female = host == 1;
    blueprint->AddSysID(CStringToID("gender"), CStringToID(female ? "female" : "male"));
    blueprint->AddSysID(CStringToID("body"), CStringToID("body_01"));
    if (female) {
      blueprint->AddSysID(CStringToID("female_hair"), CStringToID("hair_long"));
    } else {
      blueprint->AddSysID(CStringToID("male_hair"), CStringToID("hair_short"));
      blueprint->AddSysID(CStringToID("male_glasses"), CStringToID("glasses_01"));
    }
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
    // The alias is made only when no heap answers to the name yet; requests for HeapTemp are then
    // served by HeapTest.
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
    // An ofstream does not create missing folders, so the archive's folder and "/Players" must
    // exist before the writes below.
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_directories(m_sRoot + "/Players");
    // The unnamed stream is closed at the end of the statement, so the whole archive is on disk
    // before StartTestAudio runs.
    std::ofstream(path, std::ios::binary).write(pak.data(), static_cast<std::streamsize>(pak.size()));
    for (const char* file : kAIFiles) {
      std::filesystem::create_directories(m_sRoot + "/AI");
      // copy_file without options throws when the target already exists, so this relies on a root
      // that does not hold the AI files yet.
      std::filesystem::copy_file(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/" + file, m_sRoot + "/" + file);
    }
    for (const bool female : {false, true}) {
      const std::string body = gEncodeModel(gGeneratePlayerBody(female, false));
      std::ofstream(m_sRoot + "/" + (female ? kFemaleBodyFile : kMaleBodyFile), std::ios::binary)
          .write(body.data(), static_cast<std::streamsize>(body.size()));
    }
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
  // fn runs on the calling thread while this one produces frames at least 200 microseconds apart.
  // The flag is atomic because both threads use it, and the join guarantees that no frame started
  // here is still running when the function returns. fn has to return normally, since only then is
  // the flag set and the thread joined.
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

bool LoadAITables() {
  // The static initializer runs once, even with several threads calling. A failure is remembered
  // too: later calls return false without reading the files again.
  static const bool s_bLoaded = [] {
    bool loaded = true;
    for (const char* file : kAIFiles) {
      // The load stands left of &&, so the remaining files are still read after one has failed,
      // while the result stays false.
      loaded = CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false) && loaded;
    }
    return loaded;
  }();
  return s_bLoaded;
}

void SilenceVoiceChannel() {
  WithAudioFrames([] { CMusic::Get()->Stop(E_VOICE2, true); });
}
