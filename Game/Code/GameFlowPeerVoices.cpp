// Whose voices the voice chat plays in a network game, and the local web camera switched on
// as soon as it is plugged in.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/WebCam/WebCam.h"
#include "VideoChat/CVideoChat.h"

namespace {

void AddVoice(CVideoChat& chat, const CPokerPlayer* player) {
  if (player != nullptr && player->m_peerID != CPokerPlayer::kNoPeer) {
    chat.AddPeerVoice(player->m_peerID);
  }
}

}  // namespace

void CGameFlow::CWebCamHandler::OnWebCamStatusEvent(CWebCam::EStatusEvent event) {
  if (event == CWebCam::EVENT_CAMERA_CONNECTED) {
    CWebCam::Get()->ActivateLocalCamera();
  }
}

void CGameFlow::SetupPeerVoicesForFocusedGame() {
  CVideoChat& chat = *CVideoChat::Get();
  chat.RemoveAllPeerVoices();
  const CPokerGame* game = gs_Poker.GetNumGames() > 0
                               ? gs_Poker.GetGame(static_cast<int>(m_NodeManager.m_uFocusedTable))
                               : nullptr;
  if (game == nullptr) {
    return;
  }
  for (int seat = 0; seat < kMaxSeats && seat < game->m_MaximumPlayers; ++seat) {
    AddVoice(chat, game->GetPlayer(seat));
  }
  for (int i = 0; i < game->m_NumObservers; ++i) {
    AddVoice(chat, game->GetObserver(i));
  }
}
