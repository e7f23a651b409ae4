/*
 * Drives the in-game HUD, whose objects and morphs come from a shell script file. Init loads that
 * file, resets the flags that mirror what is on view and caches the objects; Exit drops them
 * again. Show and hide calls compare a flag with the wanted state and start a morph only on a
 * change, so flags and screen must stay in step. Update, called repeatedly, brings the seats and
 * radar into line with the poker game and gives input focus to the strongest claim. Most
 * operations do nothing when an object is missing.
 */
#include "Game/Code/PokerHUD.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PicInPicView.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/PokerHUDTitle.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Shell/HUDProviders.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShScriptFuncs.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Named in the assertions of Init and ReshowPlayerInfo too, so that a failure points at the file
// to look in.
const char kHUDFile[] = "Shell/HUD_TexasHoldEm2.vqs";
const u32 kInfoBoxHideMorph = 0x34A310DE;
const u32 kInfoBoxShowMorph = 0x0F4FDA0F;
const u32 kLogo = 0x6DD641EB;
const u32 kHeadDownloading = 0xD79C51AB;
const u32 kRoomTexturesDownloading = 0xD77B28D9;
const u32 kPotCompanion = 0xE97C3EE6;
const u32 kFocusMenuMessage = 0x6F5B765E;

u32 ID(const char* name) { return CStringToID(name); }

CTable* GlobalMorph(const char* name) { return CMorphManager::GetMorph(ID(name)); }

// Moves the flag to the wanted state; false when it was there already.
bool Flip(bool& flag, bool wanted) {
  // The return value lets callers act only on a real change, such as playing a sound or starting a
  // morph once.
  if (flag == wanted) {
    return false;
  }
  flag = wanted;
  return true;
}

bool IsCommunityCardGame(ePokerGameType type) {
  return type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_BLINDMANS_BLUFF || type == PG_OMAHA ||
         type == PG_OMAHA_HI_LOW;
}

// Hide and show of a seat's info box and bet box.
void HideSeat(bool& shown, CShObject* box, CShObject* bet, const CTable* morph) {
  // With both boxes hidden there is nothing to do. Without this test each update would append
  // another hide morph for an empty seat.
  if (box->m_bHidden && bet->m_bHidden) {
    return;
  }
  shown = false;
  CShObject* const pair[] = {box, bet};
  for (CShObject* object : pair) {
    gHUDMorph(object, morph, MIS_APPEND);
    gHUDSend(object, ShMsg().Hide);
  }
}

void ShowSeat(bool& shown, CShObject* box, CShObject* bet, const CTable* morph) {
  // The order is the reverse of HideSeat: the boxes are un-hidden first and their morph is
  // appended after.
  shown = true;
  CShObject* const pair[] = {box, bet};
  for (CShObject* object : pair) {
    gHUDSend(object, ShMsg().Unhide);
    gHUDMorph(object, morph, MIS_APPEND);
  }
}

// The values are row numbers of kHUDParts, so the two must keep the same order.
enum EHUDPart {
  PART_HUD = 0,
  PART_COMMUNITYCARDS = 1,
  PART_PLAYERNAMEBAR = 2,
  PART_RADAR = 3,
  PART_PLAYERTAGS = 4,
  PART_FLOPBAR = 5,
  PART_LOCALPLAYERINFO = 6,
  PART_TIMER = 7
};

// The parts of the HUD that a morph shows and hides: the flag that mirrors the
// part, its value while shown, the object and its two morphs.
struct SHUDPart {
  // A pointer to member lets SetPartShown handle all the parts with one piece of code.
  bool CPokerHUD::*flag;
  // Most flags say hidden or faded and are false while the part shows; m_bIsCommCardsInCenter is
  // the one that is true while shown.
  bool shownValue;
  const char* object;
  const char* showMorph;
  const char* hideMorph;
  EMorphInterruptStyle style;
};

const SHUDPart kHUDParts[] = {
    {&CPokerHUD::m_bIsHUDFaded, false, "MainHUD", "morphFadeInHUD", "morphFadeOutHUD", MIS_FINISHQUEUE},
    {&CPokerHUD::m_bIsCommCardsInCenter, true, "TheFlop", "morphShowCommunityCards", "morphHideCommunityCards",
     MIS_INTERPOLATE},
    {&CPokerHUD::m_bIsPlayerNameBarHidden, false, "PlayerNameBar", "morphShowPlayerNameBar", "morphHidePlayerNameBar",
     MIS_INTERPOLATE},
    {&CPokerHUD::m_bIsRadarHidden, false, "TheRadar", "morphShowRadar", "morphHideRadar", MIS_INTERPOLATE},
    {&CPokerHUD::m_bIsPlayerTagsHidden, false, "PlayerTags", "morphShowPlayerTags", "morphHidePlayerTags",
     MIS_INTERPOLATE},
    {&CPokerHUD::m_bIsFlopBarHidden, false, "FlopBar", "morphShowFlopBar", "morphHideFlopBar", MIS_INTERPOLATE},
    {&CPokerHUD::m_bIsLocalPlayerInfoHidden, false, "LocalPlayerInfo", "morphShowLocalPlayerInfo",
     "morphHideLocalPlayerInfo", MIS_INTERPOLATE},
    {&CPokerHUD::m_bIsTimerHidden, false, "TheTimer", "morphShowTimer", "morphHideTimer", MIS_INTERPOLATE},
};

}  // namespace

// --- Helpers of the HUD's operations
// ----------------------------------------------------

CShObject* gHUDObject(u32 name) { return CShManager::GetShObject(name, false); }
CShObject* gHUDObject(const char* name) { return gHUDObject(ID(name)); }

