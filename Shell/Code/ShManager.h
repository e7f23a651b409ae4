// The shell manager: the six roots of the shell object trees, the screen state machine, the
// shell tasks, the message boxes, the class registry, variables, elements, texture files and
// cursors. Screens are built from tables in ShManagerScreens.cpp, the start-up files are
// read in ShManagerStartup.cpp.
#pragma once

#include "Console/Types.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShClassList.h"
#include "Shell/Code/ShControlSource.h"
#include "Shell/Code/ShCursor.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShMessageBox.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShTextureFile.h"
#include "Shell/Code/ShVariable.h"
#include "Table/Table.h"

class CNamedClass;

enum EShellState {
  SHELL_IDLE = 0,
  SHELL_INIT_MANAGER = 1,
  SHELL_INIT_SESSION = 2,
  SHELL_EXIT_SESSION = 3,
  SHELL_INIT_SCREEN = 4,
  SHELL_PROC_SCREEN = 5,
  SHELL_EXIT_SCREEN = 6,
  NUM_SHELL_STATES = 7,
};

enum EShellSFX {
  ESFX_NONE = 0,
  ESFX_MOVE = 1,
  ESFX_CHANGE_VALUE = 2,
  ESFX_CHANGE_SCREEN = 3,
  ESFX_ERROR = 4,
  ESFX_A_BUTTON = 5,
  ESFX_B_BUTTON = 6,
  ESFX_START_BUTTON = 7,
  ESFX_SET_GAME_VOL = 8,
  ESFX_SET_AMB_VOL = 9,
};

enum ETransitionState {
  TRANSITION_DONE = 0,
  TRANSITION_SHRINK = 1,
  TRANSITION_TWIRL = 2,
  TRANSITION_CROSSFADE = 3,
  TRANSITION_HINGE_TL = 4,
  TRANSITION_HINGE_TR = 5,
  TRANSITION_HINGE_BL = 6,
  TRANSITION_HINGE_BR = 7,
  TRANSITION_SLIDE_L = 8,
  TRANSITION_SLIDE_R = 9,
  TRANSITION_SLIDE_U = 10,
  TRANSITION_SLIDE_D = 11,
  NUM_TRANSITION_STATES = 12,
};

enum ESaveGameSubState {
  SAVE_GAME_INIT = 0,
  SAVE_GAME_WAIT_FOR_CARD_START = 1,
  SAVE_GAME_WAIT_FOR_CARD_FINISH = 2,
  SAVE_GAME_DONE_OK = 3,
  NUM_SAVE_GAME_SUBSTATES = 4,
};


// A list of objects the manager does not own; nodes on "HeapTemp".
struct ShellObjListNode {
  CShObject* m_pShellObject;
  ShellObjListNode* m_pNextItem;
};
struct ShellObjList {
  ShellObjListNode* m_pHead = nullptr;
  ShellObjListNode* m_pTail = nullptr;
  void Append(CShObject* pObject);
  void FreeNodes();
};

struct CShellTask {
  CNamedClass* m_pShellTaskObject = nullptr;
  ScriptFunction m_pShellTaskFunc = nullptr;  // null: the slot is free
  CTable m_cShellTaskParams;
  int m_iShellTaskDelay = 0;  // microseconds
};

class CShManager {
 public:
  static constexpr u32 kNumTaskSlots = 3;
  static constexpr u32 kNumCursors = 4;
  static constexpr int kFrameMicroseconds = 33334;
  static constexpr int kLoadingScreenKeepsUpdating = 10;

  virtual ~CShManager();
  static CShManager* Instantiate();
  static CShManager* Get() { return s_pGlobalShellManager; }

  int Init();
  void Exit();
  int Update();
  int Render();

  int StartShellSession(u32 screen, bool bBackward);
  bool IsShellIdle() const;
  void ForewardToShellScreen(u32 screen, u32 link);
  void BackwardToShellScreen(u32 screen);
  void SetCurrentShellScreen(u32 screen) { m_eCurrentScreen = screen; }
  void SetPendingShellScreen(u32 screen) { m_ePendingScreen = screen; }

