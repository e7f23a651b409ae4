// The in-game flow object: while a game is played it steps the poker session every frame,
// binds the scene's characters to the rules' players, presents the focused table's nudges
// one after another and keeps the shell's 3D camera with the game camera. The master flow
// puts it into GameState_ResetGame to start a game and back into GameState_Idle to leave.
#pragma once

#include "Console/Types.h"
#include "Flow/FlowObjectWithStates.h"
#include "Game/Code/AI/Nudge.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "System/OS/System.h"
#include "System/WebCam/WebCam.h"

class CAnimatedCharacterComponent;
class CCompositeObject;
class CHostCharactersComponent;
class CPIPCameraComponent;
class CPokerCameraComponent;
class CPokerGame;
class CPokerPlayer;
class CPokerPlayerComponent;
class CTable;
class CVoiceAnimComponent;

// The focused table's session index, written by that table's update.
extern int gFocusedGameIndex;
// The session's time slice during play: the focused table and one other per update.
extern int gPokerSessionTimeSlice;

struct SAppConfig {
  const char* g_pGameName;
  const char* g_pIconFileName;
  const char* g_pGameWindowTitle;
  const char16_t* g_pUserFriendlyGameName;
  const char16_t* g_pGameComment;
};
// The names the save banner shows.
extern const SAppConfig g_AppConfig;

class CGameFlow : public CFlowObjectWithStates {
 public:
  static const int kMaxSeats = 9;
  static const int kNumDealerCards = 19;
  // A handler may ask to run again at once this often in one frame (debug builds stop).
  static const int kMaxContinuesPerFrame = 1000;

  // One nudge type's presentation: the loop's answer (NUDGE_CONTINUE, NUDGE_NONE or done).
  typedef eNudgeTypes (*NudgeHandler)(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                      int gameIndex);

  static CGameFlow& Get();
  // The heap names of the ten player slots: geometry, and its texture and skin aliases.
  static const u32 ms_iPlayerHeapGeometryNames[10];
  static const u32 ms_iPlayerHeapTextureNames[10];
  static const u32 ms_iPlayerHeapSkinNames[10];
  ~CGameFlow() override {}

  bool Init() override;
  bool Close() override;
  // Every composite object, once the state machine runs.
  bool Render() override;
  // One frame; frozen offline while the global message box is up.
  bool Update(f32 step) override;

  static bool GameState_Idle(CFlowObjectWithStates* object);
  static bool GameState_ResetGame(CFlowObjectWithStates* object);
  static bool GameState_PlayGame(CFlowObjectWithStates* object);
  static bool GameState_GameOver(CFlowObjectWithStates* object);
  static bool GameState_FreeGame(CFlowObjectWithStates* object);

  // --- Starting a game --------------------------------------------------------------
  // The offline session from the level manager's set-up; false in a network game.
  bool InitLogicalGame();
  // The scene's starting pose for a new game.
  void InitGame();
  // The HUD and the camera take over once the opening presentation is over.
  void InitGameReady();
  // Binds the player to its character; true when it has one in the scene.
  bool UpdatePlayer(CPokerPlayer* player);
  // 1: the dealer-view mesh; otherwise the table mesh.
  void ShowWorldMesh(int dealView);
  void UpdateHUD();
  // The in-game requests and view buttons, from the HUD's pad function: the ticker, the
  // quick menu, the overlays, the info boxes, the peek and the view switch. Always 0
  // (GameFlowInput.cpp).
  int UpdateInput();

  // --- Nudges -----------------------------------------------------------------------
  // Presents the focused table's nudges until a handler waits or none is left; returns the
  // number still pending.
  int HandleNudges();
  // One handler call for the active nudge of table gameIndex; true to go on this frame.
  bool ProcessANudge(int gameIndex);
  eNudgeTypes HandleAIEvent(eNudgeTypes type, unsigned long param, int gameIndex);
  // A player character's sequence ended. Nothing acts on it yet: the last one is kept.
  void AnimSequenceDone(int playerIndex, unsigned long sequenceId) {
    m_iLastSequenceDonePlayer = playerIndex;
    m_uLastSequenceDone = static_cast<u32>(sequenceId);
    ++m_iSequencesDone;
  }

  // --- Level and scene (the table assembly's steps) ---------------------------------
  void CreatePlayerHeaps();
  void DestroyPlayerHeaps();
  // The seated players' mesh lists and the master mesh list.
  void CreateMasterMeshList();
  void LoadLevelAssets();
  void FreeLevelAssets();
  void CreatePlayerGeometry();
  void RespotAllPlayers();
  void ShowAllPlayers();