// A null object is passed over in silence, so callers can send to whatever a lookup returned.
void gHUDSend(CShObject* object, u32 type) {
  if (object != nullptr) {
    object->RecvMessage(type, 0, nullptr, nullptr, false);
  }
}

void gHUDMorph(CShObject* object, const CTable* morph, EMorphInterruptStyle style) {
  if (object != nullptr && morph != nullptr) {
    object->DoMorph(morph, style);
  }
}

// Looks up object and morph by name and logs the one that is missing, the object first if both
// are. operation is used only in that log line.
void gHUDMorph(u32 object, const char* morph, EMorphInterruptStyle style, const char* operation) {
  CShObject* target = gHUDObject(object);
  CTable* table = GlobalMorph(morph);
  if (target == nullptr || table == nullptr) {
    SysMessage("CPokerHUD::%s - %s missing\n", operation, target == nullptr ? GetStringFromSysID(object) : morph);
    return;
  }
  target->DoMorph(table, style);
}

void gHUDSetText(u32 stringObject, const char* text) {
  CShObject* object = gHUDObject(stringObject);
  if (!gHUDSetText(object, text)) {
    SysMessage("CPokerHUD - string object %s missing\n", GetStringFromSysID(stringObject));
  }
}

bool gHUDSetText(CShObject* object, const char* text) {
  // The type is tested before the cast, and a wrong type is reported to the caller as false.
  if (object == nullptr || object->GetType() != ID("CShObjString")) {
    return false;
  }
  CShObjString* string = static_cast<CShObjString*>(object);
  // The string function is cleared so that the fixed text stands in its place. The text is entered
  // in the object's own tags, and m_pStringText takes what AddString returns.
  string->m_pStringFunction = nullptr;
  string->m_pStringText = string->m_cTags.AddString(ID("ShowString"), text);
  return true;
}

// --- The HUD
// ----------------------------------------------------------------------------

const int gWinnerYAllPlayersOthers[11] = {0, 344, 274, 200, 126, 200, 160, 120, 80, 40, 10};

// Indexed by the input owner, as is s_iMenuToFocus below. A 0 means that the owner has no
// container to focus, and UpdateInputOwner then sends no focus message.
const u32 CPokerHUD::s_iContainerToFocus[NUM_HUD_CONTROLLERS] = {
    0, 0, 0, ConstCStringToID("Menubar"), 0, 0xFC7A8D92, 0xF41E7145, 0xA80EF7F5, 0, 0x6BEDC71D, 0, 0};
const u32 CPokerHUD::s_iMenuToFocus[NUM_HUD_CONTROLLERS] = {0,
                                                            ConstCStringToID("TheActionButton"),
                                                            ConstCStringToID("TheDrawArea"),
                                                            ConstCStringToID("HMenu"),
                                                            0,
                                                            0x3D2C5B4B,
                                                            0x261262B1,
                                                            0x4189680C,
                                                            0xCF9013D9,
                                                            0x44C34A74,
                                                            0,
                                                            ConstCStringToID("LightManipulator")};

// The one HUD is made at the first call and lives until the program ends. Its contents come and go
// with Init and Exit.
CPokerHUD* CPokerHUD::Get() {
  static CPokerHUD s_cHUD;
  return &s_cHUD;
}

CTicker* gGetTicker() { return &CPokerHUD::Get()->TheTicker; }

// Before Init all object and morph pointers are null, which the helpers and updates take as
// nothing to do. The members with empty parentheses start as zero or false.
CPokerHUD::CPokerHUD()
    : m_bIsHUDFaded(true),
      m_bIsLogoFaded(true),
      m_bInfoIsHidden(true),
      m_bIsPlayerNameBarHidden(true),
      m_bIsRadarHidden(false),
      m_bIsPlayerTagsHidden(false),
      m_bIsCommCardsInCenter(false),
      m_bIsMenubarHidden(true),
      m_bIsFlopBarHidden(true),
      m_bIsShowdownAreaHidden(true),
      m_bIsLocalPlayerInfoHidden(true),
      m_bIsTimerHidden(true),
      m_bIsDMDownloading(false),
      m_bIsPPRTexDownloading(false),
      m_bRadarButtonIsShown(),
      m_bRadarSegmentMorphState(),
      m_bPlayerInfoBoxIsShown(),
      m_bMenubarControlTempDetached(false),
      m_iActiveMenu(0),
      m_bWantsControl(),
      m_iCurrentControllerIndex(HUD_CONTROL_NONE),
      m_ActionButton1Mode(ACTION_BUTTON_ABORT),
      m_ActionButton2Mode(ACTION_BUTTON_DO_NOTHING),
      m_iFocusedSeatNum(-1),
      m_eHUDStyle(HUD_NONE),
      m_pPlayerInfoBoxes(nullptr),
      m_pPlayerBetAmounts(nullptr),
      m_pPlayerTags(nullptr),
      m_pRadarSegments(nullptr),
      m_pRadarDealerButtons(nullptr),
      m_pControlObj(nullptr),
      m_pLocalVid(nullptr),
      m_pRemoteVid(nullptr),
      m_pHideMorph(nullptr),
      m_pShowMorph(nullptr),
      m_pMorphRadar_IsDisplayed(nullptr),
      m_pMorphRadar_IsOut(nullptr),
      m_pMorphRadar_IsHuman(nullptr),
      m_pMorphRadar_Normal(nullptr),
      m_pMorphInfoBox_IsFolded(nullptr),
      m_pMorphInfoBox_IsNotFolded(nullptr),
      m_pMorphInfoBox_IsHandWinner(nullptr),
      m_pMorphInfoBox_IsNotHandWinner(nullptr),
      m_pMorphVisImmediate(nullptr),
      m_pMorphInvisImmediate(nullptr),
      m_pMorphShowShimmer(nullptr),
      m_pMorphHideShimmer(nullptr),
      m_pFuncHUDGetPlayerCard(nullptr),
      m_pFuncHUDGetAnyPlayerCard(nullptr),
      m_pFuncHUDGetWinnerString(nullptr),
      m_pFuncHUDGetPlayerActionText(nullptr),
      m_pFuncHUDGetWinningHandString(nullptr),
      m_bIsHelpFadedOut{true, true, true, true},
      m_HelpScreenIndex{0, 1, 2, 3},
      m_bPlayerStatsShown(false),
      m_bCommunityCardShown(),
      m_ShowAnimStatesInHUD(0),
      m_pWinnerYAllPlayers(gWinnerYAllPlayersOthers),
      m_bDisplayHighHand(true) {}

