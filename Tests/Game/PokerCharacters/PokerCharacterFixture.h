// Player and dealer characters at a betting table without a disc: fake animations of known
// durations, animation types in the global table (one male script per body animation) and
// the game flow's seating for the table's players.
#pragma once

#include <memory>
#include <vector>

#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Support/FakeAnimationAssets.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/BettingTable.h"

class CPokerCharacterTest : public CFakeAnimationAssets {
 protected:
  void SetUp() override {
    CFakeAnimationAssets::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  void TearDown() override {
    for (u32 type : m_Types) {
      CTable::s_pGlobalTable->Delete(type);
    }
    m_Types.clear();
    CFakeAnimationAssets::TearDown();
    m_pTable.reset();
  }

  // Players in seats 0 to count - 1, seated by the game flow's arrangement for count.
  CBettingTable& Table(ePokerGameType type, int count) {
    std::vector<int> seats;
    for (int i = 0; i < count; ++i) {
      seats.push_back(i);
    }
    m_pTable = std::make_unique<CBettingTable>(type, BETLIMIT_NO_LIMIT, seats, 1000);
    CGameFlow::Get().m_NodeManager.m_iNumPlayers = static_cast<u32>(count);
    return *m_pTable;
  }
  CPokerGame& Game() { return m_pTable->m_Game; }

  // The type: male script i plays bodies[i].
  CTable* AddType(u32 type, const std::vector<u32>& bodies) {
    CTable* table = CTable::s_pGlobalTable->AddTable(type);
    CTable* male = table->AddTable(kGenderMale);
    for (u32 body : bodies) {
      male->AddTableToTail()->AddTable(CStringToID("Body"))->AddSysID(CStringToID("Anim"), body);
    }
    m_Types.push_back(type);
    return table;
  }
  // A type of one script whose body is an animation of that many seconds named after it.
  void AddSimpleType(u32 type, const char* body, float seconds) { AddType(type, {AddAnim(body, seconds)}); }

  // The character of player i on the scene object the game flow finds it by.
  CPokerPlayerComponent* PlacePlayer(int i) {
    CPokerPlayer* player = &m_pTable->Player(i);
    return Place(new CPokerPlayerComponent(nullptr, nullptr, false, player), gGetPlayerID(player->m_SessionPlayerIndex));
  }
  // An update of the character's scene object.
  static void Frame(CAnimatedCharacterComponent* character) { character->GetParentObject()->Update(); }

  std::unique_ptr<CBettingTable> m_pTable;
  std::vector<u32> m_Types;
};
