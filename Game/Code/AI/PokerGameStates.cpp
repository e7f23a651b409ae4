// What each state of the table does. A handler requests the next state and returns false,
// or makes the transition at once and returns true; while a requested transition waits
// (sub-state 100) nothing runs.
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

namespace {

const u32 kRabbitCamOption = 0x7BD99383;
const u32 kChampionshipMainEvent = 0x90C84F54;
const int kHomeGameLeaveReason = 133;
const int kRequested = 100;
// In stud the fourth card round counts as the flop.
const int kStudFlopRound = 4;

// The player marked up at m_WhoIsUp, null when nobody is.
CPokerPlayer* PlayerUp(const CPokerGame& game) {
  CPokerPlayer* player = game.GetWhoIsUp();
  return player != nullptr && player->m_bIsUp ? player : nullptr;
}

}  // namespace

bool CPokerGame::HandleGameStates() {
  // A handler that requested a transition must not run again before it happens: its state is still
  // the old one, so a deal handler, for example, would deal its cards a second time.
  if (m_SubState == kRequested) {
    ++m_SubStateWaitCount;
    return false;
  }
  // A hand runs from GS_START_NEW_HAND through GS_INIT_HAND to GS_WAIT_DEAL_ANIM_COMPLETE, then
  // alternates between betting and dealing until GS_HAND_COMPLETED. The winner display and
  // GS_NEXTROUND follow, which leads to the next hand or out of the game.
  // ReallyCheckToEndBettingRound chooses the state after a betting round, and the deal handlers
  // leave their successor in m_NextDealState.
  switch (m_GameState) {
    case GS_START_NEW_HAND:
      return HandleStartNewHand();
    case GS_INIT_HAND:
      return HandleInitHand();
    case GS_BETTING:
      return HandleBetting();
    case GS_WAITING_TO_DEAL:
      return HandleWaitingToDeal();
    case GS_WAIT_DEAL_ANIM_COMPLETE:
      return HandleWaitDealAnimComplete();
    case GS_DEAL_1CARD_TO_PLAYER:
      return HandleDeal1CardToPlayer();
    case GS_REPLACE_DRAW_CARDS:
      return HandleReplaceDrawCards();
    case GS_DEAL_FLOP:
      // The first two arguments are the number of the first community card, counted from 1, and
      // how many to deal: 1 to 3 for the flop, then 4, then 5. The successor is the state to deal
      // next; the betting round comes in between through GS_WAIT_DEAL_ANIM_COMPLETE.
      return HandleDealCommunityCards(1, 3, GAME_PHASE_FLOP, GS_DEAL_TURN, NS_DEAL_FLOP);
    case GS_DEAL_TURN:
      return HandleDealCommunityCards(4, 1, GAME_PHASE_TURN, GS_DEAL_RIVER, NS_DEAL_TURN);
    case GS_DEAL_RIVER:
      return HandleDealCommunityCards(5, 1, GAME_PHASE_RIVER, GS_HAND_COMPLETED, NS_DEAL_RIVER);
    case GS_HAND_COMPLETED:
      return HandleHandCompleted();
    case GS_DISPLAYING_HAND_WINNER:
      return HandleDisplayingHandWinner();
    case GS_WAITING_FOR_DISPERSION:
      return HandleWaitingForDispersion();
    case GS_NEXTROUND:
      return HandleNextRound();
    case GS_HOMEGAME_OVER:
      // The demo is left only once no nudge is pending. This state requests no successor.
      if (m_Nudge.NudgePending() == 0) {
        CTableFlowServices::Get().SetLeaveDemoFlag(kHomeGameLeaveReason);
      }
      return false;
    case GS_WONGAME:
      return HandleWonGame();
    case GS_GAME_OVER:
      return HandleGameOver();
    case GS_INACTIVE:
      return false;
    default:
      SysMessage("====== ILLEGAL POKER GAME STATE(%d)   ================\n", m_GameState);
      return false;
  }
}

