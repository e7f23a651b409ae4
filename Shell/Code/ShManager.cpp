/*
 * Runs the shell's screens, HUD, loading screen, message boxes and short tasks, one step per
 * frame. Requests for a screen are only stored in m_ePendingScreen; Update runs a state machine
 * that picks them up, loads the screen's tree under its root, plays transitions, feeds it input
 * and frees it again. Render draws according to the same state and sets m_bRendered, for which the
 * session and screen states wait. Instantiate must come first, then Init, and Update and Render
 * return 0 until Init has set m_bInitialized. Exit empties the trees and lists, while the
 * destructor deletes the roots.
 */
#include "Shell/Code/ShManager.h"

#include "Audio/Music.h"
#include "Flow/FlowManager.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/IO/KeyboardFlow.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/String/StringPool.h"

CShManager* CShManager::s_pGlobalShellManager = nullptr;

// The tail pointer makes appending constant-time and keeps objects in registration order, the
// order in which they later get input and are processed. Only the node is allocated here, with
// "HeapTemp" pushed just for that one allocation.
void ShellObjList::Append(CShObject* pObject) {
  MemPushHeap(SYSID("HeapTemp"));
  ShellObjListNode* pNode = new ShellObjListNode{pObject, nullptr};
  MemPopHeap();
  if (m_pTail != nullptr) {
    m_pTail->m_pNextItem = pNode;
  } else {
    m_pHead = pNode;
  }
  m_pTail = pNode;
}

// Deletes the nodes but not the objects they point to. The next link is read before its node is
// deleted, and the tail is cleared so that a later Append starts a new list at m_pHead.
void ShellObjList::FreeNodes() {
  while (m_pHead != nullptr) {
    ShellObjListNode* pNext = m_pHead->m_pNextItem;
    delete m_pHead;
    m_pHead = pNext;
  }
  m_pTail = nullptr;
}

// Only constructs the manager; Init has to follow before Update or Render do anything. A second
// call is allowed only after the destructor has cleared the global pointer.
CShManager* CShManager::Instantiate() {
  SysAssert(s_pGlobalShellManager == nullptr, "Trying to instantiate 2 shell managers!\n");
  s_pGlobalShellManager = new CShManager;
  return s_pGlobalShellManager;
}

CShManager::CShManager()
    : m_bInitialized(false),
      m_pCurrControlObjList(nullptr),
      m_pCurrProcObjList(nullptr),
      m_eShellState(SHELL_IDLE),
      m_iShellSubState(0),
      m_eCurrentScreen(0),
      m_ePendingScreen(0),
      m_eLastScreen(0),
      m_eScreenLink(0),
      m_bLastScreenValid(false),
      m_bScreenLinkValid(false),
      m_bRendered(false),
      m_bScreenIsBlank(false),
      m_bDrawScreen(false),
      m_bDrawScreenGrab(false),
      m_bGrabScreenBefore(false),
      m_bGrabScreenAfter(false),
      m_bNewSession(false),
      m_bWithinGame(false),
      m_iProcCyclesInSubState(0),
      m_iDrawCyclesInSubState(0),
      m_iLoadingScreenEnabledMode(0),
      m_iLoadingScreenDeferredMode(0),
      m_iLegalScreenDuration(5000),
      m_bControlAllIsOverridden(false),
      m_ControlAllOverride(CONTROL_ALL),
      m_eTriggerSFX(ESFX_NONE),
      m_pFunctions(nullptr),
      m_pObjectList(nullptr),
      m_pRootOfShell(nullptr),
      m_pRootOfHUD(nullptr),
      m_pRootOfLoadingScreen(nullptr),
      m_pRootOfScreenMessage(nullptr),
      m_pRootOfNetworkMessage(nullptr),
      m_pRootOfGlobalMessage(nullptr),
      m_bAlwaysProcHUD(false),
      m_bHumanSelectsForCPU(false),
      m_iInitiatorPadNumber(0),
      m_bBackgroundInitialized(false),
      m_bDisplayBackground(false),
      m_bDisplayHUDOverlay(false),
      m_eTransitionState(TRANSITION_DONE),
      m_TransitionsInProgress(0),
      m_ScreenTransitionComplete(false),
      m_fTransitionDelay(0.0f),
      m_bTransitionDelayEnabled(false),
      m_bDisableTransitionThisTime(false),
      m_bSaveRequested(false),
      m_eSaveSubState(SAVE_GAME_INIT),
      m_bIgnoreInput(false),
      m_bRepeat(false) {}

CShManager::~CShManager() {
  // Exit runs only if Init got as far as setting the flag. The element and texture clean-up below
  // is repeated so that a manager that never reached that point is emptied too.
  if (m_bInitialized) {
    Exit();
  }
  // The elements hold links to the texture files.
  m_cElements.DeleteAllElements();
  m_cTextureFiles.Exit();
  CShObject* const apRoots[] = {m_pRootOfShell,         m_pRootOfHUD,            m_pRootOfLoadingScreen,
                                m_pRootOfScreenMessage, m_pRootOfNetworkMessage, m_pRootOfGlobalMessage};
  for (CShObject* pRoot : apRoots) {
    // Exit empties the roots but keeps them, so they are deleted here; deleting a null root does
    // nothing.
    delete pRoot;
  }
  if (s_pGlobalShellManager == this) {
    s_pGlobalShellManager = nullptr;
  }
}

