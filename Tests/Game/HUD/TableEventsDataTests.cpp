// The shipped table events against the ids the game flow fires: every one has a row (no
// "not found" in play), and the turns' and the deal's rows choose their cameras.
#include <vector>

#include "HUDFixture.h"

namespace {

const u32 kTopDownMode = 0x477FC6DE;
// The board's streets, when their deal is over.
const u32 kDealOverEvents[] = {0x5B75D9B8, 0xB7F18F2C, 0xFD16E1EC};
// The human out of a game that has its winner (at a two-player network table, always).
const u32 kKeyPlayerOutEvent = 0x674013A1;

using TableEventsDataTest = CHUDTest;

// The event table an id plays: its own row, or the row its alias names.
const CTable* EventRow(u32 id) {
  const CTable* events = CScriptedEventManager::Get()->m_pEventsTable;
  u32 alias = 0;
  if (events->TryToGetSysID(id, alias)) {
    id = alias;
  }
  return events->GetTable(id, false);
}

TEST_F(TableEventsDataTest, EveryEventTheTableFiresHasARow) {
  std::vector<u32> fired(std::begin(kDealOverEvents), std::end(kDealOverEvents));
  fired.push_back(kKeyPlayerOutEvent);
  for (const u32* turns : {CGameFlow::ms_iEventID_StartHuman_IsUp, CGameFlow::ms_iEventID_StartHuman_Displayed,
                           CGameFlow::ms_iEventID_StartAI_IsUp, CGameFlow::ms_iEventID_StartAI_Displayed}) {
    fired.insert(fired.end(), turns, turns + CGameFlow::kNumTurnPhases);
  }
  for (const u32* decisions :
       {CGameFlow::ms_iDecisionToSysID_AI_PreAction, CGameFlow::ms_iDecisionToSysID_AI_PreFlop,
        CGameFlow::ms_iDecisionToSysID_AI_Flop, CGameFlow::ms_iDecisionToSysID_AI_Turn,
        CGameFlow::ms_iDecisionToSysID_AI_River, CGameFlow::ms_iDecisionToSysID_Human_PreAction,
        CGameFlow::ms_iDecisionToSysID_Human_PreFlop, CGameFlow::ms_iDecisionToSysID_Human_Flop,
        CGameFlow::ms_iDecisionToSysID_Human_Turn, CGameFlow::ms_iDecisionToSysID_Human_River}) {
    fired.insert(fired.end(), decisions, decisions + CGameFlow::kNumDecisionEvents);
  }
  for (u32 id : fired) {
    EXPECT_NE(EventRow(id), nullptr) << GetStringFromSysID(id);
  }
}

// A computer player's turn looks at his seat; the human's, and each street once dealt, show
// the table from above.
TEST_F(TableEventsDataTest, TheTurnsAndTheDealtStreetsChooseTheirCameras) {
  CScriptedEventManager* events = CScriptedEventManager::Get();
  const CTable* seatViews = events->m_pEventsTable->GetTable(ID("SeatViews"), false);
  ASSERT_NE(seatViews, nullptr);
  const CTable* seats = seatViews->GetTableByIndex(0, false);
  ASSERT_NE(seats, nullptr);
  for (int phase = 0; phase < CGameFlow::kNumTurnPhases; ++phase) {
    for (int player : {0, 4, 8}) {
      const u32 id = CGameFlow::ms_iEventID_StartAI_IsUp[phase];
      events->m_iCurrentCamera = 0;
      events->SetCurrentEvent(id, nullptr, player, nullptr);
      const int seat = static_cast<int>(Flow().m_NodeManager.GetSeatNumByPlayerIndex(static_cast<unsigned long>(player)));
      EXPECT_EQ(events->m_iCurrentCamera, seats->GetSysIDByIndex(seat, false)) << phase << " " << player;
      EXPECT_NE(events->m_iCamMode, kTopDownMode) << phase;
    }
  }
  std::vector<u32> fromAbove(std::begin(kDealOverEvents), std::end(kDealOverEvents));
  fromAbove.insert(fromAbove.end(), CGameFlow::ms_iEventID_StartHuman_IsUp,
                   CGameFlow::ms_iEventID_StartHuman_IsUp + CGameFlow::kNumTurnPhases);
  for (u32 id : fromAbove) {
    events->m_iCamMode = 0;
    events->m_iCurrentCamera = 0;
    events->SetCurrentEvent(id, nullptr, 0, nullptr);
    EXPECT_EQ(events->m_iCamMode, kTopDownMode) << GetStringFromSysID(id);
    EXPECT_NE(events->m_iCurrentCamera, 0u) << GetStringFromSysID(id);
  }
}

}  // namespace
