// A level's node file in the global table: loading and refusing files, opening and deleting
// node types, and the typed field getters.
#include <gtest/gtest.h>

#include <string>

#include "Scene/NodeManager.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

u32 ID(const char* name) { return CStringToID(name); }

// Particles holds three entries on purpose. Node 0 has every field in its proper kind, node 1 uses
// some of the same names with other kinds, and 17 is no node at all but still takes a position.
// LevelTint lies outside NodeArray, so the tests can tell what belongs to the node data from what
// the file merely adds to the global table.
const char kNodes[] =
    "LevelTint = 7;\n"
    "NodeArray = {\n"
    "  Particles = [\n"
    "    { name = \"smoke\"; pos = <1, 2, 3>; angle = <0, 90, 0>; count = 4; rate = 2.5; lit = true;\n"
    "      kind = candle; },\n"
    "    { name = 5; pos = \"here\"; lit = maybe; },\n"
    "    17,\n"
    "  ];\n"
    "  Fog = [ { density = 40; } ];\n"
    "};\n";

class CNodeManagerTest : public CDiscTest {
 protected:
  // The global table outlives a single test and Unload leaves LevelTint in it, so a value from an
  // earlier test is deleted before the disc file is written.
  void SetUp() override {
    CDiscTest::SetUp();
    CTable::s_pGlobalTable->Delete(ID("LevelTint"));
    WriteDisc("Levels/nodes.ain", kNodes);
  }
  // The manager is one instance shared by the tests. An open type has to be closed first, because
  // Unload stops the program while one is open. Both calls do nothing when there is nothing to
  // close or unload, so this also works after a test that ended early.
  void TearDown() override {
    CNodeManager* nodes = CNodeManager::Instance();
    nodes->FinishLoadingNodeInfo(false);
    nodes->Unload();
    CDiscTest::TearDown();
  }
  CNodeManager* m_pNodes = CNodeManager::Instance();
};

TEST_F(CNodeManagerTest, GettersReadEachKindAndGiveTheEmptyValueForWhatIsNotThere) {
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain"));
  EXPECT_EQ(m_pNodes->GetNumberOfNodes(ID("Fog")), 1u) << "without opening the type";
  // The count includes the bare 17, so positions 0 to 2 are valid although only two of them are
  // nodes.
  ASSERT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Particles")), 3u);
  EXPECT_EQ(m_pNodes->m_CurrentType, ID("Particles"));
  const CVec3f& pos = m_pNodes->GetVector(ID("pos"), 0);
  EXPECT_EQ(pos.mAxis[0], 1.0f);
  EXPECT_EQ(pos.mAxis[2], 3.0f);
  EXPECT_STREQ(m_pNodes->GetString(ID("name"), 0), "smoke");
  EXPECT_EQ(m_pNodes->GetInteger(ID("count"), 0), 4);
  EXPECT_EQ(m_pNodes->GetFloat(ID("rate"), 0), 2.5f);
  EXPECT_EQ(m_pNodes->GetFloat(ID("count"), 0), 4.0f) << "an integer field reads as a float";
  EXPECT_TRUE(m_pNodes->GetBoolean(ID("lit"), 0));
  EXPECT_EQ(m_pNodes->GetSysID(ID("kind"), 0), ID("candle"));

  // Absent fields, fields of another kind, and an entry that is no node: the empty values.
  for (u32 node : {0u, 1u, 2u}) {
    const u32 absent = ID("absent");
    EXPECT_EQ(m_pNodes->GetVector(absent, node).mAxis[0], 0.0f) << node;
    EXPECT_FALSE(m_pNodes->GetBoolean(absent, node)) << node;
    EXPECT_EQ(m_pNodes->GetFloat(absent, node), 0.0f) << node;
    EXPECT_EQ(m_pNodes->GetInteger(absent, node), 0) << node;
    EXPECT_EQ(m_pNodes->GetString(absent, node), nullptr) << node;
    EXPECT_EQ(m_pNodes->GetSysID(absent, node), 0u) << node;
  }
  // Node 1 does have these names, but 5 is no string, "here" is no vector and maybe is no boolean.
  // A wrong kind reads just like an absent field.
  EXPECT_EQ(m_pNodes->GetString(ID("name"), 1), nullptr);
  EXPECT_EQ(m_pNodes->GetVector(ID("pos"), 1).mAxis[0], 0.0f);
  EXPECT_FALSE(m_pNodes->GetBoolean(ID("lit"), 1));
  // The same field that gave no string gives its number here, so the stored kind decides and not
  // the name.
  EXPECT_EQ(m_pNodes->GetInteger(ID("name"), 1), 5);
  EXPECT_EQ(m_pNodes->GetFloat(ID("pos"), 1), 0.0f);
  EXPECT_EQ(m_pNodes->GetSysID(ID("name"), 0), 0u) << "a string is no SysID";

  // Position 3 is one past the last node. GetSysID answers 0 there, while GetString and GetVector
  // stop the program, so callers can't count on the same bounds behaviour from each getter.
  EXPECT_EQ(m_pNodes->GetSysID(ID("kind"), 3), 0u) << "node position = count";
  EXPECT_DEATH(m_pNodes->GetString(ID("name"), 3), "node 3 of type");
  EXPECT_DEATH(m_pNodes->GetVector(ID("pos"), 3), "node 3 of type");
}

