// The presentations of a hand's winner and of the tournament's winner, and the seated and
// standing idle poses the characters take between them.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/PIPCameraComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowSequences.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Stages the moments after a hand or tournament is won. StartHandWinSequence takes the first
// showdown player as the winner, picks a scripted event from a table and hands it his character
// and an observer; StartTournamentWinSequence moves the winner to a fixed seat, hides the others
// and may start a speech. Both read the current game from gs_Poker and drive the HUD and the poker
// camera. SetPlayerIdlePoseRandomly draws a pose for one character from the tables that InitGame
// loaded.
const u32 kTournamentWinCamera = 0x1A202893;
const u32 kTournamentWinSequence = 0x193CB0EE;
const u32 kHatNone = 0x806FFF30;
const u32 kMale = 0xAA721F56;
// The winner's seat in the tournament-win picture.
const unsigned long kWinnerSeat = 4;
// A computer player who won uncontested shows his cards this often in 101 draws.
const int kShowUncontestedChance = 10;

// The hand winner's event, by whether he is seated, whether the home game's hosts speak and
// whether the pot was split: [seated][hosts][split].
const u32 kHandWinEvents[2][2][2] = {
    {{0x610A8E83, 0x610A8E83}, {0x2B476CE7, 0x868349E2}},
    {{0x54B4AD75, 0x54B4AD75}, {0x087E8A5A, 0x7BAFA8B3}},
};

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

// The player the picture-in-picture camera watches while the winner is shown.
CPokerPlayer* HandWinObserver(const CPokerGame& game, const CPokerPlayer* winner) {
  // Just-out players come first, one drawn at random; then the key player, if he is neither the
  // winner nor folded; then the last showdown player. The caller asks only with two or more at the
  // showdown, so that last index is at least 1 and differs from the winner's 0.
  if (game.m_NumJustOutPlayers > 0) {
    return game.m_pJustOutPlayer[EngAsyncRandom.GetRandom(game.m_NumJustOutPlayers)];
  }
  CPokerPlayer* key = game.GetKeyPlayer();
  if (key != nullptr && key != winner && !key->m_bIsFolded) {
    return key;
  }
  return game.GetShowdownPlayer(game.m_NumShowdownPlayers - 1);
}

}  // namespace

// Split pots matter only when the hosts speak: (true, false, either) gives 0x54B4AD75, while
// (true, true, false) gives 0x087E8A5A and (true, true, true) gives 0x7BAFA8B3.
u32 gGetHandWinEvent(bool seated, bool hostsSpeak, bool splitPot) {
  return kHandWinEvents[seated ? 1 : 0][hostsSpeak ? 1 : 0][splitPot ? 1 : 0];
}

void CGameFlow::StartHandWinSequence() {
  CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  if (game == nullptr) {
    // In a network game the focus can move away from the table that asked.
    return;
  }
  CPokerPlayer* winner = game->m_NumShowdownPlayers > 0 ? game->GetShowdownPlayer(0) : nullptr;
  if (winner == nullptr) {
    return;
  }
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(winner);
  const int showdown = game->m_NumShowdownPlayers;
  if (showdown <= 1) {
    // Mucking is the rule for an uncontested win, and a computer player's draw below 10 reverses
    // it. With two or more at the showdown the flag is left alone.
    winner->SetMuckCards(true);
    if (winner->IsAI() && EngRandom32.GetRandom(101) < kShowUncontestedChance) {
      winner->SetMuckCards(false);
    }
  }
  // Stays null without a contested showdown, so the event then gets no observer and FollowPlayer
  // is not called.
  CPokerPlayerComponent* observer = nullptr;
  if (showdown > 1) {
    observer = gFindPokerPlayerComponent(HandWinObserver(*game, winner));
    if (CPIPCameraComponent* pip = GetPicInPicCam(1)) {
      pip->FollowPlayer(observer);
    }
  }
  // A winner for whom no character is found counts as standing.
  const bool seated = character != nullptr && character->m_bIsSeated;
  const u32 event = gGetHandWinEvent(seated, gAreAnnouncersAllowed(1) == 2, game->IsSplitPot());
  CScriptedEventManager::Get()->SetCurrentEvent(event, character, winner->m_PlayerIndex, observer);
  CPokerHUD::Get()->ShowWinner();
  if (m_pPokerCam != nullptr) {
    m_pPokerCam->Update();
  }
}

