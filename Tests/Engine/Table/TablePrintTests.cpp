// Printing tables in table text form, to a file and to the debug message channel.
#include <gtest/gtest.h>

#include <string>

#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/File/File.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// Keeps what is written; with m_iRoom set, takes at most that many bytes in all.
class CCaptureFile : public CFile {
 public:
  u32 Write(const void* pSource, u32 iSize, u32 iCount) override {
    u32 iBytes = iSize * iCount;
    // A negative m_iRoom means no limit. Testing the sign first matters, because -1 cast to u32
    // would be a huge number.
    if (m_iRoom >= 0 && iBytes > static_cast<u32>(m_iRoom)) {
      iBytes = static_cast<u32>(m_iRoom);
    }
    m_cText.append(static_cast<const char*>(pSource), iBytes);
    if (m_iRoom >= 0) {
      m_iRoom -= static_cast<int>(iBytes);
    }
    // Like fwrite(), this returns whole items rather than bytes, and the division drops an item
    // written in part. iSize must not be 0.
    return iBytes / iSize;
  }

  std::string m_cText;
  int m_iRoom = -1;
};

std::string PrintedData(const CTableItem& cItem) {
  CCaptureFile cFile;
  cItem.PrintItemData(&cFile, 0);
  return cFile.m_cText;
}

// What the debug message channel shows while tracing is on.
std::string DebugData(const CTableItem& cItem, bool bContents) {
  // A null file sends the text to the debug channel, which ends up on stderr. Tracing is switched
  // on just for the capture and off again, so that other tests stay quiet.
  SysSetTraceEnabled(true);
  ::testing::internal::CaptureStderr();
  if (bContents) {
    cItem.PrintContents(nullptr);
  } else {
    cItem.PrintItemData(nullptr, 0);
  }
  std::string cText = ::testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return cText;
}

TEST(CTablePrintTest, AStructWithAnArrayPrintsLineByLine) {
  CTable cTable;
  cTable.AddInteger(ID("a"), 1);
  CTable* pList = cTable.AddTable(ID("l"));
  pList->AddIntegerToTail(1);
  pList->AddIntegerToTail(2);
  // Named items end with a semicolon and array elements with a comma. Each level adds one tab, and
  // the outermost closing bracket has no line break after it.
  EXPECT_EQ(PrintedData(cTable), "\n{\n\ta = 1;\n\tl = \n\t[\n\t\t1,\n\t\t2,\n\t];\n}");
}

TEST(CTablePrintTest, TablesInArraysAndEmptyTablesPrintTheirOwnBrackets) {
  CTable cArray;
  cArray.AddTableToTail()->AddInteger(ID("x"), 1);
  cArray.AddTableToTail();
  // The tab for the element comes first and a table with items then starts on a new line, which
  // gives "\t\n\t{". An empty table stays on the same line as "{ }".
  EXPECT_EQ(PrintedData(cArray), "\n[\t\n\t{\n\t\tx = 1;\n\t},\t{ },\n]");
  EXPECT_EQ(PrintedData(CTable()), "{ }");
}

TEST(CTablePrintTest, EachValueClassHasItsFileForm) {
  CTable cTable;
  cTable.AddInteger(ID("i"), -42);
  // This is -2 to the power of 40, which does not fit into 32 bits, so a cut value would show.
  cTable.AddLong(ID("l"), -(s64(1) << 40));
  cTable.AddFloat(ID("f"), 1.5f);
  cTable.AddSysID(ID("s"), ID("name"));
  // No string is known for this id, so it is printed as eight hexadecimal digits after "SYSID_".
  cTable.AddSysID(ID("u"), 0x00012345);
  cTable.AddVec3f(ID("v"), 1.0f, -2.5f, 0.125f);
  cTable.AddVec4f(ID("w"), 1.0f, 2.0f, 3.0f, 4.0f);
  cTable.AddString(ID("t"), "plain");
  const struct {
    const char* m_pName;
    const char* m_pText;
  } aCases[] = {
      {"i", "-42"},
      {"l", "-1099511627776"},
      {"f", "1.500000"},
      {"s", "name"},
      {"u", "SYSID_00012345"},
      {"v", "<1.0000, -2.5000, 0.1250>"},
      {"w", "<1.0000, 2.0000, 3.0000, 4.0000>"},
      {"t", "\"plain\""},
  };
  for (const auto& cCase : aCases) {
    EXPECT_EQ(PrintedData(*cTable.GetItemByName(ID(cCase.m_pName))), cCase.m_pText) << cCase.m_pName;
  }
  CCaptureFile cFile;
  // PrintContents() puts the name and " = " before the value and a semicolon with a line break
  // after it; PrintItemData() gives the value alone.
  cTable.GetItemByName(ID("i"))->PrintContents(&cFile);
  EXPECT_EQ(cFile.m_cText, "i = -42;\n");
}

// To a file the characters that the text loader reads differently are escaped, and a long
// string is written whole.
TEST(CTablePrintTest, StringsReadBackFromAFile) {
  CTable cTable;
  cTable.AddString(ID("s"), "a\\b\"c[d]e\nf");
  // Backslash, quote, both square brackets and the line break are escaped for a file. The debug
  // channel shows the same string unchanged.
  EXPECT_EQ(PrintedData(*cTable.GetItemByName(ID("s"))), "\"a\\\\b\\\"c\\[d\\]e\\nf\"");
  EXPECT_EQ(DebugData(*cTable.GetItemByName(ID("s")), false), "\"a\\b\"c[d]e\nf\"");

  // With its two quotes the printed text is 2044 characters long, and none may be lost.
  const std::string cLong(2042, 'q');
  cTable.AddString(ID("s"), cLong.c_str());
  EXPECT_EQ(PrintedData(*cTable.GetItemByName(ID("s"))), "\"" + cLong + "\"");
}

TEST(CTablePrintTest, TheDebugChannelPadsNamesAndWidensVectors) {
  CTable cTable;
  cTable.AddVec3f(ID("v"), 1.0f, -2.5f, 0.125f);
  cTable.AddInteger(ID("exactly_ten"), 1);
  cTable.AddInteger(ID("a_name_of_24_characters_"), 2);
  // With tab stops of eight, three tabs after "v" and two after the 11 characters of the next name
  // both reach column 24. A name of 24 characters gets one space instead. Vector components are
  // eight wide with three decimals.
  EXPECT_EQ(DebugData(*cTable.GetItemByName(ID("v")), true), "v\t\t\t= <   1.000,   -2.500,    0.125>;\n");
  EXPECT_EQ(DebugData(*cTable.GetItemByName(ID("exactly_ten")), true), "exactly_ten\t\t= 1;\n");
  EXPECT_EQ(DebugData(*cTable.GetItemByName(ID("a_name_of_24_characters_")), true), "a_name_of_24_characters_ = 2;\n");
}

TEST(CTablePrintTest, AFileThatTakesFewerBytesStopsTheProgram) {
  CTable cTable;
  cTable.AddInteger(ID("a"), 12345);
  CCaptureFile cFile;
  // The opening "\n{\n" uses up the three bytes, so the next write of one byte gets nothing
  // through.
  cFile.m_iRoom = 3;
  EXPECT_DEATH(cTable.PrintItemData(&cFile, 0), "CTableItem::PrintString - Wrote 0 of 1 bytes!");
  // "a = " takes four of the eight bytes, which leaves room for four of the five digits.
  cFile.m_iRoom = 8;
  EXPECT_DEATH(cTable.GetItemByName(ID("a"))->PrintContents(&cFile), "Wrote 4 of 5 bytes!");
}
}  // namespace