TEST_F(CNodeManagerTest, AnAbsentTypeOpensNothingAndDeletesNothing) {
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain"));
  // A type that isn't in the file returns 0 and leaves m_CurrentType at 0. The
  // FinishLoadingNodeInfo(true) below then has no type to delete, and both types stay in the
  // table.
  EXPECT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Entities")), 0u);
  EXPECT_EQ(m_pNodes->m_CurrentType, 0u);
  EXPECT_EQ(m_pNodes->GetNumberOfNodes(ID("Entities")), 0u);
  m_pNodes->FinishLoadingNodeInfo(true);
  EXPECT_TRUE(m_pNodes->m_FileIsLoaded);
  EXPECT_EQ(m_pNodes->m_CheckPointTable->m_iNumItems, 2);
  // An open type read without deleting stays as well.
  ASSERT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Fog")), 1u);
  m_pNodes->FinishLoadingNodeInfo(false);
  EXPECT_EQ(m_pNodes->m_CurrentType, 0u);
  EXPECT_EQ(m_pNodes->GetNumberOfNodes(ID("Fog")), 1u);
}

TEST_F(CNodeManagerTest, DeletingEveryTypeUnloadsTheFileAndTheNextLoadNeedsNoUnload) {
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain"));
  ASSERT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Fog")), 1u);
  // Passing true deletes the open type. Two types were loaded, so the file stays after Fog goes
  // and is unloaded by the call that removes Particles, the last one.
  m_pNodes->FinishLoadingNodeInfo(true);
  EXPECT_TRUE(m_pNodes->m_FileIsLoaded) << "one type is left";
  EXPECT_EQ(m_pNodes->GetNumberOfNodes(ID("Fog")), 0u);
  ASSERT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Particles")), 3u);
  m_pNodes->FinishLoadingNodeInfo(true);
  EXPECT_FALSE(m_pNodes->m_FileIsLoaded);
  EXPECT_EQ(m_pNodes->m_CheckPointTable, nullptr);
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray));
  // With no file loaded this returns 0, unlike GetNumberOfNodes, which stops the program in that
  // state.
  EXPECT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Particles")), 0u) << "nothing is loaded";

  // Here Fog has two nodes instead of one and Particles is missing, so counts of 2 and 0 show that
  // nothing of the first file was left behind.
  WriteDisc("Levels/other.ain", "NodeArray = { Fog = [ { density = 1; }, { density = 2; } ]; };");
  ASSERT_TRUE(m_pNodes->Load("Levels/other.ain"));
  EXPECT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Fog")), 2u);
  EXPECT_EQ(m_pNodes->GetNumberOfNodes(ID("Particles")), 0u);
  EXPECT_EQ(m_pNodes->GetInteger(ID("density"), 1), 2);
}

