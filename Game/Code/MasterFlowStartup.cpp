// The master flow's start-up state: one straight sequence, each step relying on those before
// it, that brings up every service the engine's own start-up does not, loads what stays for
// the whole run and chooses the front end's first screen.
#include "Assets/AssetManager.h"
#include "Audio/Audio.h"
#include "Console/Host/Options.h"
#include "Console/VI/VI.h"
#include "Audio/Music.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Flow/FlowManager.h"
#include "Font/FontManager.h"
#include "Font/FontObjectList.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AnimTimeStampManager.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CameraControlFlow.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/FlowPointers.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/PermanentAssets.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/StrapScreen.h"
#include "Game/Code/USBTransferFlow.h"
#include "Game/Code/Unlockables.h"
#include "Movie/Movie.h"
#include "NetStartUp.h"
#include "Particles/ParticleManager.h"
#include "Shell/Code/ShFlowObject.h"
#include "Shell/Code/ShManager.h"
#include "System/Config/ConfigFile.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/PakManager.h"
#include "System/IO/KeyboardFlow.h"
#include "System/IO/MemCardManager.h"
#include "System/WebCam/WebCam.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

// Brings the program from a bare engine to the front end inside one call of MasterState_Init.
// Basic services and save data come first, then audio and the optional parts that config options
// switch on or off. The legal screen is then held while the shell flow starts, and the permanent
// assets load after it. Next the camera, game, keyboard and link flows are handed to the flow
// manager, and the managers that work from named tables are initialised. The helpers in the
// unnamed namespace each set up one such piece, and two of them publish their flow through the
// globals below.
CShFlowObject* gs_pShell = nullptr;
// Points at the object CGameFlow::Get() returns, so nothing here allocates it, whereas gs_pShell
// is created with new in AddShellFlow.
CGameFlow* gs_pGameFlow = nullptr;

