/*
 * Turns one named moment of play into camera, sound, speech, animation and HUD calls, all read
 * from the keys of one event table. Init binds the events table; SetCurrentEvent then resolves the
 * name, stores actor, seat and observer, picks both cameras and ends in FireEvent. FireEvent works
 * on that stored state, so the cameras have to be chosen before it runs. It drops the ready flag
 * at its end, so a second call without a new event does nothing.
 */
#include "Game/Code/ScriptedEventManager.h"

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Assets/SceneLights.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/CameraAnimComponent.h"
#include "Game/Code/Components/PIPCameraComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowSequences.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PicInPicView.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Shell/GameOptions.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

// These are name ids as CStringToID makes them, some used as keys and some compared as values. A
// key that matches nothing is not reported: the event just runs without that part.
const u32 kReplacement = 0x36E85ADF;
const u32 kContinuations = 0x4078EF55;
const u32 kCameraSet = 0x5B8A2245;
const u32 kPIPSet = 0x1E3DF5B0;
const u32 kTopDownMode = 0x477FC6DE;
const u32 kSoundEffect = 0x8EDDEEE4;
const u32 kCommentaryEvent = 0xFABF5E84;
const u32 kHostsPhrases = 0xEA1AD692;
const u32 kActorVO = 0x5D38A5F9;
const u32 kKeyPlayerPhrases = 0xCD522300;
const u32 kFemaleKeyPlayer = 0x66F36447;
const u32 kMaleKeyPlayer = 0x9E3732BE;
const u32 kStinger = 0xEF1EA983;
const u32 kActorAnimation = 0x28F298B1;
const u32 kWinnerReaction = 0x6E133E2B;
const u32 kActorSequence = 0x58343AF7;
const u32 kCrowdSequence = 0x1FD867D3;
const u32 kCameraOverride = 0xFD2E0E6B;
const u32 kKeepCameraAnimation = 0xBF041ADA;
const u32 kKeepPIPAnimation = 0xF36347E2;
const u32 kAlwaysTopDown = 0xE67DFD12;
const u32 kLostBigSound = 0xADF91EE0;
const int kMaxCrowd = 35;

u32 Key(const char* name) { return CStringToID(name); }

// A null event, a missing key and a stored false all give false, so callers cannot tell them
// apart.
bool EventBoolean(const CTable* event, u32 key) {
  bool value = false;
  return event != nullptr && event->TryToGetBoolean(key, value) && value;
}

// Tests presence only, so a key whose value is false still counts here. Use EventBoolean where the
// value matters.
bool HasKey(const CTable* event, u32 key) { return event != nullptr && event->GetItemByName(key) != nullptr; }

// A random integer below n from the game generator (0 when n is not positive).
int Roll(int n) { return n > 0 ? static_cast<int>(GameRandom.GetRandom(static_cast<u32>(n))) : 0; }

// The limit is compared with Roll(101), which gives 0 to 100. A limit of 20 therefore passes for
// 20 of 101 rolls, and the 100 given without a player fails only on a roll of 100.
int TalkLimit(const CPokerPlayer* player) {
  if (player == nullptr) {
    return 100;
  }
  switch (player->m_Personality) {
    case PERSONALITY_ZOM_FRIEND:
    case PERSONALITY_ZOM_BLAND:
    case PERSONALITY_ZOM_HOSTILE:
      return 20;
    case PERSONALITY_MAN_FRIEND:
    case PERSONALITY_MAN_BLAND:
    case PERSONALITY_MAN_HOSTILE:
      return 80;
    default:
      return 50;
  }
}

// Id 0 stands for no sound, so FireEvent can hand over its lookup result without testing it.
void PlaySfx(u32 sound) {
  if (CAudio::Get() != nullptr && sound != 0) {
    CAudio::Get()->EmitSfx(0, static_cast<int>(sound), 100.0f, 100.0f, 1, true, false, 0.0f, nullptr, nullptr, 0,
                           DROPOFF_FUNC_STANDARD);
  }
}

CCompositeObject* ObjectOf(const CAbstractComponent* component) {
  return component != nullptr ? component->GetParentObject() : nullptr;
}