// Builds the parts in order of need: roots, pools, classes, script functions, textures, object
// list, message boxes, the game's hook and last the permanent files. It may run again after Exit,
// which clears m_bInitialized.
int CShManager::Init() {
  SysAssert(!m_bInitialized, "CShManager::Init - Already initialized!\n");
  CShObject** const apRoots[] = {&m_pRootOfShell,         &m_pRootOfHUD,           &m_pRootOfLoadingScreen,
                                 &m_pRootOfScreenMessage, &m_pRootOfNetworkMessage, &m_pRootOfGlobalMessage};
  for (CShObject** ppRoot : apRoots) {
    // Roots outlive Exit, so a second Init reuses them and creates only those that are null.
    if (*ppRoot == nullptr) {
      *ppRoot = new CShObjRoot;
    }
  }
  m_eShellState = SHELL_INIT_MANAGER;
  m_eCurrentScreen = 0;
  m_ePendingScreen = 0;

  const u32 poolHeap = SYSID("HeapShellPools");
  // The pool heap is an alias of "HeapPerm" and is made once; a later Init finds it and goes
  // straight to registering the pools.
  if (!MemHeapExists(poolHeap)) {
    MemAliasHeap(poolHeap, STRATEGY_PERM, SYSID("HeapPerm"));
  }
  MemPushHeap(poolHeap);
  CShVariable::RegisterPoolableClass(20, 4);
  CShElement::RegisterPoolableClass(900, 4);
  MemPopHeap();

  m_cClassTypes.Init();
  SysAssert(m_cClassTypes.AddClassTable(&g_cShBaseClassTable) != 0, "CShManager::Init - Bad class list!\n");
  CScriptFunctions::Instantiate();
  m_pFunctions = CScriptFunctions::g_pScriptFunctions;
  CMorphManager::Instantiate();
  m_cTextureFiles.Init(600);
  m_pObjectList = CShObjectList::Get();
  SysAssert(m_pObjectList != nullptr, "CShManager::Init - No object list!\n");
  m_pObjectList->Init();
  ExitBackground();

  m_cGlobalMessageBox.Init();
  m_cNetwrkMessageBox.Init();
  m_cScreenMessageBox.Init();
  // Links the boxes in one chain: global, network, screen. Each link must be mirrored by its
  // neighbour, and null marks the two ends.
  m_cGlobalMessageBox.SetPriorityLinks(nullptr, &m_cNetwrkMessageBox);
  m_cNetwrkMessageBox.SetPriorityLinks(&m_cGlobalMessageBox, &m_cScreenMessageBox);
  m_cScreenMessageBox.SetPriorityLinks(&m_cNetwrkMessageBox, nullptr);

  GameInit();
  // Set before the permanent files load, while the state is still SHELL_INIT_MANAGER. During that
  // load IsShellIdle therefore already returns true, yet Update would run no state handler.
  m_bInitialized = true;
  SysAssert(LoadPermanentStuff() != 0, "CShManager::Init - Failed to permanent stuff!\n");
  m_eShellState = SHELL_IDLE;
  return 1;
}

void CShManager::Exit() {
  GameExit();
  m_eShellState = SHELL_INIT_MANAGER;  // the trees go without exit messages
  CShObject* const apRoots[] = {m_pRootOfShell,         m_pRootOfHUD,            m_pRootOfLoadingScreen,
                                m_pRootOfScreenMessage, m_pRootOfNetworkMessage, m_pRootOfGlobalMessage};
  for (CShObject* pRoot : apRoots) {
    // Trees go before the lists, elements and texture files below. The roots themselves stay for a
    // later Init or for the destructor.
    FreeScreenLayout(pRoot);
  }
  m_ShellControlObjects.FreeNodes();
  m_ShellProcObjects.FreeNodes();
  m_HudControlObjects.FreeNodes();
  m_HudProcObjects.FreeNodes();
  m_pObjectList->Exit();
  m_cElements.DeleteAllElements();
  m_cTextureFiles.Exit();
  m_cClassTypes.Exit();
  m_bInitialized = false;
}

// Requests.

int CShManager::StartShellSession(u32 screen, bool bBackward) {
  // The request is only stored, so the session begins when ProcState_Idle sees it in an Update. A
  // request still waiting there makes the shell count as busy.
  SysAssert(IsShellIdle(), "StartShellSession() - Shell busy!\n");
  if (bBackward) {
    BackwardToShellScreen(screen);
  } else {
    ForewardToShellScreen(screen, 0);
  }
  return 1;
}

// A pending screen makes the idle state busy, because a session is about to start.
// SHELL_INIT_MANAGER counts as idle even with a screen pending.
bool CShManager::IsShellIdle() const {
  return m_bInitialized &&
         (m_eShellState == SHELL_INIT_MANAGER || (m_eShellState == SHELL_IDLE && m_ePendingScreen == 0));
}

// A link of 0 stands for the current screen. A screen of 0 becomes "none", since 0 in
// m_ePendingScreen means that nothing was requested. From screen S, a call with (0, 0) stores link
// S and pending "none", and ProcState_ExitScreen then ends the session.
void CShManager::ForewardToShellScreen(u32 screen, u32 link) {
  m_eScreenLink = link != 0 ? link : m_eCurrentScreen;
  m_bScreenLinkValid = true;
  m_ePendingScreen = screen != 0 ? screen : SYSID("none");
}

// Leaves the link fields alone. ProcState_InitScreen clears m_bScreenLinkValid after each load, so
// a screen reached this way normally finds no valid link, unlike one reached through
// ForewardToShellScreen.
void CShManager::BackwardToShellScreen(u32 screen) { m_ePendingScreen = screen != 0 ? screen : SYSID("none"); }

// The frame.

