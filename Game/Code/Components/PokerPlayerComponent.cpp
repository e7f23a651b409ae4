/*
 * Plays one player's table animations, from idling and betting to discards and winning, and keeps
 * the cards and chips in step with them. UpdateAnimSequence calls the step for m_iAnimSequenceID;
 * a step returns true when its sequence is over, which is then reported to the game flow. Steps
 * share m_iAnimSeqState, where -1 asks for the end at once, and m_bSequenceIsInitialized, which
 * keeps an animation from being started twice. IsAnimFiltered turns scripts down for the player's
 * present state, and ProcessKeyFrame passes key frames on to chairs, chips, cards and shell
 * elements. m_bDoneDiscarding tells the dealer when a draw may go on.
 */
#include "Game/Code/Components/PokerPlayerComponent.h"

#include <cstdio>

#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/SceneObjectAnims.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Math/Random.h"
#include "Shell/Code/ShManager.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "Table/Table.h"

namespace {

// Animation types of the player's sequences.
const u32 kTypeFold = 0x381361F5;
const u32 kTypeCheck = 0x0228B7A3;
const u32 kTypeBet = 0x2529E9C6;
const u32 kTypeAllIn = 0x3FD0A08D;
const u32 kTypeStandUp = 0x5A1F0306;
const u32 kTypeTournamentWin = 0x36388F68;
const u32 kTypePlayerType8 = 0x4B8CBF27;
const u32 kTypeSubSequence = 0x33EA6E1B;
const u32 kSubSeqScript0A = 0xCD0BA42E;
const u32 kSubSeqScript0B = 0x01D884DC;
const u32 kSubSeqScript1 = 0xBA0C94B8;
const u32 kCardStackDealAnim = 0xCAB6B0B0;
const int kMaxPoolIdleTries = 30;
const int kTournamentWinFrames = 23;

// Script filter keys.
const u32 kFilterHat = 0x3861A03F;
const u32 kFilterNoHat = 0x3723A9C1;
const u32 kFilterGlasses = 0x39B94A35;
const u32 kFilterPro = 0x739FA8D2;
const u32 kFilterSeated = 0xA30A7087;
const u32 kFilterNotSeated = 0xA0D9F079;
const u32 kFilterLowLoss = 0x32A631F2;
const u32 kFilterLowWin = 0x5B729691;
const u32 kFilterOutOrFolded = 0xE3E4269A;
const u32 kFilterCardsOnHead = 0x15F61704;
const u32 kFilterNoCardsOnHead = 0x140AD632;
const u32 kFilterMinChips = 0xE236D651;
const u32 kFilterFaceDownCount = 0x6E910A79;

// Key-frame functions and their parameters.
const u32 kFuncPlayAnimOnChair = 0x2BA59E1E;
const u32 kFuncPlayAnimOnChips = 0xC9B15628;
const u32 kFuncElement3D = 0x6478B92F;
const u32 kFuncShowHideCards = 0x5093B954;
const u32 kParamElementName = 0x47F1F3E4;
const u32 kDefaultElementName = 0x58BAC2C3;
const u32 kCardsOnHead = 0x6D0803E3;
const u32 kChipsStack = 0xBE578495;

// Plain idles between two pool idles, by personality: with 6, PlayNextIdle plays six plain ones
// before the next from the pool. A type added without an entry would get 0 and play a pool idle
// every time.
const int kBreatheCycles[MAX_PERSONALITY_TYPES] = {6, 7, 6, 5, 5, 5, 4, 5, 4};
const int kDefaultBreatheCycles = 5;

bool IsForeheadGame(ePokerGameType type) {
  return type == PG_BLINDMANS_BLUFF || type == PG_INDIAN || type == PG_INDIAN_GUTS;
}

bool ScriptFlag(CTable* script, u32 key) {
  bool value = false;
  return script->TryToGetBoolean(key, value) && value;
}

u32 ID(const char* name) { return CStringToID(name); }

// "Poly_Card01" and the like.
u32 NumberedID(const char* format, int n) {
  char name[32];
  snprintf(name, sizeof(name), format, n);
  return CStringToID(name);
}

}  // namespace