bool InHand(const CPokerPlayer* player) { return player != nullptr && !player->m_bIsFolded && player->IsInGame(); }

// The shadows follow the shot: a top-down one takes the light set's own shadow camera, any
// other aims it from the shadow-casting light at the acting seat, raised by 40 units, with
// camera 0's field of view.
void AimShadows(bool topDown, const CVec3f& seat) {
  CSceneLights* lights = CSceneLights::m_pCurrentLightSet;
  const CSceneLights::SLight* caster = lights != nullptr ? lights->GetShadowCaster() : nullptr;
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (caster == nullptr || gfx == nullptr) {
    return;
  }
  // The top-down case returns here, before the shadow camera is aimed at a seat.
  if (topDown) {
    lights->SetShadowCaster();
    return;
  }
  // A light set whose shadow camera was never set up has nothing to aim.
  CCamera* shadow = gfx->GetShadowCamera();
  if (shadow == nullptr || shadow->m_Camera == nullptr) {
    return;
  }
  CVec3f target = seat;
  target.mAxis[1] += 40.0f;
  shadow->LookAt(caster->position, target);
  const CCamera* camera0 = gfx->GetCamera(0);
  // The threshold keeps an unset or zero field of view from being copied. The projection depends
  // on the angle, so the matrix is flagged for an update along with it.
  if (camera0 != nullptr && camera0->m_Camera != nullptr && camera0->m_Camera->m_HorizFOV > 0.00001f) {
    shadow->m_Camera->m_HorizFOV = camera0->m_Camera->m_HorizFOV;
    shadow->m_Camera->m_bUpdateProjectionMatrix = true;
  }
}

}  // namespace

CScriptedEventManager* CScriptedEventManager::Get() {
  static CScriptedEventManager s_cManager;
  return &s_cManager;
}

// Only the table, the current event and the ready flag are reset. The buffer of spoken phrases and
// the request counters carry over from one table to the next.
void CScriptedEventManager::Init(u32 eventsTable) {
  m_pEventsTable = CTable::s_pGlobalTable->GetTable(eventsTable, false);
  SysAssert(m_pEventsTable != nullptr, "CScriptedEventManager::Init - Events table (%s) not found!\n",
            GetStringFromSysID(eventsTable));
  // The last event's table went with the table loaded before.
  m_pCurrentEvent = nullptr;
  Clear();
}

bool CScriptedEventManager::IsTopDown() const {
  const CPokerCameraComponent* camera = CGameFlow::Get().m_pPokerCam;
  return (camera != nullptr && camera->m_eCamMode == PCAM_TOP_DOWN) || m_iCamMode == kTopDownMode;
}

// Seats run from 0 to 8. The initial index of -1, or a missing game, gives null, so callers have
// to test the result.
CPokerPlayer* CScriptedEventManager::Actor() const {
  CPokerGame* game = gs_Poker.GetGame();
  return game != nullptr && m_iActorIndex >= 0 && m_iActorIndex < 9 ? game->GetPlayer(m_iActorIndex) : nullptr;
}

