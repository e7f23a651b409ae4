// The scripted moments round a game: the camera's flight over the table when it starts, the
// hosts talking on screen, and cut scenes whose characters speak their lines in turn.
#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/HostCharactersComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"

namespace {

// Values of mNudgeSubstate, which keeps a handler's place between calls. A handler does one step,
// returns, and resumes from the stored step next time; only the cut scene uses STEP_WAIT_MORE.
enum { STEP_START = 0, STEP_WAIT = 1, STEP_WAIT_MORE = 2, STEP_FINISH = 11 };

const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kIntroLightSet = 0xC7434D17;
const u32 kDefaultLightSet = 0x736F5E49;
const u32 kHostsPhrases = 0x53DA4689;
const u32 kTopDownViewOption = 0xE67DFD12;
const u32 kHomeGameCutScene = 0x7A575CBC;
// These arrive as the param of the hosts' nudge. 0 picks the welcome and 2 the final table; any
// other value, 1 included, gets the outros, and 1 also stops the players being recreated
// afterwards.
const int kHostsWelcome = 0;
const int kHostsFinalTable = 2;
const int kHostsKeepPlayersAway = 1;
const int kLoadingScreenHosts = 3;
const f32 kTableNearClip = 5.0f;

// What a hosts' talk or a cut scene changed, put back when it ends.
bool sbPlayerInfoWasHidden = false;
// Set only when the cut scene itself took the ticker down, so a ticker that was already off screen
// is not brought up at the end.
bool sbTickerWasHidden = false;
// Index of the phrase being spoken. It is raised before use, so -1 makes phrase 0 the first.
int iCurrentPhrase = -1;
int iOldAlwaysTopDownViewMode = 0;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

CAnimatedCharacterComponent* CharacterOf(CCompositeObject* object) {
  return object != nullptr
             ? static_cast<CAnimatedCharacterComponent*>(object->GetComponent(COMPONENT_ANIMATED_CHARACTER))
             : nullptr;
}

// Accepts null, so callers can pass a missing character or dealer straight in.
void ResetToIdle(CAnimatedCharacterComponent* character) {
  if (character != nullptr) {
    character->m_bNeedsReset = true;
    character->PlayAnimSequence(kAnimSeqIdle);
  }
}

// Everybody at rest for the flight; those who are out are not seen.
void PoseTableForIntro() {
  for (int i = 0; i < gs_Poker.GetMaxSessionPlayers(); ++i) {
    CCompositeObject* object = Object(gGetPlayerID(i));
    if (object == nullptr) {
      continue;
    }
    // An inactive session slot becomes a null player and is hidden just like one who is out. A
    // player still at OS_ABOUT_TO_GO_OUT stays visible, because the test is strictly greater.
    const CPokerPlayer* player = gs_Poker.IsSessionPlayerActive(i) ? gs_Poker.GetSessionPlayer(i) : nullptr;
    if (player == nullptr || player->m_IsOut > OS_ABOUT_TO_GO_OUT) {
      object->m_bIsHidden = 1;
    } else {
      ResetToIdle(CharacterOf(object));
    }
  }
  for (int table = 0; table < gs_Poker.GetNumGames(); ++table) {
    ResetToIdle(gNudgeDealer(table));
  }
}

void HidePlayerInfoForAWhile() {
  CPokerHUD* hud = CPokerHUD::Get();
  // The flag is set only if the info was showing. Info that something else had hidden therefore
  // stays hidden after RestorePlayerInfo, and a repeated call does not lose an earlier flag.
  if (!hud->m_bInfoIsHidden) {
    hud->HidePlayerInfo();
    sbPlayerInfoWasHidden = true;
  }
}

void RestorePlayerInfo() {
  if (sbPlayerInfoWasHidden) {
    CPokerHUD::Get()->ShowPlayerInfo();
    sbPlayerInfoWasHidden = false;
  }
}

// The hosts' phrases for the occasion: 0 when they have nothing to say.
int FillHostsPhrases(unsigned long param) {
  CAnnouncerVOHandler& announcer = CScriptedEventManager::Get()->m_Vesk;
  if (param == kHostsWelcome) {
    return announcer.HandleWelcome(kHostsPhrases);
  }
  if (param == kHostsFinalTable) {
    return announcer.HandleFinalTableWelcome(kHostsPhrases);
  }
  // The fallback for every other param, so kHostsKeepPlayersAway also talks through the outros.
  return announcer.HandleOutros(kHostsPhrases);
}

// The hosts leave; the players come back unless the caller keeps them away.
void EndHosts(CGameFlow& flow, unsigned long param) {
  RestorePlayerInfo();
  // Null when the talk ended before any announcers were set up. The component is told to end
  // before the hosts object is deleted, and the pointer is cleared after that so this test holds
  // for the next talk.
  if (flow.m_pHostComponent != nullptr) {
    flow.m_pHostComponent->EndHosts();
  }
  if (CCompositeObject* hosts = Object(gGetHostsObjectID())) {
    delete hosts;
  }
  flow.m_pHostComponent = nullptr;
  // The loading screen is up only while the player geometry is rebuilt, and comes down before the
  // HUD fades in.
  if (param != kHostsKeepPlayersAway) {
    CShManager* shell = CShManager::Get();
    shell->EnableLoadingScreen(kLoadingScreenHosts);
    flow.CreatePlayerGeometry();
    shell->DisableLoadingScreen();
  }
  CPokerHUD* hud = CPokerHUD::Get();
  hud->FadeInHUD();
  hud->FadeOutLogo();
  hud->DisableActionButton();
}

// The object that speaks a phrase: a player seated at this table under that id, else the
// object of that id.
CCompositeObject* PhraseActor(const CPokerGame& game, u32 actor) {
  // The seat is only used to find the player; the character object goes by session index. A
  // matching player in seat 2 with session index 5 yields the object of gGetPlayerID(5).
  for (int seat = 0; seat < game.m_MaximumPlayers; ++seat) {
    const CPokerPlayer* player = game.GetPlayer(seat);
    if (player != nullptr && player->m_PlayerSysID == actor) {
      return Object(gGetPlayerID(player->m_SessionPlayerIndex));
    }
  }
  // No seated player has this id, so it is taken as an object id, which lets a script name someone
  // who is not playing. The result may be null and the caller checks it.
  return Object(actor);
}

// The seat of the player whose character object that is; -1 for none.
int SeatOf(const CPokerGame& game, u32 object) {
  for (int seat = 0; seat < game.m_MaximumPlayers; ++seat) {
    const CPokerPlayer* player = game.GetPlayer(seat);
    if (player != nullptr && gGetPlayerID(player->m_SessionPlayerIndex) == object) {
      // Returns the player's own m_PlayerIndex, not the loop counter.
      return player->m_PlayerIndex;
    }
  }
  return -1;
}

// The next phrase of a cut scene started; false when the scene is over.
bool StartNextPhrase(CGameFlow& flow, const CPokerGame& game, u32 cutScene) {
  // Cleared first, so a missing script, phrase or actor does not leave the previous speaker in
  // place.
  flow.m_pCurrentCutSceneSpeaker = nullptr;
  CTable* script = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(cutScene, script)) {
    SysMessage("Script for cut scene (%s) not found in Global Table.\n", GetStringFromSysID(cutScene));
    return false;
  }
  ++iCurrentPhrase;
  // Running past the last row is the normal end of a scene: with two phrases, index 2 gives null
  // and the function returns false.
  CTable* phrase = script->GetTableByIndex(iCurrentPhrase, false);
  if (phrase == nullptr) {
    return false;
  }
  // Each script row holds the actor's id in column 0 and the event to play in column 1.
  const u32 actorId = phrase->GetSysIDByIndex(0, false);
  const u32 event = phrase->GetSysIDByIndex(1, false);
  CCompositeObject* actor = PhraseActor(game, actorId);
  // An unknown actor ends the whole scene instead of skipping the one phrase, since the caller
  // treats false as finished.
  if (actor == nullptr) {
    SysWarning("In cut scene (%s), phrase(%d), iActor(%s,%s) is invalid!\n", GetStringFromSysID(cutScene),
               iCurrentPhrase, GetStringFromSysID(actorId), GetStringFromSysID(actorId));
    return false;
  }
  CAnimatedCharacterComponent* character = CharacterOf(actor);
  flow.m_pCurrentCutSceneSpeaker = static_cast<CVoiceAnimComponent*>(actor->GetComponent(COMPONENT_VOICE_ANIM));
  // The event needs the character and the flow needs the voice component, so an actor lacking
  // either also ends the scene.
  if (character == nullptr || flow.m_pCurrentCutSceneSpeaker == nullptr) {
    return false;
  }
  // The dealer of table 0 has no seat and gets -1 without a search, the same value SeatOf gives
  // for an object that is no player's.
  const int seat = actor->m_iID == gGetDealerID(0) ? -1 : SeatOf(game, actor->m_iID);
  // The old voice is stopped before the new event is set; in the other order the stop could cut
  // off the line just started.
  gStopVoiceOver(true);
  CScriptedEventManager::Get()->SetCurrentEvent(event, character, seat, nullptr);
  return true;
}

}  // namespace