int gGetBreatheCycles(int personality) {
  return personality >= 0 && personality < MAX_PERSONALITY_TYPES ? kBreatheCycles[personality]
                                                                  : kDefaultBreatheCycles;
}

CPokerPlayerComponent::CPokerPlayerComponent(CTable* blueprint, CTable* options, bool usesClonedGeom,
                                             CPokerPlayer* player)
    : CAnimatedCharacterComponent(blueprint, options, usesClonedGeom) {
  CPokerPlayerComponent::Clear();
  m_pPlayer = player;
}

void CPokerPlayerComponent::Clear() {
  m_bDoneDiscarding = false;
  // At 0 both percentages lie under their limits in IsAnimFiltered, so scripts marked
  // kFilterLowLoss or kFilterLowWin are turned down until higher values are set.
  m_uLastLossPercentage = 0.0f;
  m_uLastWinPercentage = 0.0f;
  m_pPlayer = nullptr;
  m_bIsPeeking = false;
  m_bAllowAutoFaceAnims = true;
}

// Null without a player or a game. A non-null result also proves m_pPlayer, which IsLocalHuman,
// RememberDecisions and SeatObject follow without a test of their own.
CPokerGame* CPokerPlayerComponent::Game() const { return m_pPlayer != nullptr ? m_pPlayer->m_pGame : nullptr; }

bool CPokerPlayerComponent::IsLocalHuman() const { return !m_pPlayer->IsAI() && m_pPlayer->m_bIsLocal; }

bool CPokerPlayerComponent::RememberDecisions() const { return Game()->m_GameType != PG_BLINDMANS_BLUFF; }

CCompositeObject* CPokerPlayerComponent::SeatObject(const u32* names) const {
  const int seat = m_pPlayer->m_PlayerIndex;
  if (seat < 0 || seat >= CGameFlow::kMaxSeats) {
    return nullptr;
  }
  return CCompositeObjectManager::Instance()->GetCompositeObjectByID(names[seat]);
}

// Uses the card named in the parameters, else the whole card stack at the player's seat. Null
// parameters are allowed.
CCompositeObject* CPokerPlayerComponent::CardObject(CTable* params) const {
  u32 card = 0;
  if (params != nullptr && params->TryToGetSysID(ID("Card"), card)) {
    return CCompositeObjectManager::Instance()->GetCompositeObjectByID(card);
  }
  return m_pPlayer != nullptr ? SeatObject(CGameFlow::ms_iPlayerCardStackNames) : nullptr;
}

// --- Sequences ---------------------------------------------------------------------------

void CPokerPlayerComponent::UpdateAnimSequence() {
  CPokerGame* game = Game();
  if (m_iAnimSequenceID == 0 || game == nullptr) {
    return;
  }
  CScriptedEventManager::Get()->m_Vesk.SetPlayer(m_pPlayer);
  CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  nodes.SetCurrentTable(game->m_SessionGameIndex);
  // Left true for an id without a case, so an unknown sequence ends at once instead of running on.
  bool done = true;
  switch (m_iAnimSequenceID) {
    case kAnimSeqIdle:
    case kAnimSeqDeciding:
      done = StepIdle();
      break;
    case kAnimSeqFold:
    case kAnimSeqDiscardCards:
      done = StepDecision(kTypeFold, 3);
      break;
    case kAnimSeqCheck:
      done = StepDecision(kTypeCheck, 4);
      break;
    case kAnimSeqCall:
    case kAnimSeqRaise:
    case kAnimSeqBet:
      done = StepDecision(kTypeBet, 5);
      break;
    case kAnimSeqAllIn:
      done = StepAllIn();
      break;
    case kAnimSeqDrawDiscard:
      done = StepDrawDiscard();
      break;
    case kAnimSeqBreatheReset:
      done = StepBreatheReset();
      break;
    case kAnimSeqTournamentWin:
      done = StepTournamentWin();
      break;
    case kAnimSeqPlayerType8:
      done = StepDecision(kTypePlayerType8, 8);
      break;
    default:
      break;
  }
  if (done) {
    DoAnimSequenceDone();
  }
  nodes.SetCurrentTable(nodes.m_uFocusedTable);
}

