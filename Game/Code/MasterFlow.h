// The master flow: the game's top state machine, from start-up through the front end into a
// game at the table, its pause screen and back. A shell message box freezes it.
#pragma once

#include "CEventDispatcher.h"
#include "Flow/FlowObjectWithStates.h"
#include "NetTransport/CNetTransportEvents.h"
#include "OnlineService/COnlineService.h"

// The loading-screen modes the master flow shows.
enum {
  LOADING_HINT_SHORT = 2,
  LOADING_HINT_LONG = 3,
  LOADING_HINT_CAREER_INTRO = 4,
  LOADING_HINT_SAME = 8,
};

// Set by the HUD to ask for the pause screen; consumed while the game runs.
extern bool gRequestPause;
// 0 until the front end has been entered once.
extern int gMasterState_InitFrontendFlag;

// The three home-game opponents of global 0x6fdaa852 take their voices, "VM4" in place of
// the player's own; the number of the last pair that was given "VM4" (0 for none).
int gMakeUniqueVoicesForHomeGame();

class CMasterFlow : public CFlowObjectWithStates {
 public:
  static CMasterFlow* Get();
  bool Init() override;
  bool Update(f32 step) override;

  static bool MasterState_Init(CFlowObjectWithStates* object);
  static bool MasterState_InitFrontend(CFlowObjectWithStates* object);
  static bool MasterState_ProcFrontend(CFlowObjectWithStates* object);
  static bool MasterState_ExitFrontend(CFlowObjectWithStates* object);
  static bool MasterState_LoadGame(CFlowObjectWithStates* object);
  static bool MasterState_InitGame(CFlowObjectWithStates* object);
  static bool MasterState_ProcGame(CFlowObjectWithStates* object);
  static bool MasterState_ExitGame(CFlowObjectWithStates* object);
  static bool MasterState_PauseGame(CFlowObjectWithStates* object);
  static bool MasterState_Nop(CFlowObjectWithStates* object);
  // Leaves the pause by the reason under UnpauseReason; suppress keeps the state for
  // Continue and Restart.
  static void MasterState_UnPauseGame(CFlowObjectWithStates* object, int suppress);
  // Writes the pause exit reason (Continue, Restart or Quit) under UnpauseReason.
  static void SetUnpauseReason(const char* reason);

  // Attaches (true) the three observers to the online service and the transport that
  // exist, or detaches them. They are attached while the front end and a game run.
  void EnableNetworkHandlers(bool enable);
  // Acts on an accepted online game invite: leaves the network game or the front end for
  // the multiplayer menu.
  void AcceptPendingGameInvite();
  void OnOnlineServiceConnectEvent(const COnlineService::CConnectEvent& event);
  void OnNetStateEvent(const CNetStateEvent& event);

  class CUserEventHandler : public CEventObserver<COnlineService::CUserEvent> {
   public:
    void HandleEvent(const COnlineService::CUserEvent& event) override;
  };
  class COnlineConnectionHandler : public CEventObserver<COnlineService::CConnectEvent> {
   public:
    void HandleEvent(const COnlineService::CConnectEvent& event) override;
  };
  class CNetStateHandler : public CEventObserver<CNetStateEvent> {
   public:
    void HandleEvent(const CNetStateEvent& event) override;
  };

  bool m_bIsInGame = false;
  bool m_bConfirmedInvite = false;
  // A screen the shell is forced to once it may change screens (0 none).
  u32 m_iPendingForcedScreen = 0;
  CUserEventHandler m_userEventHandler;
  COnlineConnectionHandler m_onlineConnectHandler;
  CNetStateHandler m_netStateHandler;

 private:
  CMasterFlow();
  // Runs the handlers of the front end's or the game's network event table for an event.
  void RaiseNetworkEvent(u32 event);
  static bool RequestPause(CFlowObjectWithStates* object);
  static CFlowObjectState ms_aStates[];
};
