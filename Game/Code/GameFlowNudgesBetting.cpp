// The betting turns: the player to act, the acting player shown, a decision acted out by
// its character and the local player's turn after quick play, each a scripted table event
// chosen by who acts, the phase and the decision.
#include <cstdio>

#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Ticker.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

// Indexed directly by the turn's phase, so each use needs CheckTurnPhase or IsTurnPhase to have
// passed first.
const u32 CGameFlow::ms_iEventID_StartHuman_IsUp[kNumTurnPhases] = {0x1CAA8934, 0xECAD8502, 0x0029D396, 0xD6156322};
const u32 CGameFlow::ms_iEventID_StartAI_IsUp[kNumTurnPhases] = {0xD077A6DB, 0x92E3338A, 0x7E67651E, 0x35082686};
const u32 CGameFlow::ms_iEventID_StartAI_Displayed[kNumTurnPhases] = {0x2F84B2F9, 0x9FEEDCF1, 0x736A8A65, 0xF2D283DD};

// CHECK, CALL, BET, ALLIN, RAISE, FOLD, ALLIN_CHECK, CANT_OPEN.
const u32 CGameFlow::ms_iDecisionToSysID_AI_PreAction[kNumDecisionEvents] = {
    0x54D644D8, 0x44E72649, 0x0E42F561, 0xF9093499, 0xC3CD803E, 0x8061A5D1, 0xCDA47FA7, 0xCDA47FA7};