void CGameFlow::StartTournamentWinSequence() {
  CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  SysAssert(game != nullptr, "StartFinalSequence - pGame is NULL.\n");
  CPokerPlayer* winner = game->GetGameWinner();
  if (winner == nullptr) {
    return;
  }
  const u32 winnerId = gGetPlayerID(winner->m_SessionPlayerIndex);
  CCompositeObject* winnerObject = Object(winnerId);
  SysAssert(winnerObject != nullptr,
            "CGameFlow::StartTournamentWinSequence - no CompositeObject with sysID (%s) for player index %d found",
            GetStringFromSysID(winnerId), winner->m_SessionPlayerIndex);
  auto* character =
      static_cast<CPokerPlayerComponent*>(winnerObject->GetComponent(COMPONENT_ANIMATED_CHARACTER));
  SysAssert(character != nullptr,
            "CGameFlow::StartTournamentWinSequence - CompositeObject with sysID (%s) for player index %d doesn't "
            "have a CPokerPlayerComponent.\n",
            GetStringFromSysID(winnerId), winner->m_SessionPlayerIndex);

  if (m_pPokerCam != nullptr) {
    m_pPokerCam->SetCurrentAnimID(kTournamentWinCamera, false);
    m_pPokerCam->SetPokerCamMode(PCAM_CAMERA_ANIM);
  }
  winnerObject->m_Pos = m_NodeManager.GetPlayerPositionBySeatNum(kWinnerSeat);
  const CVec3f& facing = m_NodeManager.GetPlayerOrientationBySeatNum(kWinnerSeat);
  winnerObject->m_Matrix.SetFromAngles(facing.mAxis[0], facing.mAxis[1], facing.mAxis[2]);

  gShowMoneyStackAt(m_NodeManager, kWinnerSeat);
  character->PlayAnimSequence(kTournamentWinSequence);

  for (int i = 0; i < game->m_MaximumPlayers; ++i) {
    CPokerPlayer* other = game->GetPlayer(i);
    if (other == nullptr || other == winner) {
      continue;
    }
    CCompositeObject* object = Object(gGetPlayerID(other->m_SessionPlayerIndex));
    SysAssert(object != nullptr, "StartWinSequence - GetCompositeObjectByID(%d) returned a NULL pointer\n",
              other->m_SessionPlayerIndex);
    // A hidden character also stops counting in UpdatePlayer, so his animation no longer adds to
    // m_iActiveAnimations.
    object->m_bIsHidden = 1;
  }

  CPokerHUD* hud = CPokerHUD::Get();
  hud->ShowPhase("WE HAVE A WINNER", 1);
  hud->HideRadar();
  // Must come before the announcer's part below: stopped later, the winning speech itself could be
  // cut off.
  CVoiceAnimComponent::StopPlayingAllVoiceAnims();
  gStopVoiceOver(true);

  if (winner == game->GetKeyPlayer() && gOkayForVeskOrPellToTalk()) {
    CAnnouncerVOHandler& announcer = CScriptedEventManager::Get()->m_Vesk;
    announcer.SetPlayer(winner);
    CTable* speech = nullptr;
    // The speech starts only if the announcer reports the win as handled and a table is then found
    // under the phrase key, so the lookup must stay second.
    if (announcer.HandlePlayerWinEvent(CAnnouncerVOHandler::kPhraseKey) == 1 &&
        CTable::s_pGlobalTable->TryToGetTable(CAnnouncerVOHandler::kPhraseKey, speech)) {
      announcer.StartHostsVO(speech);
    }
  }
}

void CGameFlow::SetPlayerIdlePoseRandomly(CPokerPlayerComponent* character) {
  const CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  const CPokerPlayer* player = character != nullptr ? character->m_pPlayer : nullptr;
  if (game == nullptr || player == nullptr) {
    return;
  }
  CTable* poses = nullptr;
  // The first matching case wins: standing, then an active hand of blind man's bluff, then
  // personality. A seated player who has folded in blind man's bluff therefore falls through to
  // his personality's table.
  if (!character->m_bIsSeated) {
    poses = m_pPossiblePlayerPosesStanding;
  } else if (game->m_GameType == PG_BLINDMANS_BLUFF && player->IsInGame() && !player->m_bIsFolded) {
    // Cards on the head outrank the hat, so a hatted character with cards on his head uses the
    // with-cards table.
    poses = character->m_bCardsOnHead   ? m_pPossiblePlayerPosesSeated_BMB_WithCards
            : character->m_iHat == kHatNone ? m_pPossiblePlayerPosesSeated_BMB_NoHat
                                            : m_pPossiblePlayerPosesSeated_BMB_WithHat;
  } else if (player->m_Personality >= 0 && player->m_Personality < MAX_PERSONALITY_TYPES) {
    poses = character->m_iGender == kMale ? m_pPossiblePlayerPosesByPersonality_Male[player->m_Personality]
                                          : m_pPossiblePlayerPosesByPersonality_Female[player->m_Personality];
  }
  // With no table or an empty one the old pose stays. The draw is used as an index, so it must lie
  // below the item count.
  if (poses != nullptr && poses->m_iNumItems > 0) {
    character->m_uAnimPose = static_cast<u32>(poses->GetIntegerByIndex(GameRandom.GetRandom(poses->m_iNumItems), true));
  }
}
