// The steps of the table's assembly that the game flow calls. Placeholders until the level
// assets, the table props, the players and dealers in the scene, the seating and the deal
// and hand-win sequences land: there are no player heaps, no level assets and no scene
// characters yet, so each step has nothing to act on.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"

void CGameFlow::CreatePlayerHeaps() {}
void CGameFlow::DestroyPlayerHeaps() {}
// The level's loading starts the logical game and builds the HUD for its game; the other
// assets come with the level loading.
void CGameFlow::LoadLevelAssets() {
  InitLogicalGame();
  const CPokerGame* game = gs_Poker.GetGame();
  CPokerHUD* hud = CPokerHUD::Get();
  hud->Init(game != nullptr ? game->m_GameType : PG_TEXAS_HOLD_EM, HUD_NEW_LOOK);
  hud->UpdateAllPlayerInfoBoxes();
}
void CGameFlow::FreeLevelAssets() { CPokerHUD::Get()->Exit(); }
void CGameFlow::CreatePlayerGeometry() {}
void CGameFlow::RespotAllPlayers() {}
void CGameFlow::ShowAllPlayers() {}
void CGameFlow::ColorUpChips() {}
void CGameFlow::ForceAllPlayersPlayIdleAnim(int force) { (void)force; }
void CGameFlow::ForceAllDealersPlayIdleAnim() {}
void CGameFlow::UpdatePropsAtFocusedGame() {}
void CGameFlow::StopCollectorChipSequence() {}
void CGameFlow::EndAnnouncersTalking() {}
