// The table's named places: the seating rows and their inverse, table places for the
// focused and current tables, and reading a level node file (a file that cannot be read
// keeps the places that were read before).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Game/Code/AI/PokerNodeManager.h"
#include "Scene/NodeManager.h"
#include "Support/DiscTestEnvironment.h"
#include "Table/Table.h"

namespace {

using M = CPokerNodeManager;

void ExpectVec(const CVec3f& v, f32 x, f32 y, f32 z) {
  EXPECT_EQ(v.mAxis[0], x);
  EXPECT_EQ(v.mAxis[1], y);
  EXPECT_EQ(v.mAxis[2], z);
}

const char kLevel[] =
    "NodeArray = {\n"
    "  CharacterNodes_4jc5fub = [\n"
    "    { name = \"Dealer_4a0n7ca\"; pos = <0, 0, -5>; angle = <0, 180, 0>; },\n"
    "    { name = \"PlayerRestart3\"; pos = <4, 0, 1>; angle = <0, 90, 0>; },\n"
    "    { name = \"Crowd2\"; pos = <9, 0, 9>; angle = <0, 45, 0>; pose_w9b8xcb = 4; },\n"
    "    { name = \"Crowd2\"; pos = <8, 0, 8>; angle = <0, 45, 0>; pose_w9b8xcb = 5; },\n"
    "    { name = \"Host1\"; pos = <1, 1, 1>; angle = <0, 0, 0>; },\n"
    "    { name = \"Nobody\"; pos = <7, 7, 7>; },\n"
    "  ];\n"
    "  TableNodes_qf37smd = [\n"
    "    { name = \"Pot_agyi2ta\"; pos = <1, 2, 3>; },\n"
    "    { name = \"PlayerCards3\"; pos = <3, 1, 0>; },\n"
    "    { name = \"CommunityCard4\"; pos = <0, 1, 4>; },\n"
    "    { name = \"TableOffset1\"; pos = <100, 0, 0>; },\n"
    "    { name = \"TableOffset2\"; pos = <200, 0, 0>; },\n"
    "  ];\n"
    "};\n";

TEST(CSeatingTest, EachPlayerCountHasItsSeatsAndTheirInverse) {
  CPokerNodeManager nodes;
  const struct {
    int players;
    std::vector<unsigned long> seats;
  } kRows[] = {{2, {3, 5}}, {6, {1, 2, 3, 5, 6, 7}}, {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const auto& row : kRows) {
    nodes.m_iNumPlayers = row.players;
    for (unsigned long i = 0; i < row.seats.size(); ++i) {
      EXPECT_EQ(nodes.GetSeatNumByPlayerIndex(i), row.seats[i]) << row.players << " players, index " << i;
    }
  }
  nodes.m_iNumPlayers = 2;
  EXPECT_EQ(nodes.GetPlayerIndexBySeatNum(4), -1);
  for (int n = 2; n <= 9; ++n) {
    int seated = 0;
    for (int seat = 0; seat < M::kMaxSeats; ++seat) {
      const int index = M::ms_PlayerIndexBySeatNum[n - 2][seat];
      if (index >= 0) {
        ++seated;
        EXPECT_EQ(M::ms_SeatingArrangement[n - 2][index], static_cast<u32>(seat)) << n << " players";
      }
    }
    EXPECT_EQ(seated, n);
  }
}

TEST(CSeatingTest, TheFocusedTableStandsAtPlaceZero) {
  CPokerNodeManager nodes;
  for (int p = 0; p < M::kMaxTables; ++p) {
    nodes.m_TableOffsets[p] = CVec3f(100.0f * p, 0.0f, 0.0f);
  }
  nodes.SetFocusedTable(3);
  const int kPlaces[M::kMaxTables] = {1, 2, 3, 0, 4, 5, 6, 7};
  for (int table = M::kMaxTables - 1; table >= 0; --table) {
    nodes.SetCurrentTable(table);
    ExpectVec(nodes.m_vCurrentTableOffset, 100.0f * kPlaces[table], 0.0f, 0.0f);
  }
  nodes.m_uCurrentTable = 5;  // moved without recomputing
  nodes.SetFocusedTable(3);
  ExpectVec(nodes.m_vCurrentTableOffset, 100.0f, 0.0f, 0.0f);
}

TEST(CSeatingTest, AnIndexOutOfRangeStopsTheProgram) {
  CPokerNodeManager nodes;
  nodes.m_iNumPlayers = 9;
  EXPECT_DEATH(nodes.GetPlayerPosition(9), "out of range");
  EXPECT_DEATH(nodes.GetNonPlayerPosition(280), "out of range");
  EXPECT_DEATH(nodes.GetHostPosition(4), "out of range");
}

TEST(CSeatingTest, EveryNodeNameIsDistinct) {
  std::set<u32> ids = {M::kDealerNode, M::kPotNode, M::kDealDropCardNode, M::kMoneyStackNeatNode};
  size_t count = ids.size();
  const struct {
    const u32* table;
    int n;
  } kTables[] = {{M::ms_PlayerRestartNodes, 9}, {M::ms_PlayerChipNodes, 9}, {M::ms_PlayerBetNodes, 9},
                 {M::ms_PlayerCardNodes, 9},    {M::ms_PlayerButtonNodes, 9}, {M::ms_CommunityCardNodes, 5},
                 {M::ms_BurnCardNodes, 3},      {M::ms_NPCNodes, 280},        {M::ms_HostNodes, 4},
                 {M::ms_TableOffsetNodes, 8},   {M::ms_MoneyStackMessyNodes, 9}};
  for (const auto& t : kTables) {
    ids.insert(t.table, t.table + t.n);
    count += t.n;
  }
  EXPECT_EQ(ids.size(), count);
  EXPECT_EQ(M::ms_CommunityCardNodes[5], 0u);
  EXPECT_EQ(M::ms_CommunityCardNodes[6], 0u);
}

class CLevelNodeTest : public CDiscTest {};

TEST_F(CLevelNodeTest, ALevelFileFillsThePlacesAndIsUnloaded) {
  WriteDisc("Levels/test.ain", kLevel);
  CPokerNodeManager nodes;
  ASSERT_EQ(nodes.Initialize("Levels/test.ain", 9), 1);
  EXPECT_EQ(nodes.m_iNumPlayers, 9u);
  ExpectVec(nodes.m_DealerOrientation, 0, 180, 0);
  ExpectVec(nodes.GetPlayerPosition(3), 4, 0, 1);
  ExpectVec(nodes.m_PlayerCardPositions[3], 3, 1, 0);
  ExpectVec(nodes.m_CommunityCardPositions[4], 0, 1, 4);
  ExpectVec(nodes.GetNonPlayerPosition(2), 8, 0, 8);  // a crowd node read twice keeps the last
  EXPECT_EQ(nodes.GetNonPlayerPose(2), 5u);
  EXPECT_EQ(nodes.m_iNumNonPlayerNodes, 2u) << "and counts twice";
  EXPECT_EQ(nodes.m_iNumHosts, 1u);
  ExpectVec(nodes.GetPotPosition(), 1, 2, 3);
  nodes.SetFocusedTable(1);
  nodes.SetCurrentTable(0);
  ExpectVec(nodes.GetPotPosition(), 101, 2, 3);
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray)) << "the file is unloaded";
  EXPECT_FALSE(CNodeManager::Instance()->m_FileIsLoaded);
}