bool CScriptedEventManager::SetCurrentEvent(u32 event, CAnimatedCharacterComponent* actor, int actorIndex,
                                            CPokerPlayerComponent* observer) {
  ++m_iEventsStarted;
  m_uCurrentEvent = event;
  m_pCurrentActor = actor;
  m_iCurrentSeat = actorIndex;
  if (m_pEventsTable == nullptr) {
    return false;
  }
  // An entry may be an id instead of a table, naming another event to use. Only one such step is
  // followed; an alias of an alias is not resolved further.
  const auto resolve = [this](u32 id) {
    u32 alias = 0;
    return m_pEventsTable->TryToGetSysID(id, alias) ? alias : id;
  };
  u32 id = resolve(event);
  CTable* table = m_pEventsTable->GetTable(id, false);
  const CPokerGame* game = gs_Poker.GetGame();
  u32 replacement = 0;
  if (table != nullptr && game != nullptr && game->m_NumPlayersActiveInGame < 3 &&
      table->TryToGetSysID(kReplacement, replacement)) {
    id = resolve(replacement);
    table = m_pEventsTable->GetTable(id, false);
  }
  // The previous event stays in m_pCurrentEvent here. The cleared ready flag is what keeps
  // FireEvent from playing it again.
  if (table == nullptr) {
    m_bEventReady = false;
    SysMessage("CScriptedEventManager::SetCurrentEvent - Event (%s) not found.\n", GetStringFromSysID(id));
    return false;
  }
  // This has to be read before m_pCurrentEvent is overwritten, because the list belongs to the
  // previous event. If it contains the new id, the camera row in use is kept and the shot
  // continues from the same angle; otherwise -1 asks for a random row.
  const CTable* continuations = m_pCurrentEvent != nullptr ? m_pCurrentEvent->GetTable(kContinuations, false) : nullptr;
  const int angle = continuations != nullptr && continuations->ContainsSysID(id) ? m_iCurrentCameraAngleIndex : -1;
  m_pActorObj = actor;
  m_iActorIndex = actorIndex;
  m_pObserverObj = observer;
  m_pCurrentEvent = table;
  m_iCurrentEvent = id;
  m_bEventReady = true;
  // Both choices read the event and the actor's index stored above. A missing camera does not stop
  // the event: it fires anyway and only the result tells.
  const bool camera = SetCurrentCameraIndex(angle);
  const bool pip = SetCurrentPIPCameraIndex(-1);
  FireEvent();
  return camera && pip;
}

// The event's key gives a set id, and that id names a table with one row per angle and one column
// per seat. If no such table exists, the table camera takes the id itself as its camera, while the
// picture-in-picture view goes without one.
bool CScriptedEventManager::ChooseCamera(u32 setKey, int angle, u32& camera, int& index, bool pip, CVec3f* lookAt) {
  u32 set = 0;
  if (m_pCurrentEvent == nullptr || !m_pCurrentEvent->TryToGetSysID(setKey, set)) {
    camera = 0;
    index = -1;
    return false;
  }
  const CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  int seat = m_iActorIndex >= 0 && m_iActorIndex <= 8
                 ? static_cast<int>(nodes.GetSeatNumByPlayerIndex(static_cast<unsigned long>(m_iActorIndex)))
                 : 0;
  if (lookAt != nullptr) {
    *lookAt = nodes.GetPlayerPositionBySeatNum(static_cast<unsigned long>(seat));
  }
  const CTable* rows = m_pEventsTable->GetTable(set, false);
  if (rows == nullptr) {
    if (pip) {
      // A missing table is a data slip: the event goes on without a picture-in-picture camera.
      SysMessage("Couldn't find camera table %s\n", GetStringFromSysID(set));
      camera = 0;
      index = -1;
      return false;
    }
    camera = set;
    index = 0;
    return camera != 0;
  }
  // An angle outside the table is replaced by a random row. With 4 rows, -1 and 6 both lead to a
  // roll of 0 to 3, while 2 is kept.
  if (angle < 0 || angle >= rows->m_iNumItems) {
    angle = Roll(rows->m_iNumItems);
  }
  index = angle;
  const CTable* row = rows->GetTableByIndex(angle, false);
  if (row == nullptr) {
    camera = 0;
    return false;
  }
  // A row may have fewer columns than there are seats. Seat 7 in a row of 6 falls back to column
  // 0, and lookAt is then written again so that the shadows follow the seat whose camera is really
  // used.
  if (seat < 0 || seat >= row->m_iNumItems) {
    seat = 0;
  }
  if (lookAt != nullptr) {
    *lookAt = nodes.GetPlayerPositionBySeatNum(static_cast<unsigned long>(seat));
  }
  camera = row->GetSysIDByIndex(seat, false);
  return camera != 0;
}

bool CScriptedEventManager::SetCurrentCameraIndex(int angle) {
  if (m_pCurrentEvent != nullptr) {
    // The mode has to be set before the shadows are aimed, since IsTopDown reads it.
    m_iCamMode = m_pCurrentEvent->GetSysID(Key("mode"), false);
  }
  CVec3f lookAt;
  const bool found = ChooseCamera(kCameraSet, angle, m_iCurrentCamera, m_iCurrentCameraAngleIndex, false, &lookAt);
  // Without a camera set ChooseCamera leaves lookAt unfilled, so the shadows stay as they were.
  if (m_pCurrentEvent != nullptr && m_pCurrentEvent->GetItemByName(kCameraSet) != nullptr) {
    AimShadows(IsTopDown(), lookAt);
  }
  return found;
}