int CShManager::Update() {
  if (!m_bInitialized) {
    return 0;
  }
  // An enabled loading screen takes over the frame: it gets Update and then Proc. Only mode
  // kLoadingScreenKeepsUpdating goes on to the cursors, the state machine and the message boxes;
  // the other modes stop here.
  if (m_iLoadingScreenEnabledMode != 0) {
    CShObject* pLoading = LastChild(m_pRootOfLoadingScreen);
    if (pLoading != nullptr) {
      pLoading->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
      pLoading->RecvMessage(ShMsg().Proc, 0, nullptr, nullptr, false);
    }
    if (m_iLoadingScreenEnabledMode != kLoadingScreenKeepsUpdating) {
      return 1;
    }
  }
  for (CShCursor& cursor : m_aCursors) {
    cursor.Update();
  }
  // Cleared before the handlers run, so PlayFrameSound sees only what this frame triggers.
  m_eTriggerSFX = ESFX_NONE;
  m_bRepeat = true;
  // SetSubState sets m_bRepeat, so a change of state or substate is followed up in the same frame.
  // A screen without a transition in goes through substates 0, 4 and 5 in one Update. The loop
  // ends once a handler returns without a change, which is also how handlers wait for a later
  // frame.
  while (m_bRepeat) {
    m_bRepeat = false;
    switch (m_eShellState) {
      case SHELL_IDLE:
        ProcState_Idle();
        break;
      case SHELL_INIT_SESSION:
        ProcState_InitSession();
        break;
      case SHELL_INIT_SCREEN:
        ProcState_InitScreen();
        break;
      case SHELL_PROC_SCREEN:
        ProcState_ProcScreen();
        break;
      case SHELL_EXIT_SCREEN:
        ProcState_ExitScreen();
        break;
      case SHELL_EXIT_SESSION:
        ProcState_ExitSession();
        break;
      default:
        break;
    }
  }
  ProcBackground();
  ProcMessageBox();
  PlayFrameSound();
  // Counted at the end of the frame, so the substate in which the loop stopped has a count of 1
  // after its first Update.
  ++m_iProcCyclesInSubState;
  return 1;
}

// Entering a state starts it at substate 0, which also resets the cycle counts and makes Update
// run the new handler at once.
void CShManager::SetShellState(EShellState state) {
  m_eShellState = state;
  SetSubState(0);
}

void CShManager::SetSubState(int subState) {
  m_iShellSubState = subState;
  m_iProcCyclesInSubState = 0;
  m_iDrawCyclesInSubState = 0;
  m_bRepeat = true;
}

void CShManager::ClearPadPresses() {
  CInputSys::Get()->ClearAllJustPressedButtons();
  CInputSys::Get()->ClearAllLatchedButtons();
}

// Takes the first child's previous-sibling link as the last child, so that link has to wrap round
// to the end of the list, and an only child has to point to itself. Returns null for a missing or
// empty root.
CShObject* CShManager::LastChild(CShObject* pRoot) {
  return pRoot != nullptr && pRoot->GetChildObject() != nullptr ? pRoot->GetChildObject()->m_pPrevSiblingObject
                                                                 : nullptr;
}

int CShManager::ProcState_Idle() {
  // Cleared before the tasks run, because RunShellTasks sets it again when one of them asks for
  // input to be ignored.
  m_bIgnoreInput = false;
  RunShellTasks();
  if (!HandleMessageBoxes()) {
    ProcessHUD();
  }
  // Checked last, so a screen requested by a task or by the HUD above starts its session in this
  // same Update.
  if (m_ePendingScreen != 0) {
    SetShellState(SHELL_INIT_SESSION);
  }
  return 1;
}

int CShManager::ProcState_InitSession() {
  // Returning without a substate change ends the Update loop, so the session waits here until
  // Render has finished a pass outside the loading screen.
  if (!m_bRendered) {
    return 1;
  }
  if (m_iShellSubState == 0) {
    // Read now, since ProcState_InitScreen later moves the pending screen on and clears it.
    m_bWithinGame = m_ePendingScreen == SYSID("ScrPauseMenu");
    if (CStringPool::s_pGlobalStringPool != nullptr) {
      CStringPool::s_pGlobalStringPool->MergeFreeSpace(false);
    }
    ClearPadPresses();
    CInputSys::Get()->EnableAutoRepeat(g_iDefaultAutoRepeatTicks1st, g_iDefaultAutoRepeatTicksNxt,
                                       g_aDefaultAutoRepeatButtons);
    // Overwrites the link stored by the request that began the session: the first screen finds a
    // valid link of 0.
    m_eScreenLink = 0;
    m_bScreenLinkValid = true;
    m_bScreenIsBlank = true;
    m_bNewSession = true;
    // Drawing stays off until the first screen is loaded and ProcState_ProcScreen turns it on in
    // substate 0.
    m_bDrawScreen = false;
    m_bDrawScreenGrab = false;
    m_bGrabScreenBefore = false;
    m_bGrabScreenAfter = false;
    m_eTransitionState = TRANSITION_DONE;
    m_bDisplayBackground = false;
    GameInitSession();
    f32 width = 0.0f;
    f32 height = 0.0f;
    ShGfxScreenSize(width, height);
    // The session's screens enable their own cursors: one left on by the HUD would keep the
    // remote's A and B on its pointer pad, away from the screen's menus.
    for (CShCursor& cursor : m_aCursors) {
      cursor.Disable();
      cursor.m_fPosX = 0.5f * width;
      cursor.m_fPosY = 0.5f * height;
    }
    SetSubState(2);
  } else if (m_iShellSubState == 2) {
    SetShellState(SHELL_INIT_SCREEN);
  }
  return 1;
}