CPokerHUD::~CPokerHUD() {}

// --- Lifecycle
// ----------------------------------------------------------------------------

void CPokerHUD::Init(ePokerGameType gameType, ePokerHUDStyle style) {
  SetHUDGameType(gameType);
  // Written, like the game type above, before CreateHUD, so that the values are in place when the
  // HUD file is loaded.
  CTable::s_pGlobalTable->AddBoolean(ID("IsMultiTable"), CLevelManager::Get()->m_SimultaneousGames != 0);
  // A shell that never started has no HUD: every operation then finds no
  // objects.
  CShManager* shell = CShManager::Get();
  // Objects and morphs can be expected only when the shell has a HUD root, so the assertions below
  // are tied to this.
  const bool hasScreen = shell != nullptr && shell->m_pRootOfHUD != nullptr;
  if (hasScreen) {
    shell->CreateHUD(kHUDFile);
    shell->m_bDisplayHUDOverlay = true;
    gHUDShowGameTitle(gameType);
  } else {
    SysWarning("CPokerHUD::Init - WARNING! The shell has no HUD root\n");
  }

  // The flags are only set here, no morph runs. They have to describe the freshly loaded HUD: a
  // flag that wrongly said "shown" would make the first show call do nothing.
  m_bIsHUDFaded = true;
  for (int i = 0; i < kNumHelpSlots; ++i) {
    m_bIsHelpFadedOut[i] = true;
    m_HelpScreenIndex[i] = i;
  }
  // Comes after the loop because it replaces the first two help indices with the player's options;
  // the others keep 2 and 3.
  UpdateHUDHelpTypesFromOptions();
  m_bIsLogoFaded = true;
  // Not hidden, unlike in the constructor: UpdateSeats returns while this is set, and the update
  // started by SetHUDStyle below has to reach the seats.
  m_bInfoIsHidden = false;
  m_bIsPlayerNameBarHidden = true;
  m_bIsRadarHidden = true;
  m_bIsPlayerTagsHidden = true;
  m_bIsCommCardsInCenter = false;
  m_bIsMenubarHidden = true;
  m_bIsShowdownAreaHidden = true;
  m_bIsLocalPlayerInfoHidden = true;
  m_bIsTimerHidden = true;
  m_bMenubarControlTempDetached = false;
  m_iActiveMenu = 0;
  m_iCurrentControllerIndex = HUD_CONTROL_NONE;
  for (int i = 0; i < kNumSeats; ++i) {
    m_bRadarButtonIsShown[i] = false;
    m_bRadarSegmentMorphState[i] = 0;
    m_bPlayerInfoBoxIsShown[i] = false;
  }
  for (bool& claim : m_bWantsControl) {
    claim = false;
  }

  // These pointers belong to the HUD just created and hold until Exit. Without a HUD they come out
  // null.
  m_pPlayerInfoBoxes = gHUDObject("PlayerInfo");
  m_pPlayerBetAmounts = gHUDObject("PlayerBetAmounts");
  m_pPlayerTags = gHUDObject("PlayerTags");
  CShObject* control = gHUDObject("HUDMenubarControl");
  // The type is tested before the cast; an object of another type counts as missing.
  m_pControlObj =
      control != nullptr && control->GetType() == ID("CShObjControl") ? static_cast<CShObjControl*>(control) : nullptr;
  m_pLocalVid = gHUDObject("LocalWebcam");
  m_pRemoteVid = gHUDObject("RemoteWebcam");
  CShObject* radar = gHUDObject("TheRadar");
  // The segments are not children of the radar itself but of its first child, which is what is
  // kept here.
  m_pRadarSegments = radar != nullptr ? radar->GetChildObject() : nullptr;
  m_pHideMorph = CMorphManager::GetMorph(kInfoBoxHideMorph);
  m_pShowMorph = CMorphManager::GetMorph(kInfoBoxShowMorph);
  // Every info box needs these two morphs, so a HUD without them stops at once. Without a screen
  // null is expected.
  SysAssert(!hasScreen || (m_pHideMorph != nullptr && m_pShowMorph != nullptr),
            "CPokerHUD::Init - %s has no hide and show morphs for the info boxes!\n", kHUDFile);
  CTable* raiseSteps = nullptr;
  // The table must also hold at least one step; an empty one counts as missing.
  SysAssert(!hasScreen || (CTable::s_pGlobalTable->TryToGetTable(kRaiseAccelerationTable, raiseSteps) &&
                           raiseSteps->m_iNumItems > 0),
            "CPokerHUD::Init - %s has no raise acceleration table!\n", kHUDFile);
  m_pMorphRadar_IsDisplayed = GlobalMorph("morphRadar_IsDisplayed");
  m_pMorphRadar_IsOut = GlobalMorph("morphRadar_IsOut");
  m_pMorphRadar_IsHuman = GlobalMorph("morphRadar_IsHuman");
  m_pMorphRadar_Normal = GlobalMorph("morphRadar_Normal");
  m_pMorphInfoBox_IsFolded = GlobalMorph("morphInfoBox_IsFolded");
  m_pMorphInfoBox_IsNotFolded = GlobalMorph("morphInfoBox_IsNotFolded");
  m_pMorphInfoBox_IsHandWinner = GlobalMorph("morphInfoBox_IsHandWinner");
  m_pMorphInfoBox_IsNotHandWinner = GlobalMorph("morphInfoBox_IsNotHandWinner");
  m_pMorphVisImmediate = GlobalMorph("morphVisImmediate");
  m_pMorphInvisImmediate = GlobalMorph("morphInvisImmediate");
  m_pMorphShowShimmer = GlobalMorph("morphShowShimmer");
  m_pMorphHideShimmer = GlobalMorph("morphHideShimmer");
  m_pFuncHUDGetPlayerCard = CShManager::GetFunction(ID("HUDGetPlayerCard"), true);
  m_pFuncHUDGetAnyPlayerCard = CShManager::GetFunction(ID("HUDGetAnyPlayerCard"), true);
  m_pFuncHUDGetWinnerString = CShManager::GetFunction(ID("HUDGetWinnerString"), true);
  m_pFuncHUDGetPlayerActionText = CShManager::GetFunction(ID("HUDGetPlayerActionText"), true);
  m_pFuncHUDGetWinningHandString = CShManager::GetFunction(ID("HUDGetWinningHandString"), true);

  m_bPlayerStatsShown = false;
  gHUDSend(m_pPlayerInfoBoxes, ShMsg().Hide);
  gHUDSend(m_pPlayerBetAmounts, ShMsg().Hide);
  if (m_pRadarSegments != nullptr) {
    // All segments start in the "out" look with state 0. That matches m_bRadarSegmentMorphState,
    // cleared above, so UpdateRadar later sends a morph only to the segments that differ.
    for (CShObject* segment = m_pRadarSegments->GetChildObject(); segment != nullptr;) {
      gHUDMorph(segment, m_pMorphRadar_IsOut, MIS_FINISHQUEUE);
      segment->m_cTags.AddInteger(ID("morphstate"), 0);
      segment = segment->m_pNextSiblingObject;
      // The siblings form a ring, so the walk ends on coming back to the first child and not at a
      // null.
      if (segment == m_pRadarSegments->GetChildObject()) {
        break;
      }
    }
  }
  TheTicker.ClearAll();
  TheTicker.InitTicker();
  // SetHUDStyle stops the program when there is no "PlayerInfo", so it may run only with a screen.
  if (hasScreen) {
    SetHUDStyle(style);
    shell->Update();
  }
}

