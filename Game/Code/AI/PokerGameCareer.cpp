// Where the table meets the career: the key player's collector chips and unlockables at
// the end of a hand, the per-event unlock level, the end of his event, and the end of the
// attract-mode demo.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Game/Code/AI/UnlockableTypes.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kHandChips = 0x0085D760;
const u32 kAllInChips = 0xA2A0FA4F;
const u32 kProfessionals = 0x7B4CC4C4;
const u32 kProChipKind = 0xFDF09515;
const u32 kProBlueprint = 0x3F9C649B;
const u32 kHandsWonCondition = 0x043ABD56;
const u32 kHandsPlayedCondition = 0x97E44007;
const u32 kUnlockLevelCondition = 0x145D0756;
const u32 kCareerTable = 0xBA96A4E2;
const u32 kEventResults = 0x829BB2DE;
const u32 kCashThresholds = 0x24F1122C;
const u32 kUnlockCash = 0xEE27203D;
const u32 kHomeGameEvent = 0x6EED9C44;
// Five hex digits holding 14, 13, 12, 11 and 10, the ranks from ace down to ten, compared with the
// low 20 bits of a hand's score.
const int kRoyalLowBits = 0xEDCBA;

// Knock-out chips by the players knocked out in the event, the most first.
struct SKnockOutChip {
  int m_Total;
  u32 m_ID;
};
const SKnockOutChip kEventKnockOuts[] = {
    {20, 0xDC133BB6}, {15, 0x00A413F2}, {10, 0x529C3C55}, {5, 0x2F22C5B2}, {1, 0xDB6DE1A1},
};
const u32 kTwoInHandChip = 0x68CC0A10;
const u32 kThreeInHandChip = 0xCEBB01A4;

CTable* Global() { return CTable::s_pGlobalTable; }

// Entry i of a global list of ids, 0 when the list or the entry is missing.
u32 ListID(u32 list, int i) {
  // An index outside the list leaves the id at 0, so callers may pass a hand type or a betting
  // round without knowing the list's length.
  const CTable* table = Global() != nullptr ? Global()->GetTable(list, false) : nullptr;
  u32 id = 0;
  if (table != nullptr && i >= 0 && i < table->m_iNumItems) {
    table->TryToGetSysIDByIndex(i, id);
  }
  return id;
}

bool IsProfessional(u32 profile) {
  const CTable* list = Global() != nullptr ? Global()->GetTable(kProfessionals, false) : nullptr;
  // The loop condition also tests the list, so a missing table means nobody counts as a
  // professional.
  for (int i = 0; list != nullptr && i < list->m_iNumItems; ++i) {
    u32 id = 0;
    if (list->TryToGetSysIDByIndex(i, id) && id == profile) {
      return true;
    }
  }
  return false;
}

// The type of the hand the player showed down, a royal straight flush counted as royal.
int ShownHandType(CPokerPlayer& player) {
  const CHand* hand = player.GetCurrentHand();
  if (hand == nullptr) {
    // The 0 lies below the range CheckToAssignCollectorChips accepts, so a player without a hand
    // earns no hand chip.
    return 0;
  }
  // The mask drops everything above the low five hex digits, leaving just the ranks to compare. A
  // straight flush from the king down therefore stays HT_STRAIGHTFLUSH.
  if (hand->m_Type == HT_STRAIGHTFLUSH && (hand->m_Score & 0xFFFFF) == kRoyalLowBits) {
    return HT_ROYALFLUSH;
  }
  return hand->m_Type;
}

}  // namespace

// Returns 1 only when the award went through, and counts it in m_NumUnlockablesAddedThisHand
// itself, so callers must not add the result to that counter again. Any player but the key player
// gets 0 without a message.
int CPokerGame::AddUnlockable(u32 id, int type, CPokerPlayer* player) {
  if (player == nullptr || player != GetKeyPlayer()) {
    return 0;
  }
  CTableFlowServices& services = CTableFlowServices::Get();
  const char* name = nullptr;
  if (!services.GetUnlockableDisplayName(id, type, name)) {
    SysMessage("\n ERROR -- The following Unlockable does not exist: '%s'\n\n", GetStringFromSysID(id));
    return 0;
  }
  if (!services.AwardUnlockable(id, type, 1)) {
    return 0;
  }
  ++m_NumUnlockablesAddedThisHand;
  SysMessage("The following unlockable was awarded: '%s'\n", name);
  return 1;
}

