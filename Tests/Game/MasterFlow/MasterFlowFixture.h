// The master flow driven with the shell and the game flow standing still.
#pragma once

#include <gtest/gtest.h>

#include "Assets/AssetManager.h"
#include "Audio/Audio.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Shell/Code/ShManager.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/DefaultLevel.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Table/Table.h"

inline u32 ID(const char* name) { return CStringToID(name); }
const u32 kUnpauseReason = 0x9D2BAE45;

class CMasterFlowTest : public ::testing::Test {
 protected:
  // Once a process: every suite derived from this one shares the services it starts.
  static void SetUpTestSuite() {
    static bool s_bStarted = false;
    if (s_bStarted) {
      return;
    }
    s_bStarted = true;
    StartTestAudio();
    for (const char* alias : {"HeapAssetManager", "HeapPerm", "HeapLogicalGame"}) {
      if (!MemHeapExists(ID(alias))) {
        MemAliasHeap(ID(alias), STRATEGY_PERM, ID("HeapTest"));
      }
    }
    // The player heaps of a game come from the fast bank's temporary end.
    if (!MemHeapExists(ID("HeapTempFast"))) {
      MemAliasHeap(ID("HeapTempFast"), STRATEGY_TEMP, ID("HeapTest"));
    }
    CAssetManager::Initialize(16, 4, 4, 4, 4, 4);
    static CSystem s_cSystem;
    CSystem::s_pCSystem = &s_cSystem;
    static CGfxSys s_cGfx;
    CSystem::s_pCGfxSys = &s_cGfx;
    CLoadingScreen::Get()->m_showBar = false;
    CShManager::Instantiate()->m_bInitialized = true;
    CGameFlow::Get().Init();
    gTestUseDefaultLevel();
    Master()->Init();
  }

  void SetUp() override {
    // A case that loaded a game without leaving it leaves its player heaps and cameras.
    CGameFlow::Get().DestroyPlayerHeaps();
    CGameFlow::Get().DestroyCameraObjects();
    gMasterState_InitFrontendFlag = 0;
    gSetLeaveDemoFlag(0);
    // A game left before leaves no level current: the front end names the next one.
    CLevelManager::Get()->SetCurrentLevel(kDefaultGameLevel);
    CTable::s_pGlobalTable->AddSysID(0x6F2BBC50, ID("ScrTestFront"));
    // The front end's worlds and light sets, as the shell's globals list them: none here.
    for (const char* list : {"ShellWorlds", "ShellLightSets"}) {
      if (!CTable::s_pGlobalTable->ContainsTable(ID(list))) {
        CTable::s_pGlobalTable->AddTable(ID(list));
      }
    }
    Shell()->SetPendingShellScreen(0);
    CGameFlow::Get().m_bIsUpdateEnabled = true;
    Master()->SetState(ID("MasterState_InitFrontend"), 0);
  }

  static CMasterFlow* Master() { return CMasterFlow::Get(); }
  static CShManager* Shell() { return CShManager::Get(); }
  static void Frame() {
    Master()->Update(0.0f);
    CGameFlow::Get().Update(0.0f);
  }
  static void ExpectState(const char* state) { EXPECT_EQ(Master()->GetState(), ID(state)) << state; }
  // The screen the shell was asked to go to; ending it leaves the shell idle.
  static u32 EndShellSession() {
    const u32 screen = Shell()->m_ePendingScreen;
    Shell()->SetPendingShellScreen(0);
    return screen;
  }
  // From the front end into a running game.
  static void PlayGame() {
    Frame();
    EXPECT_EQ(EndShellSession(), ID("ScrTestFront"));
    for (int i = 0; i < 4 && Master()->GetState() != ID("MasterState_ProcGame"); ++i) {
      Frame();
    }
    ExpectState("MasterState_ProcGame");
  }
  static void PressStart() { gGetDefaultControlPad()->m_iLatchedUnmapped |= 1u << PAD_START; }
};