// Sets up the flight in the first call, then polls the camera until it has finished or the player
// aborts. Both ways, and the personal room's shortcut, meet at the closing lines, so InitGameReady
// runs once per intro.
eNudgeTypes gNudgeDoIntroCam(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  CPokerHUD* hud = CPokerHUD::Get();
  if (nudge.mNudgeSubstate == STEP_START) {
    PoseTableForIntro();
    // No flight in the personal room: the game is ready in this frame.
    if (CLevelManager::Get()->GetCurrentLevelID() == kPersonalRoomLevel) {
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_CONTINUE;
    }
    // Falls back to the default set in levels that have no intro lights.
    CLightManager::SwitchToLightSet(CLightManager::DoesLightSetExist(kIntroLightSet) ? kIntroLightSet
                                                                                      : kDefaultLightSet);
    hud->SlideOutPlayerInfo();
    if (flow.m_pPokerCam != nullptr) {
      flow.m_pPokerCam->SetPokerCamMode(PCAM_INTRO);
    }
    char phrase[256];
    // Only a nonzero result means the buffer was filled; otherwise the phrase is not shown and the
    // radar is left alone.
    if (game.GetIntroCamPhrase(phrase) != 0) {
      hud->FadeInHUD();
      hud->ShowPhase(phrase, 1);
      hud->HideRadar();
      hud->HidePlayerInfo();
    }
    hud->EnableActionButton(0.0f, "Skip Intro", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
    nudge.mNudgeSubstate = STEP_WAIT;
    return NUDGE_NONE;
  }
  if (nudge.mNudgeSubstate == STEP_WAIT) {
    // Without a camera there is nothing to wait for, so the intro ends on the first call after the
    // start.
    const bool finished = flow.m_pPokerCam == nullptr || flow.m_pPokerCam->IsCamAnimFinished();
    if (!finished && flow.m_AbortAIEvent == 0) {
      return NUDGE_NONE;
    }
    // The abort is consumed here so it does not carry over and skip the next nudge that tests it.
    // Control then runs on into the finish within the same call.
    flow.m_AbortAIEvent = 0;
    nudge.mNudgeSubstate = STEP_FINISH;
  }
  if (nudge.mNudgeSubstate != STEP_FINISH) {
    return NUDGE_NONE;
  }
  flow.InitGameReady();
  hud->DisableActionButton();
  gSetTableNearClip(flow, kTableNearClip);
  return type;
}

eNudgeTypes gNudgeHostsTalking(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  CNudge& nudge = game.m_Nudge;
  switch (nudge.mNudgeSubstate) {
    case STEP_START: {
      HidePlayerInfoForAWhile();
      // Set to finish in advance: if there are no phrases, or the announcers cannot be set up, the
      // early returns below lead the next call to EndHosts. Only a talk that really starts moves
      // the step back to STEP_WAIT.
      nudge.mNudgeSubstate = STEP_FINISH;
      if (FillHostsPhrases(param) == 0) {
        return NUDGE_NONE;
      }
      CPokerHUD* hud = CPokerHUD::Get();
      hud->FadeOutAllHelpOverlays();
      CMusic::Get()->Pause(E_AMBIENT);
      hud->EnableActionButton(0.0f, "Skip Intro", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
      if (flow.InitAnnouncers(kHostsPhrases) == 0) {
        return NUDGE_NONE;
      }
      if (param == kHostsWelcome && !gIsE3Version()) {
        gPlayMusic("eventIntro", true);
      }
      flow.SetSubstate(1);
      nudge.mNudgeSubstate = STEP_WAIT;
      return NUDGE_NONE;
    }
    case STEP_WAIT:
      // Called again on each pass until it reports that the talk is over; EndHosts then runs in
      // that same call.
      if (!flow.PlayAnnouncers()) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = STEP_FINISH;
      [[fallthrough]];
    case STEP_FINISH:
      EndHosts(flow, param);
      return type;
    default:
      return NUDGE_NONE;
  }
}

// Alternates between STEP_WAIT, which starts a phrase, and STEP_WAIT_MORE, which waits for its
// voice to end. A two-phrase scene starts phrases 0 and 1, then finds no phrase 2 and goes to
// STEP_FINISH, where what was changed is put back.
eNudgeTypes gNudgePlayCutScene(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  CNudge& nudge = game.m_Nudge;
  const u32 cutScene = static_cast<u32>(param);
  switch (nudge.mNudgeSubstate) {
    case STEP_START: {
      HidePlayerInfoForAWhile();
      CTicker* ticker = gGetTicker();
      if (ticker != nullptr && ticker->m_Onscreen != 0) {
        ticker->BringDownTickerSilent();
        sbTickerWasHidden = true;
      }
      CMusic::Get()->Pause(E_AMBIENT);
      // The index outlives a scene, so it must be rewound or the next script would start partway
      // through.
      iCurrentPhrase = -1;
      CPokerHUD::Get()->EnableActionButton(0.0f, "Skip", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
      // Saved before the first phrase, because the finish writes this value back whatever happened
      // in between.
      iOldAlwaysTopDownViewMode = gGetGameOption(kTopDownViewOption);
      SysMessage("Cut scene (%s) was initialized.\n", GetStringFromSysID(cutScene));
      nudge.mNudgeSubstate = STEP_WAIT;
      return NUDGE_CONTINUE;
    }
    case STEP_WAIT:
      nudge.mNudgeSubstate = StartNextPhrase(flow, game, cutScene) ? STEP_WAIT_MORE : STEP_FINISH;
      return NUDGE_NONE;
    case STEP_WAIT_MORE:
      // An abort drops all the remaining phrases, not just the current one, and silences the voice
      // before the finish.
      if (flow.m_AbortAIEvent != 0) {
        flow.m_AbortAIEvent = 0;
        gStopVoiceOver(true);
        nudge.mNudgeSubstate = STEP_FINISH;
        return NUDGE_CONTINUE;
      }
      if (!CMusic::Get()->IsPlaying(E_VOICE2)) {
        nudge.mNudgeSubstate = STEP_WAIT;
      }
      return NUDGE_NONE;
    case STEP_FINISH: {
      gSetGameOption(kTopDownViewOption, iOldAlwaysTopDownViewMode);
      RestorePlayerInfo();
      if (sbTickerWasHidden) {
        gGetTicker()->BringUpTicker();
        sbTickerWasHidden = false;
      }
      gSetTableNearClip(flow, kTableNearClip);
      // Only this scene leads straight into play; after the others the game's readiness is left as
      // it was.
      if (cutScene == kHomeGameCutScene) {
        flow.InitGameReady();
      }
      return type;
    }
    default:
      return NUDGE_NONE;
  }
}
