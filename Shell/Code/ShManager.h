// The shell manager. Placeholder until the shell lands: the screen requests it is given,
// the screen message box, the initiating pad, the live shell objects by name, and the three
// shell task slots. Update() is one shell frame: the message box is drawn, then the tasks run.
#pragma once

#include "Console/Types.h"
#include "Shell/Code/ShMessageBox.h"
#include "Table/Table.h"

class CNamedClass;
class CShObject;
class CShObjMenu;

class CShManager {
 public:
  static constexpr u32 kNumTaskSlots = 3;
  // The loading layout's mode in which the loading screen's pump leaves the shell's update out.
  static constexpr int kLoadingScreenKeepsUpdating = 10;

  static CShManager* Instantiate();
  static CShManager* Get();

  // Screen moves take effect on a later shell update; link 0 is the screen itself.
  void ForewardToShellScreen(u32 screen, u32 link);
  void BackwardToShellScreen(u32 screen);

  // A shell object of that name (a menu for GetShObjMenu), or null; the flag is not used.
  static CShObjMenu* GetShObjMenu(u32 name, bool bUnused);
  static CShObject* GetShObject(u32 name, bool bUnused);

  // Copies the parameters into a free slot with TaskFunc (the function's id) and ThreadID
  // (the slot + 1); a fourth task is a program error.
  void AddShellTask(CNamedClass* pCaller, u32 function, CTable* pParams);
  // Calls each task with its own table; a table that holds DestroyTask true frees its slot.
  void RunShellTasks();
  // Whether a task asked, on its last call, for pad input to be ignored.
  bool IsInputIgnored() const { return m_bIgnoreInput; }
  u32 GetNumShellTasks() const;
  void Update();
  // The screens and HUD (the shell's 2-D passes); the placeholder has none.
  int Render() { return 1; }
  // The legal picture's deferred switch to the shell's loading layout; none in the placeholder.
  void CheckLegalScreenDeferredMode() {}

  u32 m_iPendingScreen;  // 0: none
  u32 m_iPendingLink;
  bool m_bPendingIsBackward;
  CShMessageBox m_cScreenMessageBox;
  int m_iInitiatorPadNumber;
  int m_iLoadingScreenEnabledMode = 0;  // 0: the shell's loading layout is off

 private:
  CShManager();

  struct STaskSlot {
    bool bInUse;
    CNamedClass* pCaller;
    u32 iFunction;
    CTable cParams;
  };
  STaskSlot m_aTasks[kNumTaskSlots];
  bool m_bIgnoreInput;

  static CShManager* s_pShManager;
};