bool CPokerPlayerComponent::StartOnce(u32 animType, int index, bool remember, int important) {
  if (m_bSequenceIsInitialized) {
    return false;
  }
  m_AnimIsImportant = important;
  m_bSequenceIsInitialized = true;
  PlayAnimationWithinSequence(animType, index, remember);
  return true;
}

// The starting call moves state 0 to 1 and returns, so the new animation is first tested for its
// end on the next update. If the end was asked for before the start, the animation is started and
// the sequence is over in the same call.
bool CPokerPlayerComponent::StepDecision(u32 animType, int important) {
  if (StartOnce(animType, -1, animType != kTypePlayerType8 && RememberDecisions(), important)) {
    CPokerGame* game = Game();
    const CPokerPlayer* displayed = game->GetWhoIsDisplayed();
    if (m_iAnimSequenceID == kAnimSeqFold && displayed != game->GetKeyPlayer()) {
      if (CPokerHUD* hud = CPokerHUD::Get()) {
        hud->FadeOutPlayerInfoBox(
            static_cast<int>(CGameFlow::Get().m_NodeManager.GetSeatNumByPlayerIndex(m_pPlayer->m_PlayerIndex)));
      }
    }
    if (m_iAnimSeqState == 0) {
      m_iAnimSeqState = 1;
      return false;
    }
  }
  return m_iAnimSeqState == -1 || IsAnimationFinished();
}

// Two animations for a seated player: the all-in one in state 1, then standing up in state 2. A
// player already standing ends after the first. With -1 the sequence ends at once and no stand-up
// is started.
bool CPokerPlayerComponent::StepAllIn() {
  if (StartOnce(kTypeAllIn, -1, RememberDecisions(), 6) && m_iAnimSeqState == 0) {
    m_iAnimSeqState = 1;
    return false;
  }
  if (m_iAnimSeqState == -1) {
    return true;
  }
  if (!IsAnimationFinished()) {
    return false;
  }
  if (m_iAnimSeqState == 1 && m_bIsSeated) {
    // Cleared before the animation is asked for because IsAnimFiltered reads it, so scripts are
    // then judged for a standing player.
    m_bIsSeated = false;
    PlayAnimationWithinSequence(kTypeStandUp, -1, false);
    m_iAnimSeqState = 2;
    return false;
  }
  return true;
}

// Each way of returning true sets m_bDoneDiscarding first. The dealer's StepDealDiscard waits for
// it before dealing to this player, so an exit without it would leave the dealer idling.
bool CPokerPlayerComponent::StepDrawDiscard() {
  if (!m_bSequenceIsInitialized) {
    m_AnimIsImportant = 7;
    m_bSequenceIsInitialized = true;
    const int discarded = m_pPlayer->GetCurrentHand()->m_NumCardsDiscarded;
    if (discarded < 0) {
      m_bDoneDiscarding = true;
      return true;
    }
    PlayAnimationWithinSequence(discarded == 0 ? kTypeCheck : kTypeFold, -1, true);
    if (m_iAnimSeqState == 0) {
      m_iAnimSeqState = 1;
      return false;
    }
  }
  if (m_iAnimSeqState == -1 || IsAnimationFinished()) {
    m_bDoneDiscarding = true;
    return true;
  }
  return false;
}

bool CPokerPlayerComponent::StepBreatheReset() {
  if (StartOnce(kAnimTypeIdle, -1, false, 2)) {
    SetLookable(false);
    if (m_iAnimSeqState == 0) {
      m_iAnimSeqState = 1;
      return false;
    }
  }
  // Does not wait for the idle to finish: the second call ends the sequence with the reset asked
  // for.
  m_bNeedsReset = true;
  return true;
}