void CPokerHUD::Exit() {
  CShManager* shell = CShManager::Get();
  if (shell != nullptr && shell->m_pRootOfHUD != nullptr) {
    shell->DestroyHUD();
    shell->m_bDisplayHUDOverlay = false;
  }
  // The cached objects went with the HUD. With these pointers null, UpdateSeats and UpdateRadar
  // return at once until the next Init.
  m_eHUDStyle = HUD_NONE;
  m_pPlayerInfoBoxes = m_pPlayerBetAmounts = m_pPlayerTags = m_pRadarSegments = nullptr;
  m_pControlObj = nullptr;
  m_pLocalVid = m_pRemoteVid = nullptr;
}

// Publishes the game type as booleans in the global table. Each call writes all of them, so
// nothing is left over from an earlier game.
void CPokerHUD::SetHUDGameType(ePokerGameType gameType) {
  // HORSE is shown with the Hold'em layout; the change is made before the range check and the
  // tests below.
  if (gameType == PG_HORSE) {
    gameType = PG_TEXAS_HOLD_EM;
  }
  SysAssert(gameType >= PG_TEXAS_HOLD_EM && gameType < MAX_POKERGAME_TYPES,
            "Attempted to load HUD for unsupported game type (%d)\n", gameType);
  const bool omaha = gameType == PG_OMAHA || gameType == PG_OMAHA_HI_LOW;
  const bool stud = gameType == PG_SEVEN_CARD_STUD || gameType == PG_SEVEN_CARD_STUD_HI_LOW || gameType == PG_RAZZ;
  const bool draw = gameType == PG_5CARD_DRAW || gameType == PG_JACKSORBETTER_DRAW;
  const bool indian = gameType == PG_INDIAN || gameType == PG_INDIAN_GUTS;
  CTable& global = *CTable::s_pGlobalTable;
  // Hold'em is whatever is none of the other four kinds. PG_BLINDMANS_BLUFF therefore sets
  // "IsTexasHoldem", "IsBlindMansBluff" and "IsCommunityCardGame" together.
  global.AddBoolean(ID("IsTexasHoldem"), !omaha && !stud && !draw && !indian);
  global.AddBoolean(ID("IsOmaha"), omaha);
  global.AddBoolean(ID("IsSevenCardStud"), stud);
  global.AddBoolean(ID("IsFiveCardDraw"), draw);
  global.AddBoolean(ID("IsIndianPoker"), indian);
  global.AddBoolean(ID("IsBlindMansBluff"), gameType == PG_BLINDMANS_BLUFF);
  global.AddBoolean(ID("IsCommunityCardGame"), IsCommunityCardGame(gameType));
}

void CPokerHUD::SetHUDStyle(ePokerHUDStyle style) {
  m_eHUDStyle = style;
  ReshowPlayerInfo("CPokerHUD::SetHUDStyle");
}