  // --- The scene's characters (GameFlowPlayers.cpp, GameFlowSeating.cpp) ----------------
  // Fills blueprint for a session player (its named one, or one generated from its name);
  // the options to use with it, or null for an inactive seat.
  CTable* BuildPlayerBlueprint(CTable* blueprint, int sessionIndex);
  // The session's blueprint table made anew, one entry per session player.
  void BuildPlayerBlueprints();
  // A dealer blueprint from the game's list, each table another while there are enough.
  CTable* GetRandomDealerBlueprint(int table);
  int GetNumNonPlayers() const { return m_NumNonPlayers; }
  void CreateDealerObjects();
  // Only the focused table's dealer gets a body.
  void CreateDealerGeometry();
  void CreatePlayerObjects();
  // Points every character at its session player and table again, after a new session.
  void BindCharactersToSession();
  void CreateNPCObjects();
  void ReleasePlayersGeometry(bool keepMusicRunning);
  void ReleaseDealersGeometry(bool unused);
  void DestroyHumanObjects();
  void AddNewGraphicalTourneyPlayers();
  void LoadGraphicalPlayer(int sessionIndex);
  void UnloadGraphicalPlayer(int sessionIndex, int seat);
  // True when the character's gender changed.
  bool FinalizeGraphicalPlayer(int sessionIndex, CTable* blueprint, CTable* options);
  // --- Deal and win sequences (GameFlowSequences.cpp) -------------------------------
  void ColorUpChips();
  // With allSessionPlayers 0 only the focused game's players.
  void ForceAllPlayersPlayIdleAnim(int allSessionPlayers);
  void ForceAllDealersPlayIdleAnim();
  void ForcePlayerIdleAnim(int sessionPlayerIndex);
  // The focused table's chip stacks and card stacks from its players.
  void UpdatePropsAtFocusedGame();
  // The pot's stack follows the focused game's pot as it grows; one paid out waits for
  // GatherPotStack (the winner takes it into his stack, or a new deal begins).
  void UpdatePotStack(const CPokerGame& game);
  void GatherPotStack(const CPokerGame& game);
  void StopCollectorChipSequence();
  // The players' cards, stacks and button for a deal; the dealer deals cardsPerPlayer to
  // each player in the hand.
  void StartDeal(int cardsPerPlayer);
  // The prize at the first seat with empty seats either side.
  void SkipFinalTwoSequence();
  // The hand's first showdown player shown as its winner (GameFlowWinSequences.cpp); nothing
  // without a focused table.
  void StartHandWinSequence();
  // The tournament's winner at the middle seat with the prize, everyone else gone.
  void StartTournamentWinSequence();
  // A random idle pose for the character from the table that fits how it sits.
  void SetPlayerIdlePoseRandomly(CPokerPlayerComponent* character);
  // The current level's light settings on the table's light set.
  void SetUpPerLevelLighting();
  // The level-dependent part of the scene, which can be rebuilt while the game runs.
  void LoadReloadableLevelAssets();
  void UnloadReloadableLevelAssets();
  // The personal room level's meshes, world and room object, and their release
  // (GameFlowPersonalRoom.cpp).
  static bool IsPersonalRoomLevel();
  void LoadPersonalRoom();
  void UnloadPersonalRoom();
  // The seated players' texture-swap lists, one per sex and professional status.
  void CreateTextureLists();
  // The table's props and cameras.
  void Load3DProps();
  void Release3DProps();
  void CreatePropObjects();
  void DestroyPropObjects();
  void CreateCameraObjects();
  void DestroyCameraObjects();
  // --- Announcers and picture-in-picture (GameFlowAnnouncers.cpp) -------------------
  // The hosts start talking from the global phrase table of that id (created on first use);
  // 1 when they did. The table's lighting switches to the hosts' either way.
  int InitAnnouncers(unsigned long phraseTableId);
  // One step of the board's deal presentation for phase 0 (flop), 1 (turn) or 2 (river),
  // kept in the table's nudge substate; true in the call that ends it (GameFlowDealEvent.cpp).
  bool DealEvent(int gameIndex, unsigned long phase);
  // One frame of the hosts' talk: true once it is over or aborted (the A press that ended
  // it is swallowed on every pad).
  bool PlayAnnouncers();
  bool EndAnnouncersTalking();
  // Picture-in-picture camera 1, 2 or 3; any other number stops the program.
  CPIPCameraComponent* GetPicInPicCam(int n) const;
  // Clears the latched A button of every connected pad, so that a press that ended a
  // presentation does not act again.
  static void SwallowLatchedA();

