// The match filters stepped forward, back and to named values, as the find-a-game screen
// steps them: each case starts from one filter state and ends in another.
#include <string>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/LevelManager.h"
#include "Game/SideScreens/SideScreenFixture.h"

namespace {

// A mark for the tests only: the filters keep a separate set flag, since 0 is a real value (no
// camera, no chip). SetFilter and Filter translate between the two forms.
const int kUnset = -1;

// One row of the step table: the state before, the script call, and what the call must return and
// leave behind.
struct SFilterCase {
  const char* name;
  int filter;          // the filter stepped
  int start;           // its value before, kUnset for not set
  int netType;         // the network-type filter before (kUnset: not set)
  const char* function;
  const char* params;  // table text
  int result;          // of the function
  int end;             // the filter after
};

// Indexes into the level manager's m_netFilters, shortened for the table rows.
const int kNetType = CLevelManager::NETFILTER_NET_GAME_TYPE;
const int kGame = CLevelManager::NETFILTER_GAME_TYPE;
const int kLimit = CLevelManager::NETFILTER_LIMIT_TYPE;
const int kBuyIn = CLevelManager::NETFILTER_BUY_IN;
const int kChip = CLevelManager::NETFILTER_COLLECTOR_CHIP;
const int kCamera = CLevelManager::NETFILTER_WEBCAM_ALLOWED;
const int kObservers = CLevelManager::NETFILTER_OBSERVERS_ALLOWED;
const int kHeads = CLevelManager::NETFILTER_DIGIMASK_ALLOWED;

// A result of 1 doesn't mean that the filter moved: buy-in up from 25000 returns 1 and stays
// there. In the rows that return 0 the filter keeps its starting value. Any counts as a place in
// the cycle, so the camera goes Any, 1, 0, Any with next and the other way with previous. The game
// and network types pass between their last value and Any only with WrapAround, while the camera
// needs no such key.
const SFilterCase kCases[] = {
    {"buy-in down from 100 clears", kBuyIn, 100, kUnset, "SetBuyInNetFilter", "direction = previous;", 1, kUnset},
    {"buy-in up from 25000 stays", kBuyIn, 25000, kUnset, "SetBuyInNetFilter", "direction = next;", 1, 25000},
    {"buy-in up from Any", kBuyIn, kUnset, kUnset, "SetBuyInNetFilter", "direction = next;", 1, 100},
    {"buy-in named", kBuyIn, kUnset, kUnset, "SetBuyInNetFilter", "BuyIn = 2500;", 1, 2500},
    {"buy-in negative refused", kBuyIn, 500, kUnset, "SetBuyInNetFilter", "BuyIn = -5;", 0, 500},
    {"HORSE forward without wrap", kGame, PG_HORSE, kUnset, "SetPokerGameTypeNetFilter", "direction = next;", 1,
     PG_HORSE},
    {"HORSE forward with wrap", kGame, PG_HORSE, kUnset, "SetPokerGameTypeNetFilter",
     "direction = next; WrapAround = true;", 1, kUnset},
    {"Any back without wrap", kGame, kUnset, kUnset, "SetPokerGameTypeNetFilter", "direction = previous;", 1, kUnset},
    {"Any back with wrap", kGame, kUnset, kUnset, "SetPokerGameTypeNetFilter",
     "direction = previous; WrapAround = true;", 1, PG_HORSE},
    {"multi-table offers flop games only", kGame, PG_OMAHA_HI_LOW, NETGAMETYPE_MULTITABLE,
     "SetPokerGameTypeNetFilter", "direction = next;", 1, PG_OMAHA_HI_LOW},
    {"variant named", kGame, kUnset, kUnset, "SetPokerGameTypeNetFilter", "PokerGameType = Razz;", 1, PG_RAZZ},
    {"variant out of range", kGame, PG_OMAHA, kUnset, "SetPokerGameTypeNetFilter", "PokerGameType = 9;", 0, PG_OMAHA},
    {"limit named", kLimit, kUnset, kUnset, "SetLimitTypeNetFilter", "LimitType = POT_LIMIT;", 1, BETLIMIT_POT_LIMIT},
    {"limit other name is no limit", kLimit, BETLIMIT_POT_LIMIT, kUnset, "SetLimitTypeNetFilter",
     "LimitType = Whatever;", 1, BETLIMIT_NO_LIMIT},
    {"limit past Limit with wrap", kLimit, BETLIMIT_MIN_LIMIT, kUnset, "SetLimitTypeNetFilter",
     "direction = next; WrapAround = true;", 1, kUnset},
    {"camera next from Any", kCamera, kUnset, kUnset, "SetWebCamAllowedNetFilter", "direction = next;", 1, 1},
    {"camera next from yes", kCamera, 1, kUnset, "SetWebCamAllowedNetFilter", "direction = next;", 1, 0},
    {"camera next from no", kCamera, 0, kUnset, "SetWebCamAllowedNetFilter", "direction = next;", 1, kUnset},
    {"camera back from Any", kCamera, kUnset, kUnset, "SetWebCamAllowedNetFilter", "direction = previous;", 1, 0},
    {"camera back from no", kCamera, 0, kUnset, "SetWebCamAllowedNetFilter", "direction = previous;", 1, 1},
    {"camera ignores other directions", kCamera, 1, kUnset, "SetWebCamAllowedNetFilter", "direction = left;", 0, 1},
    {"heads without a direction", kHeads, kUnset, kUnset, "SetDigiMaskAllowedNetFilter", "", 0, kUnset},
    {"heads next", kHeads, 1, kUnset, "SetDigiMaskAllowedNetFilter", "direction = next;", 1, 0},
    {"observers: other directions go back", kObservers, kUnset, kUnset, "SetObserversAllowedNetFilter",
     "direction = left;", 1, 0},
    {"observers forced off at multi-table", kObservers, 1, NETGAMETYPE_MULTITABLE, "SetObserversAllowedNetFilter",
     "direction = next;", 1, 0},
    {"network type up from Any", kNetType, kUnset, kUnset, "SetNetGameTypeNetFilter", "direction = next;", 1,
     NETGAMETYPE_OPEN_TABLE},
    {"network type up to sit & go", kNetType, NETGAMETYPE_OPEN_TABLE, kUnset, "SetNetGameTypeNetFilter",
     "direction = next;", 1, NETGAMETYPE_SIT_N_GO},
    {"network type stays at sit & go", kNetType, NETGAMETYPE_SIT_N_GO, kUnset, "SetNetGameTypeNetFilter",
     "direction = next;", 1, NETGAMETYPE_SIT_N_GO},
    {"network type wraps to Any", kNetType, NETGAMETYPE_SIT_N_GO, kUnset, "SetNetGameTypeNetFilter",
     "direction = next; WrapAround = true;", 1, kUnset},
    {"network type back from open table", kNetType, NETGAMETYPE_OPEN_TABLE, kUnset, "SetNetGameTypeNetFilter",
     "direction = previous;", 1, kUnset},
    {"network type back from Any with wrap", kNetType, kUnset, kUnset, "SetNetGameTypeNetFilter",
     "direction = previous; WrapAround = true;", 1, NETGAMETYPE_SIT_N_GO},
    {"network type named SitNGo", kNetType, kUnset, kUnset, "SetNetGameTypeNetFilter", "NetGameType = SitNGo;", 1,
     NETGAMETYPE_SIT_N_GO},
    {"network type named otherwise", kNetType, kUnset, kUnset, "SetNetGameTypeNetFilter", "NetGameType = Open;", 1,
     NETGAMETYPE_OPEN_TABLE},
    {"network type out of range", kNetType, NETGAMETYPE_SIT_N_GO, kUnset, "SetNetGameTypeNetFilter",
     "NetGameType = 7;", 0, NETGAMETYPE_SIT_N_GO},
    {"chip next from Any is none", kChip, kUnset, kUnset, "SetCollectorChipNetFilter", "direction = next;", 1, 0},
    {"chip skips the series not owned", kChip, 0, kUnset, "SetCollectorChipNetFilter", "direction = next;", 1,
     kUnset},
    {"chip back from Any skips them too", kChip, kUnset, kUnset, "SetCollectorChipNetFilter", "direction = previous;",
     1, 0},
    {"chip named Any", kChip, 0, kUnset, "SetCollectorChipNetFilter", "value = Any;", 1, kUnset},
};

// The filters live in the one CLevelManager and outlast a test, so they are cleared on both sides
// of each test, within the base class's set-up and tear-down.
class COnlineFilterTest : public CSideScreenTest {
 protected:
  void SetUp() override {
    CSideScreenTest::SetUp();
    ClearFilters();
  }
  void TearDown() override {
    ClearFilters();
    CSideScreenTest::TearDown();
  }
  // Clears the value along with the flag, so that each test starts from the same bytes.
  static void ClearFilters() {
    for (CLevelManager::NetFilterValue& filter : CLevelManager::Get()->m_netFilters) {
      filter.filterSet = false;
      filter.value = 0;
    }
  }
  // Writes the filter directly, past the rules of the script functions. Tests can therefore build
  // combinations that a step would refuse or correct, such as a chip together with an open table.
  static void SetFilter(int index, int value) {
    CLevelManager::NetFilterValue& filter = CLevelManager::Get()->m_netFilters[index];
    filter.filterSet = value != kUnset;
    filter.value = value == kUnset ? 0 : static_cast<u32>(value);
  }
  // The reverse of SetFilter: the flag decides, and a value left in an unset filter is not seen.
  // Chip ids go through int and back to u32 unchanged, so they compare equal even when negative as
  // int.
  static int Filter(int index) {
    const CLevelManager::NetFilterValue& filter = CLevelManager::Get()->m_netFilters[index];
    return filter.filterSet ? static_cast<int>(filter.value) : kUnset;
  }
  // The getter gets an empty table and leaves its text in that same table, from which Value reads
  // it.
  std::string Text(const char* function) {
    CTable params;
    EXPECT_EQ(Call(function, nullptr, &params), 1) << function;
    return Value(params);
  }
  // Parses the keys as table text and passes the function a copy of its own; an empty text gives a
  // call without keys. Returns the function's result, and the caller looks up the filter's new
  // state with Filter.
  int Step(const char* function, const std::string& keys) {
    CTable params;
    params.CopyTable(*Table(keys));
    return Call(function, nullptr, &params);
  }
};

TEST_F(COnlineFilterTest, EachStepEndsWhereTheRulesSay) {
  for (const SFilterCase& c : kCases) {
    // SetUp runs once for the whole table, so each row has to clear what the row before it left.
    ClearFilters();
    // The network type goes first: in rows that step the network type itself, netType is kUnset
    // and would otherwise wipe out the start value.
    SetFilter(kNetType, c.netType);
    SetFilter(c.filter, c.start);
    EXPECT_EQ(Step(c.function, c.params), c.result) << c.name;
    EXPECT_EQ(Filter(c.filter), c.end) << c.name;
  }
}

TEST_F(COnlineFilterTest, AChipFilterRulesOutOpenTablesAndMultiTableGames) {
  // With a chip set, one step up from Any lands on sit & go, where the same step in kCases without
  // a chip lands on open table.
  SetFilter(kChip, static_cast<int>(ID("states_chips")));
  EXPECT_EQ(Step("SetNetGameTypeNetFilter", "direction = next;"), 1);
  EXPECT_EQ(Filter(kNetType), NETGAMETYPE_SIT_N_GO) << "open table skipped";
  // 2 is NETGAMETYPE_MULTITABLE. The call still returns 1, though the type that ends up set is
  // another one.
  EXPECT_EQ(Step("SetNetGameTypeNetFilter", "NetGameType = 2;"), 1);
  EXPECT_EQ(Filter(kNetType), NETGAMETYPE_SIT_N_GO) << "a chip turns multi-table into sit & go";
  // A chip chosen while the type is open table clears the type.
  SetFilter(kNetType, NETGAMETYPE_OPEN_TABLE);
  // Here the rule works from the other side: the chip is kept and the conflicting type goes back
  // to Any, not to sit & go.
  EXPECT_EQ(Step("SetCollectorChipNetFilter", "value = unlocklevel_chips;"), 1);
  EXPECT_EQ(Filter(kNetType), kUnset);
  EXPECT_EQ(Filter(kChip), static_cast<int>(ID("unlocklevel_chips")));
}

TEST_F(COnlineFilterTest, MultiTableClearsAStudVariantAndTurnsObserversOff) {
  // Razz is set while the network type is still Any, where it is allowed; the switch to
  // multi-table below is what clears it.
  SetFilter(kGame, PG_RAZZ);
  EXPECT_EQ(Text("GetLimitTypeNetFilterText"), "Limit") << "Razz is played at limit only";
  // Refused with 0, and the limit filter stays unset: the "Limit" text above comes from the
  // variant, not from a stored limit.
  EXPECT_EQ(Step("SetLimitTypeNetFilter", "direction = next;"), 0);
  EXPECT_EQ(Filter(kLimit), kUnset);
  EXPECT_EQ(Step("SetNetGameTypeNetFilter", "NetGameType = 2;"), 1);
  EXPECT_EQ(Filter(kNetType), NETGAMETYPE_MULTITABLE);
  EXPECT_EQ(Filter(kGame), kUnset);
  // The observers filter was never set in this test, so the "No" follows from the multi-table
  // type.
  EXPECT_EQ(Text("GetObserversAllowedNetFilterText"), "No");
  // A flop game stays.
  SetFilter(kGame, PG_OMAHA);
  // The type is multi-table already; naming it again runs the variant check again, and this time
  // the variant passes.
  EXPECT_EQ(Step("SetNetGameTypeNetFilter", "NetGameType = 2;"), 1);
  EXPECT_EQ(Filter(kGame), PG_OMAHA);
}

TEST_F(COnlineFilterTest, TheTextsSayAnyUntilAFilterIsSet) {
  // The camera's words are looked up in globals, which the test has to supply before it asks for
  // them.
  LoadGlobals("SYSID_7DD71E0E = \"Either\";\nSYSID_30C2682F = \"Required\";\nSYSID_1798C0DD = \"None\";\n");
  for (const char* getter :
       {"GetNetGameTypeNetFilterText", "GetPokerGameTypeNetFilterText", "GetLimitTypeNetFilterText",
        "GetBuyInNetFilterText", "GetCollectorChipNetFilterText", "GetObserversAllowedNetFilterText",
        "GetDigiMaskAllowedNetFilterText"}) {
    EXPECT_EQ(Text(getter), "Any") << getter;
  }
  // Kept out of the loop above because an unset camera filter reads "Either" instead of "Any".
  EXPECT_EQ(Text("GetWebCamAllowedNetFilterText"), "Either");
  SetFilter(kCamera, 1);
  EXPECT_EQ(Text("GetWebCamAllowedNetFilterText"), "Required");
  SetFilter(kCamera, 0);
  EXPECT_EQ(Text("GetWebCamAllowedNetFilterText"), "None");
  SetFilter(kNetType, NETGAMETYPE_SIT_N_GO);
  EXPECT_EQ(Text("GetNetGameTypeNetFilterText"), "Sit & Go");
  SetFilter(kLimit, BETLIMIT_POT_LIMIT);
  EXPECT_EQ(Text("GetLimitTypeNetFilterText"), "Pot Limit");
  // A chip filter set to 0 asks for no chip and reads "None"; only an unset one reads "Any".
  SetFilter(kChip, 0);
  EXPECT_EQ(Text("GetCollectorChipNetFilterText"), "None");
  SetFilter(kHeads, 1);
  EXPECT_EQ(Text("GetDigiMaskAllowedNetFilterText"), "Yes");
  SetFilter(kBuyIn, 2500);
  // Only the change from "Any" is checked; how the amount is written is left open.
  EXPECT_NE(Text("GetBuyInNetFilterText"), "Any");
  SetFilter(kGame, PG_OMAHA);
  const std::string omaha = gGetGameName(PG_OMAHA);
  EXPECT_EQ(Text("GetPokerGameTypeNetFilterText"), omaha);
}

TEST_F(COnlineFilterTest, TheHostedSetUpTakesTheSetFilters) {
  CLevelManager* levels = CLevelManager::Get();
  // The type and the buy-in start out different from the filters below, so the checks can tell a
  // taken filter from an old value.
  levels->SetNetGame(1);
  levels->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
  levels->m_iBuyIn = 1000;
  SetFilter(kNetType, NETGAMETYPE_SIT_N_GO);
  SetFilter(kLimit, BETLIMIT_POT_LIMIT);
  SetFilter(kBuyIn, 7500);
  SetFilter(kHeads, 1);
  EXPECT_EQ(Step("SetHostedSettingsFromNetFilters", ""), 1);
  EXPECT_EQ(levels->m_eNetGameType, NETGAMETYPE_SIT_N_GO);
  EXPECT_EQ(levels->m_eLimit, BETLIMIT_POT_LIMIT);
  EXPECT_EQ(levels->m_iBuyIn, 7500u);
  EXPECT_TRUE(levels->m_bAllowDigiMask);
  // No observers filter is set here, and the hosted game ends up with room for none.
  EXPECT_EQ(levels->GetMaxObservers(), 0);
  // ClearFilters resets only the filters, so the net game and its type are put back by hand for
  // later tests.
  levels->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
  levels->SetNetGame(0);
}

}  // namespace