// Awards what the key player earned in this hand and returns how many unlockables that made. Chips
// for the hand shown, an all-in and knock-outs need him among the winners; the hands-played and
// cash checks at the end run whether he won or not.
int CPokerGame::CheckToAssignCollectorChips() {
  // Reset ahead of the early return, so a table that awards nothing does not keep the count of the
  // previous hand.
  m_NumUnlockablesAddedThisHand = 0;
  CTableFlowServices& services = CTableFlowServices::Get();
  if (m_bAIGame != 0 || services.IsE3Version() || m_iCurrentEvent == 0 || m_iCurrentEvent == kHomeGameEvent) {
    return 0;
  }
  CPokerPlayer* key = GetKeyPlayer();
  // This is only logged: with no winner the loop below does not run, but the checks that need no
  // win still do.
  if (m_NumPlayersWithBestHand < 1) {
    SysMessage("\n---- ERROR  - NOBODY WON!!!!\n\n");
  }
  for (int i = 0; i < m_NumPlayersWithBestHand; ++i) {
    CPokerPlayer* winner = GetShowdownPlayer(i);
    // In a split pot the other winners are passed over. Testing for null first also keeps an empty
    // seat from matching when there is no key player.
    if (winner == nullptr || winner != key) {
      continue;
    }
    const int type = ShownHandType(*winner);
    if (type >= 1 && type <= HT_ROYALFLUSH) {
      AddUnlockable(ListID(kHandChips, type), eUNLOCKABLE_COLLECTOR_CHIPS, winner);
    }
    const bool holdem =
        m_GameType == PG_TEXAS_HOLD_EM || m_GameType == PG_TEXAS_HOLD_EM_WC || m_GameType == PG_BLINDMANS_BLUFF;
    // The round he went all in doubles as the index into the chip list, hence the limits 0 to 3.
    if (winner->m_bAllIn && winner->m_RoundWentAllIn >= 0 && winner->m_RoundWentAllIn <= 3 && holdem) {
      const u32 chip = ListID(kAllInChips, winner->m_RoundWentAllIn);
      if (chip != 0) {
        AddUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS, winner);
      }
    }
    const int knockedOut = m_NumJustOutPlayers;
    if (knockedOut > 0) {
      if (winner->m_HandStats.m_NumPlayersTookOut != 0) {
        SysMessage("\n\n WARNING = pWinner->m_HandStats.m_NumPlayersTookOut (%d) NOT zero!!!!!!\n\n",
                   winner->m_HandStats.m_NumPlayersTookOut);
      }
      // The hand's count is assigned, not added to, and the game total used for the thresholds is
      // this count plus the game stats. With 3 knocked out earlier and 2 now the total is 5, which
      // meets the thresholds 5 and 1.
      winner->m_HandStats.m_NumPlayersTookOut = knockedOut;
      winner->MarkUpdated(CPokerPlayer::GROUP_HAND_STATS);
      const int total = knockedOut + winner->m_GameStats.m_NumPlayersTookOut;
      // There is no break after a match: each threshold reached is tried, so a chip that was
      // missed earlier gets another chance. AddUnlockable returns 0 where AwardUnlockable refuses.
      for (const SKnockOutChip& chip : kEventKnockOuts) {
        if (total >= chip.m_Total) {
          AddUnlockable(chip.m_ID, eUNLOCKABLE_COLLECTOR_CHIPS, winner);
        }
      }
      if (knockedOut >= 2) {
        AddUnlockable(kTwoInHandChip, eUNLOCKABLE_COLLECTOR_CHIPS, winner);
      }
      // Separate from the test above, so three knock-outs in one hand try for both chips.
      if (knockedOut >= 3) {
        AddUnlockable(kThreeInHandChip, eUNLOCKABLE_COLLECTOR_CHIPS, winner);
      }
      // The second bound keeps the index inside the seats even if the count were larger.
      for (int j = 0; j < knockedOut && j < kMaxSeats; ++j) {
        const CPokerPlayer* out = m_pJustOutPlayer[j];
        if (out == nullptr || !IsProfessional(out->m_PlayerSysID)) {
          continue;
        }
        const u32 chip = services.GetProPlayerUnlockableObject(out->m_PlayerSysID, kProChipKind);
        if (chip == 0) {
          SysMessage(
              "CPokerGame::CheckToAssignCollectorChips() ... ERROR\n\tPro Player Collector Chip cannot be found: %s\n",
              out->m_Name);
          continue;
        }
        u32 blueprint = 0;
        const CTable* pro = services.GetProPlayerInfoTable(out->m_PlayerSysID);
        // The chip is tried first, and the blueprint items are released only if that award
        // succeeded and the professional's table names a blueprint.
        if (AddUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS, winner) != 0 && pro != nullptr &&
            pro->TryToGetSysID(kProBlueprint, blueprint)) {
          services.MakeBlueprintItemsAvailable(blueprint);
        }
      }
    }
    const CPokerPlayer* finalWinner = GetGameWinner();
    if (finalWinner != nullptr && finalWinner != winner) {
      SysMessage("\n---- ERROR  - final winner is NOT Hand winner!!!\n\n");
    }
    // The 1 stands for the hand just won: ResolveEndOfHand calls UpdateAllPlayersOverallStats only
    // after this method. Unlike AddUnlockable, this check leaves the counter to the caller.
    m_NumUnlockablesAddedThisHand +=
        services.CheckForUnlockablesBasedOnConditions(winner->m_CareerStats.m_HandsWon + 1, kHandsWonCondition, 0);
  }
  if (key != nullptr) {
    m_NumUnlockablesAddedThisHand += services.CheckForUnlockablesBasedOnConditions(
        key->m_CareerStats.m_HandsPlayed + 1, kHandsPlayedCondition, 0);
    m_NumUnlockablesAddedThisHand += CheckToAddUnlockableGroup(key);
  }
  return m_NumUnlockablesAddedThisHand;
}