// Shows the player info again, focusing the focused seat anew, and updates the HUD.
void CPokerHUD::ReshowPlayerInfo(const char* caller) {
  CShObject* info = gHUDObject("PlayerInfo");
  // Unlike most operations this one needs a HUD: without "PlayerInfo" the program stops, and
  // caller names the method to blame.
  SysAssert(info != nullptr, "%s - %s has no PlayerInfo!\n", caller, kHUDFile);
  gHUDSend(info, ShMsg().Unhide);
  const int seat = m_iFocusedSeatNum;
  // FocusSeatNum ignores a seat that is already focused, so the number is cleared first to make
  // the menus select it again.
  m_iFocusedSeatNum = -1;
  if (seat >= 0) {
    FocusSeatNum(seat);
  }
  Update();
}

void CPokerHUD::ShowPicInPic() { gShowPicInPicView(); }

void CPokerHUD::HidePicInPic() { gHidePicInPicView(); }

// Makes no direct call for the radar, the name bar or the player tags. Parts with a flag that are
// hidden already are left alone.
void CPokerHUD::ResetHUD() {
  KillPhase();
  HideWinner();
  HidePlayerInfo();
  HideCommunityCards();
  HideShowdown();
  SlideOutMenuBar();
  HidePicInPic();
  HideFlopBar();
  HideTimer();
  HideLocalPlayerInfo();
}

void CPokerHUD::UpdateHUDHelpTypesFromOptions() {
  // Without the options table the indices keep the values that Init gave them.
  if (GetGameOptionsTable() == nullptr) {
    return;
  }
  m_HelpScreenIndex[0] = gGetGameOption(ID("HUDHelp0Option"));
  m_HelpScreenIndex[1] = gGetGameOption(ID("HUDHelp1Option"));
}

// The order is free, as the three share no state that one changes for another. The first two
// return early without a game or their objects; input ownership is settled even then.
void CPokerHUD::Update() {
  UpdateSeats();
  UpdateRadar();
  UpdateInputOwner();
}

// Matches seat n with the nth child of both the info boxes and the bet amounts, so those children
// must stand in seat order. The walk ends at kNumSeats or when either row runs out.
void CPokerHUD::UpdateSeats() {
  CPokerGame* game = gs_Poker.GetGame();
  if (m_bInfoIsHidden || game == nullptr || m_pPlayerInfoBoxes == nullptr || m_pPlayerBetAmounts == nullptr) {
    return;
  }
  CShObject* firstBox = m_pPlayerInfoBoxes->GetChildObject();
  CShObject* firstBet = m_pPlayerBetAmounts->GetChildObject();
  CShObject* box = firstBox;
  CShObject* bet = firstBet;
  for (int seat = 0; seat < kNumSeats && box != nullptr && bet != nullptr; ++seat) {
    const CPokerPlayer* player = gHUDPlayerAtSeat(seat);
    bool& shown = m_bPlayerInfoBoxIsShown[seat];
    if (player == nullptr) {
      HideSeat(shown, box, bet, m_pHideMorph);
    } else if (player->m_IsOut <= OS_ABOUT_TO_GO_OUT) {
      // Folding keeps a box from being newly shown but does not hide one that is up.
      if (!player->m_bIsFolded && !shown) {
        // Up to the pre-flop phase, the box of anyone but a local human waits until he has decided
        // something, so the boxes appear as the betting goes round. Without player tags there is
        // no wait.
        const bool waitsForFirstAction = m_pPlayerTags != nullptr && game->m_GamePhase <= GAME_PHASE_PREFLOP &&
                                         player->m_LastDecision <= PD_THINKING && !gHUDIsLocalHuman(player);
        if (!waitsForFirstAction) {
          ShowSeat(shown, box, bet, m_pShowMorph);
        }
      }
      const ePlayerDecision last = player->GetLastBetDecision();
      // Fold and check put no chips in, yet the bet box is needed to show them, so they count
      // besides money in this round.
      const bool betShown = player->m_CashInCurrentRound > 0 || last == PD_FOLD || last == PD_CHECK;
      // Equal values mean that the box is in the wrong state: betShown true with m_bHidden set
      // calls for Unhide. In the right state no message is sent.
      if (betShown == (bet->m_bHidden != 0)) {
        gHUDSend(bet, betShown ? ShMsg().Unhide : ShMsg().Hide);
      }
    } else if (shown || !box->m_bHidden || !bet->m_bHidden) {
      HideSeat(shown, box, bet, m_pHideMorph);
    }
    // Siblings form a ring; coming back to the first one is turned into null, which ends the loop.
    box = box->m_pNextSiblingObject != firstBox ? box->m_pNextSiblingObject : nullptr;
    bet = bet->m_pNextSiblingObject != firstBet ? bet->m_pNextSiblingObject : nullptr;
  }
}

void CPokerHUD::UpdateRadar() {
  CPokerGame* game = gs_Poker.GetGame();
  if (m_bIsRadarHidden || game == nullptr || m_pRadarSegments == nullptr) {
    return;
  }
  const CPokerPlayer* displayed = game->GetWhoIsDisplayed();
  CShObject* first = m_pRadarSegments->GetChildObject();
  CShObject* segment = first;
  for (int seat = 0; seat < kNumSeats && segment != nullptr; ++seat) {
    // A seat without a player index keeps its segment as it is, though the walk still moves on to
    // the next one.
    if (gHUDPlayerIndexAtSeat(seat) >= 0) {
      const CPokerPlayer* player = gHUDPlayerAtSeat(seat);
      // The states are 0 out or folded, 1 displayed, 2 local human and 3 for the rest. The first
      // match wins: a local human who is being displayed gets 1, and once he folds he gets 0.
      int state = 3;
      const CTable* morph = m_pMorphRadar_Normal;
      if (player == nullptr || player->m_IsOut > OS_ABOUT_TO_GO_OUT || player->m_bIsFolded) {
        state = 0;
        morph = m_pMorphRadar_IsOut;
      } else if (player == displayed) {
        state = 1;
        morph = m_pMorphRadar_IsDisplayed;
      } else if (gHUDIsLocalHuman(player)) {
        state = 2;
        morph = m_pMorphRadar_IsHuman;
      }
      // The morph is sent only when the state changes; otherwise every update would start it
      // again.
      if (m_bRadarSegmentMorphState[seat] != state) {
        m_bRadarSegmentMorphState[seat] = state;
        gHUDMorph(segment, morph, MIS_FINISHQUEUE);
      }
    }
    segment = segment->m_pNextSiblingObject != first ? segment->m_pNextSiblingObject : nullptr;
  }
}