int CShManager::ProcState_InitScreen() {
  if (m_iShellSubState != 0) {
    return 1;
  }
  // Shifts the screens along: with current A and pending B, last becomes A, current B and pending
  // 0. Pending is emptied before loading, so a request made during the load is kept as a new one.
  m_eLastScreen = m_eCurrentScreen;
  m_bLastScreenValid = true;
  m_eCurrentScreen = m_ePendingScreen;
  m_ePendingScreen = 0;
  // Without a request the state does not change, so the handler comes back here each frame until a
  // screen is asked for.
  if (m_eCurrentScreen == 0) {
    return 1;
  }
  if (m_eCurrentScreen == SYSID("none")) {
    // A session asked to end before its first screen: nothing to load.
    m_ePendingScreen = m_eCurrentScreen;
    SetShellState(SHELL_EXIT_SESSION);
    return 1;
  }
  SetupShellController();
  if (CStringPool::s_pGlobalStringPool != nullptr) {
    CStringPool::s_pGlobalStringPool->MergeFreeSpace(false);
  }
  CTable* pScreens = nullptr;
  CTable* pEntry = nullptr;
  const char* pFile = nullptr;
  // Two look-ups lead to the definition: "ShellScreens" in the global table gives the screens, and
  // the screen's SysID gives the entry whose "File" names what to load.
  if (!CTable::s_pGlobalTable->TryToGetTable(SYSID("ShellScreens"), pScreens) ||
      !pScreens->TryToGetTable(m_eCurrentScreen, pEntry)) {
    SysError("Cannot locate information about screen %s.", GetStringFromSysID(m_eCurrentScreen));
  }
  SysAssert(pEntry->TryToGetString(SYSID("File"), pFile), "Screen %s has no \"File\"!\n",
            GetStringFromSysID(m_eCurrentScreen));
  m_bDisplayBackground = true;
  // This function is optional, so it is looked up quietly first; CallFunction asserts on a missing
  // one.
  if (GetFunction(SYSID("EnableControllerUnplugged"), true) != nullptr) {
    CallFunction(SYSID("EnableControllerUnplugged"), nullptr, nullptr, false);
  }
  // Objects built during the load register themselves into whichever lists these pointers name.
  // They are set back to null afterwards, and registrations outside a load are then ignored.
  m_pCurrControlObjList = &m_ShellControlObjects;
  m_pCurrProcObjList = &m_ShellProcObjects;
  SysAssert(LoadScreenDefinition(m_pRootOfShell, pFile),
            "CShManager::ProcState_InitScreen() - Failed to LoadScreenDefinition!\n");
  m_pCurrControlObjList = nullptr;
  m_pCurrProcObjList = nullptr;
  // The link is marked valid only up to the end of the load, so a screen has to read it while it
  // is being built.
  m_bScreenLinkValid = false;
  SetShellState(SHELL_PROC_SCREEN);
  return 1;
}

// Zeroes the counter and passes it along with the Update message; a count left above 0 means
// transitions are still running. With the delay enabled the count is ignored and time decides: a
// delay of 0.05 with frames of 0.033 gives 0.017, then -0.016, and is done on the second call.
bool CShManager::UpdateTransition() {
  m_bIgnoreInput = true;
  m_TransitionsInProgress = 0;
  CShObject* pScreen = LastChild(m_pRootOfShell);
  if (pScreen != nullptr) {
    pScreen->RecvMessage(ShMsg().Update, 0, nullptr, &m_TransitionsInProgress, false);
  }
  if (m_bTransitionDelayEnabled) {
    const f32 frame = CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_LastFrameTime : 0.0f;
    m_fTransitionDelay -= frame;
    return m_fTransitionDelay < 0.0f;
  }
  return m_TransitionsInProgress == 0;
}

// Substates: 0 starts the transition in, 3 waits for it, 4 clears old input, 5 runs the screen, 7
// waits for the transition out and 12 leaves. Substates 3 and 7 are skipped when no transition
// started.
int CShManager::ProcState_ProcScreen() {
  if (!m_bRendered) {
    return 1;
  }
  CShObject* pScreen = LastChild(m_pRootOfShell);
  u32 started = 0;
  switch (m_iShellSubState) {
    case 0:
      m_bDrawScreenGrab = false;
      m_bDrawScreen = true;
      m_ScreenTransitionComplete = false;
      if (!m_bDisableTransitionThisTime && pScreen != nullptr) {
        pScreen->RecvMessage(ShMsg().StartTransitionIn, static_cast<int>(m_bLastScreenValid ? m_eLastScreen : 0),
                             nullptr, &started, false);
      }
      // The flag holds for one screen only: it is cleared whether or not it suppressed a
      // transition.
      m_bDisableTransitionThisTime = false;
      SetSubState(started != 0 ? 3 : 4);
      break;
    case 3:
      if (UpdateTransition()) {
        SetSubState(4);
      }
      break;
    case 4:
      // Presses and keys collected while the screen was coming in are dropped, so they don't act
      // on it in substate 5.
      ClearPadPresses();
      if (CKeyboardFlow::g_pKeyboardFlow != nullptr) {
        CKeyboardFlow::g_pKeyboardFlow->FlushKeyQueue();
      }
      m_bGrabScreenAfter = true;
      m_ScreenTransitionComplete = true;
      SetSubState(5);
      break;
    case 5:
      m_bIgnoreInput = false;
      RunShellTasks();
      // While the game takes the input for its own message, neither the screen nor the HUD is
      // updated. A pending screen is still honoured below.
      if (!HandleMessageBoxes()) {
        ProcessShellScreen();
        if (m_bAlwaysProcHUD) {
          ProcessHUD();
        }
      }
      if (m_ePendingScreen != 0) {
        // Fetched again, because tasks and the screen's own functions have run since the first
        // look-up.
        pScreen = LastChild(m_pRootOfShell);
        if (pScreen != nullptr) {
          pScreen->RecvMessage(ShMsg().StartTransitionOut, static_cast<int>(m_ePendingScreen), nullptr, &started,
                               false);
        }
        SetSubState(started != 0 ? 7 : 12);
      }
      break;
    case 7:
      m_ScreenTransitionComplete = false;
      if (UpdateTransition()) {
        SetSubState(12);
      }
      break;
    case 12:
      SetShellState(SHELL_EXIT_SCREEN);
      m_ScreenTransitionComplete = true;
      break;
    default:
      break;
  }
  return 1;
}

