// Symbol map files: look-up by address, relocation by the anchors, refusal of damaged files,
// and the maps symmap writes for a real program.
#include <string>
#include <vector>

#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/MemMapFile.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"
#include "Tools/SymMap/SymbolMap.h"
#include "TrackerFixture.h"

namespace {
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<uint8_t> ReadHost(const std::string& path) {
  std::vector<uint8_t> bytes;
  ReadFileBytes(path.c_str(), bytes);
  return bytes;
}

// Eight digits are a minimum: 0x1234 gives Unknown (0x00001234), while 0x500000000 keeps all nine.
std::string UnknownText(uintptr_t address) {
  char text[40];
  std::snprintf(text, sizeof(text), "Unknown (0x%08llX)", static_cast<unsigned long long>(address));
  return text;
}

class CMapFileTest : public CDiscTest {
 protected:
  // The loaded map is global state; dropping it here keeps its names out of the next test.
  void TearDown() override {
    UnloadMapFile();
    CDiscTest::TearDown();
  }
  bool Load(const std::string& bytes) {
    WriteDisc(MapFileName(), bytes);
    return LoadMapFile();
  }
  const char* Find(uintptr_t address) { return SearchMapFileForSymbol(reinterpret_cast<const void*>(address)); }
};

// A function whose own call stack the tests look up by name.
__attribute__((noinline)) void KnownCallStackSite(uintptr_t* stack) {
  SaveCallStack(stack, TRACKER_CALLSTACK_DEPTH);
  // Work after the call keeps the compiler from making it a tail jump, which would take this
  // function's frame off the stack.
  asm volatile("");
}

__attribute__((noinline)) void* KnownAllocationSite() {
  void* p = MemMalloc(48);
  asm volatile("");
  return p;
}
}  // namespace

TEST_F(CMapFileTest, TheNameFollowsTheApplication) { EXPECT_STREQ(MapFileName(), "VORN2_wii_f.sym"); }

TEST_F(CMapFileTest, AddressesResolveToTheSymbolHoldingThem) {
  // Each symbol is address, size, section and name. The range excludes its end: Second covers
  // 0x2000 to 0x207F, so 0x2080 is unknown, and 0x30FF - 0xF0 is 0x300F, the last byte of Third.
  // No anchor symbols are present, so addresses are taken as recorded.
  ASSERT_TRUE(Load(Bytes(WriteSymbolMap({{0x1000, 0x100, 0, "First"}, {0x2000, 0x80, 0, "Second"},
                                         {0x3000, 0x10, 1, "Third"}}))));
  EXPECT_TRUE(IsMapFileLoaded());
  const struct {
    uintptr_t address;
    std::string name;
  } cases[] = {
      {0x2040, "Second"}, {0x2000, "Second"}, {0x207F, "Second"}, {0x1000, "First"},   {0x30FF - 0xF0, "Third"},
      {0x2080, UnknownText(0x2080)}, {0x2500, UnknownText(0x2500)}, {0x0FFF, UnknownText(0x0FFF)},
      {0x3010, UnknownText(0x3010)}, {0x500000000ull, UnknownText(0x500000000ull)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find(c.address), c.name) << std::hex << c.address;
  }
}

TEST_F(CMapFileTest, ASearchFindsEverySymbolOfALongMap) {
  std::vector<SMapSymbol> symbols;
  for (uint32_t i = 0; i < 1000; ++i) {
    // Symbols fill only the first half of each 0x40 step, so every one has a gap behind it; the
    // last byte 0x1F must resolve and 0x20 must not.
    symbols.push_back({0x10000 + i * 0x40, 0x20, 0, "S" + std::to_string(i)});
  }
  ASSERT_TRUE(Load(Bytes(WriteSymbolMap(symbols))));
  for (uint32_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(Find(0x10000 + i * 0x40 + 0x1F), "S" + std::to_string(i));
    ASSERT_EQ(Find(0x10000 + i * 0x40 + 0x20), UnknownText(0x10000 + i * 0x40 + 0x20));
  }
}

TEST_F(CMapFileTest, AMapRecordedElsewhereMovesEachSymbolBySectionsCorrection) {
  // IsMapFileLoaded, g_iFixupDataSymbol and g_iFixupSbssSymbol anchor sections 0, 1 and 2. Each
  // section moves by the real address of its anchor minus the recorded one, so CodeAfter, recorded
  // at 0x1100, is expected at code + 0x100, with 0x105 five bytes into it.
  ASSERT_TRUE(Load(Bytes(WriteSymbolMap({{0x1000, 0x20, 0, "IsMapFileLoaded"}, {0x1100, 0x10, 0, "CodeAfter"},
                                         {0x5000, 4, 1, "g_iFixupDataSymbol"}, {0x5010, 8, 1, "DataAfter"},
                                         {0x9000, 4, 2, "g_iFixupSbssSymbol"}, {0x9010, 4, 2, "BssAfter"}}))));
  const uintptr_t code = reinterpret_cast<uintptr_t>(&IsMapFileLoaded);
  const uintptr_t data = reinterpret_cast<uintptr_t>(&g_iFixupDataSymbol);
  const uintptr_t bss = reinterpret_cast<uintptr_t>(&g_iFixupSbssSymbol);
  EXPECT_STREQ(Find(code), "IsMapFileLoaded");
  EXPECT_STREQ(Find(code + 0x105), "CodeAfter");
  EXPECT_STREQ(Find(data + 2), "g_iFixupDataSymbol");
  EXPECT_STREQ(Find(data + 0x17), "DataAfter");
  EXPECT_STREQ(Find(bss), "g_iFixupSbssSymbol");
  EXPECT_STREQ(Find(bss + 0x10), "BssAfter");
  // Lies behind the 0x20 bytes of the anchor and one byte before CodeAfter, so neither may claim
  // it.
  EXPECT_EQ(Find(code + 0x100 - 1), UnknownText(code + 0xFF));
}