// Plays variant 0 once, then repeats variant 1 until the state is set to -1, the only way out.
bool CPokerPlayerComponent::StepTournamentWin() {
  switch (m_iAnimSeqState) {
    case -1:
      return true;
    case 0:
      m_AnimIsImportant = 1;
      m_bIsSeated = false;
      m_SequenceTimer.m_fTimer = 0.0f;
      PlayAnimationWithinSequence(kTypeTournamentWin, 0, false);
      m_iAnimSeqState = 1;
      return false;
    case 1:
      // The wait is 23 times the current frame's delta, so at a steady delta of 0.02 the move to
      // state 2 comes once the timer reaches 0.46. State 2 then still waits for variant 0 to
      // finish.
      if (m_SequenceTimer.m_fTimer >= kTournamentWinFrames * CSystem::s_pCSystem->m_DeltaTime) {
        m_iAnimSeqState = 2;
      }
      return false;
    default:
      if (IsAnimationFinished()) {
        PlayAnimationWithinSequence(kTypeTournamentWin, 1, false);
      }
      return false;
  }
}

bool CPokerPlayerComponent::StepIdle() {
  if (m_iAnimSeqState == -1) {
    m_BreatheCycles = 1;
    return true;
  }
  if (m_iAnimSeqState == 0) {
    m_AnimIsImportant = 0;
    // The random start varies when the first pool idle comes, where the pool is allowed. A draw of
    // 1 gives a pool idle first, 2 gives one plain idle before it, and 0 starts a full count.
    m_BreatheCycles = EngAsyncRandom.GetRandom(3);
    m_iAnimSeqState = 1;
  }
  if (m_iAnimSeqState == 1) {
    // No new idle starts while the player peeks; the state stays at 1 and tries again on each
    // update.
    if (!m_bIsPeeking) {
      PlayNextIdle();
      m_iAnimSeqState = 2;
    }
  } else if (IsAnimationFinished() && m_iNextAnimType == 0) {
    m_iAnimSeqState = 1;
  }
  return false;
}

void CPokerPlayerComponent::PlayNextIdle() {
  const bool poolAllowed =
      g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_X360 || m_uAnimPose == 3 || m_uAnimPose == 6;
  const int personality = m_pPlayer->m_Personality;
  // Counts plain idles down; the one that reaches 0 is drawn from the pool. A new count of 6 plays
  // a plain idle for 6, 5, 4, 3, 2 and 1, then a pool idle. Where the pool is not allowed the
  // count is put back to -1 and the idles stay plain.
  if (--m_BreatheCycles < 0) {
    m_BreatheCycles = poolAllowed ? gGetBreatheCycles(personality) : -1;
  }
  if (m_BreatheCycles != 0 || !poolAllowed || Game()->m_GameType == PG_BLINDMANS_BLUFF) {
    PlayAnimationWithinSequence(kAnimTypeIdle, -1, false);
    return;
  }
  // Any personality outside the table picks by the middle column.
  const int column = personality >= 0 && personality < MAX_PERSONALITY_TYPES ? personality : PERSONALITY_NEU_BLAND;
  u32 best = 0;
  int bestStatus = AF_NUM_REASONS + 1;
  // A lower status is better. The search stops at the first pick that is allowed; after 30 tries
  // it settles for the lowest status seen.
  for (int i = 0; i < kMaxPoolIdleTries && bestStatus > AF_OK; ++i) {
    const u32 pick = GetAnimFromPool(IDLE_POOL, column);
    int index = -1;
    const int status = DetermineAnimStatus(pick, index, -1);
    if (status < bestStatus) {
      bestStatus = status;
      best = pick;
    }
  }
  if (bestStatus > AF_OK) {
    // No allowed pick was found, so the pool's time stamps are reset for later searches; the best
    // pick still plays now.
    ResetTimeStamps(IDLE_POOL);
  }
  PlayAnimationWithinSequence(best, -1, true);
}

void CPokerPlayerComponent::UpdateAnimSubSequence() {
  if (m_iAnimSubSequenceID == 0 || Game() == nullptr) {
    return;
  }
  int script = -1;
  switch (m_iAnimSubSequenceID) {
    case kSubSeqScript0A:
    case kSubSeqScript0B:
      script = 0;
      break;
    case kSubSeqScript1:
      script = 1;
      break;
    default:
      break;
  }
  bool done = script < 0;
  if (!done && !m_bSubSequenceIsInitialized) {
    m_bSubSequenceIsInitialized = true;
    PlayAnimationWithinSequence(kTypeSubSequence, script, false);
    if (m_iAnimSubSeqState == 0) {
      m_iAnimSubSeqState = 1;
      return;
    }
  }
  done = done || m_iAnimSubSeqState == -1 || IsAnimationFinished();
  if (done) {
    m_iAnimSubSequenceID = 0;
  }
}