// --- A new hand ---------------------------------------------------------------------

bool CPokerGame::HandleStartNewHand() {
  // Sub-state 1 is the wait for a level change or for new players being presented. The list of new
  // players is cleared only afterwards, and it has to be cleared, or the next hand would announce
  // them again.
  if (m_SubState == 1) {
    if (!IsPresentationDone()) {
      return false;
    }
    ClearNewTournPlayers();
    if (m_netMode == SESSION_HOST && m_pPokerSession != nullptr) {
      // Takes back the loading mark set below when new players arrived at a networked table.
      m_pPokerSession->SetTableIsLoading(m_SessionGameIndex, false);
    }
    FinishStartNewHand(GS_INIT_HAND);
    return false;
  }

  SetGamePhase(GAME_PHASE_HAND_INIT);
  if (m_MultiGameDelay != 0 || m_Nudge.NudgePending() > 0) {
    return false;
  }
  CheckKeyPlayerSittingOutStatus();
  if (CheckForTourneyUpdates()) {
    SaveGameInfo(m_KeyPlayerGameOverFlag == 0 ? 1 : 0);
  }

  // A local table without assets has nothing to present, so it sends no start-of-hand events and
  // never enters sub-state 1. New players are looked at before dispersion here, so with both
  // pending the table goes on to the next hand.
  if (m_AssetType == GAME_ASSETS_NONE && m_netMode == SESSION_LOCAL) {
    SetPlayersOut();
    ePokerGameState next = GS_INIT_HAND;
    if (m_NumNewTournPlayers > 0) {
      if (m_pPokerSession != nullptr) {
        m_pPokerSession->SetKeyPlayerGameParameters(GAME_ASSETS_NONE);
      }
    } else if (m_NeedDispersion != 0) {
      next = GS_GAME_OVER;
    }
    FinishStartNewHand(next);
    // FinishStartNewHand enters GS_GAME_OVER at once but only requests other states, so the result
    // has to be true in exactly that case.
    return next == GS_GAME_OVER;
  }

  // Asked before SetPlayersOut changes the table, and used further down only to decide whether a
  // departure is announced in a local game.
  const CPokerPlayer* leaving = AnybodyWantToLeave();
  SetPlayersOut();
  if (m_NeedDispersion != 0) {
    FinishStartNewHand(GS_GAME_OVER);
    return true;
  }

  if (m_netMode == SESSION_LOCAL) {
    // A local game waits for one presentation at a time. A level change comes first, and new
    // players are looked at only without one; both wait in sub-state 1. A departure does not wait
    // there, but HandleInitHand holds back while a nudge is pending.
    if (NeedLevelChange()) {
      AddExternalEvent(NS_INIT_INGAME_LEVEL_CHANGE, 0, 0, false);
      if (m_KeyPlayerGameOverFlag == 0 && CTableFlowServices::Get().IsCurrentEventKeyEvent()) {
        AddExternalEvent(NS_HOSTS_TALKING_ONSCREEN, 2, 0, false);
        u32 cutScene = 0;
        if (CTableFlowServices::Get().GetProPlayerCutScene(m_FeaturedProID, cutScene) && cutScene != 0) {
          AddExternalEvent(NS_PLAY_CUT_SCENE, cutScene, 0, false);
        }
      }
      AddExternalEvent(NS_DO_INTRO_CAM, 0, 0, false);
      SetSubState(1);
      return false;
    }
    if (m_NumNewTournPlayers > 0) {
      AddExternalEvent(NS_INIT_NEWPLAYERS, 0, 0, false);
      SetSubState(1);
      return false;
    }
    if (leaving != nullptr) {
      AddExternalEvent(NS_INIT_PLAYER_LEAVING, 0, 0, false);
      if (m_iCurrentEvent == kChampionshipMainEvent && GetNumCurrentTournamentTables() == 1 &&
          FigureNumPlayersInGame() == 2) {
        AddExternalEvent(NS_DISPLAYING_FINAL_TWO, 0, 0, false);
      }
    }
    FinishStartNewHand(GS_INIT_HAND);
    return false;
  }

  if (m_NumNewTournPlayers > 0) {
    AddExternalEvent(NS_INIT_NEWPLAYERS, 0, 0, false);
    if (m_pPokerSession != nullptr) {
      // The table counts as loading while the newcomers are presented. The mark is set before the
      // sync, and a host removes it in sub-state 1.
      m_pPokerSession->SetTableIsLoading(m_SessionGameIndex, true);
    }
    SetSubState(1);
    SyncIfHost();
    return false;
  }
  FinishStartNewHand(GS_INIT_HAND);
  return false;
}

