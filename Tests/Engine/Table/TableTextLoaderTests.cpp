// Table text files read into tables: the value forms, the replacing rule, parse errors with
// their lines, and printed tables read back.
#include <gtest/gtest.h>

#include <string>

#include "Support/DiscTestEnvironment.h"
#include "Support/TableCompare.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/File/File.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// Keeps what is printed into it.
class CTextCapture : public CFile {
 public:
  // Appends the raw bytes and reports iCount elements, the fwrite convention, so a printer that
  // checks the result sees a full write. The size is widened before multiplying so the product
  // can't wrap at 32 bits.
  u32 Write(const void* pSource, u32 iSize, u32 iCount) override {
    m_sText.append(static_cast<const char*>(pSource), static_cast<size_t>(iSize) * iCount);
    return iCount;
  }
  std::string m_sText;
};

class CTableTextLoaderTest : public CDiscTest {
 protected:
  // Writes the text to the disc as t.vqs, replacing the text of an earlier call, and loads it into
  // cTable. The table is not emptied first, so several loads into one table add up.
  bool Load(const std::string& text, CTable& cTable, bool bRemember = false) {
    WriteDisc("t.vqs", text);
    return CTableTextLoader().LoadFromFile("t.vqs", cTable, bRemember);
  }
  // The load's result and what it reported on the debug channel.
  std::pair<bool, std::string> LoadReporting(const std::string& text, CTable& cTable) {
    // Tracing is on only around the load, so the captured text holds just what this load reported.
    SysSetTraceEnabled(true);
    ::testing::internal::CaptureStderr();
    const bool bLoaded = Load(text, cTable);
    std::string report = ::testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    return {bLoaded, report};
  }
};

TEST_F(CTableTextLoaderTest, EveryValueForm) {
  CTable cTable;
  // The doubled backslashes are C++ escapes: the file holds s2 as a\[b\] and s4 with \101 and
  // \1012 still to be decoded by the loader.
  ASSERT_TRUE(
      Load("a = - 5; b = -5; c = 017; f = -1.5; h = 0x1F;\n"
           "v2 = <1, 2>; v3 = <-1, 2.5, 3>; v4 = <1, 2, 3, 4>;\n"
           "yes = true; n = SomeName; e = []; l = [1, 2,]; t = { x = 1; };\n"
           "s1 = \"a[b]\"; s2 = \"a\\[b\\]\"; s3 = \"\\r\\x41\\?\"; s4 = \"\\t\\n\\101\\1012\\\"\\\\\";",
           cTable));
  EXPECT_EQ(cTable.GetInteger(ID("a"), true), -5) << "the minus sign is a token of its own";
  EXPECT_EQ(cTable.GetInteger(ID("b"), true), -5);
  // A leading zero doesn't make the number octal, which would give 15.
  EXPECT_EQ(cTable.GetInteger(ID("c"), true), 17);
  EXPECT_EQ(cTable.GetFloat(ID("f"), true), -1.5f);
  EXPECT_EQ(cTable.GetInteger(ID("h"), true), 0) << "hexadecimal reads as atoi does";
  // Two elements are read as a three-element vector whose last axis is 0.
  const CVec3f& v2 = cTable.GetVec3f(ID("v2"), true);
  EXPECT_EQ((std::vector<f32>{v2.mAxis[0], v2.mAxis[1], v2.mAxis[2]}), (std::vector<f32>{1, 2, 0}));
  const CVec3f& v3 = cTable.GetVec3f(ID("v3"), true);
  EXPECT_EQ((std::vector<f32>{v3.mAxis[0], v3.mAxis[1], v3.mAxis[2]}), (std::vector<f32>{-1, 2.5f, 3}));
  EXPECT_EQ(cTable.GetVec4f(ID("v4"), true).mAxis[3], 4.0f);
  EXPECT_TRUE(cTable.GetBoolean(ID("yes"), true));
  EXPECT_EQ(cTable.GetSysID(ID("n"), true), CStringToID("somename"));
  EXPECT_EQ(cTable.GetTable(ID("e"), true)->m_iNumItems, 0);
  const CTable* pList = cTable.GetTable(ID("l"), true);
  ASSERT_EQ(pList->m_iNumItems, 2);
  EXPECT_EQ(pList->GetIntegerByIndex(1, true), 2);
  EXPECT_EQ(cTable.GetTable(ID("t"), true)->GetInteger(ID("x"), true), 1);
  // The literal is split because a C++ hex escape takes as many hex digits as follow: written in
  // one piece, \x02b would be a single character. Bare brackets become bytes 2 and 3 in memory.
  EXPECT_EQ(std::string(cTable.GetString(ID("s1"), true)),
            "a\x02"
            "b\x03")
      << "unescaped brackets";
  EXPECT_STREQ(cTable.GetString(ID("s2"), true), "a[b]");
  EXPECT_STREQ(cTable.GetString(ID("s3"), true), "rx41?") << "only t, n and octal escapes are decoded";
  // An octal escape takes at most three digits: \101 is 65, the letter A, and \1012 is the same A
  // followed by a plain 2.
  EXPECT_STREQ(cTable.GetString(ID("s4"), true), "\t\nAA2\"\\");
}

