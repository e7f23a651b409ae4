/*
 * Pins down how a name becomes a 32-bit id. The bytes are folded to lower case with "\" read as
 * "/", run through CRC-32, and the register is used without the usual final complement. A table of
 * known ids, a second copy of the folding rule and the compile-time SYSID macro are each compared
 * with the runtime functions. Ids are constants in the engine's code, so a change in any of these
 * steps breaks lookups by name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "System/Core/SysID.h"

namespace {
struct SNameID {
  const char* m_pName;
  u32 m_iID;
};

// Every name the engine documents together with its id.
const SNameID s_aKnownIDs[] = {
    {"", 0xFFFFFFFF},
    {"a", 0x174841BC},
    {"A", 0x174841BC},
    {"HeapDefault", 0xD0DB2D8C},
    {"HeapPerm", 0x710E6B2C},
    {"HeapTemp", 0x50309E3C},
    {"HeapDebug", 0xEA229C18},
    {"HeapOverflow", 0x6BADC6AB},
    {"HeapXboxBelow16M", 0x84AAD939},
    {"HeapXboxMemAlloc", 0x465B0036},
    {"HeapRwDriverData", 0x8D38072B},
    {"CNamedObject", 0xB4D0FF8D},
    {"CNamedObjectWithTags", 0x62C3C11E},
    {"Tags", 0x90436BD9},
    {"CFlowObject", 0x028BEE50},
    {"CFlowObjectWithStates", 0x2638B68C},
    {"CNetTransport", 0xDC529AE3},
    {"CTable", 0xF0565BF3},
    {"CTablePointer", 0xAD82436A},
    {"CTableInteger", 0xC58980C9},
    {"CTableLong", 0xBFB506A2},
    {"CTableFloat", 0x6092B819},
    {"CTableString", 0xA81BA5C9},
    {"CTableSysID", 0x6F07C73E},
    {"CTableVec3f", 0x0F54D7EB},
    {"CTableVec4f", 0x4015412C},
    {"DeletedItem", 0x7314F9AC},
    {"GlobalTable", 0x55A430CE},
    {"true", 0x0203B372},
    {"false", 0xD43297CF},
    {"yes", 0x8A18CA56},
    {"no", 0x9855D7E0},
    {"AND", 0xF80A6492},
    {"OR", 0xE2488A78},
    {"CD", 0xBA297025},
    {"RestrictMemory", 0x34264E44},
    {"UseExtraMemory", 0x060E79A7},
    {"US_English", 0xF8D21A51},
    {"UK_English", 0xEFCAFA38},
    {"French", 0x508A31A1},
    {"German", 0x5DCBBF5E},
    {"Spanish", 0xCBE70ACB},
    {"Italian", 0xA8469630},
    {"Dutch", 0x57CF9843},
    {"Portuguese", 0xC47EEF19},
    {"Japanese", 0xF568BE91},
    {"VoiceMessage", 0x77B7AC7F},
    {"VideoMessage", 0x882688CE},
    // The CRC register of "3dq" is 0x0000922D: one more step lifts it above 0x10000.
    {"3dq", 0x45DF5CE7},
    {"3DQ", 0x45DF5CE7},
};

// The case folding as documented: Windows-1252 lower case, "\" read as "/".
u8 DocumentedFold(int b) {
  // Each range lies 0x20 below its lower-case partner. 0xD7 is left out because it is the
  // multiplication sign, not a letter, and 0xDF because it is already lower case. The switch holds
  // the capitals whose partners lie at other distances, such as 0x9F and 0xFF.
  if ((b >= 0x41 && b <= 0x5A) || (b >= 0xC0 && b <= 0xD6) || (b >= 0xD8 && b <= 0xDE)) {
    return static_cast<u8>(b + 0x20);
  }
  switch (b) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    case 0x5C: return 0x2F;
    default: return static_cast<u8>(b);
  }
}

// Uses the length form, since a single char has no NUL behind it and byte 0 must be hashed like
// the others.
u32 ByteID(int b) {
  char c = static_cast<char>(b);
  return PStringToID(1, &c);
}
}  // namespace

// All four forms must agree, whether or not they remember the name. The empty name gives
// 0xFFFFFFFF, the starting register with no byte fed in.
TEST(SysIDHash, KnownNamesGiveTheirIDsInEveryForm) {
  for (const SNameID& entry : s_aKnownIDs) {
    SCOPED_TRACE(entry.m_pName);
    int length = static_cast<int>(std::strlen(entry.m_pName));
    EXPECT_EQ(entry.m_iID, CStringToID(entry.m_pName));
    EXPECT_EQ(entry.m_iID, NoRememberCStringToID(entry.m_pName));
    EXPECT_EQ(entry.m_iID, PStringToID(length, entry.m_pName));
    EXPECT_EQ(entry.m_iID, NoRememberPStringToID(length, entry.m_pName));
  }
}

// Ids the compiler works out (the array is a constant expression), each beside its name.
struct SCompiledID {
  u32 m_iID;
  const char* m_pName;
};
// The names differ from the macro arguments in case or slash, so the macro's folding is tested as
// well. In "\xC9t\xE9" both accented bytes fold to E9, and the "t" also ends the hex escape.
constexpr SCompiledID s_aCompiledIDs[] = {
    {SYSID("HeapDefault"), "HeapDefault"},
    {SYSID("MasterState_PauseGame"), "MasterState_PauseGame"},
    {SYSID("3DQ"), "3dq"},
    {SYSID("Shell\\Vars"), "shell/vars"},
    {SYSID("\xC9t\xE9"), "\xE9t\xC9"},
    {SYSID(""), ""},
};

TEST(SysIDHash, TheCompilerGivesTheIDsTheEngineComputes) {
  static_assert(SYSID("3dq") == 0x45DF5CE7u, "a lifted id");
  for (const SCompiledID& entry : s_aCompiledIDs) {
    SCOPED_TRACE(entry.m_pName);
    EXPECT_EQ(entry.m_iID, CStringToID(entry.m_pName));
  }
}

TEST(SysIDHash, CaseAndBackslashDoNotMatter) {
  EXPECT_EQ(CStringToID("shell/vars"), CStringToID("Shell\\Vars"));
  EXPECT_EQ(CStringToID("SHELL/VARS"), CStringToID("shell/vars"));
  EXPECT_NE(CStringToID("shell/vars"), CStringToID("shell.vars"));
}

TEST(SysIDHash, SingleBytesFoldExactlyAsDocumented) {
  EXPECT_EQ(ByteID(0xC9), ByteID(0xE9));
  // These two are 0x20 apart like a letter pair, but they are the multiplication and division
  // signs and must stay distinct.
  EXPECT_NE(ByteID(0xD7), ByteID(0xF7));
  // The CRC of one byte is unique, so two ids are equal exactly when the folded bytes are.
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      ASSERT_EQ(DocumentedFold(a) == DocumentedFold(b), ByteID(a) == ByteID(b)) << a << " " << b;
    }
  }
}

TEST(SysIDHash, LengthFormCountsExactlyTheGivenBytes) {
  EXPECT_EQ(0xFFFFFFFFu, PStringToID(0, "anything"));
  EXPECT_EQ(CStringToID("shell"), PStringToID(5, "shell/vars"));
  // The length form does not stop at a NUL: all 3 bytes count, so the id differs from that of "a"
  // and from that of the first 2 bytes.
  const char withNul[] = {'a', '\0', 'b'};
  EXPECT_NE(CStringToID("a"), PStringToID(3, withNul));
  EXPECT_NE(PStringToID(2, withNul), PStringToID(3, withNul));
}

TEST(CRC32, StandardValues) {
  EXPECT_EQ(0x352441C2u, CalculateCRC32("abc", 3));
  // 0xCBF43926 is the published check value of CRC-32 for these nine digits. With length 0 no byte
  // is read, so even a null pointer gives 0.
  EXPECT_EQ(0xCBF43926u, CalculateCRC32("123456789", 9));
  EXPECT_EQ(0u, CalculateCRC32("abc", 0));
  EXPECT_EQ(0u, CalculateCRC32(nullptr, 0));
}

TEST(CRC32, SysIDOfALowerCaseNameIsTheComplementedCRC) {
  const char* names[] = {"heapdefault", "shell/vars", "a", "globaltable"};
  for (const char* name : names) {
    // For "a" the CRC is 0xE8B7BE43 and its complement 0x174841BC is the id. This holds only for
    // names that are already folded and whose register is not lifted, unlike "3dq".
    EXPECT_EQ(~CalculateCRC32(name, static_cast<int>(std::strlen(name))), CStringToID(name)) << name;
  }
}
