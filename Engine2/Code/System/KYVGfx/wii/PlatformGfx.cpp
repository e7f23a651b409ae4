// Start-up and frame end of the platform graphics layer.
#include "System/KYVGfx/wii/PlatformGfx.h"

#include "Console/GX/GX.h"
#include "Console/OS/OS.h"
#include "Console/SC/SC.h"
#include "Console/VI/VI.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/LotCheck.h"

Mtx gs_CurrentViewMatrix = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
void* scratchBuffer = nullptr;

namespace {
const u16 kDrawingBufferWidth = 640;
const u16 kDrawingBufferHeight = 448;
const u32 kFifoSize = 0x80000;
const u32 kBufferAlignment = 32;
const u32 kNtscDisplayBufferSize = 614400;
const u32 kPalDisplayBufferSize = 734720;
const f32 kPal50SystemStep = 0.04f;
// The permanent heap in the faster first memory arena.
const u32 kFastPermHeap = 0x13C5CEBB;

void* gs_FrameBuffers = nullptr;
void* gs_gpuFifoBase = nullptr;
// Shared with the retrace callbacks, which run with the interrupt lock held: touched only
// with interrupts disabled.
bool g_bDoCopy = false;
// Counts retraces; lastVsync is the count at which the previous frame ended.
u32 currentVsync = 0;
u32 lastVsync = 0;

u32 ReadVsync() {
  const BOOL level = OSDisableInterrupts();
  const u32 count = currentVsync;
  OSRestoreInterrupts(level);
  return count;
}
}  // namespace

CPlatformGfx::SVideoMode CPlatformGfx::SelectVideoMode(u32 tvFormat, u8 euRgb60) {
  switch (tvFormat) {
    case VI_NTSC:
      SysMessage("TV Format is NTSC.\n");
      return {&GXNtsc480IntDf, kNtscDisplayBufferSize, false};
    case VI_PAL:
      SysMessage("TV Format is PAL.\n");
      // A PAL console set to 60 Hz takes the smaller buffer and keeps the system step as it is.
      if (euRgb60 == SC_EURGB60_MODE_ON) {
        SysMessage("... but overriding due to user wanting EuRGB60\n");
        return {&GXEurgb60Hz480IntDf, kNtscDisplayBufferSize, false};
      }
      return {&GXPal528IntDf, kPalDisplayBufferSize, true};
    case VI_MPAL:
      SysMessage("TV Format is MPAL.\n");
      return {&GXMpal480IntDf, kNtscDisplayBufferSize, false};
    case VI_EURGB60:
      SysMessage("TV Format is EURO RGB60.\n");
      return {&GXEurgb60Hz480IntDf, kNtscDisplayBufferSize, false};
    default:
      SysError("Invalid TV format!\n");
  }
  return {nullptr, 0, false};
}

bool CPlatformGfx::Initialize(int, int) {
  // Installed before anything waits: EndFrame loops until VSyncCallBack has advanced the count.
  VISetPostRetraceCallback(VIPostCallback);
  VISetPreRetraceCallback(VSyncCallBack);

  const SVideoMode mode = SelectVideoMode(VIGetTvFormat(), SCGetEuRgb60Mode());
  if (mode.bIsPal50) {
    // 0.04 s is two 50 Hz retraces of 0.02 s, the shortest frame EndFrame allows.
    CSystem::s_pCSystem->m_fSystemStep = kPal50SystemStep;
  }
  GXRenderModeObj* renderMode = mode.pRenderMode;
  // This changes the library's shared mode object. Each TV format draws 448 lines, and the display
  // copy stretches them to the mode's height.
  renderMode->efbHeight = kDrawingBufferHeight;
  VIConfigure(renderMode);

  // The three buffers come from the heap pushed here; the pop restores the caller's heap.
  MemPushHeap(kFastPermHeap);
  gs_FrameBuffers = MemMallocAligned(mode.uDisplayBufferSize, kBufferAlignment);
  gs_gpuFifoBase = MemMallocAligned(kFifoSize, kBufferAlignment);
  scratchBuffer = MemMallocAligned(kScratchBufferSize, kBufferAlignment);
  MemPopHeap();

  GXInit(gs_gpuFifoBase, kFifoSize);
  gs_eCurrentVertDesc = VERT_NONE;
  SysAssert(CShaderManager::m_pShaderManager != nullptr, "CPlatformGfx::Initialize - no shader manager\n");
  // Runs a shader set-up at once, so it has to come after GXInit.
  CShaderManager::m_pShaderManager->Initialize();

  const GXColor clearColor = {0, 0, 0, 0};
  // Takes effect in the display copy, which clears the drawing buffer to black at the farthest
  // depth.
  GXSetCopyClear(clearColor, GX_MAX_Z24);

  Mtx identity;
  PSMTXIdentity(identity);
  GXLoadPosMtxImm(identity, GX_PNMTX0);
  GXSetCurrentMtx(GX_PNMTX0);

  VISetNextFrameBuffer(gs_FrameBuffers);

  const u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(kDrawingBufferHeight, renderMode->viHeight));
  GXSetDispCopySrc(0, 0, kDrawingBufferWidth, kDrawingBufferHeight);
  GXSetDispCopyDst(kDrawingBufferWidth, static_cast<u16>(lines));

  VIFlush();
  VIWaitForRetrace();
  VIWaitForRetrace();
  // The first copy clears whatever the drawing buffer held and the second shows the cleared
  // picture, so the screen is not unblanked on leftover memory.
  EndFrame();
  EndFrame();
  VISetBlack(FALSE);
  VIFlush();
  return true;
}

void CPlatformGfx::EndFrame() {
  const BOOL level = OSDisableInterrupts();
  g_bDoCopy = true;
  // If lastVsync and currentVsync are both 10, the loop waits for 11 and the wait below for 12,
  // which is stored. If a retrace has already passed, only the second wait happens.
  // VIWaitForRetrace puts the thread to sleep, which lets the retrace interrupt run although this
  // thread has interrupts disabled.
  while (currentVsync == lastVsync) {
    VIWaitForRetrace();
  }
  OSRestoreInterrupts(level);
  // The post-retrace callback of this retrace makes the copy.
  VIWaitForRetrace();
  lastVsync = ReadVsync();
}

void CPlatformGfx::VSyncCallBack(u32) { ++currentVsync; }

void CPlatformGfx::VIPostCallback(u32 retraceCount) {
  if (g_bDoCopy) {
    // GX_TRUE also clears the drawing buffer for the next frame. Resetting the flag afterwards
    // keeps later retraces from copying a half-drawn one.
    GXCopyDisp(gs_FrameBuffers, GX_TRUE);
    GXFlush();
    g_bDoCopy = false;
  }
  // Runs on each retrace, whether or not a frame was copied.
  LotCheckStatusRefresh(retraceCount);
}
