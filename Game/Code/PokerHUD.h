// The in-game heads-up display of the table in focus: the HUD screen's objects
// found by name, shown and hidden with morphs, the per-frame follow of the
// seats and the radar, and which HUD part owns the remote's input. The betting
// menubar's operations are in PokerHUDMenubar.cpp, the HUD's script functions
// in Shell/HUDScript*.cpp.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "Game/Code/Ticker.h"
#include "Script/ScriptFunctions.h"

class CShObject;
class CShObjControl;
class CTable;

// The HUD parts that may own input, in rising priority.
enum eHUDControllers {
  HUD_CONTROL_NONE = 0,
  HUD_CONTROL_ACTIONBUTTON = 1,
  HUD_CONTROL_DRAWAREA = 2,
  HUD_CONTROL_MENUBAR = 3,
  HUD_CONTROL_PEEK_AT_CARDS = 4,
  HUD_CONTROL_HELP_INFO = 5,
  HUD_CONTROL_POKER_TOOLS = 6,
  HUD_CONTROL_HAND_RANKING = 7,
  HUD_CONTROL_COLLECTORCHIP = 8,
  HUD_CONTROL_QUICKMENU = 9,
  HUD_CONTROL_MESSAGEBOX = 10,
  HUD_CONTROL_LIGHT_MANIPULATOR = 11,
  NUM_HUD_CONTROLLERS = 12,
};

enum ePokerHUDStyle { HUD_NONE = -1, HUD_NEW_LOOK = 0 };

enum eActionButtonMode {
  ACTION_BUTTON_DO_NOTHING = 0,
  ACTION_BUTTON_ABORT = 1,
  ACTION_BUTTON_SKIP_CPU_BETTING = 2,
  ACTION_BUTTON_DO_HINT = 3,
  ACTION_BUTTON_SHOW_PREMOVE = 4,
  ACTION_BUTTON_SHOW_CARDS = 5,
  ACTION_BUTTON_SKIP_ALL_AWARDS = 6,
  ACTION_BUTTON_SHOW_HILOW = 7,
};

enum eHintButtonMode { HINT_BUTTON_DO_NOTHING = 0, HINT_BUTTON_SHOW_HINT = 1, HINT_BUTTON_PEEK_AT_CARDS = 2 };

// The betting choices of the key player
// (CPokerGame::DetermineValidBettingChoices).
enum eBettingChoiceBits {
  BET_CHOICE_FOLD = 0x01,
  BET_CHOICE_CHECK = 0x02,
  BET_CHOICE_CALL = 0x04,
  BET_CHOICE_RAISE = 0x08,
  BET_CHOICE_ALLIN = 0x10,
};

class CPokerGame;

// The key player's choices as the menubar offers them: while another player is
// displayed and nothing is owed, Check instead of Call and Fold.
int gAdjustPreMoveChoices(int choices, bool keyDisplayed, int toStayIn);
int gMenubarBettingChoices(const CPokerGame& game);
// The pending raise back at the smallest raise the table allows.
void gResetMenubarRaise(CPokerGame& game);

class CPokerHUD {
 public:
  static const int kNumSeats = 9;
  static const int kNumHelpSlots = 4;
  static const int kNumCommunityCards = 7;
  // Where the focus goes for each owner: the container that gains and loses
  // focus, and the menu the control object focuses (0 for none).
  static const u32 s_iContainerToFocus[NUM_HUD_CONTROLLERS];
  static const u32 s_iMenuToFocus[NUM_HUD_CONTROLLERS];

  static CPokerHUD* Get();
  virtual ~CPokerHUD();

  // --- Lifecycle
  // ------------------------------------------------------------------------
  void Init(ePokerGameType gameType, ePokerHUDStyle style);
  void Exit();
  void SetHUDGameType(ePokerGameType gameType);
  void SetHUDStyle(ePokerHUDStyle style);
  void ResetHUD();
  void UpdateHUDHelpTypesFromOptions();
  void Update();

  // --- Visibility
  // ---------------------------------------------------------------------
  void FadeInHUD();
  void FadeOutHUD();
  void WipeOutHUD();
  void FadeInLogo();
  void FadeOutLogo();
  void ShowCommunityCards();
  void HideCommunityCards();
  void ShowPlayerNameBar();
  void HidePlayerNameBar();
  void ShowRadar();
  void HideRadar();
  void ShowPlayerTags();
  void HidePlayerTags();
  void ShowFlopBar();
  void HideFlopBar();
  void ShowLocalPlayerInfo();
  void HideLocalPlayerInfo();
  void ShowTimer();
  void HideTimer();
  void ShowDigimaskDownloading();
  void HideDigimaskDownloading();
  void ShowPPRTexturesDownloading();
  void HidePPRTexturesDownloading();
  void HideVideo();
  void FadeOutVideo();
  void FadeInVideo();
  // The picture-in-picture view (viewport camera 1) on and off.
  void ShowPicInPic();
  void HidePicInPic();

  // --- Player info and winner display
  // -------------------------------------------------
  void ShowPlayerInfo();
  void HidePlayerInfo();
  void SlideInPlayerInfo();
  void SlideOutPlayerInfo();
  void SlideEachPlayerInfoBoxOff();
  void ShowWinner();
  void HideWinner() { SlideOutPlayerInfo(); }
  void ShowShowdown() { SlideInPlayerInfo(); }
  void HideShowdown() { SlideOutPlayerInfo(); }
  void FocusSeatNum(int seat);
  void UnfocusAllSeats();
  // The phase caption keeps its own copy of the text.
  void ShowPhase(const char* text, int style);
  void KillPhase();