// Any number of controllers may hold a claim in m_bWantsControl, and the highest index wins. With
// claims 2 and 6 the owner is 6; when 6 is dropped, control falls back to 2. Changing a claim
// moves no focus until this runs.
void CPokerHUD::UpdateInputOwner() {
  int owner = HUD_CONTROL_NONE;
  for (int i = NUM_HUD_CONTROLLERS - 1; i > HUD_CONTROL_NONE; --i) {
    if (m_bWantsControl[i]) {
      owner = i;
      break;
    }
  }
  if (owner == m_iCurrentControllerIndex) {
    return;
  }
  const u32 oldContainer = s_iContainerToFocus[m_iCurrentControllerIndex];
  const u32 newContainer = s_iContainerToFocus[owner];
  // The old container loses focus before the new one receives it, so the two never hold it
  // together.
  if (oldContainer != 0) {
    gHUDSend(gHUDObject(oldContainer), ShMsg().LoseFocus);
  }
  if (newContainer != 0) {
    gHUDSend(gHUDObject(newContainer), ShMsg().RecvFocus);
  }
  if (CShObject* control = gHUDObject("HUDMenubarControl")) {
    // The menu's ID travels as the message's integer. It is sent even when it is 0, for an owner
    // without a menu.
    control->RecvMessage(kFocusMenuMessage, static_cast<int>(s_iMenuToFocus[owner]), nullptr, nullptr, false);
  }
  // Stored last, because the old index was needed above to find the container that loses focus.
  m_iCurrentControllerIndex = owner;
}

// --- Visibility
// ---------------------------------------------------------------------------

// Runs the part's morph when it is not yet in the wanted state; false when it
// was.
bool CPokerHUD::SetPartShown(int part, bool shown) {
  const SHUDPart& row = kHUDParts[part];
  // Showing the radar asks for its hidden flag to be false, while showing the community cards asks
  // for m_bIsCommCardsInCenter to be true; hiding asks for the opposite.
  if (!Flip(this->*row.flag, shown ? row.shownValue : !row.shownValue)) {
    return false;
  }
  // The object's name also serves as the operation in the log line when something is missing.
  gHUDMorph(ID(row.object), shown ? row.showMorph : row.hideMorph, row.style, row.object);
  return true;
}

void CPokerHUD::FadeInHUD() { SetPartShown(PART_HUD, true); }
void CPokerHUD::FadeOutHUD() { SetPartShown(PART_HUD, false); }
void CPokerHUD::ShowCommunityCards() { SetPartShown(PART_COMMUNITYCARDS, true); }
void CPokerHUD::HideCommunityCards() { SetPartShown(PART_COMMUNITYCARDS, false); }
void CPokerHUD::ShowPlayerNameBar() { SetPartShown(PART_PLAYERNAMEBAR, true); }
void CPokerHUD::HidePlayerNameBar() { SetPartShown(PART_PLAYERNAMEBAR, false); }
void CPokerHUD::ShowRadar() { SetPartShown(PART_RADAR, true); }
void CPokerHUD::HideRadar() { SetPartShown(PART_RADAR, false); }
void CPokerHUD::ShowPlayerTags() { SetPartShown(PART_PLAYERTAGS, true); }
void CPokerHUD::HidePlayerTags() { SetPartShown(PART_PLAYERTAGS, false); }
// Games without community cards have no use for the bar, so the call is ignored there. Hiding has
// no such condition and works after a change of game.
void CPokerHUD::ShowFlopBar() {
  const CPokerGame* game = gs_Poker.GetGame();
  if (game != nullptr && IsCommunityCardGame(game->m_GameType)) {
    SetPartShown(PART_FLOPBAR, true);
  }
}
void CPokerHUD::HideFlopBar() { SetPartShown(PART_FLOPBAR, false); }
void CPokerHUD::ShowLocalPlayerInfo() {
  const CPokerGame* game = gs_Poker.GetGame();
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  // The test for a key player still in the game comes first, so a refused call leaves the flag
  // alone. The "IsFolded" mark is set only when the panel really opens.
  if (key != nullptr && key->m_IsOut <= OS_ABOUT_TO_GO_OUT && SetPartShown(PART_LOCALPLAYERINFO, true)) {
    gHUDSend(gHUDObject("IsFolded"), key->m_bIsFolded ? ShMsg().Unhide : ShMsg().Hide);
  }
}
void CPokerHUD::HideLocalPlayerInfo() { SetPartShown(PART_LOCALPLAYERINFO, false); }
void CPokerHUD::ShowTimer() { SetPartShown(PART_TIMER, true); }
void CPokerHUD::HideTimer() { SetPartShown(PART_TIMER, false); }