int CShManager::ProcState_ExitScreen() {
  if (m_iShellSubState != 0) {
    return 1;
  }
  FreeScreen(m_pRootOfShell, true);
  // The texture is unbound before the texture data is freed, so drawing state does not refer to
  // data that is gone.
  ShGfxSetNoTexture();
  m_cTextureFiles.FreeTextureData();
  for (CShCursor& cursor : m_aCursors) {
    cursor.Disable();
  }
  // The pending screen is left in place for the next state. "none" ends the session, while another
  // screen is loaded by ProcState_InitScreen in the same Update.
  SetShellState(m_ePendingScreen == SYSID("none") ? SHELL_EXIT_SESSION : SHELL_INIT_SCREEN);
  return 1;
}

int CShManager::ProcState_ExitSession() {
  if (m_iShellSubState == 0) {
    if (CStringPool::s_pGlobalStringPool != nullptr) {
      CStringPool::s_pGlobalStringPool->MergeFreeSpace(false);
    }
    // Both ids are zeroed before the game's hook, so the shell reads as having no screen there,
    // and the next session's first screen gets a last screen of 0.
    m_eCurrentScreen = 0;
    m_ePendingScreen = 0;
    GameExitSession();
    m_bDisplayBackground = false;
    SetSubState(1);
  } else if (m_iShellSubState == 1) {
    CFlowManager::Get().m_bRestartUpdate = 1;
    SetShellState(SHELL_IDLE);
  }
  return 1;
}

void CShManager::SendInputToControlObjects(const ShellObjList& list) {
  for (const ShellObjListNode* p = list.m_pHead; p != nullptr; p = p->m_pNextItem) {
    // The message is built anew for each object, so what one receiver changes in it does not reach
    // the next.
    CShObject::EMessage msg = {ShMsg().Input, 0, 1, 0, nullptr, nullptr, 0};
    p->m_pShellObject->RecvMessage(msg);
  }
}

void CShManager::CallProcFunctions(const ShellObjList& list) {
  for (const ShellObjListNode* p = list.m_pHead; p != nullptr; p = p->m_pNextItem) {
    CShObject* pObject = p->m_pShellObject;
    if (pObject->m_pFuncProc != nullptr) {
      // Stays null when the object has no "ProcParams" table, so process functions must accept
      // null parameters.
      CTable* pParams = nullptr;
      pObject->m_cTags.TryToGetTable(SYSID("ProcParams"), pParams);
      pObject->m_pFuncProc(pObject, pParams);
    }
  }
}

bool CShManager::IsAnyMessageBoxActive() const {
  return m_cGlobalMessageBox.m_bIsActive || m_cNetwrkMessageBox.m_bIsActive || m_cScreenMessageBox.m_bIsActive;
}

void CShManager::ProcessShellScreen() {
  if (m_ePendingScreen != 0) {
    return;
  }
  CShObject* pScreen = LastChild(m_pRootOfShell);
  if (pScreen != nullptr) {
    m_TransitionsInProgress = 0;
    pScreen->RecvMessage(ShMsg().Update, 0, nullptr, &m_TransitionsInProgress, false);
  }
  // An active message box holds back input only; the Update above and the process functions below
  // still run.
  if (!IsAnyMessageBoxActive()) {
    if (m_bIgnoreInput) {
      // Presses are thrown away instead of left waiting, so they don't reach the screen once input
      // is allowed again.
      ClearPadPresses();
    } else if (pScreen != nullptr) {
      SendInputToControlObjects(m_ShellControlObjects);
    }
  }
  if (pScreen != nullptr) {
    CallProcFunctions(m_ShellProcObjects);
  }
}

void CShManager::ProcessHUD() {
  if (!m_bDisplayHUDOverlay || m_ePendingScreen != 0) {
    return;
  }
  CShObject* pHUD = LastChild(m_pRootOfHUD);
  m_pRootOfHUD->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  // The HUD gets input only while no shell screen exists. With m_bAlwaysProcHUD it goes on
  // updating behind a screen, but the controls answer to the screen alone.
  if (!IsAnyMessageBoxActive() && LastChild(m_pRootOfShell) == nullptr && pHUD != nullptr) {
    SendInputToControlObjects(m_HudControlObjects);
  }
  if (pHUD != nullptr) {
    CallProcFunctions(m_HudProcObjects);
  }
}

const char* CShManager::GetFrameSoundClip(EShellSFX sfx) {
  switch (sfx) {
    case ESFX_MOVE:
    case ESFX_SET_GAME_VOL:
      return "MenuMove.vag";
    case ESFX_CHANGE_VALUE:
      return "MenuLeftRight.vag";
    case ESFX_CHANGE_SCREEN:
    case ESFX_A_BUTTON:
    case ESFX_B_BUTTON:
    case ESFX_START_BUTTON:
      return "MenuSelect.vag";
    case ESFX_ERROR:
      return "MenuError.vag";
    // ESFX_NONE and ESFX_SET_AMB_VOL end up here and stay silent.
    default:
      return nullptr;
  }
}