void CPokerPlayerComponent::DoAnimSequenceDone() {
  if (m_pPlayer != nullptr) {
    // Told before the base class handler runs, so the game flow gets the id of the sequence that
    // just ended.
    CGameFlow::Get().AnimSequenceDone(m_pPlayer->m_PlayerIndex, m_iAnimSequenceID);
  }
  CAnimatedCharacterComponent::DoAnimSequenceDone();
}

// --- Script filter -----------------------------------------------------------------------

bool CPokerPlayerComponent::IsAnimFiltered(CTable* script) {
  // True means the script must not play. A null script carries no conditions and passes.
  if (script == nullptr) {
    return false;
  }
  const u32 none = ID("none");
  const bool outOrFolded = m_pPlayer != nullptr && (m_pPlayer->m_IsOut > OS_ABOUT_TO_GO_OUT || m_pPlayer->m_bIsFolded);
  int pose = 0;
  // Each row pairs a key with a state of the player, and a script is turned down if it sets the
  // key while the state holds: a script with kFilterHat is out for a player wearing a hat. An
  // unset key has no effect.
  const struct {
    u32 key;
    bool holds;
  } flags[] = {
      {kFilterHat, m_iHat != none},
      {kFilterNoHat, m_iHat == none},
      {kFilterGlasses, m_iGlasses != none},
      {kFilterPro, m_pBlueprint != nullptr && m_iIsPro != 0 && m_iIsPro != ID("no")},
      {kFilterSeated, m_bIsSeated},
      {kFilterNotSeated, !m_bIsSeated},
      {kFilterLowLoss, m_uLastLossPercentage < 0.3f},
      {kFilterLowWin, m_uLastWinPercentage < 0.5f},
      {kScriptNeededPoseID, script->TryToGetInteger(kScriptNeededPoseID, pose) && static_cast<u32>(pose) != m_uAnimPose},
      {kFilterOutOrFolded, outOrFolded},
      {kFilterCardsOnHead, m_bCardsOnHead},
      {kFilterNoCardsOnHead, !m_bCardsOnHead},
  };
  for (const auto& flag : flags) {
    // The pose key holds an integer, not a flag, so its row has already read the script and is not
    // put through ScriptFlag. Needing pose 3 in pose 6 turns the script down.
    if (flag.key == kScriptNeededPoseID ? flag.holds : flag.holds && ScriptFlag(script, flag.key)) {
      return true;
    }
  }
  int minStacks = 0;
  if (script->TryToGetInteger(kFilterMinChips, minStacks)) {
    CPokerGame* game = Game();
    if (game == nullptr) {
      return true;
    }
    int denoms[2] = {0, 0};
    gGetChipDenoms(game->GetMinimumBet(), denoms, 2);
    // The script asks for cash worth a number of chips of the second denomination found for the
    // minimum bet. With 4 wanted and a chip worth 25, a player with less than 100 is turned down.
    if (m_pPlayer->GetCash() < minStacks * gs_ChipDenomValues[denoms[1]]) {
      return true;
    }
  }
  int faceDown = 0;
  if (script->TryToGetInteger(kFilterFaceDownCount, faceDown)) {
    if (m_pPlayer == nullptr) {
      return true;
    }
    int down = 0;
    int up = 0;
    m_pPlayer->ComputeNumHoleCards(down, up);
    return down != faceDown;
  }
  return false;
}

// --- Key frames --------------------------------------------------------------------------

