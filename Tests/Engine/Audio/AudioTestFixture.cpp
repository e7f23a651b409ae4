/*
 * Starts each audio test with an unpaused engine at full effects volume and clears the global
 * voices, emitters, listeners and banks after it, because they outlive the fixture. A test packs
 * its sounds into a bank with Bank and loads it in the same call. Tick then runs the engine's
 * update and Frames the AX host, so the test chooses how the two interleave.
 */
#include "AudioTestFixture.h"

#include "Audio/AudioLists.h"
#include "Console/AX/AXHost.h"
#include "Support/AudioContent.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/EngineTestEnvironment.h"
#include "System/File/PakFile.h"
#include "System/Platform/HomeButtonManager.h"

VORN_ENGINE_TEST_ENVIRONMENT();

void CAudioTest::SetUp() {
  CDiscTest::SetUp();
  StartTestAudio();
  CSystem::s_pCSystem = &m_cSystem;
  m_cSystem.m_DeltaTime = 0.0f;
  CHomeButtonManager::Get()->m_bIsCurrentlyDisplayed = 0;
  CAudio::Get()->SetSfxMasterVolume(100.0f, 0.0f);
  CAudio::ms_bIsPaused = false;
}

void CAudioTest::TearDown() {
  // Everything that plays ends and is handed back, the banks close.
  CAudio::Get()->KillAllSfx();
  for (SVoiceID& slot : g_VoiceID) {
    CVoiceMan::FreeVoice(&slot);
  }
  while (g_SfxEmitter_UsedList.m_Begin != nullptr) {
    AudioListMove(g_SfxEmitter_UsedList, g_SfxEmitter_FreeList, g_SfxEmitter_UsedList.m_Begin);
  }
  while (g_Listener_UsedList.m_Begin != nullptr) {
    AudioListMove(g_Listener_UsedList, g_Listener_FreeList, g_Listener_UsedList.m_Begin);
  }
  // These frames run after the voices are freed and before the banks close, so AX is done with the
  // voices first.
  AXHostRunFrames(2, nullptr);
  for (u32 i = 0; i < g_numBanks; ++i) {
    BankInfo[i].m_pPak->ClosePak();
  }
  g_numBanks = 0;
  CSystem::s_pCSystem = nullptr;
  CDiscTest::TearDown();
}

int CAudioTest::Bank(const std::string& path, const std::string& bankName,
                     const std::map<std::string, std::vector<u8>>& members) {
  std::string upper = bankName;
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  WriteDisc(path + upper + "_WII.PAK", TestPak(members));
  return CAudio::Get()->LoadBank(path.c_str(), bankName.c_str());
}

std::vector<s16> CAudioTest::Frames(u32 count) {
  // A frame is 160 samples on two channels, so Frames(3) returns 960 values.
  std::vector<s16> out(2 * 160 * count);
  AXHostRunFrames(count, out.data());
  return out;
}

void CAudioTest::Tick(float seconds) {
  m_cSystem.m_DeltaTime = seconds;
  CAudio::Get()->Update();
}