// pReport needs to be only a part of the report, as the file name stands before it. Each text in
// kErrors opens with a = 1; so the test can check that a definition ahead of the error survives.
struct SErrorCase {
  const char* pText;
  const char* pReport;
};

const SErrorCase kErrors[] = {
    {"a = 1;\nv = <1>;", "Expected 2, 3 or 4 elements in vector at line 2, got token '>'"},
    {"a = 1;\nv = <1, 2, 3, 4, 5>;", "Too many data elements in vector at line 2"},
    {"a = 1;\nv = <1, x>;", "Expected vector data at line 2, got token 'x'"},
    {"a = 1;\nv = <1 2>;", "Expected '>' at line 2"},
    {"a = 1;\nl = [1 2];", "Expected ',' at line 2, got token '2'"},
    {"a = 1;\n\n\nb = ;", "Expected data value at line 4, got token ';'"},
    {"a = 1;\nb = -x;", "Expected data value at line 2, got token 'x'"},
    {"a = 1;\n= 1;", "Expected variable definition at line 2"},
    {"a = 1;\nb 1;", "Expected '=' at line 2"},
    {"a = 1;\nb = 1 c = 2;", "Expected ';' at line 2, got token 'c'"},
    {"a = 1;\nt = { 1 };", "Expected struct data at line 2"},
    {"a = 1;\nt = { x = 1;\n", "Unexpected EOF at line 3"},
    {"a = 1;\nn = 12345678901234567890123456789012345678901234567890123456789012345;", "Number too long at line 2"},
    {"a = 1;\nSYSID_0085D76 = 1;", "Expected eight hexadecimal digits in a raw id at line 2"},
    {"a = 1;\nt = { SYSID_0085D7600 = 1; };", "Expected eight hexadecimal digits in a raw id at line 2"},
    {"a = 1;\nl = [SYSID_0085D76G];", "Expected eight hexadecimal digits in a raw id at line 2"},
    {"a = 1;\nb = SYSID_0000FFFF;", "Raw id below 0x10000 at line 2"},
    {"a = 1;\nSYSID_00000000 = 1;", "Raw id below 0x10000 at line 2"},
};

TEST_F(CTableTextLoaderTest, AParseErrorReportsItsLineAndKeepsWhatWasRead) {
  for (const SErrorCase& c : kErrors) {
    // A new table for each case, so the a found afterwards can only come from this text.
    CTable cTable;
    const auto [bLoaded, report] = LoadReporting(c.pText, cTable);
    EXPECT_FALSE(bLoaded) << c.pText;
    EXPECT_NE(report.find(c.pReport), std::string::npos) << c.pText << "\nreported: " << report;
    EXPECT_NE(report.find("t.vqs: "), std::string::npos) << "the report names the file: " << report;
    // With false a missing a reads as 0 and fails this check instead of stopping the program.
    EXPECT_EQ(cTable.GetInteger(ID("a"), false), 1) << c.pText;
  }
  CTable cTable;
  ASSERT_FALSE(Load("t = { x = 1; y = { z = 2;", cTable));
  EXPECT_EQ(cTable.GetTable(ID("t"), true)->GetInteger(ID("x"), true), 1) << "items before the error stay";

  const auto [bLoaded, report] = LoadReporting("", cTable);
  EXPECT_TRUE(bLoaded);
  // LoadReporting can't serve here, because it writes t.vqs and loads that; a missing file needs a
  // direct call.
  SysSetTraceEnabled(true);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(CTableTextLoader().LoadFromFile("missing.vqs", cTable, false));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Cannot open file missing.vqs!"), std::string::npos);
  SysSetTraceEnabled(false);
}

TEST_F(CTableTextLoaderTest, LimitsOfTheTablesAreParseErrors) {
  CTable cTable;
  const std::string longString(CStringPool::kMaxStringLength, 'x');
  ASSERT_TRUE(Load("s = \"" + longString + "\";", cTable));
  EXPECT_EQ(std::string(cTable.GetString(ID("s"), true)), longString);
  EXPECT_NE(LoadReporting("s = \"" + longString + "y\";", cTable).second.find("String too long"), std::string::npos);

  // Builds lists inside lists: a depth of 2 gives n = [[]]; and so two tables below the root.
  auto Nested = [](int iDepth) {
    return "n = " + std::string(static_cast<size_t>(iDepth), '[') + std::string(static_cast<size_t>(iDepth), ']') + ";";
  };
  EXPECT_TRUE(Load(Nested(CTable::kMaxReadDepth), cTable));
  EXPECT_NE(LoadReporting(Nested(CTable::kMaxReadDepth + 1), cTable).second.find("Tables nested too deeply"),
            std::string::npos);
}