void CPokerGame::FinishStartNewHand(ePokerGameState next) {
  // The hand about to start has the number m_NumHands + 1: with 8 in the counter the question is
  // whether the game changes at hand 9. The first hand never changes it. SetNextHORSEGame makes
  // the switch itself, so it must stay the last condition, reached only when a change is due.
  if (next == GS_INIT_HAND && m_NumHands >= 1 && HorseGameChangeThisHand(m_NumHands + 1) != 0 && SetNextHORSEGame()) {
    AddExternalEvent(NS_APPLY_GAME_TYPE_CHANGE, 0, 0, false);
  }
  if (next == GS_GAME_OVER) {
    EnterStateAtOnce(GS_GAME_OVER);
  } else {
    SetPendingGameState(next);
  }
}

bool CPokerGame::HandleInitHand() {
  if (m_Nudge.NudgePending() > 0) {
    return false;
  }
  // The order matters: the hand is reset and the history opened before the blinds go in, and the
  // blinds are in before any cards are dealt, since a blind can put a player all-in and so decide
  // whether there is any betting.
  SetNumPlayersActiveInGame(InitNewHand());
  m_pGameHistory->NewHand();
  SetBlindsForNewHand();
  SetGamePhase(GAME_PHASE_PREFLOP);
  if (CheckForSittingOutPlayers() != 0) {
    // With too many players sitting out no cards are dealt, and the hand goes straight to its end.
    SetPendingGameState(GS_HAND_COMPLETED);
  } else {
    if (gIsDrawGame(m_GameType)) {
      // This is the dealing step after the first betting round: exchanging cards in draw games,
      // one more card each in stud, the flop otherwise.
      SetNextDealState(GS_REPLACE_DRAW_CARDS);
    } else if (gIsStudGame(m_GameType)) {
      SetNextDealState(GS_DEAL_1CARD_TO_PLAYER);
    } else {
      SetNextDealState(GS_DEAL_FLOP);
    }
    DealCardsToPlayers(m_NumInitialCardsDealt);
    FigureNumActivePlayersInCurrentHand();
    CPokerPlayer* firstNotAllIn = nullptr;
    for (CPokerPlayer* player : m_PlayerList) {
      if (player != nullptr && player->IsInHand() && !player->m_bAllIn) {
        firstNotAllIn = player;
        break;
      }
    }
    // No betting is possible when everyone is all-in, or when one player is not and has nothing to
    // call. If a blind puts one of two players all-in for 50 and the other already has 50 in,
    // PlayerToStayIn gives 0 and the all-in showdown starts before the flop. firstNotAllIn is used
    // only when exactly one such player exists, so taking the first found is enough.
    const bool nobodyCanBet =
        mNumActiveNonAllInPlayers == 0 ||
        (mNumActiveNonAllInPlayers == 1 && firstNotAllIn != nullptr && PlayerToStayIn(firstNotAllIn) == 0);
    if (nobodyCanBet) {
      CheckForAllInShowdown();
      CheckToUpdateAllInWinPercentages();
    }
    AddExternalEvent(NS_DEAL_FIRST_CARDS_TO_PLAYERS, 0, 0, false);
    // The betting round is not skipped here: HandleWaitDealAnimComplete finds out for itself that
    // there is nothing to bet.
    SetPendingGameState(GS_WAIT_DEAL_ANIM_COMPLETE);
  }
  SyncIfHost();
  return false;
}