// Plays at most one sound a frame: m_eTriggerSFX holds a single value, so the last one set before
// this call wins.
void CShManager::PlayFrameSound() {
  const char* pClip = GetFrameSoundClip(m_eTriggerSFX);
  if (pClip != nullptr) {
    ShEmitInterfaceSound(CStringToID(pClip));
  }
}

int CShManager::Render() {
  if (!m_bInitialized) {
    return 0;
  }
  ShGfxSetNoTexture();
  const int mode = ShGfxGetRenderMode();
  // The loading screen replaces all other drawing, even in the mode where Update carries on. This
  // path returns before m_bRendered and the draw count are touched.
  if (m_iLoadingScreenEnabledMode != 0) {
    CShObject* pLoading = LastChild(m_pRootOfLoadingScreen);
    if (ShGfxBeginConsole()) {
      if (pLoading != nullptr) {
        pLoading->RecvMessage(ShMsg().Draw, mode, nullptr, nullptr, false);
      }
      ShGfxEndConsole();
    }
    return 1;
  }
  switch (m_eShellState) {
    case SHELL_IDLE:
      if (m_bDisplayHUDOverlay) {
        CShObject* pHUD = LastChild(m_pRootOfHUD);
        if (pHUD != nullptr) {
          pHUD->RecvMessage(ShMsg().Draw, mode, nullptr, nullptr, false);
        }
      }
      break;
    case SHELL_INIT_SCREEN:
    case SHELL_PROC_SCREEN:
    case SHELL_EXIT_SCREEN: {
      m_bGrabScreenBefore = false;
      if (m_bDrawScreen) {
        if (mode == RENDER_PRESHELL_GEOMETRY_SHELLCAM) {
          DrawBackground();
        }
        CShObject* pScreen = LastChild(m_pRootOfShell);
        // In the RENDER_POSTSHELL_GEOMETRY pass the screen is left out while a message box is
        // active; in the other passes it is drawn as usual.
        if (pScreen != nullptr && !(mode == RENDER_POSTSHELL_GEOMETRY && IsAnyMessageBoxActive())) {
          pScreen->RecvMessage(ShMsg().Draw, mode, nullptr, nullptr, false);
        }
      }
      break;
    }
    default:
      break;
  }
  m_bRendered = true;
  // Counts calls of Render, so several passes with different render modes within one frame each
  // add one.
  ++m_iDrawCyclesInSubState;
  return 1;
}

// Tasks.

namespace {

// A null function is what marks the slot free. The delay can stay, as AddShellTask resets it.
void FreeTaskSlot(CShellTask& task) {
  task.m_pShellTaskObject = nullptr;
  task.m_pShellTaskFunc = nullptr;
  task.m_cShellTaskParams.DeleteAllItems();
}

}  // namespace

// Uses the first free slot of three; a fourth task at once is an error. An unknown function leaves
// the slot free and no task is added.
void CShManager::AddShellTask(CNamedClass* pObject, u32 function, CTable* pParams) {
  for (u32 i = 0; i < kNumTaskSlots; ++i) {
    CShellTask& task = m_aShellTasks[i];
    if (task.m_pShellTaskFunc != nullptr) {
      continue;
    }
    task.m_cShellTaskParams.DeleteAllItems();
    task.m_pShellTaskObject = pObject;
    task.m_pShellTaskFunc = GetFunction(function, false);
    task.m_iShellTaskDelay = 0;
    if (task.m_pShellTaskFunc == nullptr) {
      task.m_pShellTaskObject = nullptr;
      return;
    }
    if (pParams != nullptr) {
      task.m_cShellTaskParams.CopyTable(*pParams);
    }
    // Added after the copy so that the slot's own values are in the table. The thread id is the
    // slot index plus one, 1 to 3, as SetShellTaskDelay expects.
    task.m_cShellTaskParams.AddSysID(SYSID("TaskFunc"), function);
    task.m_cShellTaskParams.AddSysID(SYSID("threadID"), i + 1);
    return;
  }
  SysError("Unable to AddShellTask!\n");
}

void CShManager::SetShellTaskDelay(int threadId, int milliseconds) {
  SysAssert(threadId >= 1 && threadId <= static_cast<int>(kNumTaskSlots), "SetShellTaskDelay - Bad thread id %d!\n",
            threadId);
  m_aShellTasks[threadId - 1].m_iShellTaskDelay = milliseconds * 1000;
}

void CShManager::RunShellTasks() {
  const u32 ignoreInput = SYSID("IgnoreInput");
  const u32 destroyTask = SYSID("DestroyTask");
  bool bIgnore = false;
  for (CShellTask& task : m_aShellTasks) {
    if (task.m_pShellTaskFunc == nullptr) {
      continue;
    }
    if (task.m_iShellTaskDelay != 0) {
      // Counts down by a fixed frame length and stops at 0; the task runs on the call after that.
      // A delay of 100 ms goes 100000, 66666, 33332, 0, and the function runs on the fourth call.
      task.m_iShellTaskDelay = task.m_iShellTaskDelay > kFrameMicroseconds ? task.m_iShellTaskDelay - kFrameMicroseconds
                                                                           : 0;
    } else {
      task.m_pShellTaskFunc(task.m_pShellTaskObject, &task.m_cShellTaskParams);
    }
    bool bFlag = false;
    // Read for waiting tasks too, so a delayed task with "IgnoreInput" set already blocks input.
    if (task.m_cShellTaskParams.TryToGetBoolean(ignoreInput, bFlag) && bFlag) {
      bIgnore = true;
    }
    bFlag = false;
    // A task ends itself by setting "DestroyTask" in its parameters; the slot is freed only after
    // its function has returned.
    if (task.m_cShellTaskParams.TryToGetBoolean(destroyTask, bFlag) && bFlag) {
      FreeTaskSlot(task);
    }
  }
  // Only ever turns the flag on. The callers clear it just before, so input comes back in the
  // first frame in which no task asks for this.
  if (bIgnore) {
    m_bIgnoreInput = true;
  }
}