// No lookAt is passed, so this choice leaves the shadows alone: they follow the table camera only.
bool CScriptedEventManager::SetCurrentPIPCameraIndex(int angle) {
  return ChooseCamera(kPIPSet, angle, m_iCurrentPIPCamera, m_iCurrentPIPCameraAngleIndex, true, nullptr);
}

// The voice component is fetched by its type id, which is what the cast relies on. A speaker
// without one, or phrase 0, leaves the voices already playing untouched, because the test comes
// before the stops.
void CScriptedEventManager::SpeakOn(CCompositeObject* speaker, u32 phrase, bool stopOthers) {
  CVoiceAnimComponent* voice =
      speaker != nullptr ? static_cast<CVoiceAnimComponent*>(speaker->GetComponent(COMPONENT_VOICE_ANIM)) : nullptr;
  if (voice == nullptr || phrase == 0) {
    return;
  }
  if (stopOthers) {
    voice->StopVoiceAnim();
    CMusic::Get()->Stop(E_VOICE1, true);
    gStopVoiceOver(true);
  }
  voice->StartVoiceAnim(E_VOICE2, phrase, nullptr, 0, nullptr);
}

void CScriptedEventManager::FireEvent() {
  if (m_pCurrentEvent == nullptr || !m_bEventReady) {
    return;
  }
  const CTable* event = m_pCurrentEvent;
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* actor = Actor();

  PlaySfx(event->GetSysID(kSoundEffect, false));

  // Who may speak.
  const bool cut = gIsAnyCutScene();
  // The code tells three answers apart: 2 lets the hosts' phrases play, 1 the commentary, and 0
  // silences the characters too, except that the actor may still speak in a cut scene.
  const int allowed = gAreAnnouncersAllowed(1);
  bool commentators = false;
  if ((allowed == 2 && HasKey(event, kHostsPhrases)) || (allowed == 1 && HasKey(event, kCommentaryEvent))) {
    // The default of 101 is above any roll of 0 to 100, so commentary is certain unless the event
    // sets a percentage; 30 passes for 30 of 101 rolls. The 1000 makes it certain again where the
    // hosts speak or no actor line could take its place.
    int limit = 101;
    event->TryToGetInteger(Key("announcerVOPercent"), limit);
    if (allowed == 2 || !HasKey(event, kActorVO) || m_pActorObj == nullptr) {
      limit = 1000;
    }
    commentators = Roll(101) < limit;
  }
  const CPokerPlayer* observerPlayer = m_pObserverObj != nullptr ? m_pObserverObj->m_pPlayer : nullptr;
  // Both rolls are made here even if nobody ends up speaking, and neither in a cut scene. Moving
  // them changes the sequence of numbers later draws from GameRandom receive.
  const bool actorRoll = cut || Roll(101) < TalkLimit(actor);
  const bool observerRoll = cut || Roll(101) < TalkLimit(observerPlayer);

  if (CMusic::Get()->IsPlaying(E_VOICE1)) {
    SysMessage(" ===  Warning: E_VOICE1 is Playing!!! Won't play Actor VO =====\n\n");
  } else if (commentators) {
    // Once the commentators have won the roll, the actor stays silent, even if there is no player
    // to comment on.
    if (actor != nullptr) {
      m_Vesk.SetPlayer(actor);
      if (allowed == 1) {
        GetAnnouncerVO();
      } else if (allowed == 2) {
        const char* stream = HasKey(event, kHostsPhrases) && gAreAnnouncersAllowed(1) == 2
                                 ? m_Vesk.GetVOStream(kHostsPhrases)
                                 : "None";
        gPlayVoiceOver(stream, E_VOICE2);
      }
    }
  } else if (HasKey(event, kActorVO) && m_pActorObj != nullptr && (allowed != 0 || cut) && actorRoll) {
    SpeakOn(ObjectOf(m_pActorObj), GetActorVO(-1), true);
  } else if (HasKey(event, kKeyPlayerPhrases) && m_pActorObj != nullptr && (allowed != 0 || cut)) {
    // This branch is also reached when the event has an actor line but the actor's roll failed.
    // The phrase depends on the key player's sex, not the speaker's.
    const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
    const CTable* phrases = event->GetTable(kKeyPlayerPhrases, false);
    if (key != nullptr && phrases != nullptr) {
      SpeakOn(ObjectOf(m_pActorObj), phrases->GetSysID(key->m_Sex == SEX_FEMALE ? kFemaleKeyPlayer : kMaleKeyPlayer, false),
              true);
    }
  }

  // Observer speech.
  const u32 observerVO = ms_iObserverVoID[1];
  const CTableItem* observerItem = event->GetItemByName(observerVO);
  // The observer is not held back by a playing E_VOICE1, but unlike the actor needs a nonzero
  // answer even in a cut scene.
  if (m_pObserverObj != nullptr && observerItem != nullptr && allowed != 0 && observerRoll) {
    u32 category = 0;
    const char* text = nullptr;
    // ChoosePhrase would take an id without a global table as the phrase itself. This test keeps
    // such ids from being spoken by the observer.
    if (event->TryToGetString(observerVO, text) ||
        (event->TryToGetSysID(observerVO, category) && CTable::s_pGlobalTable->GetTable(category, false) != nullptr)) {
      SpeakOn(ObjectOf(m_pObserverObj), GetObserverVO(1), false);
    }
  }

  // Stinger.
  if (HasKey(event, kStinger)) {
    const char* stream = event->GetString(kStinger, false);
    // Phrases above start on E_VOICE2, so the stinger cuts off any speech this event has just
    // begun.
    CMusic::Get()->Stop(E_VOICE1, true);
    CMusic::Get()->Stop(E_VOICE2, true);
    CMusic::Get()->Play(E_VOICE2, stream != nullptr ? stream : "LSil_2_0", false, false, false, 0, false);
  }

  // Animations.
  u32 animation = 0;
  if (m_pObserverObj != nullptr && event->TryToGetSysID(ms_iObserverAnimID[1], animation)) {
    m_pObserverObj->PlayScriptedAnimation(animation, -1);
  }
  if (m_pActorObj != nullptr) {
    // An animation takes precedence over a sequence when the event has both.
    if (event->TryToGetSysID(kActorAnimation, animation)) {
      if (animation == kWinnerReaction) {
        m_pActorObj->SetLookable(false);
        // The crowd stays quiet when exactly one player is counted in the showdown; the winner's
        // animation plays regardless.
        if (game != nullptr && game->m_NumShowdownPlayers != 1 && gOkayForCrowdSounds() != 0) {
          ReactToWinner(game);
        }
      }
      m_pActorObj->PlayScriptedAnimation(animation, -1);
    } else if (event->TryToGetSysID(kActorSequence, animation)) {
      m_pActorObj->PlayAnimSequence(animation);
    }
  }
  u32 crowd = 0;
  if (event->TryToGetSysID(kCrowdSequence, crowd) && gOkayForCrowdSounds() != 0) {
    // The crowd is capped: 50 non-players give 35 animated ones, and ids without an object are
    // skipped.
    const int count = CGameFlow::Get().GetNumNonPlayers() < kMaxCrowd ? CGameFlow::Get().GetNumNonPlayers() : kMaxCrowd;
    for (int i = 0; i < count; ++i) {
      CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetNonPlayerID(i));
      auto* character = object != nullptr
                            ? static_cast<CAnimatedCharacterComponent*>(object->GetComponent(COMPONENT_ANIMATED_CHARACTER))
                            : nullptr;
      if (character != nullptr) {
        character->PlayAnimSequence(crowd);
      }
    }
  }

  const CPokerCameraComponent* tableCamera = CGameFlow::Get().m_pPokerCam;
  // Taken before FireCamera works on the same camera component, so the tags depend on the state
  // the event found.
  const bool hideTags = cut || CGameFlow::Get().m_iCamMode == 1 || gGetGameSpeedOption() > 1 ||
                        (tableCamera != nullptr && tableCamera->m_bCamModeOverridden);
  FireCamera(cut);
  FireHUD(hideTags);
  m_bEventReady = false;
}