// Turns the player's cash into a level for the current event, keeps the best level in the career
// table and then checks the unlockables tied to the overall unlock level. The player must not be
// null.
int CPokerGame::CheckToAddUnlockableGroup(CPokerPlayer* player) {
  const int cash = player->GetCash();
  CTable* career = Global()->GetTable(kCareerTable, false);
  CTableFlowServices& services = CTableFlowServices::Get();
  const CTable* thresholds = nullptr;
  if (career != nullptr && services.GetCareerEventTable(m_iCurrentEvent, kCashThresholds, thresholds)) {
    int level = 0;
    for (int i = 0; thresholds != nullptr && i < thresholds->m_iNumItems; ++i) {
      // Stops at the first threshold above the cash, so the list has to be in ascending order.
      // Thresholds of 1000, 5000 and 20000 with 6000 in cash give level 2; cash equal to a
      // threshold reaches it.
      if (cash < thresholds->GetIntegerByIndex(i, false)) {
        break;
      }
      ++level;
    }
    static const u32 kUnlockLevel = SYSID("UnlockLevel");
    CTable* results = career->GetTable(kEventResults, false);
    if (results == nullptr) {
      results = career->AddTable(kEventResults);
    }
    CTable* row = results->GetTable(m_iCurrentEvent, false);
    if (row != nullptr) {
      // Only a higher level replaces the stored one, so losing money later never lowers it. The
      // stored cash belongs to the moment that level was reached and does not follow further gains
      // within the same level.
      if (level > row->GetInteger(kUnlockLevel, false)) {
        row->AddInteger(kUnlockLevel, level);
        row->AddInteger(kUnlockCash, cash);
      }
    } else {
      row = results->AddTable(m_iCurrentEvent);
      row->AddInteger(kUnlockLevel, level);
      // Below the first threshold the row gets the starting cash instead of what the player holds
      // now.
      row->AddInteger(kUnlockCash, level >= 1 ? cash : m_InitialStartingCash);
    }
  }
  // Comes after the row is written and runs even when the event has no thresholds.
  const int unlockLevel = services.ComputeUnlockLevel();
  return services.CheckForUnlockablesBasedOnConditions(unlockLevel, kUnlockLevelCondition, 0);
}

int CPokerGame::SetKeyPlayerGameOver(int place) {
  // The flag makes this a one-time step: a second call would otherwise add the game's stats to the
  // career and finish the event again.
  if (m_KeyPlayerGameOverFlag != 0) {
    SysMessage("\n === WARNING - SetKeyPlayerGameOver when it's already over!!!\n");
    return m_KeyPlayerGameOverFlag;
  }
  m_KeyPlayerGameOverFlag = 1;
  if (m_CareerEvent != 0) {
    CTableFlowServices& services = CTableFlowServices::Get();
    const CPokerPlayer* key = GetKeyPlayer();
    // The home game adds nothing to the career stats, but its event is still finished below.
    if (key != nullptr && m_iCurrentEvent != kHomeGameEvent) {
      services.AddCareerGameStats(key->m_GameStats);
    }
    m_CareerMoneyWon = services.FinishActiveCareerEvent(place);
  }
  return m_KeyPlayerGameOverFlag;
}

int CPokerGame::CheckForKeyPlayerGameOver() {
  const CPokerPlayer* key = GetKeyPlayer();
  // A place of 0 means the player has not been placed yet, so his game goes on.
  if (key == nullptr || key->m_AwardPlace == 0) {
    return 0;
  }
  // Asked after every hand: a game already over is not ended again.
  if (m_KeyPlayerGameOverFlag == 0) {
    SetKeyPlayerGameOver(key->m_AwardPlace);
  }
  return key->m_AwardPlace;
}

// Returns 0 to go on, 1 when enough hands were played, 2 when there is a winner and 3 when the
// game reached a closing state without one. The winner is tested first and so takes precedence
// over the other reasons.
int CPokerGame::ShouldDemoEnd(int demoMode) const {
  if (GetGameWinner() != nullptr) {
    return 2;
  }
  // Tested only between hands, so the limit does not cut a hand short: three hands in mode 1, two
  // in any other.
  if (m_GameState == GS_NEXTROUND && m_NumHands >= (demoMode == 1 ? 3 : 2)) {
    return 1;
  }
  return m_GameState >= GS_WONGAME ? 3 : 0;
}