// Compares object pointers, so passing null frees the tasks that were added without an object.
void CShManager::EndShellTasks(const CNamedClass* pObject) {
  for (CShellTask& task : m_aShellTasks) {
    if (task.m_pShellTaskFunc != nullptr && task.m_pShellTaskObject == pObject) {
      FreeTaskSlot(task);
    }
  }
}

u32 CShManager::GetNumShellTasks() const {
  u32 n = 0;
  for (const CShellTask& task : m_aShellTasks) {
    n += task.m_pShellTaskFunc != nullptr ? 1 : 0;
  }
  return n;
}

// Functions and look-ups.

ScriptFunction CShManager::GetFunction(u32 function, bool bQuiet) {
  // Called here as well as in Init, so that a look-up does not depend on Init having run.
  CScriptFunctions::Instantiate();
  return CScriptFunctions::g_pScriptFunctions->GetFunction(function, bQuiet);
}

int CShManager::CallFunction(u32 function, CShObject* pObject, CTable* pParams, bool bCopy) {
  ScriptFunction pFunction = GetFunction(function, true);
  SysAssert(pFunction != nullptr, "Could not locate CShFunction \"%s\"!\n", GetStringFromSysID(function));
  // With bCopy the function works on a temporary table in the global table, so its changes don't
  // reach the caller's parameters. The name is kept from before the call to delete the copy
  // afterwards.
  if (bCopy && pParams != nullptr) {
    CTable* pCopy = CTable::s_pGlobalTable->AddUniqueTable();
    pCopy->CopyTable(*pParams);
    const u32 copyName = pCopy->GetName();
    const int result = pFunction(pObject, pCopy);
    CTable::s_pGlobalTable->Delete(copyName);
    return result;
  }
  return pFunction(pObject, pParams);
}

CShObject* CShManager::GetShObject(u32 name, bool) { return CShObjectList::Get()->GetShObject(name); }

namespace {
CShObject* ObjectOfType(u32 name, u32 type1, u32 type2) {
  CShObject* pObject = CShObjectList::Get()->GetShObject(name);
  // Accepts only an exact match with one of the two type ids, which is what makes the cast in
  // GetShObjMenu valid. Callers with a single type pass it twice.
  return pObject != nullptr && (pObject->GetType() == type1 || pObject->GetType() == type2) ? pObject : nullptr;
}
}  // namespace

CShObjMenu* CShManager::GetShObjMenu(u32 name, bool) {
  return static_cast<CShObjMenu*>(ObjectOfType(name, SYSID("CShObjMenuV"), SYSID("CShObjMenuH")));
}

CShObject* CShManager::GetShObjSprite(u32 name, bool) {
  const u32 type = SYSID("CShObjSprite");
  return ObjectOfType(name, type, type);
}

CShObject* CShManager::GetShObjString(u32 name, bool) {
  const u32 type = SYSID("CShObjString");
  return ObjectOfType(name, type, type);
}

void CShManager::SendMessageToNamedObjects(const char* const* ppNames, u32 type) {
  // The array must end with a null pointer. Names without a living object are skipped.
  for (; *ppNames != nullptr; ++ppNames) {
    CShObject* pObject = CShObjectList::Get()->GetShObject(*ppNames);
    if (pObject != nullptr) {
      pObject->RecvMessage(type, 0, nullptr, nullptr, false);
    }
  }
}

void CShManager::HideNamedObjects(const char* const* ppNames) { SendMessageToNamedObjects(ppNames, ShMsg().Hide); }

void CShManager::UnHideNamedObjects(const char* const* ppNames) {
  SendMessageToNamedObjects(ppNames, ShMsg().Unhide);
}

void CShManager::RegisterControlObject(CShObject* pObject) {
  SysAssert(pObject->GetType() == SYSID("CShObjControl"),
            "CShManager::RegisterControlObject - ERROR - Attempting to register a control object that is not a "
            "control object\n");
  // A list is set only while a shell screen or the HUD loads. Control objects of a loading screen
  // are therefore not listed and get no input from here.
  if (m_pCurrControlObjList != nullptr) {
    m_pCurrControlObjList->Append(pObject);
  }
}

void CShManager::RegisterProcObject(CShObject* pObject) {
  if (m_pCurrProcObjList != nullptr) {
    m_pCurrProcObjList->Append(pObject);
  }
}

// Message boxes.

void CShManager::ProcMessageBox() {
  CShMessageBox* const apBoxes[] = {&m_cGlobalMessageBox, &m_cNetwrkMessageBox, &m_cScreenMessageBox};
  for (CShMessageBox* pBox : apBoxes) {
    if (pBox->m_bIsActive) {
      pBox->Update();
    }
  }
}