void CScriptedEventManager::ReactToWinner(CPokerGame* game) {
  const CPokerPlayer* winner = game->m_NumShowdownPlayers > 0 ? game->GetShowdownPlayer(0) : nullptr;
  f32 won = 0.0f;
  // The gain is measured against the winner's stake plus remaining cash, and a zero sum is left at
  // 0. Winning 900 with 300 staked and 700 in cash gives 600 / 1000 = 0.6, which earns the big
  // applause.
  if (winner != nullptr && winner->m_CashInCurrentHand + winner->GetCash() != 0) {
    won = static_cast<f32>(winner->m_WinAmount - winner->m_CashInCurrentHand) /
          static_cast<f32>(winner->m_CashInCurrentHand + winner->GetCash());
  }
  const CPokerPlayer* key = game->GetKeyPlayer();
  f32 lost = 0.0f;
  // A key player who folded or is out of the game keeps a loss of 0, so the applause plays
  // instead. A stake of 500 from a starting 1000 gives 0.5.
  if (InHand(key) && key->m_StartingHandCash != 0) {
    lost = static_cast<f32>(key->m_CashInCurrentHand) / static_cast<f32>(key->m_StartingHandCash);
  }
  int keySeat = -1;
  for (int i = 0; key != nullptr && i < 9; ++i) {
    if (game->GetPlayer(i) == key) {
      keySeat = i;
    }
  }
  // The key player's loss is tested before the applause. A key player found at no seat counts as
  // not having the best hand, since PlayerHasBestHand needs a valid seat.
  if (key != nullptr && (keySeat < 0 || !game->PlayerHasBestHand(keySeat)) && lost > 0.4f) {
    PlaySfx(kLostBigSound);
  } else {
    PlaySfx(CStringToID(won > 0.4f ? gGetBigApplause() : gGetSmallApplause()));
  }
}