  // --- Input claims
  // -------------------------------------------------------------------
  void SlideInMenuBar();
  void SlideOutMenuBar();
  void WipeOutMenuBar();
  void DisableActionButton();
  void EnableDrawArea();
  void DisableDrawArea();
  void ShowQuickMenu() { m_bWantsControl[HUD_CONTROL_QUICKMENU] = true; }
  void HideQuickMenu() { m_bWantsControl[HUD_CONTROL_QUICKMENU] = false; }
  void FadeInHelp(int which);
  void FadeOutHelp(int which);
  void FadeOutAllHelpOverlays();
  void DisableInput();

  // --- Other state
  // --------------------------------------------------------------------
  void SetCommunityCardShown(unsigned long index, bool shown);
  bool IsCommunityCardShown(unsigned long index) const;
  bool GetPlayerStatsShown() const { return m_bPlayerStatsShown; }

  // --- The betting menubar (PokerHUDMenubar.cpp)
  // --------------------------------------
  void BuildMenubar();

  // --- Action and hint buttons, draw area (PokerHUDButtons.cpp)
  // ---------------------------
  // The time arguments are not used.
  void EnableActionButton(f32 time, const char* text1, eActionButtonMode mode1, const char* text2,
                          eActionButtonMode mode2);
  // Null hides the second button's text.
  void SetActionButton2String(const char* text);
  void EnableHintButton(f32 time, eHintButtonMode mode);
  void DisableHintButton();
  void HideCFGraphic();
  void InitDrawArea();

  // --- The outs grid of the poker tools (PokerHUDOuts.cpp)
  // --------------------------------
  void InitOutsHelpScreen(int figure);

  // --- The seat boxes and player tags (PokerHUDInfoBoxes.cpp)
  // ------------------------
  void UpdateAllPlayerInfoBoxes(bool showWinners = false);
  void FadeInPlayerInfoBox(int seat);
  void FadeOutPlayerInfoBox(int seat);
  // The hand's winners as the ticker's vital line (PokerHUDWinner.cpp).
  void BuildHandWinnerTickerString();

  bool m_bIsHUDFaded;
  bool m_bIsLogoFaded;
  bool m_bInfoIsHidden;
  bool m_bIsPlayerNameBarHidden;
  bool m_bIsRadarHidden;
  bool m_bIsPlayerTagsHidden;
  bool m_bIsCommCardsInCenter;
  bool m_bIsMenubarHidden;
  bool m_bIsFlopBarHidden;
  bool m_bIsShowdownAreaHidden;
  bool m_bIsLocalPlayerInfoHidden;
  bool m_bIsTimerHidden;
  bool m_bIsDMDownloading;
  bool m_bIsPPRTexDownloading;
  bool m_bRadarButtonIsShown[kNumSeats];
  int m_bRadarSegmentMorphState[kNumSeats];
  bool m_bPlayerInfoBoxIsShown[kNumSeats];
  bool m_bMenubarControlTempDetached;
  u32 m_iActiveMenu;
  bool m_bWantsControl[NUM_HUD_CONTROLLERS];
  int m_iCurrentControllerIndex;
  eActionButtonMode m_ActionButton1Mode;
  eActionButtonMode m_ActionButton2Mode;
  int m_iFocusedSeatNum;
  ePokerHUDStyle m_eHUDStyle;
  CShObject* m_pPlayerInfoBoxes;
  CShObject* m_pPlayerBetAmounts;
  CShObject* m_pPlayerTags;
  CShObject* m_pRadarSegments;
  CShObject* m_pRadarDealerButtons;
  CShObjControl* m_pControlObj;
  CShObject* m_pLocalVid;
  CShObject* m_pRemoteVid;
  CTable* m_pHideMorph;
  CTable* m_pShowMorph;
  CTable* m_pMorphRadar_IsDisplayed;
  CTable* m_pMorphRadar_IsOut;
  CTable* m_pMorphRadar_IsHuman;
  CTable* m_pMorphRadar_Normal;
  CTable* m_pMorphInfoBox_IsFolded;
  CTable* m_pMorphInfoBox_IsNotFolded;
  CTable* m_pMorphInfoBox_IsHandWinner;
  CTable* m_pMorphInfoBox_IsNotHandWinner;
  CTable* m_pMorphVisImmediate;
  CTable* m_pMorphInvisImmediate;
  CTable* m_pMorphShowShimmer;
  CTable* m_pMorphHideShimmer;
  ScriptFunction m_pFuncHUDGetPlayerCard;
  ScriptFunction m_pFuncHUDGetAnyPlayerCard;
  ScriptFunction m_pFuncHUDGetWinnerString;
  ScriptFunction m_pFuncHUDGetPlayerActionText;
  ScriptFunction m_pFuncHUDGetWinningHandString;
  bool m_bIsHelpFadedOut[kNumHelpSlots];
  int m_HelpScreenIndex[kNumHelpSlots];
  bool m_bPlayerStatsShown;
  bool m_bCommunityCardShown[kNumCommunityCards];
  int m_ShowAnimStatesInHUD;
  const int* m_pWinnerYAllPlayers;
  CTicker TheTicker;
  bool m_bDisplayHighHand;

 private:
  CPokerHUD();
  CPokerHUD(const CPokerHUD&) = delete;
  CPokerHUD& operator=(const CPokerHUD&) = delete;

  void ReshowPlayerInfo(const char* caller);
  void UpdateSeats();
  void UpdateRadar();
  void UpdateInputOwner();
  bool SetPartShown(int part, bool shown);
  void SetIndicator(bool& flag, u32 object, bool on);
  void UpdatePlayerTags(CTable& scratch);
  void FadePlayerInfoBox(int seat, bool shown);
};

// Winner-row heights by number of players (0 to 10).
extern const int gWinnerYAllPlayersOthers[11];