// --- Betting and dealing ------------------------------------------------------------

bool CPokerGame::HandleWaitDealAnimComplete() {
  if (!IsPresentationDone()) {
    return false;
  }
  StartNewBettingRound();
  // A result of -1 means that there is betting to do; any other value is the state to go to. This
  // lets the remaining cards be dealt one step after another when everyone is all-in.
  const int next = ReallyCheckToEndBettingRound();
  if (next == -1) {
    DetermineFirstToBet();
    SetPendingGameState(GS_BETTING);
  } else {
    if (next != GS_HAND_COMPLETED) {
      // A round that is passed over still counts as a betting round, unless the hand is finished.
      IncGameStateBettingRound();
    }
    SetPendingGameState(static_cast<ePokerGameState>(next));
  }
  return false;
}

// Sub-state 0 waits for the decision of the player who is up, and sub-state 1 waits until that
// decision has been presented. The two alternate until the betting is done.
bool CPokerGame::HandleBetting() { return m_SubState == 0 ? HandleBettingTurn() : HandleBetweenTurns(); }

bool CPokerGame::HandleBettingTurn() {
  CPokerPlayer* player = PlayerUp(*this);
  // Nobody is up, so someone has to be chosen first. With no active players the table starts a new
  // hand. Active players without a left neighbour are a contradiction, and the table is put to
  // rest in GS_INACTIVE. If SetNextPlayerUp finds no one, nobody has to act any more and the
  // betting ends.
  if (player == nullptr) {
    if (mNumActivePlayersInCurrentHand == 0) {
      SetPendingGameState(GS_START_NEW_HAND);
      return false;
    }
    if (PlayerToLeft(m_WhoIsUp) == nullptr) {
      SysMessage("+++ ERROR! mNumActivePlayersInCurrentHand > 0 (%d) but PlayerToLeft returned NULL!\n",
                 mNumActivePlayersInCurrentHand);
      SetPendingGameState(GS_INACTIVE);
      return false;
    }
    player = SetNextPlayerUp();
    if (player == nullptr) {
      SetAllBettingDone();
      SyncIfHost();
      SetSubState(1);
      return false;
    }
    player->SetIsUp();
    SetWhoIsDisplayed(player->m_PlayerIndex, 1);
  }
  // The last player left in the hand is not asked for a decision.
  if (mNumActivePlayersInCurrentHand == 1) {
    SetAllBettingDone();
    SyncIfHost();
    SetSubState(1);
    return false;
  }
  if (!player->PlayerIsBetting()) {
    // A host folds a player whose networked turn has run out of time.
    if (m_netMode == SESSION_HOST && m_NetMaxDecisionTime != 0 && CSystem::s_pCSystem != nullptr &&
        static_cast<u32>(CSystem::s_pCSystem->ElapsedTime(m_NetDecisionTimer)) >= m_NetMaxDecisionTime) {
      // The call still returns false, so the fold is taken up on a later pass like any other
      // decision.
      player->MakeDecision(PD_FOLD, 0);
    }
    return false;
  }
  player->SetPlayerTurnCompleteParameters();
  // Until someone has raised, the first player who acts and stays in the hand takes the place of
  // the last raiser. A player who folds is passed over, as the mark must belong to someone still
  // in the hand.
  if (player->IsInHand() && m_LastRaisePlayerIndex < 0) {
    SetLastRaisePlayer(player->m_PlayerIndex);
  }
  // The count is taken afresh, because the decision just completed may have been a fold.
  if (FigureNumActivePlayersInCurrentHand() < 2) {
    SetAllBettingDone();
  } else {
    CPokerPlayer* next = SetNextPlayerUp();
    if (next != nullptr) {
      next->SetIsUp();
    } else {
      SetAllBettingDone();
    }
  }
  SyncIfHost();
  SetSubState(1);
  return false;
}