void CScriptedEventManager::FireCamera(bool cut) {
  const CTable* event = m_pCurrentEvent;
  CGameFlow& flow = CGameFlow::Get();
  CPokerCameraComponent* camera = flow.m_pPokerCam;
  bool topView = gGameArea == GAME_AREA_QUICKPLAY || gGetGameSpeedOption() != 0 || gGetGameOption(kAlwaysTopDown) != 0;
  // A cut scene wins over the game area and both options, so its own cameras are shown.
  if (cut) {
    topView = false;
  }
  if (camera != nullptr && HasKey(event, kCameraSet)) {
    const bool override = EventBoolean(event, kCameraOverride);
    // The event's override key and demo mode each let the scripted camera play although a top view
    // is wanted.
    if (topView && !override && gIsDemoMode() == 0) {
      camera->SetPokerCamMode(PCAM_TOP_DOWN);
      // Keeps the manager's own mode in step with the component, as IsTopDown consults both.
      m_iCamMode = kTopDownMode;
    } else {
      camera->SetCurrentAnimID(m_iCurrentCamera, override);
      camera->SetPokerCamMode(PCAM_CAMERA_ANIM);
      CCompositeObject* object = camera->GetParentObject();
      auto* control =
          object != nullptr ? static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL)) : nullptr;
      // The keep key lets an animation already running go on; otherwise all are stopped after the
      // switch.
      if (control != nullptr && !EventBoolean(event, kKeepCameraAnimation)) {
        control->StopAll();
      }
    }
  }
  const CPokerHUD* hud = CPokerHUD::Get();
  CPIPCameraComponent* pip = flow.m_pPIPOne;
  // The picture-in-picture view is left alone while the showdown area is visible. Without a HUD
  // there is no such area, so the view may open.
  if (pip != nullptr && HasKey(event, kPIPSet) && (hud == nullptr || hud->m_bIsShowdownAreaHidden)) {
    pip->SetCurrentAnimID(m_iCurrentPIPCamera);
    CCompositeObject* object = pip->GetParentObject();
    auto* animation =
        object != nullptr ? static_cast<CCameraAnimComponent*>(object->GetComponent(COMPONENT_CAMERA_ANIMATION)) : nullptr;
    if (animation != nullptr) {
      animation->Update();
      if (!EventBoolean(event, kKeepPIPAnimation)) {
        animation->StopAnimation();
      }
    }
    gShowPicInPicView();
  }
}

