/*
 * Brings the engine up in a fixed order and then repeats the frame for ever. Memory is laid out
 * before the pools, the application's memory and the front end's hook, and EngineInit follows
 * because the controller driver already allocates from an engine heap. The thread that runs the
 * start-up becomes the game thread, which the reset thread later resumes.
 */
#include "System/Platform/Main.h"

#include "Console/DVD/DVD.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "Console/WPAD/WPAD.h"
#include "Renderware/RwMemory.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/CoreHashTable.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Core/ThreadMutex.h"
#include "System/File/ReadErrorCheck.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/MemMapFile.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/AppHooks.h"
#include "System/Platform/ShellHooks.h"
#include "System/Platform/EngineMemory.h"
#include "System/Platform/HomeButtonManager.h"
#include "System/Platform/LotCheck.h"
#include "System/Platform/WPADMemory.h"
#include "Table/Table.h"

namespace {
const int g_iCCoreHashItemPoolSize = 10240;
const u32 kResetThreadStackSize = 16384;
const OSPriority kResetThreadPriority = 31;

OSThread* gs_pMainThread = nullptr;
// Static, because LotCheck keeps its address after EngineInit has returned.
OSThread s_cResetThread;
}  // namespace

void EngineInit() {
  MemShowSystemInfo(0);

  // Registered before WPADInit, so that the driver has its allocator when it starts.
  WPADRegisterAllocator(WPAD_MemMalloc, WPAD_MemFree);
  WPADInit();
  // The connect callbacks wait until the driver reports its setup as done.
  while (WPADGetStatus() != WPAD_STATE_SETUP) {
  }
  for (s32 chan = 0; chan < WPAD_MAX_CONTROLLERS; ++chan) {
    WPADSetConnectCallback(chan, CInputSys::connectCallback);
  }

  CSystem::Instantiate();
  CSystem::s_pCSystem->Init();

  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->SetupScreenSizeAndRasterSize();
  if (gfx->Init(nullptr)) {
    SysMessage("CGfxSys::Init() -> Success\n");
  } else {
    SysMessage("CGfxSys::Init() ->:Error\n");
  }

  FileErrorThreadLoop();
  CReadCallbackManager::Instantiate();

  gs_pMainThread = OSGetCurrentThread();

  OSCreateThread(&s_cResetThread, LotCheckFunction, nullptr, nullptr, kResetThreadStackSize,
                 kResetThreadPriority, OS_THREAD_ATTR_DETACH);
  // Comes after the thread's creation, since the retrace check may wake the thread as soon as it
  // is named here.
  LotCheckSetThreads(gs_pMainThread, &s_cResetThread);

  g_iCurrentDriverHeap = SYSID("HeapRwDriverData");

  if (g_cEngineConfig.m_bGotExtraMemory) {
    SysMessage(LoadMapFile() ? "Loaded map file.\n" : "Failed to load map file.\n");
  }
}

void EngineStartUp(int argc, char** argv) {
  OSInit();
  DVDInit();
  VIInit();
  OSSetPowerCallback(PowerOffCallback);

  InitEngineConfig(argc, argv);
  CThreadManager::SetMainThreadID();
  InitEngineMemory();
  if (g_cEngineConfig.m_bGotExtraMemory && MemHeapExists(SYSID("HeapDebug"))) {
    // The debug heap is current only while the tracker is switched on; the pop brings back the
    // previous heap.
    MemPushHeap(SYSID("HeapDebug"));
    MemEnableTracker();
    MemPopHeap();
  }

  InitUniqueSysIDPool();
  CCoreHashItemPool::AllocGlobalPool(g_iCCoreHashItemPoolSize, 1);
  InitSysIDStringTable();
  CTable::CreateMemoryPools();

  InitRenderwareMemory();
  InitApplicationMemory();
  if (g_ShellHooks.m_pfnCreate != nullptr) {
    g_ShellHooks.m_pfnCreate();
  }
  EngineInit();
  AppInit();
}

void EngineFrame() {
  WakeReadErrorCheckThread();
  // Runs before AppUpdate, so the application works with this frame's menu state.
  CHomeButtonManager::Get()->Update();
  AppUpdate();
  AppRender();
}

void EngineMain(int argc, char** argv) {
  EngineStartUp(argc, argv);
  for (;;) {
    EngineFrame();
  }
}