TEST_F(CLevelNodeTest, AFileThatCannotBeReadKeepsThePlacesAndSaysWhich) {
  WriteDisc("Levels/test.ain", kLevel);
  WriteDisc("Levels/broken.ain", "NodeArray = { CharacterNodes_4jc5fub = [ { name = \"PlayerRestart3\"; pos = <");
  WriteDisc("Levels/noroot.ain", "Nodes = { };");
  CPokerNodeManager nodes;
  ASSERT_EQ(nodes.Initialize("Levels/test.ain", 9), 1);
  for (const char* file : {"Levels/broken.ain", "Levels/missing.ain", "Levels/noroot.ain"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(nodes.Initialize(file, 2), 0) << file;
    EXPECT_NE(testing::internal::GetCapturedStdout().find(file), std::string::npos);
    EXPECT_EQ(nodes.m_iNumPlayers, 9u);
    ExpectVec(nodes.GetPlayerPosition(3), 4, 0, 1);
    EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray));
  }
  ASSERT_EQ(nodes.Initialize("Levels/test.ain", 9), 1) << "the reader is free for the next file";
}

}  // namespace

namespace {

TEST_F(CLevelNodeTest, EntriesOfTheWrongShapeAreLeftOut) {
  WriteDisc("Levels/odd.ain",
            "NodeArray = { CharacterNodes_4jc5fub = [ 1, { name = 5; pos = <1, 1, 1>; },\n"
            "  { name = \"Crowd3\"; pos = <1, 2, 3>; angle = 7; pose_w9b8xcb = \"x\"; } ];\n"
            "  TableNodes_qf37smd = 3; };\n");
  CPokerNodeManager nodes;
  ASSERT_EQ(nodes.Initialize("Levels/odd.ain", 9), 1);
  EXPECT_EQ(nodes.m_iNumNonPlayerNodes, 1u);
  ExpectVec(nodes.GetNonPlayerPosition(3), 1, 2, 3);
  ExpectVec(nodes.GetNonPlayerOrientation(3), 0, 0, 0);
  EXPECT_EQ(nodes.GetNonPlayerPose(3), 0u);
}

}  // namespace