void CScriptedEventManager::FireHUD(bool hideTags) {
  CPokerHUD* hud = CPokerHUD::Get();
  const CTable* event = m_pCurrentEvent;
  if (hud == nullptr) {
    return;
  }
  // Sampled once, before any HUD call. Of an event's show and hide keys for the picture-in-picture
  // view, at most one can therefore act: show if it was inactive, hide if it was active.
  const bool pipActive = CSystem::s_pCGfxSys != nullptr && CSystem::s_pCGfxSys->CameraIsActive(1);
  const struct {
    u32 key;
    void (CPokerHUD::*show)();
  } before[] = {{0x3C581D93, &CPokerHUD::ShowPlayerTags}, {0x4F4C1A93, &CPokerHUD::HidePlayerTags}};
  for (const auto& row : before) {
    if (EventBoolean(event, row.key)) {
      (hud->*row.show)();
    }
  }
  // The order decides who wins: the event's own keys come first, then the option shows the tags,
  // and hideTags has the last word.
  if (gGetGameOption(kAlwaysTopDown) != 0) {
    hud->ShowPlayerTags();
  }
  if (hideTags) {
    hud->HidePlayerTags();
  }
  const struct {
    u32 key;
    void (CPokerHUD::*show)();
  } parts[] = {{0x4861D5D6, &CPokerHUD::SlideInPlayerInfo},   {0x575B93BD, &CPokerHUD::SlideOutPlayerInfo},
               {0x9CC2317D, &CPokerHUD::ShowRadar},           {0x32E41A25, &CPokerHUD::HideRadar},
               {0x105B3595, &CPokerHUD::ShowPlayerNameBar},   {0x45C0775C, &CPokerHUD::HidePlayerNameBar},
               {0xA5FED82D, &CPokerHUD::ShowFlopBar},         {0x7B205817, &CPokerHUD::HideFlopBar},
               {0xDBDEE112, &CPokerHUD::SlideInMenuBar},      {0xED69B188, &CPokerHUD::SlideOutMenuBar},
               {0xA076AB09, &CPokerHUD::ShowCommunityCards},  {0x429B4A5F, &CPokerHUD::HideCommunityCards},
               {0xD126BC6C, &CPokerHUD::ShowLocalPlayerInfo}, {0x53CCA54C, &CPokerHUD::HideLocalPlayerInfo}};
  // The rows run in order with each show before its hide, so an event that sets both ends with the
  // part hidden.
  for (const auto& row : parts) {
    if (EventBoolean(event, row.key)) {
      (hud->*row.show)();
    }
  }
  if (EventBoolean(event, Key("ShowPicInPic")) && !pipActive && hud->m_bIsShowdownAreaHidden) {
    hud->ShowPicInPic();
  }
  if (EventBoolean(event, Key("HidePicInPic")) && pipActive && hud->m_bIsShowdownAreaHidden) {
    hud->HidePicInPic();
  }
  // Comes after the picture-in-picture keys, because those test whether the showdown area is still
  // hidden.
  if (EventBoolean(event, 0xCFC6AF2D)) {
    hud->ShowShowdown();
    CPokerGame* game = gs_Poker.GetGame();
    // The view follows the key player if still in the hand, otherwise the lowest seat that is.
    // With the key player folded and seats 2 and 5 in, it follows seat 2.
    CPokerPlayer* followed = game != nullptr && InHand(game->GetKeyPlayer()) ? game->GetKeyPlayer() : nullptr;
    for (int i = 0; game != nullptr && followed == nullptr && i < 9; ++i) {
      followed = InHand(game->GetPlayer(i)) ? game->GetPlayer(i) : nullptr;
    }
    CPokerPlayerComponent* component = followed != nullptr ? gFindPokerPlayerComponent(followed) : nullptr;
    if (component != nullptr && CGameFlow::Get().m_pPIPOne != nullptr) {
      CGameFlow::Get().m_pPIPOne->FollowPlayer(component);
      gShowPicInPicView();
    }
  }
  // Tested last, so an event with both showdown keys ends with the area hidden.
  if (EventBoolean(event, 0x0914A81F)) {
    hud->HideShowdown();
  }
}