TEST_F(CNodeManagerTest, UnloadKeepsTheFilesOtherItems) {
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain"));
  EXPECT_EQ(CTable::s_pGlobalTable->GetInteger(ID("LevelTint"), false), 7);
  m_pNodes->Unload();
  EXPECT_FALSE(m_pNodes->m_FileIsLoaded);
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray));
  EXPECT_EQ(CTable::s_pGlobalTable->GetInteger(ID("LevelTint"), false), 7);
  m_pNodes->Unload();  // nothing loaded: nothing to do
  // Loading again works even though LevelTint is still in the global table from the first load.
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain"));
}

TEST_F(CNodeManagerTest, FilesThatCannotBeUsedAreRefusedAndChangeNothing) {
  // The cases fail at different stages: no file, text that breaks off inside a vector, a file that
  // parses but has no NodeArray, and one whose NodeArray is an integer.
  const struct {
    const char* file;
    const char* text;  // null: not on the disc
  } kCases[] = {
      {"Levels/missing.ain", nullptr},
      {"Levels/broken.ain", "LevelTint = 9; NodeArray = { Fog = [ { density = <"},
      {"Levels/noroot.ain", "LevelTint = 9; Nodes = { Fog = [ ]; };"},
      {"Levels/notatable.ain", "LevelTint = 9; NodeArray = 3;"},
  };
  // Three of the files would set LevelTint to 9. Starting from 1 shows that a refused file leaves
  // the global table's own value alone, even if it was parsed.
  CTable::s_pGlobalTable->AddInteger(ID("LevelTint"), 1);
  for (const auto& c : kCases) {
    if (c.text != nullptr) {
      WriteDisc(c.file, c.text);
    }
    // The message is read from stderr, so traces must be on during Load. They go off again before
    // the checks.
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_pNodes->Load(c.file)) << c.file;
    const std::string log = testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    // The message is expected only for files that parse but lack a usable NodeArray. They are
    // picked by "no" in the path, which matches noroot and notatable but neither missing nor
    // broken, so the name of a new case matters.
    const bool parsed = std::string(c.file).find("no") != std::string::npos;
    EXPECT_EQ(log.find("File " + std::string(c.file) + " is formatted incorrectly.") != std::string::npos, parsed)
        << c.file << ": " << log;
    EXPECT_FALSE(m_pNodes->m_FileIsLoaded) << c.file;
    EXPECT_EQ(m_pNodes->m_CheckPointTable, nullptr) << c.file;
    EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray)) << c.file;
    // The noroot file parses with a Nodes table, which must not reach the global table either.
    EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(ID("Nodes"))) << c.file;
    EXPECT_EQ(CTable::s_pGlobalTable->GetInteger(ID("LevelTint"), false), 1) << c.file;
  }
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain")) << "the manager is free for the next file";
}

// EXPECT_DEATH runs its statement in a child process, so the manager here keeps its state and the
// steps between the checks build on each other: nothing loaded, then a file loaded, then Fog open.
TEST_F(CNodeManagerTest, CallsOutOfOrderStopTheProgram) {
  EXPECT_DEATH(m_pNodes->Load(nullptr), "NULL file name");
  EXPECT_DEATH(m_pNodes->GetNumberOfNodes(ID("Fog")), "no node file is loaded");
  ASSERT_TRUE(m_pNodes->Load("Levels/nodes.ain"));
  EXPECT_DEATH(m_pNodes->Load("Levels/nodes.ain"), "already loaded");
  EXPECT_DEATH(m_pNodes->GetFloat(ID("density"), 0), "no node type is open");
  EXPECT_DEATH(m_pNodes->GetSysID(ID("density"), 0), "no node type is open");
  ASSERT_EQ(m_pNodes->BeginLoadingNodeInfo(ID("Fog")), 1u);
  EXPECT_DEATH(m_pNodes->BeginLoadingNodeInfo(ID("Particles")), "already open");
  EXPECT_DEATH(m_pNodes->Unload(), "still open");
}

}  // namespace