// The download indicators light up with focus.
void CPokerHUD::ShowDigimaskDownloading() { SetIndicator(m_bIsDMDownloading, kHeadDownloading, true); }
void CPokerHUD::HideDigimaskDownloading() { SetIndicator(m_bIsDMDownloading, kHeadDownloading, false); }
void CPokerHUD::ShowPPRTexturesDownloading() { SetIndicator(m_bIsPPRTexDownloading, kRoomTexturesDownloading, true); }
void CPokerHUD::HidePPRTexturesDownloading() { SetIndicator(m_bIsPPRTexDownloading, kRoomTexturesDownloading, false); }

// Repeated calls send nothing, so the focus message goes out once per change.
void CPokerHUD::SetIndicator(bool& flag, u32 object, bool on) {
  if (Flip(flag, on)) {
    gHUDSend(gHUDObject(object), on ? ShMsg().RecvFocus : ShMsg().LoseFocus);
  }
}

void CPokerHUD::WipeOutHUD() {
  gHUDMorph(ID("MainHUD"), "morphWipeOutHUD", MIS_INTERPOLATE, "WipeOutHUD");
  // Set without a test: the wipe runs even on a faded HUD, and a later FadeInHUD finds the flag
  // set and brings the HUD back.
  m_bIsHUDFaded = true;
}

// The logo is switched by messages and not by a morph of its own, so it has no row in kHUDParts.
void CPokerHUD::FadeInLogo() {
  if (Flip(m_bIsLogoFaded, false)) {
    gHUDSend(gHUDObject(kLogo), ShMsg().Unhide);
  }
}

void CPokerHUD::FadeOutLogo() {
  if (Flip(m_bIsLogoFaded, true)) {
    gHUDSend(gHUDObject(kLogo), ShMsg().Hide);
  }
}

void CPokerHUD::HideVideo() {
  gHUDSend(gHUDObject("LocalWebcam"), ShMsg().Hide);
  gHUDSend(gHUDObject("RemoteWebcam"), ShMsg().Hide);
}

void CPokerHUD::FadeOutVideo() {
  // No flag mirrors the webcams, so each call starts the morph again.
  gHUDMorph(ID("LocalWebcam"), "WebcamFadeOutMorph", MIS_FINISHQUEUE, "FadeOutVideo");
  gHUDMorph(ID("RemoteWebcam"), "WebcamFadeOutMorph", MIS_FINISHQUEUE, "FadeOutVideo");
}

void CPokerHUD::FadeInVideo() {
  gHUDMorph(ID("LocalWebcam"), "WebcamFadeInMorph", MIS_FINISHQUEUE, "FadeInVideo");
  gHUDMorph(ID("RemoteWebcam"), "WebcamFadeInMorph", MIS_FINISHQUEUE, "FadeInVideo");
}

// --- Player info and winner display
// --------------------------------------------------------

void CPokerHUD::ShowPlayerInfo() {
  ReshowPlayerInfo("CPokerHUD::ShowPlayerInfo");
  gHUDSend(gHUDObject("PlayerBetAmounts"), ShMsg().Unhide);
  gHUDSend(gHUDObject("PotOnTable"), ShMsg().Unhide);
  m_bInfoIsHidden = false;
}

// Sends the messages whatever the flag says, so it also puts right a state in which flag and
// objects differ. SlideOutPlayerInfo, in contrast, returns when the info is hidden.
void CPokerHUD::HidePlayerInfo() {
  const char* const kInfo[] = {"PlayerInfo", "PlayerBetAmounts", "PotOnTable"};
  for (const char* name : kInfo) {
    gHUDSend(gHUDObject(name), ShMsg().Hide);
  }
  m_bInfoIsHidden = true;
}

void CPokerHUD::SlideInPlayerInfo() {
  if (!m_bInfoIsHidden) {
    return;
  }
  gHUDSend(gHUDObject("PlayerInfo"), ShMsg().Unhide);
  // Cleared before Update, because UpdateSeats returns while it is set and the boxes would slide
  // in with old contents.
  m_bInfoIsHidden = false;
  Update();
  gHUDSend(gHUDObject("PlayerBetAmounts"), ShMsg().Unhide);
  gHUDSend(gHUDObject("PotOnTable"), ShMsg().Unhide);
  gHUDMorph(ID("PlayerInfo"), "morphSlideInPlayerInfo", MIS_INTERPOLATE, "SlideInPlayerInfo");
  gHUDMorph(ID("PlayerBetAmounts"), "morphSlideInPlayerInfo", MIS_INTERPOLATE, "SlideInPlayerInfo");
  gHUDMorph(ID("PotOnTable"), "morphShowPotOnTable", MIS_INTERPOLATE, "SlideInPlayerInfo");
  // This object is on view only while the player info is away: it is hidden here and un-hidden in
  // SlideOutPlayerInfo.
  gHUDSend(gHUDObject(kPotCompanion), ShMsg().Hide);
}

void CPokerHUD::SlideOutPlayerInfo() {
  if (m_bInfoIsHidden) {
    return;
  }
  const char* const kInfo[] = {"PlayerInfo", "PlayerBetAmounts", "PotOnTable"};
  for (const char* name : kInfo) {
    gHUDSend(gHUDObject(name), ShMsg().Hide);
  }
  // From here on UpdateSeats leaves the boxes alone, so it cannot bring them back while they slide
  // out.
  m_bInfoIsHidden = true;
  gHUDMorph(ID("PlayerInfo"), "morphSlideOutPlayerInfo", MIS_INTERPOLATE, "SlideOutPlayerInfo");
  gHUDMorph(ID("PlayerBetAmounts"), "morphSlideOutPlayerInfo", MIS_INTERPOLATE, "SlideOutPlayerInfo");
  gHUDMorph(ID("PotOnTable"), "morphHidePotOnTable", MIS_INTERPOLATE, "SlideOutPlayerInfo");
  gHUDSend(gHUDObject(kPotCompanion), ShMsg().Unhide);
}