namespace {

// Ids of the config options that MasterState_Init reads. Each read passes its own default, 0 for
// skipping the music and 1 for the other three, so with none of them set the music, the pak and
// the movies are all started and the movies can be skipped.
const u32 kOptionSkipMusic = 0x2A595BBC;
const u32 kOptionOpenPak = 0xD9088408;
const u32 kOptionInitMovies = 0xB8075858;
const u32 kOptionAllMoviesSkippable = 0x8BA54B93;

// Static storage keeps the pointer handed to the loading screen valid for the whole run.
char s_aLoadingCaption[] = "Loading";

void AddFlow(CFlowObject* flow) { CFlowManager::Get().Add(flow); }

// Without networking the game plays offline.
void StartNetwork() {
  if (NetStartUp()) {
    SysMessage("MasterState_Init - NetStartUp: networking started\n");
  } else {
    SysWarning("MasterState_Init - WARNING! NetStartUp failed: the game plays offline.\n");
  }
}

// The save data's product code is a setting of the disc ("ProductCodes.vqs"): the
// territory's own, else America's, so that saving works in every territory.
void StartSaveData() {
  CTable settings;
  CTableTextLoader loader;
  CTable* codes = nullptr;
  CTable* code = nullptr;
  // The chain stops at the first failure, so America is tried only when the file loaded and has a
  // ProductCodes table but that table has no entry for this territory. With the file or the table
  // missing, code stays null.
  if (loader.LoadFromFile("ProductCodes.vqs", settings, false) &&
      settings.TryToGetTable(SYSID("ProductCodes"), codes) &&
      !codes->TryToGetTable(g_cEngineConfig.m_eTerritory, code)) {
    codes->TryToGetTable(TERRITORY_AMERICA, code);
  }
  int number = 0;
  const char* directory = nullptr;
  const char* files = nullptr;
  // The null test must come first, because the reads after it go through code. A missing code or
  // field only causes the warning: Start still runs, and without a code it gets number 0 and two
  // null names.
  if (code == nullptr || !code->TryToGetInteger(SYSID("Number"), number) ||
      !code->TryToGetString(SYSID("Directory"), directory) ||
      !code->TryToGetString(SYSID("Files"), files)) {
    SysWarning("MasterState_Init - WARNING! No product code for the save data in ProductCodes.vqs.\n");
  }
  CMemoryCardManager::Get()->Start(number, directory, files);
}

void SetUpLoadingScreen() {
  CLoadingScreen* screen = CLoadingScreen::Get();
  // Only this branch places the progress bar; the other platforms set the caption alone and leave
  // the bar's parameters as they are.
  if (g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_X360) {
    screen->SetBarParams(685.0f, 386.0f, 20.0f, 400.0f, 20.0f);
    screen->SetStringParams(740.0f, 360.0f, 1.4f, s_aLoadingCaption);
  } else {
    screen->SetStringParams(345.0f, 215.0f, 1.0f, s_aLoadingCaption);
  }
  // The legal screen.
  screen->Enable(-1, false, nullptr, false, false);
}

void AddShellFlow() {
  gs_pShell = new CShFlowObject;
  gs_pShell->m_bIsRenderingEnabled = 1;
  gs_pShell->m_bIsUpdateEnabled = 1;
  // The shell draws in both the 2D and the shell 3D passes; AddGameFlow sets the same two fields
  // to 0.
  gs_pShell->m_uRendered2D = 1;
  gs_pShell->m_uRenderedShell3D = 1;
  AddFlow(gs_pShell);
}

// The shell shows its boot loading screen once the legal picture has been up for its
// minimum time, and takes the legal picture down itself; until then the picture is shown.
// Taking it down at once, before the shell looks, would leave it up for no time at all.
void HoldLegalScreen() {
  CShManager* shell = CShManager::Get();
  shell->EnableLoadingScreen(1);
  // There is no timeout: the loop ends only when the deferred mode reads 0.
  while (shell->m_iLoadingScreenDeferredMode != 0) {
    if (!CLoadingScreen::Get()->DrawAndRender(true)) {
      // When DrawAndRender returns false, waiting for the next vertical retrace keeps the loop
      // from spinning at full speed.
      VIWaitForRetrace();
    }
  }
}

void AddCameraControlFlow() {
  gs_CameraControl = new CCameraControlFlow;
  gs_CameraControl->m_bIsRenderingEnabled = 1;
  gs_CameraControl->m_bIsUpdateEnabled = 1;
  AddFlow(gs_CameraControl);
}

void AddGameFlow() {
  gs_pGameFlow = &CGameFlow::Get();
  // Init runs before the flags are set, so the values below stand whatever Init leaves in them.
  gs_pGameFlow->Init();
  gs_pGameFlow->m_bIsRenderingEnabled = 1;
  gs_pGameFlow->m_bIsUpdateEnabled = 1;
  gs_pGameFlow->m_bCastsShadows = 1;
  gs_pGameFlow->m_uRendered2D = 0;
  gs_pGameFlow->m_uRenderedShell3D = 0;
  AddFlow(gs_pGameFlow);
}

void AddKeyboardFlow() {
  CKeyboardFlow::Instantiate();
  // The pointer is read only after Instantiate, which has to have made the object. The flow is
  // updated each frame but has rendering switched off.
  CKeyboardFlow* keyboard = CKeyboardFlow::g_pKeyboardFlow;
  keyboard->m_bIsUpdateEnabled = 1;
  keyboard->m_bIsRenderingEnabled = 0;
  keyboard->Init();
  AddFlow(keyboard);
}

// The cable link's flow, only when the program has a link folder.
void AddUSBTransferFlow() {
  if (HostGetOptions().link.empty()) {
    return;
  }
  CUSBTransferFlow::Instantiate();
  CUSBTransferFlow* link = CUSBTransferFlow::g_pUSBTransferFlow;
  link->m_bIsUpdateEnabled = 1;
  link->m_bIsRenderingEnabled = 0;
  link->Init();
  AddFlow(link);
}

void SetFarClip() {
  CCamera* camera = CSystem::GetGfxDevice()->GetCamera(0);
  if (camera != nullptr && camera->m_Camera != nullptr) {
    camera->m_Camera->m_FarClip = 2000.0f;
    // The far plane is part of the projection matrix, so changing the distance has no effect on
    // the picture until the matrix is rebuilt.
    camera->m_Camera->m_bUpdateProjectionMatrix = true;
  }
}

}  // namespace