void CPokerPlayerComponent::ProcessKeyFrame(bool skip) {
  CTable* keyFrame = m_pNextKeyFrame;
  const u32 func = keyFrame != nullptr ? keyFrame->GetSysID(ID("func"), false) : 0;
  CTable* params = keyFrame != nullptr ? keyFrame->GetTable(ID("FuncParams"), false) : nullptr;
  const bool focused = Game() != nullptr && Game()->IsFocusedGame();
  if (func == kFuncPlayAnimOnChair || func == ID("PlayAnimOnCard") || func == kFuncPlayAnimOnChips) {
    // These three act on objects shown at the table, so without focus or parameters they are
    // dropped. A focused game also means m_pPlayer is set, which SeatObject needs.
    if (!focused || params == nullptr) {
      return;
    }
    if (func == kFuncPlayAnimOnChips) {
      KeyFramePlayAnimOnChips(params, skip);
      return;
    }
    CCompositeObject* object =
        func == kFuncPlayAnimOnChair ? SeatObject(CGameFlow::ms_iPlayerChairNames) : CardObject(params);
    gPlayAnimOnSceneObject(object, params->GetSysID(ID("Anim"), false), skip);
    return;
  }
  if (func == kFuncElement3D) {
    KeyFrameElement3D(params, skip);
    return;
  }
  if (func == kFuncShowHideCards) {
    KeyFrameShowHideCards(params);
    return;
  }
  CAnimatedCharacterComponent::ProcessKeyFrame(skip);
}

void CPokerPlayerComponent::KeyFramePlayAnimOnChips(CTable* params, bool skip) {
  const u32 type = params->GetSysID(ID("Type"), false);
  const u32 anim = params->GetSysID(ID("Anim"), false);
  if (type != kChipsStack && type != ID("BET")) {
    gPlayAnimOnSceneObject(SeatObject(CGameFlow::ms_iSplatterChipStackNames), anim, skip);
    return;
  }
  CCompositeObject* object =
      SeatObject(type == kChipsStack ? CGameFlow::ms_iPlayerChipStackNames : CGameFlow::ms_iBetChipStackNames);
  C3DChipComponent* chips =
      object != nullptr ? static_cast<C3DChipComponent*>(object->GetComponent(COMPONENT_3D_CHIP)) : nullptr;
  if (chips == nullptr) {
    return;
  }
  // A stack that moves shows the money it stands for now: a pot just won joins the player's,
  // and leaves the middle of the table.
  if (m_pPlayer != nullptr) {
    chips->SetStackValue(type == kChipsStack ? m_pPlayer->GetCash() : m_pPlayer->m_CashInCurrentRound);
  }
  if (type == kChipsStack) {
    CGameFlow::Get().GatherPotStack(*Game());
  }
  chips->PlayAnimation(anim, 0.0f, LOOPING_HOLD);
  if (skip) {
    // Skipping jumps to the end and updates with no time passing, which leaves the chips in their
    // final pose.
    chips->m_AnimController.m_Time = chips->m_AnimController.m_Duration;
    chips->m_AnimController.UpdateAnimation(0.0f);
  }
}

void CPokerPlayerComponent::KeyFrameElement3D(CTable* params, bool skip) {
  u32 name = kDefaultElementName;
  u32 anim = 0;
  if (params != nullptr) {
    params->TryToGetSysID(kParamElementName, name);
    anim = params->GetSysID(ID("Anim"), false);
  }
  CShObject* object = CShManager::GetShObject(name, false);
  if (object == nullptr) {
    return;
  }
  CShObjElement3D* element = CShObjElement3D::FromNamedClass(object);
  if (element->m_bHidden) {
    element->RecvMessage(ShMsg().Unhide, 0, nullptr, nullptr, false);
  }
  if (element->m_pAnim == nullptr) {
    return;
  }
  element->m_pAnim->PlayAnimation(anim, 0.0f, LOOPING_HOLD);
  // When skipped, the element goes to its last frame and is hidden again, as it would otherwise
  // stay on screen.
  if (skip) {
    element->m_pAnim->m_Time = element->m_pAnim->m_Duration;
    element->m_pAnim->UpdateAnimation(0.0f);
    element->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  }
}