// Takes all the boxes off one by one and completes their morphs at once. The shown flags are
// cleared as well, so that UpdateSeats can bring each box back with its show morph.
void CPokerHUD::SlideEachPlayerInfoBoxOff() {
  if (m_pPlayerInfoBoxes == nullptr) {
    return;
  }
  CShObject* first = m_pPlayerInfoBoxes->GetChildObject();
  CShObject* box = first;
  for (int seat = 0; box != nullptr; ++seat) {
    // There may be more children than seats: the extra ones are hidden too but have no flag to
    // clear.
    if (seat < kNumSeats) {
      m_bPlayerInfoBoxIsShown[seat] = false;
    }
    gHUDSend(box, ShMsg().Hide);
    gHUDMorph(box, m_pHideMorph, MIS_FINISHQUEUE);
    box->FinishMorphQueue();
    box = box->m_pNextSiblingObject != first ? box->m_pNextSiblingObject : nullptr;
  }
}

void CPokerHUD::ShowWinner() {
  // Style 1 picks the fade-in morph of ShowPhase.
  ShowPhase("Hand Results", 1);
  SlideInPlayerInfo();
}

// Selects the seat in both the info boxes and the tags. The seat is remembered even if neither is
// a menu, so ReshowPlayerInfo can focus it later.
void CPokerHUD::FocusSeatNum(int seat) {
  if (seat == m_iFocusedSeatNum) {
    return;
  }
  m_iFocusedSeatNum = seat;
  CShObject* const menus[] = {m_pPlayerInfoBoxes, m_pPlayerTags};
  for (CShObject* object : menus) {
    if (CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(object)) {
      menu->SelectItemByIndex(seat);
    }
  }
}

void CPokerHUD::UnfocusAllSeats() {
  if (m_iFocusedSeatNum < 0) {
    return;
  }
  // -1 stands for no seat, which is also what ReshowPlayerInfo tests for before it focuses again.
  m_iFocusedSeatNum = -1;
  CShObject* const menus[] = {m_pPlayerInfoBoxes, m_pPlayerTags};
  for (CShObject* object : menus) {
    if (CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(object)) {
      menu->ClearSelection();
    }
  }
}

void CPokerHUD::ShowPhase(const char* text, int style) {
  CShObject* phase = gHUDObject("phase");
  // A missing object is only logged below, but one of the wrong type stops the program.
  SysAssert(phase == nullptr || phase->GetType() == ID("CShObjString"), "CPokerHUD::ShowPhase - phase is no string!\n");
  if (phase == nullptr) {
    SysMessage("CPokerHUD::ShowPhase - phase missing\n");
    return;
  }
  gHUDSetText(ID("phase"), text);
  // Style 1 fades the text in; any other value uses the plain show morph.
  gHUDMorph(ID("phase"), style == 1 ? "morphFadeInPhase" : "morphShowPhase", MIS_FINISHQUEUE, "ShowPhase");
}

void CPokerHUD::KillPhase() { gHUDMorph(ID("phase"), "morphFadeOutPhase", MIS_FINISHQUEUE, "KillPhase"); }

// --- Input claims
// -------------------------------------------------------------------------

void CPokerHUD::EnableDrawArea() {
  // In demo mode the draw area's claim is left unchanged, both here and in DisableDrawArea.
  if (gIsDemoMode() == 0) {
    m_bWantsControl[HUD_CONTROL_DRAWAREA] = true;
  }
}

void CPokerHUD::DisableDrawArea() {
  if (gIsDemoMode() == 0) {
    m_bWantsControl[HUD_CONTROL_DRAWAREA] = false;
  }
}

void CPokerHUD::FadeInHelp(int which) {
  // Any value other than HUD_CONTROL_POKER_TOOLS means the hand ranking. Only the claim is set;
  // the focus follows at the next UpdateInputOwner.
  bool& claim = m_bWantsControl[which == HUD_CONTROL_POKER_TOOLS ? HUD_CONTROL_POKER_TOOLS : HUD_CONTROL_HAND_RANKING];
  if (Flip(claim, true)) {
    PlayShellSound("PokerToolsOn");
  }
}

void CPokerHUD::FadeOutHelp(int which) {
  bool& claim = m_bWantsControl[which == HUD_CONTROL_POKER_TOOLS ? HUD_CONTROL_POKER_TOOLS : HUD_CONTROL_HAND_RANKING];
  if (Flip(claim, false)) {
    PlayShellSound("PokerToolsOff");
  }
}

// An overlay that is not open makes no sound, since its claim does not change.
void CPokerHUD::FadeOutAllHelpOverlays() {
  FadeOutHelp(6);
  FadeOutHelp(7);
}

// Drops every claim. The current owner keeps the focus until the next UpdateInputOwner, which then
// settles on HUD_CONTROL_NONE.
void CPokerHUD::DisableInput() {
  for (bool& claim : m_bWantsControl) {
    claim = false;
  }
}

// --- Other state
// --------------------------------------------------------------------------

void CPokerHUD::SetCommunityCardShown(unsigned long index, bool shown) {
  // An index past the last card is ignored. The index is unsigned, so a negative number passed in
  // becomes a huge one and fails the same test.
  if (index < static_cast<unsigned long>(kNumCommunityCards)) {
    m_bCommunityCardShown[index] = shown;
  }
}

bool CPokerHUD::IsCommunityCardShown(unsigned long index) const {
  // The range is tested before the array is read; a card outside it counts as not shown.
  return index < static_cast<unsigned long>(kNumCommunityCards) && m_bCommunityCardShown[index];
}