bool CPokerGame::HandleBetweenTurns() {
  const int inHand = mNumActivePlayersInCurrentHand;
  // Nobody may be up although the betting goes on, for instance when a player drops out during the
  // presentation. The next one is then chosen here. This part runs on every pass of the wait, so
  // it acts only when no one is up.
  if (m_bAllBettingDone == 0 && PlayerUp(*this) == nullptr) {
    if (inHand == 0) {
      SetPendingGameState(GS_START_NEW_HAND);
      return false;
    }
    if (inHand == 1) {
      SetAllBettingDone();
    } else {
      CPokerPlayer* next = SetNextPlayerUp();
      if (next != nullptr) {
        next->SetIsUp();
      } else {
        SetAllBettingDone();
      }
    }
  }
  if (m_bAllBettingDone == 0 && inHand == 1) {
    SetAllBettingDone();
  }
  CPokerPlayer* player = PlayerUp(*this);
  if (m_bAllBettingDone == 0 && player != nullptr && player->PlayerIsBetting()) {
    SysMessage("What are we doing here?\n");
  }
  if (!IsPresentationDone()) {
    return false;
  }
  if (m_bAllBettingDone == 0) {
    // The display moves on only after the presentation has finished, so the previous player stays
    // shown until his action has been seen.
    SetWhoIsDisplayed(m_WhoIsUp, 1);
  }
  const int next = ReallyCheckToEndBettingRound();
  if (next == -1) {
    SetSubState(0);
    // Returning true lets the next turn start at once, without waiting for another update.
    return true;
  }
  SetPendingGameState(static_cast<ePokerGameState>(next));
  return false;
}

bool CPokerGame::HandleWaitingToDeal() {
  if (m_SubState == 0) {
    // The sub-state is advanced with the event, so the event goes out once while later passes only
    // wait. The following state was stored in m_NextDealState by the step before.
    SetSubState(1);
    AddExternalEvent(NS_WAITING_TO_DEAL, 0, 0, false);
    SyncIfHost();
    return false;
  }
  if (IsPresentationDone()) {
    SetPendingGameState(m_NextDealState);
  }
  return false;
}

bool CPokerGame::HandleDeal1CardToPlayer() {
  // The later stud rounds all run under the flop phase. What counts as having seen the flop is
  // decided by the number of card rounds dealt, below.
  SetGamePhase(GAME_PHASE_FLOP);
  DealCardsToPlayers(1);
  if (GetPlayerCardRoundsDealt() == kStudFlopRound) {
    SetAllPlayersFlopsSeen();
  }
  // The state names itself as its successor and does not count the rounds to an end, so the way
  // out of the stud deals is not decided in this handler.
  SetNextDealState(GS_DEAL_1CARD_TO_PLAYER);
  SetPendingGameState(GS_WAIT_DEAL_ANIM_COMPLETE);
  AddExternalEvent(NS_DEAL_1CARD_TO_PLAYER, 0, 0, false);
  SyncIfHost();
  return false;
}

bool CPokerGame::HandleDealCommunityCards(int first, int count, eGamePhase phase, ePokerGameState next,
                                          eNudgeTypes nudge) {
  SetGamePhase(phase);
  if (phase == GAME_PHASE_FLOP) {
    m_AllowHint = HINT_MODE_NONE;
  }
  for (int n = first; n < first + count; ++n) {
    CCard* card = DealCommunityCard(n);
    // Without a card nothing is added to the board or recorded, and the dealing goes on with the
    // next number.
    if (card != nullptr) {
      AddCommunityCard(card);
      m_pGameHistory->Record(PE_DEAL_COMMUNTITY_CARD, 0, card->m_Index);
    }
  }
  if (phase == GAME_PHASE_FLOP) {
    SetAllPlayersFlopsSeen();
  }
  // The percentages depend on the board, so they are updated only after all cards of this step lie
  // on it.
  CheckToUpdateAllInWinPercentages();
  SetNextDealState(next);
  SetPendingGameState(GS_WAIT_DEAL_ANIM_COMPLETE);
  AddExternalEvent(nudge, 0, 0, false);
  SyncIfHost();
  return false;
}

