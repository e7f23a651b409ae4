// A fixture for code above the platform graphics layer: the recording back end, the video
// interface in fast mode (its retraces a fake clock that moves only when someone waits), the
// layer's fast heap, the system object, the shader manager and the render-state cache.
// Start() runs the layer's start-up.
#pragma once

#include <gtest/gtest.h>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"

class CPlatformGfxTest : public CGfxRecorderTest {
 protected:
  // The permanent heap in the faster first arena, here an alias of the test heap.
  static const u32 kFastPermHeap = 0x13C5CEBB;

  void SetUp() override {
    HostGetOptions().fast = true;
    OSInit();
    VIInit();
    if (!MemHeapExists(kFastPermHeap)) {
      MemAliasHeap(kFastPermHeap, STRATEGY_PERM, CStringToID("HeapTest"));
    }
    CSystem::s_pCSystem = &m_System;
    m_System.m_fSystemStep = 1.0f / 30.0f;
    CShaderManager::Instantiate();
    CRenderStateManager::Initialize();
    CGfxRecorderTest::SetUp();
  }
  void TearDown() override {
    CGfxRecorderTest::TearDown();
    VISetPreRetraceCallback(nullptr);
    VISetPostRetraceCallback(nullptr);
    CSystem::s_pCSystem = nullptr;
    HostGetOptions() = HostOptions();
  }
  // Starts the layer and forgets what start-up sent.
  void Start() {
    ASSERT_TRUE(CPlatformGfx::Initialize(640, 480));
    Commands();
  }

  CSystem m_System;
};