void CShManager::DrawMessageBox() {
  CShMessageBox* const apBoxes[] = {&m_cGlobalMessageBox, &m_cNetwrkMessageBox, &m_cScreenMessageBox};
  // Must keep the same order as apBoxes, since one index picks both the box and the root of its
  // layout.
  CShObject* const apRoots[] = {m_pRootOfGlobalMessage, m_pRootOfNetworkMessage, m_pRootOfScreenMessage};
  for (int i = 0; i < 3; ++i) {
    if (!apBoxes[i]->m_bIsDisplayed) {
      continue;
    }
    apBoxes[i]->Draw();
    if (apRoots[i] != nullptr && apRoots[i]->GetChildObject() != nullptr) {
      apRoots[i]->GetChildObject()->RecvMessage(ShMsg().Draw, ShGfxGetRenderMode(), nullptr, nullptr, false);
    }
  }
  m_eTransitionState = TRANSITION_DONE;
}

// HUD and loading screen.

bool CShManager::CreateHUD(const char* pFile) {
  // The old HUD goes first; otherwise its objects would stay in the lists and the tree beside the
  // new ones.
  DestroyHUD();
  m_pCurrControlObjList = &m_HudControlObjects;
  m_pCurrProcObjList = &m_HudProcObjects;
  const bool bLoaded = LoadScreenDefinition(m_pRootOfHUD, pFile);
  m_pCurrControlObjList = nullptr;
  m_pCurrProcObjList = nullptr;
  return bLoaded;
}

void CShManager::DestroyHUD() {
  // The nodes go before the tree they point into, then the temporary elements, and last the
  // texture data, once no texture is bound.
  m_HudControlObjects.FreeNodes();
  m_HudProcObjects.FreeNodes();
  FreeScreenLayout(m_pRootOfHUD);
  m_cElements.DeleteAllTemporaryElements();
  ShGfxSetNoTexture();
  m_cTextureFiles.FreeTextureData();
  DeleteGlobalItemsListedBy(SYSID("OnHudExitDelete"), "OnHudExitDelete is not an array!\n",
                            "OnHudExitDelete must only contain sysID values!\n");
}

// Does nothing if the key is absent. For a list of A and B it deletes A, then B, then the list
// itself, which must go last because the names are read from it.
void CShManager::DeleteGlobalItemsListedBy(u32 key, const char* pNotArray, const char* pNotSysIDs) {
  CTable* pGlobal = CTable::s_pGlobalTable;
  if (pGlobal->GetItemByName(key) == nullptr) {
    return;
  }
  CTable* pList = nullptr;
  SysAssert(pGlobal->TryToGetTable(key, pList) && pList->IsArray(), "%s", pNotArray);
  for (int i = 0; i < pList->m_iNumItems; ++i) {
    u32 name = 0;
    SysAssert(pList->TryToGetSysIDByIndex(i, name), "%s", pNotSysIDs);
    pGlobal->Delete(name);
  }
  pGlobal->Delete(key);
}

void CShManager::CreateLoadingScreen(const char* pFile) { LoadScreenDefinition(m_pRootOfLoadingScreen, pFile); }

void CShManager::EnableLoadingScreen(int mode) {
  u32 legalStart = 0;
  if (ShGfxLegalScreenShowing(legalStart)) {
    // While the legal screen has been up for less than m_iLegalScreenDuration, the mode is only
    // remembered: at 3000 of 5000 nothing is enabled yet, and CheckLegalScreenDeferredMode does it
    // later. From 5000 on, the legal screen is taken down here.
    if (static_cast<u32>(ShGfxElapsedTime(legalStart)) < m_iLegalScreenDuration) {
      m_iLoadingScreenDeferredMode = mode;
      return;
    }
    ShGfxDisableLegalScreen();
    PlayIntroMovies();
  }
  // Both channels stay paused until DisableLoadingScreen resumes them, so the two calls belong in
  // pairs.
  CMusic::Get()->Pause(E_MUSIC);
  CMusic::Get()->Pause(E_AMBIENT);
  m_iLoadingScreenEnabledMode = mode;
  CShObject* pLoading = LastChild(m_pRootOfLoadingScreen);
  if (pLoading != nullptr && pLoading->m_pFuncInit != nullptr) {
    CTable* pParams = nullptr;
    pLoading->m_cTags.TryToGetTable(SYSID("InitParams"), pParams);
    pLoading->m_pFuncInit(pLoading, pParams);
  }
}

void CShManager::DisableLoadingScreen() {
  CShObject* pLoading = LastChild(m_pRootOfLoadingScreen);
  if (pLoading != nullptr && pLoading->m_pFuncExit != nullptr) {
    // The exit function runs while the mode is still set, and unlike the init function it gets no
    // parameters.
    pLoading->m_pFuncExit(pLoading, nullptr);
  }
  m_iLoadingScreenEnabledMode = 0;
  CMusic::Get()->Resume(E_MUSIC);
  CMusic::Get()->Resume(E_AMBIENT);
}

void CShManager::CheckLegalScreenDeferredMode() {
  if (m_iLoadingScreenDeferredMode == 0) {
    return;
  }
  u32 legalStart = 0;
  // The legal screen may already be gone by now; the movies and the deferred loading screen still
  // follow.
  if (ShGfxLegalScreenShowing(legalStart)) {
    if (static_cast<u32>(ShGfxElapsedTime(legalStart)) < m_iLegalScreenDuration) {
      return;
    }
    ShGfxDisableLegalScreen();
  }
  PlayIntroMovies();
  const int mode = m_iLoadingScreenDeferredMode;
  // Cleared before enabling, so the request is carried out once. With the legal screen down,
  // EnableLoadingScreen neither defers it again nor repeats the movies.
  m_iLoadingScreenDeferredMode = 0;
  EnableLoadingScreen(mode);
}