bool CPokerGame::HandleReplaceDrawCards() {
  // Sub-state 0 prepares the exchange, 2 starts a player's discard, 3 waits for a human to finish
  // and 1 moves on to the next player. The exchange goes round the table from the left of the
  // button until it is back at the first player.
  switch (m_SubState) {
    case 0: {
      CPokerPlayer* first = PlayerToLeft(m_ButtonPlayerIndex);
      if (first != nullptr) {
        SetWhoIsUp(first->m_PlayerIndex, 0);
        SetWhoIsDisplayed(first->m_PlayerIndex, 0);
      }
      for (CPokerPlayer* player : m_PlayerList) {
        if (player != nullptr) {
          player->m_HighHand.ClearCardHoldArray(false);
          player->m_LowHand.ClearCardHoldArray(false);
        }
      }
      // The last-raiser index is borrowed to mark where the exchange began. It is reset here and
      // set by the first player to pass through sub-state 2; without the reset the round could
      // stop at the last raiser of the betting.
      SetLastRaisePlayer(-1);
      AddExternalEvent(NS_INIT_DISCARD, 0, 0, false);
      SetSubState(2);
      return false;
    }
    case 1: {
      CPokerPlayer* next = PlayerToLeft(m_WhoIsUp);
      // If seats 2, 4 and 5 take part and 2 began, the mark is 2. After seat 5 the player to the
      // left is seat 2 again, so the exchange is over. The last betting round follows, with
      // GS_HAND_COMPLETED in place of another deal.
      if (next == nullptr || next->m_PlayerIndex == m_LastRaisePlayerIndex) {
        AddExternalEvent(NS_WAIT_FOR_DISCARD_COMPLETE, 0, 0, false);
        SetNextDealState(GS_HAND_COMPLETED);
        SetPendingGameState(GS_WAIT_DEAL_ANIM_COMPLETE);
        SyncIfHost();
        return false;
      }
      SetWhoIsUp(next->m_PlayerIndex, 0);
      SetSubState(2);
      return true;
    }
    case 2: {
      CPokerPlayer* player = GetWhoIsUp();
      if (player == nullptr) {
        SetSubState(1);
        return true;
      }
      if (m_LastRaisePlayerIndex < 0) {
        SetLastRaisePlayer(player->m_PlayerIndex);
      }
      if (player->IsAI()) {
        // A computer player who discards goes straight on to sub-state 1. One who keeps his cards
        // falls through to sub-state 3, which does not wait for computer players either.
        if (player->SelectCardsToDiscard()) {
          AddExternalEvent(NS_DISCARD_CPU_CARDS, 0, 0, false);
          SetSubState(1);
          return false;
        }
      } else if (player->m_bIsLocal) {
        AddExternalEvent(NS_DISCARD_HUMAN_CARDS, 0, 0, false);
      }
      SetSubState(3);
      return true;
    }
    default: {
      const CPokerPlayer* player = GetWhoIsUp();
      // Only a human still in the hand is waited for, until no nudge is pending. Anyone else is
      // passed at once, so a player who has dropped out does not hold up the table.
      if (player != nullptr && player->IsInHand() && !player->IsAI()) {
        if (m_Nudge.NudgePending() == 0) {
          SetSubState(1);
          return true;
        }
        return false;
      }
      SetSubState(1);
      return true;
    }
  }
}

// --- The end of a hand --------------------------------------------------------------