TEST_F(CMapFileTest, DamagedFilesAreRefusedByNameAndLeaveNamesUnresolved) {
  // The layout is a four-byte little-endian count, records of 12 bytes, then the names: 4 + 2 * 12
  // + 6 + 7 = 41 bytes. The damage below is done at offsets into this.
  const std::string good = Bytes(WriteSymbolMap({{0x1000, 0x100, 0, "First"}, {0x2000, 0x80, 0, "Second"}}));
  std::string countTooLarge = good;
  countTooLarge[0] = 4;  // 4 records need 52 bytes before the names; the file has 41
  std::string countHuge = good;
  // Makes the count 0x40000002. Times 12 that is 24 modulo 2^32, just the size of the two real
  // records, so a size check done in 32 bits would let it pass.
  countHuge[3] = '\x40';
  std::string nameOutside = good;
  // The name offset of the second record becomes 48, while the names take only 13 bytes.
  nameOutside[4 + 12 + 8] = '\x30';
  std::string unsorted = good;
  unsorted[4 + 12 + 1] = '\x00';  // the second symbol now lies below the first
  std::string badSection = good;
  badSection[4 + 7] = '\x30';
  const struct {
    const char* label;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"count beyond the file", countTooLarge, "is too short for 4 symbols"},
      {"count of a billion", countHuge, "is too short for 1073741826 symbols"},
      {"three bytes", "\x01\x00\x00", "is too short"},
      {"name outside the strings", nameOutside, "is damaged"},
      {"symbols out of order", unsorted, "is damaged"},
      {"no such section", badSection, "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    bool loaded = true;
    const std::string text = Traced([&] { loaded = Load(c.bytes); });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(IsMapFileLoaded());
    EXPECT_NE(text.find(std::string("Map file VORN2_wii_f.sym ") + c.message), std::string::npos) << text;
    EXPECT_EQ(Find(0x1010), UnknownText(0x1010));
  }
  EXPECT_FALSE(Load(""));  // empty: nothing to load, nothing to report
  ASSERT_TRUE(Load(good));
  EXPECT_STREQ(Find(0x1010), "First");
}

TEST_F(CMapFileTest, WithoutAMapEveryAddressIsUnknown) {
  // Called directly, since Load would write a map first.
  EXPECT_FALSE(LoadMapFile());
  EXPECT_EQ(Find(0x1234), UnknownText(0x1234));
}

// The map symmap writes for this test program names the test's own functions in a call
// stack and in a heap dump of tracked blocks.
TEST_F(CMapFileTest, TheProgramsOwnMapNamesItsCallStacks) {
  std::vector<SMapSymbol> symbols;
  std::string error;
  // Symbols come from the running executable itself; relocation by the anchors then makes them
  // match wherever the program was loaded.
  ASSERT_TRUE(ReadElfSymbols(ReadHost("/proc/self/exe"), symbols, error)) << error;
  ASSERT_TRUE(Load(Bytes(WriteSymbolMap(symbols))));

  UseThisAsMainThread();
  uintptr_t stack[TRACKER_CALLSTACK_DEPTH];
  KnownCallStackSite(stack);
  std::string text = Traced([&stack] { ShowCallStack(stack, TRACKER_CALLSTACK_DEPTH); });
  // The text must begin with these two lines: the innermost frame comes first and SaveCallStack
  // itself isn't listed.
  EXPECT_EQ(text.find("   (anonymous namespace)::KnownCallStackSite(unsigned long*)\n"
                      "   CMapFileTest_TheProgramsOwnMapNamesItsCallStacks_Test::TestBody()\n"),
            0u)
      << text;

  const u32 heap = CStringToID("HeapMapTest");
  std::vector<u8> block(1 << 16);
  MemCreateHeap(heap, STRATEGY_LO_HI, block.data(), static_cast<u32>(block.size()));
  // The tracker has to run before the allocation that it's to record, and the heap must be pushed
  // for MemMalloc to draw from it.
  MemEnableTracker(8);
  MemPushHeap(heap);
  void* p = KnownAllocationSite();
  MemPopHeap();
  text = Traced([heap] { MemShowHeapContents(heap, false); });
  const std::string heapName = GetStringFromSysID(heap);
  EXPECT_NE(text.find("heap " + heapName + "\n   MemTrackAllocation("), std::string::npos) << text;
  EXPECT_NE(text.find("\n   (anonymous namespace)::KnownAllocationSite()\n"), std::string::npos) << text;
  MemFree(p);
  MemDisableTracker();
  MemFreeHeap(heap);
}

// The sample disc carries the map of the program itself.
TEST_F(CMapFileTest, TheSampleDiscCarriesTheProgramsMap) {
  const std::vector<uint8_t> map = ReadHost(std::string(VORN_BIN_DIR) + "/../disc/VORN2_wii_f.sym");
  ASSERT_FALSE(map.empty()) << "build the sample disc first";
  const std::string bytes = Bytes(map);
  for (const char* name : {"IsMapFileLoaded", "g_iFixupDataSymbol", "g_iFixupSbssSymbol", "EngineMain(int, char**)",
                           "CMemTrackerBlock::AddNextInList(CMemTrackerBlock*)"}) {
    // The appended zero byte makes the match end where the stored name ends, so a longer name that
    // merely starts alike doesn't count.
    EXPECT_NE(bytes.find(std::string(name) + '\0'), std::string::npos) << name;
  }
  EXPECT_TRUE(Load(bytes));
}
