// The steps of the table's assembly that the game flow calls. Placeholders until the level
// assets, the table props, the players and dealers in the scene, the seating and the deal
// and hand-win sequences land: there are no player heaps, no level assets and no scene
// characters yet, so each step has nothing to act on.
#include "Game/Code/GameFlow.h"

void CGameFlow::CreatePlayerHeaps() {}
void CGameFlow::DestroyPlayerHeaps() {}
// The level's loading starts the logical game; its assets come with the level loading.
void CGameFlow::LoadLevelAssets() { InitLogicalGame(); }
void CGameFlow::FreeLevelAssets() {}
void CGameFlow::CreatePlayerGeometry() {}
void CGameFlow::RespotAllPlayers() {}
void CGameFlow::ShowAllPlayers() {}
void CGameFlow::ColorUpChips() {}
void CGameFlow::ForceAllPlayersPlayIdleAnim(int force) { (void)force; }
void CGameFlow::ForceAllDealersPlayIdleAnim() {}
void CGameFlow::UpdatePropsAtFocusedGame() {}
void CGameFlow::StopCollectorChipSequence() {}
void CGameFlow::EndAnnouncersTalking() {}