bool CPokerGame::HandleHandCompleted() {
  SetGamePhase(GAME_PHASE_HAND_OVER);
  // Four community cards and a single player left mean that the others folded before the river was
  // dealt. A local game sends the event only if the option is on; a networked one always sends it.
  if (gIsFlopGame(m_GameType) && m_NumCommunityCards == 4 && mNumActivePlayersInCurrentHand == 1 &&
      (m_netMode != SESSION_LOCAL || CTableFlowServices::Get().GetGameOption(kRabbitCamOption) != 0)) {
    AddExternalEvent(NS_RABBIT_CAM, 0, 0, false);
  }
  ResolveEndOfHand();
  SetPendingGameState(GS_DISPLAYING_HAND_WINNER);
  return false;
}

bool CPokerGame::HandleDisplayingHandWinner() {
  if (m_SubState == 0) {
    // Advancing the sub-state first makes sure that the winner events are sent once, while later
    // passes wait for the presentation.
    SetSubState(1);
    SetGamePhase(GAME_PHASE_HAND_OVER);
    ClearQuickPlay("GS_DISPLAYING_HAND_WINNER", 0);
    AddExternalEvent(NS_NEED_HAND_WINNER_SCREEN, 0, 0, false);
    AddExternalEvent(NS_DISPLAYING_HAND_WINNER, 0, 0, false);
    if (m_NumUnlockablesAddedThisHand > 0 || CTableFlowServices::Get().HasUnlockablesToShow()) {
      AddExternalEvent(NS_NEED_COLLECTOR_CHIP_SCREEN, 0, 0, false);
    }
    SyncIfHost();
    return false;
  }
  if (!IsPresentationDone()) {
    return false;
  }
  // In a tournament with several tables a lone player here has not necessarily won: others may
  // still be playing elsewhere. He waits until there is a winner, company or a dispersion. In all
  // other cases the round goes on directly.
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && GetGameWinner() == nullptr && m_NumPlayersActiveInGame == 1 &&
      m_NeedDispersion == 0) {
    SetPendingGameState(GS_WAITING_FOR_DISPERSION);
  } else {
    SetPendingGameState(GS_NEXTROUND);
  }
  return false;
}

bool CPokerGame::HandleWaitingForDispersion() {
  if (GetGameWinner() != nullptr || m_NumPlayersActiveInGame >= 2 || m_NeedDispersion != 0) {
    SetPendingGameState(GS_NEXTROUND);
    return false;
  }
  // The count covers the whole session. Two or more players mean that the tournament is undecided
  // and the table keeps waiting. Without a session the count is 0, which is treated like a
  // finished tournament.
  const int stillIn = m_pPokerSession != nullptr ? m_pPokerSession->CountPlayersStillIn() : 0;
  if (stillIn >= 2) {
    return false;
  }
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    const CPokerPlayer* player = m_PlayerList[seat];
    // With one player left in the session, the winner is whoever at this table is still marked as
    // playing. With none, the first seat still in the game is taken. If no seat fits, no winner is
    // set and the next round starts without one.
    const bool candidate = player != nullptr && (stillIn == 1 ? player->m_IsOut == OS_STILL_PLAYING : player->IsInGame());
    if (candidate) {
      SetGameWinner(seat);
      break;
    }
  }
  SetPendingGameState(GS_NEXTROUND);
  return false;
}