// The column is the decision minus PD_CHECK, in the order given above, and must stay the same in
// all ten decision tables. The last two columns, ALLIN_CHECK and CANT_OPEN, share one event
// throughout.
const u32 CGameFlow::ms_iDecisionToSysID_AI_PreFlop[kNumDecisionEvents] = {
    0x251AA9FC, 0x33E70C39, 0x2FD4C0B2, 0x60B8CCCB, 0x3454248F, 0x42EAF237, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_AI_Flop[kNumDecisionEvents] = {
    0x93A42A55, 0xA464565D, 0xA2E23AF0, 0x214F7EB2, 0xFD109E29, 0x172A834D, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_AI_Turn[kNumDecisionEvents] = {
    0x7F207CC1, 0x48E000C9, 0x4E666C64, 0xCDCB2826, 0x1194C8BD, 0xFBAED5D9, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_AI_River[kNumDecisionEvents] = {
    0x2365AEDA, 0x2D89E694, 0x85E8BFAD, 0x1DB93255, 0x7AB82779, 0x308DB825, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_Human_PreAction[kNumDecisionEvents] = {
    0x54187722, 0x8AD4DC49, 0x5C5C6A16, 0xF9C70763, 0xC303B3C4, 0x4E525FD1, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_Human_PreFlop[kNumDecisionEvents] = {
    0x7704368B, 0x459A4D8A, 0x8ED4E3F2, 0x32A653BC, 0x664ABBF8, 0x3497B384, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_Human_Flop[kNumDecisionEvents] = {
    0x421414F4, 0xAF3D06F9, 0x206DBF3F, 0xF0FF4013, 0x2CA0A088, 0x1C73D3E9, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_Human_Turn[kNumDecisionEvents] = {
    0xAE904260, 0x43B9506D, 0xCCE9E9AB, 0x1C7B1687, 0xC024F61C, 0xF0F7857D, 0xCDA47FA7, 0xCDA47FA7};
const u32 CGameFlow::ms_iDecisionToSysID_Human_River[kNumDecisionEvents] = {
    0x82658D9A, 0xFC39D835, 0x8EB1EF09, 0xBCB91115, 0xDBB80439, 0xE13D8684, 0xCDA47FA7, 0xCDA47FA7};

namespace {

// Steps of gNudgePlayerBettingComplete, kept in the nudge's substate between frames.
// InitNewNudge's caller sets the substate to 0 for each new nudge, so the first step must stay 0.
enum { BET_BREATHE = 0, BET_ACT = 1, BET_WAIT = 2, BET_FINISH = 11 };

const u32 kPotOddsTool = 0x23A533D1;
const u32 kPotOddsTickerLine = 0xADC2C369;
const f32 kPotOddsLineSeconds = 6.0f;
// The longest a network game waits for a decision's animation; a local game has no such limit.
const f32 kNetDecisionSeconds = 5.0f;
const int kPotOddsAlwaysShownUses = 5;
const int kPotOddsShownEvery = 10;

// The upper bound is the length of the turn event tables, so a phase that passes can index them.
bool IsTurnPhase(int phase) { return phase >= GAME_PHASE_PREFLOP && phase < CGameFlow::kNumTurnPhases; }

// The seat and phase of a turn nudge's entry; false (entry deleted) when nothing is to be
// shown.
struct STurn {
  int seat = -1;
  int phase = -1;
  CPokerPlayer* player = nullptr;
};

bool ReadTurnEntry(CPokerGame& game, unsigned long key, STurn& turn) {
  CTable* entry = nullptr;
  // Either no table or no entry: nothing to delete, and the handler simply ends its nudge.
  if (game.m_pNudgeParamTable == nullptr || !game.m_pNudgeParamTable->TryToGetTable(static_cast<u32>(key), entry)) {
    return false;
  }
  entry->TryToGetInteger(NudgeKeys::kPlayerIndex, turn.seat);
  entry->TryToGetInteger(NudgeKeys::kGamePhase, turn.phase);
  turn.player = game.GetPlayer(turn.seat);
  if (turn.player == nullptr) {
    // With no player at the seat the entry is deleted here, because the handler returns at once on
    // false. On true the entry stays, and the handler has to delete it on each way out.
    game.m_pNudgeParamTable->Delete(static_cast<u32>(key));
    return false;
  }
  return true;
}

// A turn's phase that no event table has: a fault; the caller deletes the entry.
bool CheckTurnPhase(const CPokerGame& game, int phase) {
  if (IsTurnPhase(phase)) {
    return true;
  }
  // The phase is only reported here; the false result keeps the caller from indexing an event
  // table with it.
  gNudgeFault(game, "CGameFlow::HandleAIEvent - a turn in an invalid game phase. gamePhase=%d\n", phase);
  return false;
}

// The pot-odds tool's line shows on its first uses and then on every tenth.
void CountPotOddsUse(const CPokerGame& game, const CPokerPlayer& player) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // The count is read before the tool is given again below, so the display rule works on the count
  // before this use.
  const int uses = unlockables.DoesUserHaveUnlockable(kPotOddsTool, eUNLOCKABLE_POKER_TOOLS);
  // Only the first bet of a hand counts, only for a user who already has the tool, and not when
  // the pot odds come out negative.
  if (game.FigureBettingPlayerPotOdds() < 0.0f || uses <= 0 || !player.IsFirstBetOfHand()) {
    return;
  }
  unlockables.GiveUnlockableToUser(kPotOddsTool, eUNLOCKABLE_POKER_TOOLS);
  const char* line = nullptr;
  // Counts 1 to 4 show the line, 5 to 9 do not, then 10, 20, 30 and so on do. The text must also
  // be in the global table; the use has been counted either way.
  if ((uses < kPotOddsAlwaysShownUses || uses % kPotOddsShownEvery == 0) &&
      CTable::s_pGlobalTable->TryToGetString(kPotOddsTickerLine, line)) {
    // The text goes through "%s" so that a percent sign in it is printed as it stands, and is cut
    // to the size of the ticker's buffer.
    snprintf(gVitalTickerString, sizeof(gVitalTickerString), "%s", line);
    gGetTicker()->SetPendingVitalInfo(TICKER_PENDING_POT_ODDS, kPotOddsLineSeconds, 0);
  }
}

// The local human's own turn shown: his event, the hint button and the pot odds.
void ShowHumansTurn(CGameFlow& flow, CPokerGame& game, const STurn& turn, CPokerPlayerComponent* character) {
  // The character may be null here, as gNudgeNewDisplayedPlayer lets the local human through
  // without one; he must still get his controls.
  CPokerHUD* hud = CPokerHUD::Get();
  hud->UpdateAllPlayerInfoBoxes(false);
  // While the peek state is not zero only the scripted event is left out; the buttons, pot odds
  // and timer below are still set.
  if (flow.m_iPeekState == 0) {
    CScriptedEventManager::Get()->SetCurrentEvent(CGameFlow::ms_iEventID_StartHuman_Displayed[turn.phase],
                                                  character, turn.seat, nullptr);
  }
  const bool headCards =
      game.m_GameType == PG_BLINDMANS_BLUFF || game.m_GameType == PG_INDIAN || game.m_GameType == PG_INDIAN_GUTS;
  // In the head-card games the hint button is off whatever the peek flag says. Otherwise the
  // button first offers the peek, and only after m_bPeekedAtCards is set can it offer a hint. That
  // flag is set for a new hand in FinishHoleCardDeal.
  if (headCards) {
    hud->DisableHintButton();
    hud->HideCFGraphic();
  } else if (!game.m_bPeekedAtCards) {
    hud->EnableHintButton(0.0f, HINT_BUTTON_PEEK_AT_CARDS);
  } else if (game.OkayForHumanHint() != 0) {
    hud->EnableHintButton(0.0f, HINT_BUTTON_SHOW_HINT);
  } else {
    hud->DisableHintButton();
  }
  // Takes away the skip or pre-move buttons that a preceding computer turn may have left on the
  // screen.
  hud->DisableActionButton();
  CountPotOddsUse(game, *turn.player);
  if (gIsNetNudgeGame(game)) {
    hud->ShowTimer();
  }
}

// Online, the key player may choose his next decision while the others act: not when his
// raise is the one to answer, nor when he has nothing left to decide.
bool OffersPreMove(const CPokerGame& game, CPokerPlayer* key) {
  // The null test must come first, since the rest reads the player. Observers and players who are
  // out of the game, folded or all in have no decision left to prepare.
  if (key == nullptr || key->m_usage == CPokerPlayer::USAGE_OBSERVING || !key->IsInGame() || key->m_bIsFolded ||
      key->m_bAllIn) {
    return false;
  }
  // A negative index means that there is no last raiser, so it must not be compared with the
  // player's own.
  if (game.m_LastRaisePlayerIndex >= 0 && key->m_PlayerIndex == game.m_LastRaisePlayerIndex) {
    return false;
  }
  // With nothing more to pay, a player whose last decision was a call gets no offer; one who must
  // still pay, or who last did something else, does.
  return game.PlayerToStayIn(key) != 0 || key->m_LastDecision != PD_CALL;
}

}  // namespace

// The two buttons are chosen independently, so the second can be offered without the first. A text
// left null means that its button is not offered, which is what gNudgeNewDisplayedPlayer tests
// before it enables either.
SActionButtons gComputerTurnButtons(const CPokerGame& game) {
  SActionButtons buttons;
  if (game.OkayToSkipCPUBetting()) {
    const bool omaha = game.m_GameType == PG_OMAHA || game.m_GameType == PG_OMAHA_HI_LOW;
    buttons.text1 = omaha ? "Faster CPU Betting" : "Skip CPU Betting";
    buttons.mode1 = ACTION_BUTTON_SKIP_CPU_BETTING;
  }
  CPokerPlayer* key = game.GetKeyPlayer();
  if (gIsNetNudgeGame(game) && OffersPreMove(game, key)) {
    // The key player is not null here, because OffersPreMove refuses null and is tested first. A
    // pre-move already made turns the offer into a change of it.
    buttons.text2 = key->m_IsDecided == DECISION_PREMOVE_MADE ? "Change Pre-move" : "Pre-move";
    buttons.mode2 = ACTION_BUTTON_SHOW_PREMOVE;
  }
  return buttons;
}

// Returns the event for a decision, or 0 when the phase or decision has none; callers must treat 0
// as a fault and not set it. For a computer's raise before the flop, with one raise this round,
// the row is 0 and the column 4, giving 0xC3CD803E; with two raises the row is 1, giving
// 0x3454248F.
u32 gDecisionEventID(bool localHuman, int phase, int raisesThisRound, int decision) {
  // The first index is 0 for everyone but the local human, 1 for him. The river's table stands
  // twice so that a decision that arrives when the phase has already become GAME_PHASE_HAND_OVER
  // is still acted out as one on the river.
  static const u32* const kTables[2][MAX_GAME_PHASES + 1] = {
      {CGameFlow::ms_iDecisionToSysID_AI_PreAction, CGameFlow::ms_iDecisionToSysID_AI_PreFlop,
       CGameFlow::ms_iDecisionToSysID_AI_Flop, CGameFlow::ms_iDecisionToSysID_AI_Turn,
       CGameFlow::ms_iDecisionToSysID_AI_River, CGameFlow::ms_iDecisionToSysID_AI_River},
      {CGameFlow::ms_iDecisionToSysID_Human_PreAction, CGameFlow::ms_iDecisionToSysID_Human_PreFlop,
       CGameFlow::ms_iDecisionToSysID_Human_Flop, CGameFlow::ms_iDecisionToSysID_Human_Turn,
       CGameFlow::ms_iDecisionToSysID_Human_River, CGameFlow::ms_iDecisionToSysID_Human_River}};
  // A decision before PD_CHECK gives a negative index, which the range test below turns into 0.
  const int index = decision - PD_CHECK;
  if (phase < GAME_PHASE_PREFLOP || phase > GAME_PHASE_HAND_OVER || index < 0 ||
      index >= CGameFlow::kNumDecisionEvents) {
    return 0;
  }
  // Row 0 is the pre-flop round's first actions; the phases follow it.
  const int row = (phase == GAME_PHASE_PREFLOP && raisesThisRound <= 1) ? 0 : phase + 1;
  return kTables[localHuman ? 1 : 0][row][index];
}

// Done in one call: the returned type makes ProcessANudge clear the nudge. A missing character or
// an invalid phase only skips the event, so that the entry is still deleted and the next nudge can
// start.
eNudgeTypes gNudgeNewUpPlayer(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  STurn turn;
  if (!ReadTurnEntry(game, param, turn)) {
    return type;
  }
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(turn.player);
  if (character == nullptr) {
    SysWarning("CGameFlow::HandleAIEvent(NS_NEW_UP_PLAYER) - the player at seat %d has no character.\n", turn.seat);
  } else if (CheckTurnPhase(game, turn.phase)) {
    const u32* events =
        gIsLocalHuman(turn.player) ? CGameFlow::ms_iEventID_StartHuman_IsUp : CGameFlow::ms_iEventID_StartAI_IsUp;
    CScriptedEventManager::Get()->SetCurrentEvent(events[turn.phase], character, turn.seat, nullptr);
    CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
  }
  game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
  return type;
}

// Here the parameter is the seat itself and not a key, so there is no entry to delete, and the
// phase is the game's current one rather than one stored with the nudge.
eNudgeTypes gNudgeHumanUpClearQuickPlay(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  const int seat = static_cast<int>(param);
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(game.GetPlayer(seat));
  if (character == nullptr) {
    SysWarning("CGameFlow::HandleAIEvent(NS_HUMAN_UP_CLEAR_QUICKPLAY) - seat %d has no player character.\n", seat);
    return type;
  }
  if (!CheckTurnPhase(game, game.m_GamePhase)) {
    return type;
  }
  CScriptedEventManager* events = CScriptedEventManager::Get();
  // Both of the human's turn events are set one after the other, because this one nudge stands for
  // his being up and his being displayed.
  events->SetCurrentEvent(CGameFlow::ms_iEventID_StartHuman_IsUp[game.m_GamePhase], character, seat, nullptr);
  events->SetCurrentEvent(CGameFlow::ms_iEventID_StartHuman_Displayed[game.m_GamePhase], character, seat, nullptr);
  return type;
}

// Presents the turn in a single call, then moves the focus to the seat. After ReadTurnEntry
// succeeds, each way out deletes the entry.
eNudgeTypes gNudgeNewDisplayedPlayer(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  STurn turn;
  if (!ReadTurnEntry(game, param, turn)) {
    return type;
  }
  // A computer player without a character in the scene has nothing to show, and waiting
  // would hold the table; the human's turn is shown all the same, for him to answer.
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(turn.player);
  if (character == nullptr && !gIsLocalHuman(turn.player)) {
    game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
    return type;
  }
  // In an all-in showdown neither an event nor buttons are set, but the seat focus and the looks
  // of the others below still follow the player.
  if (game.mNumPlayersInAllInShowDown > 0) {
    SysMessage("NS_NEW_DISPLAYED_PLAYER is being ignored, because we're in a showdown, right?\n");
  } else if (!CheckTurnPhase(game, turn.phase)) {
    game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
    return type;
  } else if (gIsLocalHuman(turn.player)) {
    ShowHumansTurn(flow, game, turn, character);
  } else {
    CScriptedEventManager::Get()->SetCurrentEvent(CGameFlow::ms_iEventID_StartAI_Displayed[turn.phase], character,
                                                  turn.seat, nullptr);
    // Without either button the action button leaves the screen and claims no input.
    const SActionButtons buttons = gComputerTurnButtons(game);
    if (buttons.text1 != nullptr || buttons.text2 != nullptr) {
      CPokerHUD::Get()->EnableActionButton(0.0f, buttons.text1, buttons.mode1, buttons.text2, buttons.mode2);
    } else {
      CPokerHUD::Get()->DisableActionButton();
    }
  }
  flow.ShowWorldMesh(0);
  CPokerHUD* hud = CPokerHUD::Get();
  // A player who is all in has no seat focus, since he has nothing more to decide.
  if (turn.player->m_bAllIn) {
    hud->UnfocusAllSeats();
  } else {
    hud->FocusSeatNum(turn.seat);
  }
  // The character is null here when the local human has no body in the scene.
  gMakeEveryoneLookAt(character);
  game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
  return type;
}

// Acts out a decision over several frames: wait for a breath, set the event, wait for the
// animation. NUDGE_NONE leaves the nudge active for another call next frame, and the entry is
// looked up afresh in each call, so it must stay in the table until the nudge ends.
eNudgeTypes gNudgePlayerBettingComplete(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                        int) {
  // Without a parameter table there is no decision to act out.
  if (game.m_pNudgeParamTable == nullptr) {
    return type;
  }
  CTable* entry = gNudgeEntry(game, param, "ERROR! Parameters for nudge not found! (key %d)\n");
  if (entry == nullptr) {
    return type;
  }
  int seat = -1;
  int decision = PD_NONE;
  int phase = -1;
  entry->TryToGetInteger(NudgeKeys::kPlayerIndex, seat);
  entry->TryToGetInteger(NudgeKeys::kLastDecision, decision);
  entry->TryToGetInteger(NudgeKeys::kGamePhase, phase);
  CNudge& nudge = game.m_Nudge;
  // Once the entry is found, each way of ending the nudge goes through here, so that the entry is
  // deleted once and the shared timer is left at zero for its next user.
  auto finish = [&]() {
    game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
    flow.m_AIEventTimer.m_fTimer = 0.0f;
    return type;
  };
  CPokerPlayer* player = game.GetPlayer(seat);
  // The player may have left since the decision was stored; his box is faded out and the nudge
  // ends, as there is nobody to animate.
  if (player == nullptr) {
    CPokerHUD::Get()->FadeOutPlayerInfoBox(seat);
    return finish();
  }
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(player);
  if (character == nullptr) {
    return finish();
  }
  const bool netGame = gIsNetNudgeGame(game);
  const bool human = gIsLocalHuman(player);
  switch (nudge.mNudgeSubstate) {
    case BET_BREATHE:
      // The character first finishes a breathing cycle.
      if (!netGame && game.GetQuickPlay() == 0 && character->m_BreatheCycles == 0) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = BET_ACT;
      [[fallthrough]];
    case BET_ACT: {
      const u32 event = gDecisionEventID(human, phase, game.m_NumRaisesThisRound, decision);
      // No table has an event for this phase and decision, so the nudge ends before anything is
      // changed on the character.
      if (event == 0) {
        gNudgeFault(game, "Player is ready to animate, but not during a valid game phase. gamePhase=%d\n", phase);
        return finish();
      }
      if (!human && (decision == PD_BET || decision == PD_ALLIN || decision == PD_RAISE)) {
        CPokerHUD::Get()->BuildMenubar();
      }
      character->m_iAnimSeqState = -1;
      CScriptedEventManager* events = CScriptedEventManager::Get();
      if (decision == PD_CHECK) {
        ++events->m_Vesk.m_checkCount;
      }
      events->SetCurrentEvent(event, character, seat, nullptr);
      bool atOnce = false;
      // Only the displayed player's decision can end the nudge at once. With four active players,
      // a computer's first call before the flop does so; with two active, or after a second raise,
      // the table waits. An ALLIN_CHECK never waits, whoever makes it.
      if (player == game.GetWhoIsDisplayed()) {
        if (game.GetQuickPlay() != 0) {
          character->PlayAnimSequence(kAnimSeqIdle);
        }
        // Early pre-flop actions at a full table go on while the game does.
        atOnce = decision == PD_ALLIN_CHECK || (!human && game.m_NumPlayersActiveInGame > 2 &&
                                                phase == GAME_PHASE_PREFLOP && game.m_NumRaisesThisRound <= 1);
      }
      CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
      // Restarted as the event is set, so that BET_WAIT measures the animation's time alone,
      // without the breathing before it.
      flow.m_AIEventTimer.m_fTimer = 0.0f;
      nudge.mNudgeSubstate = BET_WAIT;
      // When finishing at once the animation goes on by itself, while the next nudge may already
      // start in this same frame.
      return atOnce ? finish() : NUDGE_NONE;
    }
    case BET_WAIT:
      flow.m_AIEventTimer.UpdateTimer();
      // The animation normally ends the wait by no longer being important. A network game also
      // goes on after five seconds, so that one player's long animation cannot hold up the table.
      if (character->m_AnimIsImportant == 0 || (netGame && flow.m_AIEventTimer.m_fTimer >= kNetDecisionSeconds)) {
        return finish();
      }
      return NUDGE_NONE;
    case BET_FINISH:
      return finish();
    default:
      return NUDGE_NONE;
  }
}