  // For the master flow: a network game runs on under the pause screen; no pause while
  // the table's camera flies its introduction.
  bool IsNetGame() const;
  bool IsPokerCamInIntro() const;
  // --- Network play hooks (GameFlowNetwork.cpp) --------------------------------------
  // Attaches the connection, migration and player observers to the game peer, the message
  // observer to the registry and the camera observer to the web camera, or detaches all five.
  void EnableNetworkEventHandlers(bool enable);
  // Runs the handlers of a network event from the game's network event table.
  void FireNetworkEvent(unsigned long eventId);
  // A network game's entry: a console whose link is gone fires its event; one still in the
  // game takes the network observers and tells the session it is ready.
  void CheckNetworkGameEntry();
  // The session has started: the wagered chip is staked, the heads are offered and the voices
  // of the table come on.
  void OnNetworkGameStarted();
  void OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event);
  // A lost connection gives the wagered chip back and, unless the game flow's own checks
  // fired theirs, leaves a pause screen and fires "DISCONNECTED".
  void OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event);
  // A peer that leaves (other than by migrating) takes its collectable with it.
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event);
  void OnNetMessage(const CNetMsgRegistry::CMsgEvent&) {}
  typedef CEventForwarder<CGameFlow, CNetGamePeer::CConnectionEvent> CGameConnHandler;
  typedef CEventForwarder<CGameFlow, CNetGamePeer::CHostMigrationEvent> CHostMigrationHandler;
  typedef CEventForwarder<CGameFlow, CNetGamePeer::CPlayerEvent> CPlayerEventHandler;
  typedef CEventForwarder<CGameFlow, CNetMsgRegistry::CMsgEvent> CMessageHandler;
  CGameConnHandler m_gameConnHandler{this, &CGameFlow::OnConnectionEvent};
  CHostMigrationHandler m_migrationHandler{this, &CGameFlow::OnMigrationEvent};
  CPlayerEventHandler m_playerHandler{this, &CGameFlow::OnPlayerEvent};
  CMessageHandler m_msgHandler{this, &CGameFlow::OnNetMessage};
  // A web camera plugged in is switched on (GameFlowPeerVoices.cpp).
  class CWebCamHandler : public CWebCam::CEventHandler {
   public:
    // The camera service is made first, so that it outlives the handler, which leaves it.
    CWebCamHandler() { CWebCam::Get(); }
    void OnWebCamStatusEvent(CWebCam::EStatusEvent event) override;
  };
  CWebCamHandler m_webCamHandler;
  // Only the people at the focused table are heard: its players' and observers' voices.
  void SetupPeerVoicesForFocusedGame();
  // --- Online collectables (GameFlowCollectables.cpp) --------------------------------
  // The collector chips the peers at the table wager: at most one record a peer.
  struct Collectable {
    u32 iID;     // the unlockable, 0 when free
    u32 iOwner;  // the holder's peer id, kNoPeer when free
  };
  static const int kMaxCollectables = 9;
  static const u32 kNoPeer = 0xFFFFFFFF;
  // A peer's record takes the id (a second one of the peer replaces it). A peer that is not
  // in the session, an id that is no collector chip, or a tenth peer is dropped with a log
  // line: the ids come from other consoles.
  void AddCollectable(unsigned long peerId, unsigned long collectableId);
  unsigned long GetCollectableByPeer(unsigned long peerId) const;
  void RemoveCollectableByPeer(unsigned long peerId);
  void ClearCollectables();
  // The local player won a network game: every recorded chip is his.
  void AwardOnlineCollectables();
  // Whether a peer id is in the network session (the game peer's joined peers).
  static bool (*ms_pfnIsPeerInSession)(u32 peerId);
  Collectable m_collectables[kMaxCollectables];
  int m_iNumCollectables = 0;

  // The read callback while the front end loads: there is no network to pump here.
  static void PumpNetworkWhileLoading();

  // The dispatch of HandleAIEvent: NUDGE_NONE and the 38 nudge types, by type + 1.
  static NudgeHandler ms_aNudgeHandlers[MAX_NUDGES_STATES + 1];
  // The key player is out: the lost box, then the game goes on or is left (GameFlowGameOver.cpp).
  static eNudgeTypes HumanLostNudge(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                    int gameIndex);

  // The scripted events of a turn starting (is up) and of the acting player shown
  // (displayed), by phase 0-3; and those of a decision acted out, indexed by the decision
  // minus PD_CHECK (GameFlowNudgesBetting.cpp).
  static const int kNumTurnPhases = 4;
  static const int kNumDecisionEvents = 8;
  static const u32 ms_iEventID_StartHuman_IsUp[kNumTurnPhases];
  static const u32 ms_iEventID_StartHuman_Displayed[kNumTurnPhases];
  static const u32 ms_iEventID_StartAI_IsUp[kNumTurnPhases];
  static const u32 ms_iEventID_StartAI_Displayed[kNumTurnPhases];
  static const u32 ms_iDecisionToSysID_AI_PreAction[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_AI_PreFlop[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_AI_Flop[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_AI_Turn[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_AI_River[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_Human_PreAction[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_Human_PreFlop[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_Human_Flop[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_Human_Turn[kNumDecisionEvents];
  static const u32 ms_iDecisionToSysID_Human_River[kNumDecisionEvents];

  // Scene object names of the seats and the dealer's cards.
  static u32 ms_iPlayerCardStackNames[kMaxSeats];
  static u32 ms_iPlayerChairNames[kMaxSeats];
  static u32 ms_iBetChipStackNames[kMaxSeats];
  static u32 ms_iPlayerChipStackNames[kMaxSeats];
  static u32 ms_iSplatterChipStackNames[kMaxSeats];
  static u32 ms_iPlayerTrinketNames[kMaxSeats];
  static u32 ms_iDealerCardsNames[kNumDealerCards];

  u8 m_DiscardingDone;
  int m_iLastPotValue;
  u8 m_bIsFirstDealOfHomeGame;
  int m_NumNonPlayers;
  CPokerNodeManager m_NodeManager;
  CPokerCameraComponent* m_pPokerCam;
  CPIPCameraComponent* m_pPIPOne;
  CPIPCameraComponent* m_pPIPTwo;
  CPIPCameraComponent* m_pPIPThree;
  CCompositeObject* m_pMoneyGirlLeftObj;
  CCompositeObject* m_pMoneyGirlRightObj;
  CHostCharactersComponent* m_pHostComponent;
  CVoiceAnimComponent* m_pCurrentCutSceneSpeaker;
  CPokerPlayerComponent* m_pLeavingPlayers[kMaxSeats];
  u8 m_bFixedSequence;
  int m_iActiveAnimations;
  int m_iNumLeavingPlayers;
  int m_iDealerBPIndex;
  CTable* m_pPossiblePlayerPosesSeated;
  CTable* m_pPossiblePlayerPosesStanding;
  CTable* m_pPossiblePlayerPosesSeated_BMB_NoHat;
  CTable* m_pPossiblePlayerPosesSeated_BMB_WithHat;
  CTable* m_pPossiblePlayerPosesSeated_BMB_WithCards;
  CTable* m_pPossiblePlayerPosesByPersonality_Male[kMaxSeats];
  CTable* m_pPossiblePlayerPosesByPersonality_Female[kMaxSeats];
  CGameTimer m_AIEventTimer;
  int m_AIEventSubstate;
  int m_AbortAIEvent;
  int m_NumCards;
  u32 m_iPokerTableMeshID;
  u32 m_iDealViewMeshID;
  int m_iCamMode;
  int m_iPeekState;
  u8 m_bRequestingPeek;
  u8 m_bRequestingPokerTools;
  u8 m_bRequestingHelp;
  u8 m_bRequestingCameraModeSwitch;
  u8 m_bRequestingTickerToggle;
  void* m_pPlayerHeapMem[10];
  int m_iLastSequenceDonePlayer = -1;
  u32 m_uLastSequenceDone = 0;
  int m_iSequencesDone = 0;

 private:
  CGameFlow();
  // The entry of a game: the opening, the players, the network checks.
  bool PlayGameEntry(CPokerGame& game);
  bool PlayGameNetworkStart();
  bool PlayGameFrame(CPokerGame& game);
  // The shell's 3D camera sees the table from the game camera.
  void CopyGameCameraToShell();
  // The model, character and channels of a character object take its built geometry,
  // set on the slot's player heap.
  void AttachBody(CCompositeObject* object, u32 geometryId, int slot);

  static CFlowObjectState s_aGameFlowStates[];
};

// Turns every character towards one; it has no effect.
inline void gMakeEveryoneLookAt(CAnimatedCharacterComponent* character) { (void)character; }