bool CMasterFlow::MasterState_Init(CFlowObjectWithStates* object) {
  SysMessage("MasterState_Init - running\n");
  CAssetManager::Initialize(1500, 800, 2000, 16, 8, 32);
  gCreateAllocDescSets();
  gSetupPermanentAssetLoading();
  CParticleManager::Initialize(64);
  CWebCam::Get()->Init(CWebCam::RES_160X112, 1, 8, CWebCam::ZOOM_1X);
  CConfigFile::ms_pConfig = nullptr;
  StartSaveData();
  CAudio::Get()->InitOnceOnly();
  CAudio::Get()->Init();
  // A non-zero option leaves out the music only; the audio system itself has been started above in
  // either case.
  if (CConfigFile::GetInteger(kOptionSkipMusic, 0) == 0) {
    CMusic::Get()->Init();
  }
  if (CConfigFile::GetInteger(kOptionOpenPak, 1) != 0) {
    // Failing to open the pak is logged and start-up goes on.
    if (PAK->OpenPak("DATA.PAK", false, nullptr, 0)) {
      SysMessage("Loaded %s successfully.\n", "DATA.PAK");
    } else {
      SysMessage("Unable to load %s!\n", "DATA.PAK");
    }
  }
  CHomeButtonManager::Get()->Initialize();
  // Switched off before the strap screen runs; nothing later in this function switches it on
  // again.
  CHomeButtonManager::Get()->m_bIsEnabled = false;
  gProcessStrapScreen();
  if (CConfigFile::GetInteger(kOptionInitMovies, 1) != 0) {
    // The comparison turns the integer option into the flag Init takes: 0 gives false, any other
    // value true. When the option tested above is 0, Init is not called at all.
    CMovie::Init(CConfigFile::GetInteger(kOptionAllMoviesSkippable, 1) != 0);
  }
  SetUpLoadingScreen();
  // The time logged below covers the font manager and the shell flow, not the wait in
  // HoldLegalScreen. The clock counts milliseconds, so 2500 is printed as 2.5 seconds.
  const u32 legalStart = CSystem::s_pCSystem->GetTime();
  SysAssert(CFontManager::Get()->Init(g_iDefaultMaxFonts), "Failed to initialize font manager!");
  AddShellFlow();
  SysMessage("****** legal screen load stuff (%#8.5f seconds)\n",
             CSystem::s_pCSystem->ElapsedTime(legalStart) / 1000.0);
  HoldLegalScreen();
  CCustomObjTransfer::InitDigimaskTransferBuffer();
  // Loading starts only after the hold has ended, so it runs behind the shell's boot loading
  // screen and not the legal picture.
  LoadPermanentAssets();
  // The computer players' tables stay for the whole run too.
  gLoadAITables();
  AddCameraControlFlow();
  AddGameFlow();
  AddKeyboardFlow();
  AddUSBTransferFlow();
  SetDefaultGameOptions();
  gSetInitialFrontendScreen(gGetFirstScreen(SYSID("ScrCardCheck")));
  // Choosing the next state does not end this function: the managers, the network and the sound
  // bank below are still set up before it returns.
  object->SetState(SYSID("MasterState_InitFrontend"), 0);
  CLevelManager::Get()->Init("LevelInfo", "LevelSelectLevels", "LevelLockTable");
  CCareerManager::Get()->Init(SYSID("CareerEvents"), SYSID("CareerData"),
                              SYSID("PlayerOccupations"));
  CUnlockablesManager::Get().Init(false);
  CAnimTimeStampManager::Instantiate();
  CScriptedEventManager::Get()->Init(SYSID("Events"));
  StartNetwork();
  const int bank = CAudio::Get()->LoadBank("Audio/sfx/", "sfx");
  SysMessage("MasterState_Init - sound banks: %d\n", bank);
  CAutoSaveManager::Get()->Initialize(SYSID("ScrShowAutosaveNotify"), SYSID("ScrHideAutosaveNotify"));
  gClearAllSaveData();
  gBuildandClearSavedPlayerStats();
  gInitCustomRoomBlueprint();
  SetFarClip();
  CShManager::Get()->m_ControlAllOverride = CONTROL_PAD0;
  return false;
}