  bool CreateHUD(const char* pFile);
  void DestroyHUD();
  void CreateLoadingScreen(const char* pFile);
  void EnableLoadingScreen(int mode);
  void DisableLoadingScreen();
  void CheckLegalScreenDeferredMode();

  void RegisterControlObject(CShObject* pObject);
  void RegisterProcObject(CShObject* pObject);

  void AddShellTask(CNamedClass* pObject, u32 function, CTable* pParams);
  void SetShellTaskDelay(int threadId, int milliseconds);
  void RunShellTasks();
  u32 GetNumShellTasks() const;
  // Frees the slots of the tasks running for the object (one that goes away).
  void EndShellTasks(const CNamedClass* pObject);

  int CallFunction(u32 function, CShObject* pObject, CTable* pParams, bool bCopy);
  static ScriptFunction GetFunction(u32 function, bool bQuiet);
  static CShObject* GetShObject(u32 name, bool bUnused);
  static CShObjMenu* GetShObjMenu(u32 name, bool bUnused);
  static CShObject* GetShObjSprite(u32 name, bool bUnused);
  static CShObject* GetShObjString(u32 name, bool bUnused);
  CShCursor* GetCursor(u32 index) { return index < kNumCursors ? &m_aCursors[index] : nullptr; }
  CShElement* GetElement(u32 name, bool) { return m_cElements.GetElement(name); }
  void SendMessageToNamedObjects(const char* const* ppNames, u32 type);
  void HideNamedObjects(const char* const* ppNames);
  void UnHideNamedObjects(const char* const* ppNames);
  void ProcMessageBox();
  void DrawMessageBox();
  bool IsAnyMessageBoxActive() const;
  // The clip of a frame's interface sound, or null for none.
  static const char* GetFrameSoundClip(EShellSFX sfx);

  // Start-up files.
  int LoadPermanentStuff();
  int LoadLocalizedStrings();
  bool LoadVariables(const char* pFile);
  int LoadVariables(CTable& variables);
  bool LoadINF(const char* pDirectory, bool bPermanent);
  void CreateButtonAliases();

  // Screens from tables.
  bool LoadScreenDefinition(CShObject* pRoot, const char* pFile);
  int LoadScreenDefinition(CShObject* pRoot, CTable& table);
  int LoadScreenLayout(CShObject* pRoot, CTable& layout);
  CShObject* CreateObjectFromTable(CTable& table, CShObject* pObject, bool bAsChild);
  CShObject* CreateLayoutFromArray(CTable& array, CShObject* pObject, bool bAsChild);
  void FreeScreen(CShObject* pRoot, bool bCallExit);
  int FreeScreenLayout(CShObject* pRoot);
  void DeleteObjectTree(CShObject* pFirst);
  int DeleteObject(CShObject* pObject);
  int FreeScreenElements();

  // Game hooks (ShGameHooks.h).
  int GameInit();
  void GameExit();
  int GameInitSession();
  int GameExitSession();
  int ProcBackground();
  int DrawBackground();
  void InitBackground() { m_bBackgroundInitialized = true; }
  void ExitBackground() { m_bBackgroundInitialized = false; }

