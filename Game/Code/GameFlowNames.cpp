// The scene objects of the seats and of the dealer's cards, named "PlayerChipStack0",
// "DealerCard18" and so on; the board's cards under the dealer's ids.
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/GameFlow.h"
#include "System/Core/SysID.h"

u32 CGameFlow::ms_iPlayerCardStackNames[kMaxSeats];
u32 CGameFlow::ms_iPlayerChairNames[kMaxSeats];
u32 CGameFlow::ms_iBetChipStackNames[kMaxSeats];
u32 CGameFlow::ms_iPlayerChipStackNames[kMaxSeats];
u32 CGameFlow::ms_iSplatterChipStackNames[kMaxSeats];
u32 CGameFlow::ms_iPlayerTrinketNames[kMaxSeats];
u32 CGameFlow::ms_iDealerCardsNames[kNumDealerCards];

namespace {

struct SSceneNames {
  SSceneNames() {
    IndexedCStringToIDs(CGameFlow::ms_iPlayerCardStackNames, CGameFlow::kMaxSeats, "PlayerCardStack%d", 0);
    IndexedCStringToIDs(CGameFlow::ms_iPlayerChairNames, CGameFlow::kMaxSeats, "PlayerChair%d", 0);
    IndexedCStringToIDs(CGameFlow::ms_iBetChipStackNames, CGameFlow::kMaxSeats, "BetChipStack%d", 0);
    IndexedCStringToIDs(CGameFlow::ms_iPlayerChipStackNames, CGameFlow::kMaxSeats, "PlayerChipStack%d", 0);
    IndexedCStringToIDs(CGameFlow::ms_iSplatterChipStackNames, CGameFlow::kMaxSeats, "SplatterChipStack%d", 0);
    IndexedCStringToIDs(CGameFlow::ms_iPlayerTrinketNames, CGameFlow::kMaxSeats, "PlayerTrinket%d", 0);
    // The board's five cards and the three burnt ones first, under the ids the dealer finds
    // them by.
    u32* card = CGameFlow::ms_iDealerCardsNames;
    for (u32 id : CPokerDealerComponent::ms_iCommunityCardIDs) {
      if (id != 0) {
        *card++ = id;
      }
    }
    for (u32 id : CPokerDealerComponent::ms_iBurnedCardIDs) {
      *card++ = id;
    }
    const int board = static_cast<int>(card - CGameFlow::ms_iDealerCardsNames);
    IndexedCStringToIDs(card, CGameFlow::kNumDealerCards - board, "DealerCard%d", board);
  }
};
const SSceneNames s_SceneNames;

}  // namespace