bool CPokerGame::HandleNextRound() {
  if (m_netMode == SESSION_LOCAL && m_Nudge.NudgePending() > 0) {
    return false;
  }
  ChangeRemainingTourneyPlayers();
  ClearQuickPlay("GS_NEXTROUND", 0);
  CPokerPlayer* winner = GetGameWinner();
  const CPokerPlayer* key = GetKeyPlayer();
  // The key player counts as broke only while he is still in the game, so his defeat is not
  // announced again once he is out.
  const bool keyBusted = key != nullptr && key->IsInGame() && key->GetCash() <= 0;
  ePokerGameState next;
  if (winner != nullptr) {
    winner->AwardPlayerWithPlace(1, false);
    // The outro of a home game replaces the usual end, so it is asked first, and the events for a
    // lost or leaving player are sent only without it.
    if (DetermineHomeGameOutro(winner == key ? 1 : 0)) {
      next = GS_HOMEGAME_OVER;
    } else {
      next = GS_WONGAME;
      if (m_netMode == SESSION_LOCAL) {
        if (keyBusted) {
          AddExternalEvent(NS_INIT_HUMAN_LOST, 0, 0, false);
        } else if (m_NumJustOutPlayers > 0) {
          AddExternalEvent(NS_INIT_PLAYER_LEAVING, 0, 0, false);
        }
      }
    }
  } else {
    next = GS_START_NEW_HAND;
    if (keyBusted) {
      if (DetermineHomeGameOutro(0)) {
        next = GS_HOMEGAME_OVER;
      } else {
        AddExternalEvent(NS_INIT_HUMAN_LOST, 0, 0, false);
      }
    }
    // Dispersing the table takes precedence over both a new hand and the home game outro, but not
    // over a winner.
    if (m_NeedDispersion != 0) {
      next = GS_GAME_OVER;
    }
  }
  if (next == GS_GAME_OVER) {
    return EnterStateAtOnce(GS_GAME_OVER);
  }
  SetPendingGameState(next);
  return false;
}

bool CPokerGame::HandleWonGame() {
  // The ending runs once: the sub-state is raised before the winner is even looked up, so a
  // missing winner is reported a single time. Afterwards the table stays in this state.
  if (m_SubState != 0) {
    return false;
  }
  SetSubState(1);
  CPokerPlayer* winner = GetGameWinner();
  if (winner == nullptr) {
    SysMessage("\n ===  ERROR - in WONGAME with no winner!\n");
    return false;
  }
  winner->AwardPlayerWithPlace(1, false);
  if (IsCareerGame()) {
    AddExternalEvent(NS_DISPLAYING_VORN_WINNER, 0, 0, false);
  }
  AddExternalEvent(NS_INIT_WONGAME, 0, 0, false);
  if (m_pPokerSession != nullptr) {
    m_pPokerSession->FinishSession();
  }
  return false;
}

bool CPokerGame::HandleGameOver() {
  // Closes the table in four steps: clear the hand's leftovers, wait for pending dispersions and
  // prepare the table, wait for the presentation, and finally move the players away. Each finished
  // step returns true, so the next one runs without delay.
  switch (m_SubState) {
    case 0:
      ClearAllInShowdownPlayers();
      ClearNewTournPlayers();
      SetNumPlayersAllIn(0);
      SetNumPlayersWithBestHand(0);
      SetSubState(1);
      return true;
    case 1:
      // The table must not be prepared while earlier dispersions of players or observers are still
      // under way.
      if (m_NumPendingDispersionPlayers > 0 || m_NumPendingDispersionObservers > 0) {
        return false;
      }
      if (m_pPokerSession != nullptr) {
        m_pPokerSession->PrepareTableForDispersion(m_SessionGameIndex);
        if (m_netMode == SESSION_HOST) {
          m_pPokerSession->SetTableIsLoading(m_SessionGameIndex, true);
        }
      }
      SyncIfHost();
      SetSubState(2);
      return true;
    case 2:
      if (!IsPresentationDone()) {
        return false;
      }
      if (m_pPokerSession != nullptr) {
        if (m_netMode == SESSION_HOST) {
          // The loading mark set in the step before is removed before the players are moved away.
          m_pPokerSession->SetTableIsLoading(m_SessionGameIndex, false);
        }
        m_pPokerSession->DispersePlayersAtTable(m_SessionGameIndex);
      }
      SetSubState(3);
      return true;
    default:
      // With the players gone, this step is repeated until a winner is known. Without one the
      // table simply stays here.
      if (GetGameWinner() != nullptr) {
        SetPendingGameState(GS_WONGAME);
      }
      return false;
  }
}