  bool m_bInitialized;
  ShellObjList m_ShellControlObjects;
  ShellObjList m_HudControlObjects;
  ShellObjList m_ShellProcObjects;
  ShellObjList m_HudProcObjects;
  ShellObjList* m_pCurrControlObjList;
  ShellObjList* m_pCurrProcObjList;
  EShellState m_eShellState;
  int m_iShellSubState;
  u32 m_eCurrentScreen;
  u32 m_ePendingScreen;
  u32 m_eLastScreen;
  u32 m_eScreenLink;
  bool m_bLastScreenValid;
  bool m_bScreenLinkValid;
  bool m_bRendered;
  bool m_bScreenIsBlank;
  bool m_bDrawScreen;
  bool m_bDrawScreenGrab;
  bool m_bGrabScreenBefore;
  bool m_bGrabScreenAfter;
  bool m_bNewSession;
  bool m_bWithinGame;
  int m_iProcCyclesInSubState;
  int m_iDrawCyclesInSubState;
  int m_iLoadingScreenEnabledMode;
  int m_iLoadingScreenDeferredMode;
  u32 m_iLegalScreenDuration;
  bool m_bControlAllIsOverridden;
  EShControlSource m_ControlAllOverride;
  EShellSFX m_eTriggerSFX;
  CShClassList m_cClassTypes;
  CScriptFunctions* m_pFunctions;
  CShVariableList m_cVariables;
  CShElementList m_cElements;
  CShObjectList* m_pObjectList;
  CShTextureFileList m_cTextureFiles;
  CShObject* m_pRootOfShell;
  CShObject* m_pRootOfHUD;
  CShObject* m_pRootOfLoadingScreen;
  CShObject* m_pRootOfScreenMessage;
  CShObject* m_pRootOfNetworkMessage;
  CShObject* m_pRootOfGlobalMessage;
  bool m_bAlwaysProcHUD;
  bool m_bHumanSelectsForCPU;
  int m_iInitiatorPadNumber;
  bool m_bBackgroundInitialized;
  bool m_bDisplayBackground;
  bool m_bDisplayHUDOverlay;
  ETransitionState m_eTransitionState;
  u32 m_TransitionsInProgress;
  bool m_ScreenTransitionComplete;
  f32 m_fTransitionDelay;
  bool m_bTransitionDelayEnabled;
  bool m_bDisableTransitionThisTime;
  bool m_bSaveRequested;
  ESaveGameSubState m_eSaveSubState;
  CShMessageBox m_cGlobalMessageBox;
  CShMessageBox m_cNetwrkMessageBox;
  CShMessageBox m_cScreenMessageBox;
  bool m_bIgnoreInput;
  CShellTask m_aShellTasks[kNumTaskSlots];
  CShCursor m_aCursors[kNumCursors];

  static CShManager* s_pGlobalShellManager;

 private:
  CShManager();
  CShManager(const CShManager&) = delete;
  CShManager& operator=(const CShManager&) = delete;

  // State handlers; each clears the repeat flag on entry and sets it to run again.
  int ProcState_Idle();
  int ProcState_InitSession();
  int ProcState_InitScreen();
  int ProcState_ProcScreen();
  int ProcState_ExitScreen();
  int ProcState_ExitSession();
  void SetShellState(EShellState state);
  void SetSubState(int subState);
  void ProcessShellScreen();
  void ProcessHUD();
  // Substates 3 and 7: update the screen; whether its transitions (or the delay) are done.
  bool UpdateTransition();
  void SendInputToControlObjects(const ShellObjList& list);
  static void CallProcFunctions(const ShellObjList& list);
  void PlayFrameSound();
  void ClearPadPresses();
  // The current screen, HUD or loading screen: the last child of its root.
  static CShObject* LastChild(CShObject* pRoot);
  // Deletes the global items an array of SysIDs names, then the array ("key is not an array").
  static void DeleteGlobalItemsListedBy(u32 key, const char* pNotArray, const char* pNotSysIDs);
  // The first and then the platform's list of one sprite-sheet directory.
  bool LoadINFList(const char* pListPath, const char* pDirectory, bool bPermanent);

  bool m_bRepeat;
  const char* m_pLoadingScreenFile = nullptr;  // the definition file being built, for messages
};

// The filters of object tables: platform, territory, and the "OnlyIfTrue"/"OnlyIfFalse"
// conditions (true when they fail).
bool CheckPlatformAllowed(CTable& table);
bool CheckTerritoryAllowed(CTable& table);
bool AreThereAnyRestrictions(CTable& table);

// The game's side of the shell, through the game's hooks (ShGameHooks.h).
void SetupShellController();
// True while the game takes the frame's input for a message of its own.
bool HandleMessageBoxes();
// Once the start-up legal screen has been taken down: the HOME menu again, and the intro
// movies.
void PlayIntroMovies();
// The controller-removed message boxes show only while this is 0; it starts at -1.
extern int g_iDisableControllerUnplugged;