void CPokerPlayerComponent::KeyFrameShowHideCards(CTable* params) {
  // Anything but Show hides, null parameters included; with no card named that hides the player's
  // whole card stack.
  const bool show = params != nullptr && params->GetSysID(ID("op"), false) == ID("Show");
  if (params != nullptr && params->GetSysID(ID("Card"), false) == kCardsOnHead) {
    if (show) {
      ShowCardsOnHead();
    } else {
      HideCardsOnHead();
    }
    return;
  }
  if (CCompositeObject* object = CardObject(params)) {
    object->m_bIsHidden = show ? 0 : 1;
  }
}

// --- Hole cards --------------------------------------------------------------------------

void CPokerPlayerComponent::HoleCardCounts(int& down, int& up) const {
  m_pPlayer->ComputeNumHoleCards(down, up);
  if (IsForeheadGame(Game()->m_GameType)) {
    // In the forehead games the counts change places: one card up and none down comes back as one
    // down and none up.
    const int swap = down;
    down = up;
    up = swap;
  }
}

void CPokerPlayerComponent::SetHoleCardTextures() {
  if (Game() == nullptr) {
    return;
  }
  int count = 0;
  int unused = 0;
  HoleCardCounts(count, unused);
  CCompositeObject* stack = SeatObject(CGameFlow::ms_iPlayerCardStackNames);
  if (stack == nullptr) {
    return;
  }
  stack->m_bIsHidden = 0;
  if (auto* anim = static_cast<CAnimControlComponent*>(stack->GetComponent(COMPONENT_ANIM_CONTROL))) {
    anim->PlayAnimOnChannel(0, kCardStackDealAnim, 0.0f, LOOPING_HOLD);
  }
  auto* model = static_cast<CModelComponent*>(stack->GetComponent(COMPONENT_MODEL));
  if (model == nullptr) {
    return;
  }
  CGObject& geometry = model->m_GeomObj;
  // Everything is hidden first, as the loop shows only the cards held now and would leave those of
  // a larger hand visible.
  geometry.HideAll();
  const bool bluff = Game()->m_GameType == PG_BLINDMANS_BLUFF;
  // Normally the local human's cards show their faces and everyone else's their backs.
  // PG_BLINDMANS_BLUFF turns both round, so the local human's show backs and the others' faces.
  const bool faces = IsLocalHuman() != bluff;
  const CHand* hand = m_pPlayer->GetCurrentHand();
  // Meshes and materials count from 1 and the hand from 0, so Poly_Card01 shows GetCard(0).
  for (int i = 1; i <= count; ++i) {
    geometry.Show(NumberedID("Poly_Card%2.2d", i));
    const u32 image = faces ? gCardToImageID(hand->GetCard(i - 1), LARGE_CARD) : gCardBackImageID(LARGE_CARD);
    geometry.SetMaterialTexture(NumberedID("card_front_%2.2d", i), image);
  }
}

void CPokerPlayerComponent::ShowCardsOnHead() {
  m_bCardsOnHead = true;
  if (Game() == nullptr) {
    return;
  }
  int down = 0;
  int up = 0;
  m_pPlayer->ComputeNumHoleCards(down, up);
  if (m_pPlayer->m_IsOut > OS_ABOUT_TO_GO_OUT || m_pPlayer->m_bIsFolded) {
    // With 0 the loop below hides every card mesh of a player who is out or has folded.
    up = 0;
  }
  CTable* meshes = GetCardsOnHeadNames();
  if (meshes == nullptr || m_pBodyGeom == nullptr || !meshes->IsArray()) {
    return;
  }
  const bool local = IsLocalHuman();
  const CHand* hand = m_pPlayer->GetCurrentHand();
  for (int i = 0; i < meshes->m_iNumItems; ++i) {
    const u32 mesh = meshes->GetSysIDByIndex(i, false);
    if (i >= up) {
      m_pBodyGeom->Hide(mesh);
      continue;
    }
    m_pBodyGeom->Show(mesh);
    // The reverse of a normal hand: the local human gets the backs of the cards on their own head
    // and sees the faces on the others.
    const u32 image = local ? gCardBackImageID(LARGE_CARD) : gCardToImageID(hand->GetCard(i), LARGE_CARD);
    m_pBodyGeom->SetMaterialTexture(NumberedID("card_front_%2.2d", i + 1), image);
  }
}
