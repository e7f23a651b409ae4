// A fixture for the graphics system: the platform layer on the recording back end, the heap
// "HeapRwGlobal" (an alias of the test heap), and a started CGfxSys with its cameras, render
// manager and passes. Flow objects a test adds are dropped again at the end.
#pragma once

#include <vector>

#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "System/Config/EngineConfig.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/RenderManager.h"
#include "Tests/Graphics/Support/PlatformGfxFixture.h"

class CGfxSysTest : public CPlatformGfxTest {
 protected:
  void SetUp() override {
    CPlatformGfxTest::SetUp();
    if (!MemHeapExists(CStringToID("HeapRwGlobal"))) {
      MemAliasHeap(CStringToID("HeapRwGlobal"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
    m_SavedConfig = g_cEngineConfig;
    g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
    g_cEngineConfig.m_bIsPAL = 0;
    CFlowManager::Get().Init();
    m_pGfx = new CGfxSys;
    CSystem::s_pCGfxSys = m_pGfx;
    m_pGfx->SetupScreenSizeAndRasterSize();
    ASSERT_TRUE(m_pGfx->Init(nullptr));
    Commands();
  }
  void TearDown() override {
    CFlowManager::Get().Init();
    CSystem::s_pCGfxSys = nullptr;
    delete m_pGfx;
    CLightManager::Shutdown();
    g_cEngineConfig = m_SavedConfig;
    CPlatformGfxTest::TearDown();
  }

  CRenderManager& Manager() { return *CRenderManager::s_pRenderManager; }

  CGfxSys* m_pGfx = nullptr;
  CEngineConfig m_SavedConfig;
};

// A flow object that logs the render mode of every Render call into a shared list.
class CModeLoggingFlowObject : public CFlowObject {
 public:
  CModeLoggingFlowObject(std::vector<int>* log, u32 rendered2D, u32 renderedShell3D) : m_pLog(log) {
    m_bIsRenderingEnabled = 1;
    m_uRendered2D = rendered2D;
    m_uRenderedShell3D = renderedShell3D;
  }
  bool Render() override {
    m_pLog->push_back(CSystem::GetGfxDevice()->GetRenderMode());
    return true;
  }

  std::vector<int>* m_pLog;
};