TEST_F(CTableTextLoaderTest, RawIDsStandWhereNamesDoAndAreNotRememberedAsNames) {
  CTable cTable;
  ASSERT_TRUE(Load("SYSID_0085D760 = [SYSID_A2A0FA4F, Named];\nt = { sysid_00a413f2 = 3; };", cTable, true));
  const CTable* pList = cTable.GetTable(0x0085D760, false);
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetSysIDByIndex(0, true), 0xA2A0FA4Fu);
  EXPECT_EQ(pList->GetSysIDByIndex(1, true), CStringToID("Named"));
  EXPECT_EQ(cTable.GetTable(ID("t"), true)->GetInteger(0x00A413F2, true), 3) << "any case, in a struct";
  // Remembering was asked for, yet the id prints in its upper-case raw form and not as
  // sysid_00a413f2 from the file.
  EXPECT_STREQ(GetStringFromSysID(0x00A413F2), "SYSID_00A413F2");
}

TEST_F(CTableTextLoaderTest, DefinitionsAddToTheTableAndReplaceByName) {
  CTable cTable;
  CTable* pOld = cTable.AddTable(ID("t"));
  pOld->AddInteger(ID("y"), 1);
  cTable.AddInteger(ID("keep"), 3);
  ASSERT_TRUE(Load("t = { x = 2; };\n// only a comment\n/* and another */", cTable));
  ASSERT_TRUE(Load("a = 1; a = 1.5; l = { q = 1; }; l = [7];", cTable));
  EXPECT_EQ(cTable.GetInteger(ID("keep"), true), 3) << "the table is not emptied";
  const CTable* pT = cTable.GetTable(ID("t"), true);
  // Pointers to a table taken before a load that redefines it stay usable, but y is gone from it.
  EXPECT_EQ(pT, pOld) << "an existing table is emptied and kept";
  EXPECT_EQ(pT->m_iNumItems, 1);
  EXPECT_EQ(pT->GetInteger(ID("x"), true), 2);
  EXPECT_FALSE(cTable.ContainsInteger(ID("a")));
  EXPECT_EQ(cTable.GetFloat(ID("a"), true), 1.5f) << "a later definition replaces an earlier one";
  EXPECT_EQ(cTable.GetTable(ID("l"), true)->GetIntegerByIndex(0, true), 7);
  // keep, t, a and l: no redefinition left a second item behind.
  EXPECT_EQ(cTable.m_iNumItems, 4);
}

TEST_F(CTableTextLoaderTest, NamesAreRememberedOnlyWhenAsked) {
  CTable cTable;
  ASSERT_TRUE(Load("LoaderForgetsThisName = LoaderForgetsThatValue;", cTable, false));
  EXPECT_STRNE(GetStringFromSysID(CStringToID("LoaderForgetsThisName")), "LoaderForgetsThisName");
  ASSERT_TRUE(Load("LoaderKeepsThisName = LoaderKeepsThatValue;", cTable, true));
  EXPECT_STREQ(GetStringFromSysID(CStringToID("LoaderKeepsThisName")), "LoaderKeepsThisName");
  EXPECT_STREQ(GetStringFromSysID(CStringToID("LoaderKeepsThatValue")), "LoaderKeepsThatValue");
}

TEST_F(CTableTextLoaderTest, APrintedTableReadsBackEqual) {
  CTable cTable;
  cTable.AddInteger(ID("count"), -12);
  cTable.AddSysID(ID("state"), ID("Idle"));
  cTable.AddFloat(ID("speed"), 0.25f);
  // The loader makes byte 2 from a bare bracket and a real bracket from an escaped one, so the
  // printer must write the two differently. The quotes and the backslash need escapes as well.
  cTable.AddString(ID("text"),
                   "say \"hi\" [now]\n\\ a\x02"
                   "b\x03");
  cTable.AddVec3f(ID("pos"), 1.5f, -2.0f, 0.0f);
  CTable* pScreen = cTable.AddTable(ID("screen"));
  pScreen->AddBoolean(ID("visible"), true);
  CTable* pList = pScreen->AddTable(ID("items"));
  pList->AddStringToTail("one");
  pList->AddTableToTail()->AddVec4f(ID("colour"), 1.0f, 0.5f, 0.25f, 1.0f);
  pList->AddTableToTail();
  // Ids without names, as key and value.
  cTable.AddSysID(0x7B4CC4C4, 0x3FECE84F);
  ID("true");
  CTextCapture cText;
  // Items are printed one by one, as a file holds bare definitions with no braces around the
  // whole.
  for (const CTableItem* pItem = cTable.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    pItem->PrintContents(&cText);
  }
  CTable cRead;
  ASSERT_TRUE(Load(cText.m_sText, cRead)) << cText.m_sText;
  std::string difference;
  EXPECT_TRUE(TablesEqual(cTable, cRead, &difference)) << difference << "\n" << cText.m_sText;
}
}  // namespace
