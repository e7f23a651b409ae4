// The graphics system started on Mesa's software renderer without a window, for tests that
// compare the displayed picture with a reference: Start() brings it up, Capture(draw) runs
// draw (which ends its frame) and returns the frame written as the screenshot.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "Console/GX/GXHost.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"

class CHeadlessGfx {
 public:
  // The permanent heap in the faster first arena, here an alias of the test heap.
  static const u32 kFastPermHeap = 0x13C5CEBB;

  ~CHeadlessGfx() {
    VISetPreRetraceCallback(nullptr);
    VISetPostRetraceCallback(nullptr);
    CSystem::s_pCGfxSys = nullptr;
    CSystem::s_pCSystem = nullptr;
  }

  bool Start() {
    gxtest::UseHeadlessGL();
    HostGetOptions().fast = true;
    OSInit();
    VIInit();
    if (!MemHeapExists(kFastPermHeap)) {
      MemAliasHeap(kFastPermHeap, STRATEGY_PERM, CStringToID("HeapTest"));
    }
    if (!MemHeapExists(CStringToID("HeapRwGlobal"))) {
      MemAliasHeap(CStringToID("HeapRwGlobal"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
    m_System.m_fSystemStep = 1.0f / 30.0f;
    CSystem::s_pCSystem = &m_System;
    CSystem::s_pCGfxSys = &m_Gfx;
    m_Gfx.SetupScreenSizeAndRasterSize();
    return m_Gfx.Init(nullptr);
  }

  static gxtest::Picture Capture(const std::function<void()>& draw) { return gxtest::CaptureScreenshot(draw); }

 private:
  CSystem m_System;
  CGfxSys m_Gfx;
};
