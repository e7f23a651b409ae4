// The sample disc's tables that the table's flow reads by id: the seated and standing idle
// poses, the end-of-game and new-players boxes with their strings, whose formats take the
// arguments the boxes pass in their order, and the network events' handlers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {

// Loads the sample disc's global text table into a table of each test's own and checks entries
// that are looked up by number or by name. SetUp first copies the source file onto the test disc,
// because the loader opens it by its disc path. The tests then only read m_Globals, so none
// depends on what another changed. A failed load is fatal in SetUp, and gtest then skips the
// test's body.
class CTableTextDataTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    std::ifstream source(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/Shell/ShellGlobals.vqs");
    std::stringstream text;
    text << source.rdbuf();
    WriteDisc("Shell/ShellGlobals.vqs", text.str());
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("Shell/ShellGlobals.vqs", m_Globals, false));
  }

  CTable m_Globals;
};

// The conversions of a format in order ("%s finished %d%s" gives "sds").
std::string Conversions(const char* format) {
  std::string letters;
  for (const char* c = format; *c != '\0'; ++c) {
    // Both characters of %% are consumed here, so the second percent sign cannot start a
    // conversion: "100%% of %d" gives "d". A lone percent sign at the end is passed over. One
    // character is taken after the sign, so a width such as %2d would give "2" and not "d".
    if (*c == '%' && c[1] != '\0') {
      ++c;
      if (*c != '%') {
        letters += *c;
      }
    }
  }
  return letters;
}

TEST_F(CTableTextDataTest, EveryIdlePoseTableListsPoses) {
  // The type code of an integer is read from a scratch item, so the check below holds whatever
  // number the table class uses for it.
  CTable sample;
  sample.AddIntegerToTail(1);
  const u32 integer = sample.GetItemByIndex(0)->GetType();
  for (u32 id : {0xFADCF825u, 0x28A00EA8u, 0xAD7ED293u, 0xF0047D81u, 0xB7EC9709u, 0xAE7BB072u, 0x995680FDu,
                 0x30C25302u}) {
    const CTable* poses = m_Globals.GetTable(id, false);
    ASSERT_NE(poses, nullptr) << std::hex << id;
    EXPECT_GE(poses->m_iNumItems, 1) << std::hex << id;
    for (int i = 0; i < poses->m_iNumItems; ++i) {
      EXPECT_EQ(poses->GetItemByIndex(i)->GetType(), integer) << std::hex << id << " item " << i;
    }
  }
}

TEST_F(CTableTextDataTest, TheBoxesStringsTakeTheirArgumentsInOrder) {
  for (u32 box : {0x8636D775u, 0x9CFBD08Bu, 0x35AB350Cu, 0xACA264B6u, 0x6FAA527Eu, 0x1A259FE4u}) {
    EXPECT_NE(m_Globals.GetTable(box, false), nullptr) << std::hex << box;
  }
  const u32 kWinner = 0x79AB28FC;
  const u32 kLost = 0x04AC8496;
  // Table and key belong together: 0x59821684 takes "sdss" in kWinner but "dss" in kLost. The
  // order is compared and not just the count, since a printf-style call given an argument of the
  // wrong kind is undefined behaviour.
  const struct {
    u32 table;  // 0: the global table
    u32 key;
    const char* conversions;
  } strings[] = {{kWinner, 0xB5B0EE63, ""},  {kWinner, 0x79833B77, ""},    {kWinner, 0xE9B6CE53, "s"},
                 {kWinner, 0x59821684, "sdss"}, {kWinner, 0x99CD806B, "sds"}, {kWinner, 0xB3893A27, "s"},
                 {kLost, 0x6592ED92, "ds"},   {kLost, 0x547983C1, ""},     {kLost, 0xE49869B6, ""},
                 {kLost, 0x83B96242, ""},     {kLost, 0x61A21949, ""},     {kLost, 0x59821684, "dss"},
                 {kLost, 0x99CD806B, "ds"},   {0x8636D775, 0x20796C56, ""}, {0, 0x776F9EAB, ""},
                 {0, 0xA281F7D0, ""}};
  for (const auto& s : strings) {
    const CTable* table = s.table == 0 ? &m_Globals : m_Globals.GetTable(s.table, false);
    ASSERT_NE(table, nullptr) << std::hex << s.table;
    const char* text = table->GetString(s.key, false);
    ASSERT_NE(text, nullptr) << std::hex << s.table << " " << s.key;
    EXPECT_GT(std::string(text).size(), 0u) << std::hex << s.key;
    EXPECT_EQ(Conversions(text), s.conversions) << std::hex << s.table << " " << s.key << ": " << text;
  }
}

TEST_F(CTableTextDataTest, EachNetworkEventHasAHandler) {
  const CTable* table = m_Globals.GetTable(0x041F4E58, false);
  ASSERT_NE(table, nullptr);
  const CTable* events = table->GetTable(CStringToID("Events"), false);
  ASSERT_NE(events, nullptr);
  for (u32 event : {CStringToID("DISCONNECTED"), 0xD6F40439u, 0x4D2C95E1u}) {
    const CTable* handler = nullptr;
    // The first row whose Event matches ends the search; a null row is passed over.
    for (int i = 0; i < events->m_iNumItems && handler == nullptr; ++i) {
      const CTable* row = events->GetTableByIndex(i, false);
      if (row != nullptr && row->GetSysID(CStringToID("Event"), false) == event) {
        handler = row;
      }
    }
    // Without a match handler is still null, so this has to stop the test before the next line
    // uses it.
    ASSERT_NE(handler, nullptr) << std::hex << event;
    EXPECT_NE(handler->GetSysID(CStringToID("HandlerFunc"), false), 0u) << std::hex << event;
  }
}

}  // namespace
