// The career's events, its core (years, cash, points, names, restarts), the event flow,
// prizes, statistics and entry codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/Code/CareerScript.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Game/Career/CareerFixture.h"

// Checks the career manager's rules against small calendars that the tests build in the global
// table. A test adds events, binds them with InitCareer, makes one current, and then reads prizes,
// points or statistics or finishes the event and reads the records back. The manager, the
// unlockables, the saved games and the global table outlive a single test, so the fixture's SetUp
// puts the state it relies on back first. SetCurrentEvent refuses while an event is active, which
// is why the helpers clear that flag before they switch events. In GetStat the second argument
// picks the current year with 0 and the whole career with 1.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// The loops rewrite one key of one event and read it again through GetEvent. These events are
// added after SetUp has bound the calendar, and GetEvent finds them without another InitCareer.
TEST_F(CCareerTest, EventAccessorsReadTheCalendarKeys) {
  struct SCase {
    int day;
    // Days past the seventh wrap into 1 to 7: 9 shows as 2, and 14 shows as 7, not 0.
    int shown;
  } days[] = {{5, 5}, {9, 2}, {14, 7}};
  for (const SCase& c : days) {
    AddEvent("Days")->AddInteger(ID("day"), c.day);
    CCareerEvent event;
    ASSERT_TRUE(Career()->GetEvent(ID("Days"), event));
    EXPECT_EQ(event.GetDay(), c.shown) << c.day;
  }
  struct SType {
    const char* name;
    ePokerGameType type;
    // The seats follow the game: the stud family here (Razz, HORSE) seats 7, and omaha seats 9. An
    // unknown name gives PG_UNKNOWN and still 9 seats, so the table size stays usable.
    int seats;
  } types[] = {{"omaha", PG_OMAHA, 9}, {"Bogus", PG_UNKNOWN, 9}, {"Razz", PG_RAZZ, 7}, {"HORSE", PG_HORSE, 7}};
  for (const SType& c : types) {
    AddEvent("Types")->AddSysID(ID("gameType"), ID(c.name));
    CCareerEvent event;
    Career()->GetEvent(ID("Types"), event);
    EXPECT_EQ(event.GetGameType(), c.type) << c.name;
    EXPECT_EQ(event.GetMaxPlayersPerTable(), c.seats) << c.name;
  }
  struct SLimit {
    const char* name;
    // An unknown limit name falls back to no limit, and the plain name Limit maps to
    // BETLIMIT_MIN_LIMIT.
    eBetLimitType limit;
  } limits[] = {{"NO_LIMIT", BETLIMIT_NO_LIMIT}, {"Whatever", BETLIMIT_NO_LIMIT}, {"POT_LIMIT", BETLIMIT_POT_LIMIT},
                {"Limit", BETLIMIT_MIN_LIMIT}};
  for (const SLimit& c : limits) {
    AddEvent("Limits")->AddSysID(ID("limitType"), ID(c.name));
    CCareerEvent event;
    Career()->GetEvent(ID("Limits"), event);
    EXPECT_EQ(event.GetLimitType(), c.limit) << c.name;
  }
  // Lookups that miss must report it by their result: false for an event or an occupation that is
  // not in its table, and 0 for an occupation index past the end.
  CCareerEvent missing;
  EXPECT_FALSE(Career()->GetEvent(ID("NoSuchEvent"), missing));
  EXPECT_FALSE(Career()->SetUserOccupation(ID("Astronaut")));
  EXPECT_TRUE(Career()->SetUserOccupation(ID("Chef")));
  EXPECT_EQ(Career()->GetOccupationSalary(ID("Chef")), 500);
  EXPECT_EQ(Career()->GetOccupationByIndex(99), 0u);
}

TEST_F(CCareerTest, PointsCashNamesAndYears) {
  Career()->SetCareerPoints(300);
  // Points stop at zero: 300 - 500 gives 0. Cash has no such floor, so 100 - 500 leaves a debt of
  // 400.
  EXPECT_EQ(Career()->AddCareerPoints(-500), 0);
  Career()->SetUserCash(100);
  EXPECT_EQ(Career()->AddUserCash(-500), -400);
  Career()->SetUserCareerName("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  // A name keeps its first 23 characters; the 30 given here are cut after the W.
  EXPECT_EQ(std::string(Career()->GetUserCareerName()), "ABCDEFGHIJKLMNOPQRSTUVW");

  // 2013 is the last year that can still advance. The win counted beforehand shows what the change
  // of year does to the statistics: the year's count returns to 0 while the career's keeps its 1.
  Career()->SetCurrentYear(2013);
  Career()->SetUserCash(80000);
  Career()->IncStat(ID("EventsWon"));
  EXPECT_TRUE(Career()->IncrementYear());
  EXPECT_EQ(Career()->GetCurrentYear(), 2014);
  // The new year starts from the career data's 3,625 whatever was held before; the 80,000 does not
  // carry over.
  EXPECT_EQ(Career()->GetUserCash(), 3625);
  EXPECT_EQ(gIsDataDirty() & 0x20u, 0x20u);
  EXPECT_EQ(Career()->GetStat(ID("EventsWon"), 0), 0);
  EXPECT_EQ(Career()->GetStat(ID("EventsWon"), 1), 1);
  Career()->SetUserCash(500);
  // 2014 is the final year, so the increment returns false and must leave both the year and the
  // cash untouched.
  EXPECT_FALSE(Career()->IncrementYear());
  EXPECT_EQ(Career()->GetCurrentYear(), 2014);
  EXPECT_EQ(Career()->GetUserCash(), 500);

  // Years outside the career use the nearest one, never a mask past the table.
  struct SYear {
    int year;
    // The index counts from 2005 and is held within 0 to 9: 2030 would give 25 and uses 9, and
    // 1999 would give -6 and uses 0. The mask is 1 shifted by that index, so an index out of range
    // would select no real year or make the shift undefined.
    int index;
  } years[] = {{2005, 0}, {2014, 9}, {2030, 9}, {1999, 0}};
  for (const SYear& c : years) {
    Career()->SetCurrentYear(c.year);
    EXPECT_EQ(Career()->GetCurrentYearIndex(), c.index) << c.year;
    EXPECT_EQ(Career()->GetCurrentCareerYearBitMask(), 1u << c.index) << c.year;
  }
}

// Everything a restart should reset is first given a value different from its reset value, so that
// a field the restart skips shows up as a failure. The asserts along the way prove that the
// completed events and the playoff really held something before RestartCareer runs.
TEST_F(CCareerTest, ARestartKeepsChipsButTakesVenuesAndInvitations) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  unlockables.GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  unlockables.GiveUnlockableToUser(ID("InviteA"), eUNLOCKABLE_INVITATIONAL_EVENTS);
  unlockables.GiveUnlockableToUser(ID("CasinoA"), eUNLOCKABLE_CASINOS);
  for (ssavedGameInfo& slot : gSavedGameData) {
    slot.m_ValidData = 1;
  }
  AddEvent("Played");
  // Binds the calendar again now that it holds the new event, before Activate makes that event
  // current.
  InitCareer();
  Activate("Played");
  Career()->FinishActiveEvent(2);
  ASSERT_NE(Career()->m_pEventsCompletedData->m_iNumItems, 0);
  Career()->IncStat(ID("EventsWon"));
  // The playoff draws its players from this roster, so the roster must exist before
  // InitializeNewPlayoff.
  AddPros();
  ASSERT_TRUE(Career()->InitializeNewPlayoff());
  // Losing the first match settles the whole bracket, which gives the restart a finished playoff
  // to clear.
  Career()->SetRookiePlayoffOutcome(false);
  ASSERT_NE(Career()->IsPlayoffComplete(), 0u);
  gCareerEventLastGameTypeIndex = 2;
  CalendarSubMenuCurItem[0] = 4;
  Career()->SetCurrentYear(2009);
  Career()->SetUserCash(99);
  Career()->SetCareerPoints(40);
  Career()->SetWinStreak(3);
  // Clears the flags raised by the setup, so the 0x10 bit checked below can only come from the
  // restart.
  gClearDirtyData();
  Career()->RestartCareer();
  EXPECT_EQ(Career()->GetCurrentYear(), 2005);
  EXPECT_EQ(Career()->GetUserCash(), 3625);
  EXPECT_EQ(Career()->GetCareerPoints(), 0);
  EXPECT_EQ(Career()->GetWinStreak(), 0);
  EXPECT_EQ(gIsDataDirty() & 0x10u, 0x10u);
  EXPECT_EQ(gGetCareerIntroStatus(), 3);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS), 1);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(ID("InviteA"), eUNLOCKABLE_INVITATIONAL_EVENTS), 0);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(ID("CasinoA"), eUNLOCKABLE_CASINOS), 0);
  // Only the custom game and the custom tournament stay.
  const int kept[MAX_SAVED_DATA_TYPES] = {1, 1, 0, 0, 0, 0};
  for (int slot = 0; slot < MAX_SAVED_DATA_TYPES; ++slot) {
    EXPECT_EQ(gIsSaveGameDataValid(static_cast<eSavedDataType>(slot)), kept[slot]) << slot;
  }
  EXPECT_EQ(Career()->m_pEventsCompletedData->m_iNumItems, 0);
  EXPECT_FALSE(Career()->m_bCurrentEventIsActive);
  // Both sets of statistics are emptied, unlike a change of year, which keeps the career's.
  for (int career = 0; career < 2; ++career) {
    EXPECT_EQ(Career()->GetStat(ID("EventsWon"), career), 0) << career;
  }
  EXPECT_EQ(Career()->IsPlayoffComplete(), 0u);
  EXPECT_EQ(gCareerEventLastGameTypeIndex, 0);
  // -1 stands for no remembered row in the calendar's menu, since 0 would be a real row.
  EXPECT_EQ(CalendarSubMenuCurItem[0], -1);
}

// A new career's room: each blueprint a copy of its default, the placed items gone; a pair
// with a missing half is left as it was, and only the room's pair decides the result.
TEST(CareerRoomBlueprints, ANewCareersRoomIsTheDefaultsWithNothingPlaced) {
  CTable* global = CTable::s_pGlobalTable;
  const u32 room = ID("CustomRoomBlueprint"), dealer = ID("CustomDealerBlueprint");
  const u32 roomDefault = 0xB6C3A4AD, dealerDefault = 0x5B70915B, layout = ID("PersonalRoomLayout");
  struct SCase {
    const char* what;
    bool roomPair, dealerPair;
    // The result follows the room's pair alone: without the dealer's default it is still 1, and
    // without the room's default it is 0 although the dealer is copied.
    int result;
  };
  const SCase cases[] = {{"both", true, true, 1}, {"no room default", false, true, 0}, {"no dealer default", true, false, 1}};
  for (const SCase& c : cases) {
    for (u32 id : {room, dealer, roomDefault, dealerDefault, layout}) {
      // Removes what the last case left, so that a default belonging to the case before cannot
      // stand in for the missing one.
      global->Delete(id);
    }
    global->AddTable(room)->AddSysID(ID("pokerTable"), ID("PokerTable02"));
    // A second key that the default lacks. It tells a replacement from a merge: a true copy leaves
    // 1 item, a merge would leave 2.
    global->GetTable(room, true)->AddBoolean(ID("defaultLights"), false);
    global->AddTable(dealer)->AddSysID(ID("gender"), ID("male"));
    if (c.roomPair) {
      global->AddTable(roomDefault)->AddSysID(ID("pokerTable"), ID("PokerTable01"));
    }
    if (c.dealerPair) {
      global->AddTable(dealerDefault)->AddSysID(ID("female_hair"), ID("hair_bun"));
    }
    CTable* placed = global->AddTable(layout);
    placed->AddTableToTail()->AddString(ID("itemName"), "Sofa 1");

    EXPECT_EQ(gInitCustomRoomBlueprint(), c.result) << c.what;
    const CTable* roomNow = global->GetTable(room, true);
    EXPECT_EQ(roomNow->GetSysID(ID("pokerTable"), true), ID(c.roomPair ? "PokerTable01" : "PokerTable02")) << c.what;
    EXPECT_EQ(roomNow->m_iNumItems, c.roomPair ? 1 : 2) << c.what;
    const CTable* dealerNow = global->GetTable(dealer, true);
    // The dealer's old key must go and the default's key must arrive together; either check alone
    // would also pass for a merge or for a plain clearing.
    EXPECT_EQ(dealerNow->GetItemByName(ID("gender")) == nullptr, c.dealerPair) << c.what;
    EXPECT_EQ(dealerNow->GetItemByName(ID("female_hair")) != nullptr, c.dealerPair) << c.what;
    // The layout is emptied in all three cases, even when a blueprint could not be copied.
    EXPECT_EQ(global->GetTable(layout, true)->m_iNumItems, 0) << c.what;
  }
  // The global table is shared with the other tests, so these tables are taken out again.
  for (u32 id : {room, dealer, roomDefault, dealerDefault, layout}) {
    global->Delete(id);
  }
}

// A cash game, a 9-seat tournament, a freeroll, a stud satellite and the championship.
class CPrizeTest : public CCareerTest {
 protected:
  // The calendar is extended after the base SetUp, which empties it, and bound once more at the
  // end so that the manager works with all five events. Names such as Nine and Free are the keys
  // by which Prize picks an event.
  void SetUp() override {
    CCareerTest::SetUp();
    CTable* cash = AddEvent("Cash");
    cash->AddInteger(ID("BuyIn"), 200);
    cash->AddInteger(ID("numPlayers"), 6);
    CTable* nine = AddEvent("Nine");
    nine->AddBoolean(ID("IsTournament"), true);
    nine->AddInteger(ID("numTables"), 1);
    nine->AddInteger(ID("BuyIn"), 1000);
    CTable* free = AddEvent("Free");
    free->AddBoolean(ID("IsTournament"), true);
    free->AddInteger(ID("numTables"), 1);
    // 1250 / 9 is 138 in integers, so the chips are worth 139 and nine of them make a pool just
    // above 1,250. The event has no buy-in, so the pool has to come from the starting cash.
    free->AddInteger(ID("startingCash"), 1250 / 9 + 1);
    CTable* satellite = AddEvent("Satellite");
    satellite->AddBoolean(ID("IsTournament"), true);
    satellite->AddBoolean(ID("SatelliteEvent"), true);
    satellite->AddSysID(ID("gameType"), ID("SEVEN_CARD_STUD"));
    satellite->AddInteger(ID("numTables"), 3);
    satellite->AddFloat(ID("SatelliteFinishPercent"), 10.0f);
    satellite->AddInteger(ID("SatelliteEventWinnings"), 5000);
    CTable* championship = AddEvent("Championship");
    championship->AddBoolean(ID("IsTournament"), true);
    championship->AddBoolean(ID("IsChampionship"), true);
    InitCareer();
  }
  // Makes the named event current and returns its prize for the place. The event stays current
  // afterwards, so a test may go on to ask for its lowest paid place.
  int Prize(const char* event, int place) {
    Career()->m_bCurrentEventIsActive = false;
    Career()->SetCurrentEvent(ID(event));
    return Career()->GetCurrentEventCashPrize(place);
  }
};

TEST_F(CPrizeTest, PayoutTableColumnsRowsAndPrizes) {
  struct SColumn {
    int field;
    int column;
    // The fields sit on both sides of the column edges: 29 players still use column 1 and pay 3
    // places, 30 move to column 2 and pay 5. From 2,500 players on the last column holds, with 600
    // paid places.
    int lowestPaid;
  } columns[] = {{2, 0, 1},    {3, 1, 3},     {29, 1, 3},    {30, 2, 5},    {99, 4, 10},  {100, 5, 20},
                 {199, 5, 20}, {200, 6, 30},  {1099, 14, 120}, {1100, 15, 140}, {1400, 16, 180}, {2499, 17, 220},
                 {2500, 18, 600}};
  for (const SColumn& c : columns) {
    EXPECT_EQ(CCareerManager::GetTournamentPayoutColumnNum(c.field), c.column) << c.field;
    EXPECT_EQ(CCareerManager::GetLowestMoneyPlace(c.field), c.lowestPaid) << c.field;
  }
  struct SShare {
    int field;
    int place;
    // Low places are paid in bands: in a field of 3,000, places 11 and 20 share .007 and place 21
    // starts the next band at .0052. Place 600 is the last one paid. Place 0, negative places and
    // places past the last paid one get nothing. The comparison is exact, without a tolerance.
    f32 share;
  } shares[] = {{9, 1, .5f},      {9, 3, .2f},      {9, 4, 0.0f},     {3000, 11, .007f}, {3000, 20, .007f},
                {3000, 21, .0052f}, {3000, 432, .0005f}, {3000, 433, .0003f}, {3000, 600, .0003f}, {3000, 601, 0.0f},
                {3000, 0, 0.0f},  {3000, -5, 0.0f}};
  for (const SShare& c : shares) {
    EXPECT_EQ(CCareerManager::GetTournamentPayoutPct(c.field, c.place), c.share) << c.field << " " << c.place;
  }
  struct SPrize {
    const char* event;
    int place;
    // Nine players at 1,000 make a pool of 9,000, split .5, .3 and .2. The cash game gives 6 x 200
    // to the winner alone. The championship still pays 25,000 for 9th and nothing for 10th, and a
    // satellite pays its fixed 5,000 to every winning place rather than a share.
    int cash;
  } prizes[] = {{"Nine", 1, 4500},         {"Nine", 2, 2700},         {"Nine", 3, 1800},   {"Nine", 4, 0},
                {"Cash", 1, 1200},         {"Cash", 2, 0},            {"Championship", 8, 25000},
                {"Championship", 9, 25000}, {"Championship", 10, 0},   {"Satellite", 1, 5000},
                {"Satellite", 2, 5000},    {"Satellite", 3, 0}};
  for (const SPrize& c : prizes) {
    EXPECT_EQ(Prize(c.event, c.place), c.cash) << c.event << " " << c.place;
  }
  // A pool of 9 x 139 = 1,251 at .5 gives 625, rounded to 600; at 145 a chip, 652 -> 700.
  EXPECT_EQ(Prize("Free", 1), 600);
  m_pEvents->GetTable(ID("Free"), true)->AddInteger(ID("startingCash"), 145);
  EXPECT_EQ(Prize("Free", 1), 700);
  // Called for its side effect: the next line reads the event that is current, which is still Free
  // before this.
  Prize("Nine", 1);
  EXPECT_EQ(Career()->GetCurrentEventMinPlaceToWinMoney(), 3);
}

// A stud satellite of 3 tables seats 21: its winning places by percent or by a fixed place.
TEST_F(CPrizeTest, SatelliteSeatsGoToTheFirstPlacesOfTheField) {
  struct SCase {
    f32 percent;
    int finishPlace;
    // Percentages round down but leave at least one winner: 10% of 21 is 2.1, so 2; 50% is 10.5,
    // so 10; 1% is 0.21, so 1. A finish place other than 0 overrides the percentage, so 4 wins
    // although 10% would allow only 2.
    int lastWinner;
  } cases[] = {{10.0f, 0, 2}, {50.0f, 0, 10}, {1.0f, 0, 1}, {10.0f, 4, 4}};
  CTable* satellite = m_pEvents->GetTable(ID("Satellite"), true);
  for (const SCase& c : cases) {
    satellite->AddFloat(ID("SatelliteFinishPercent"), c.percent);
    satellite->AddInteger(ID("SatelliteFinishPlace"), c.finishPlace);
    EXPECT_EQ(Prize("Satellite", c.lastWinner), 5000) << c.percent << " " << c.finishPlace;
    // Checking the next place as well pins the boundary exactly; the winning place alone would
    // pass with too many winners.
    EXPECT_EQ(Prize("Satellite", c.lastWinner + 1), 0) << c.percent << " " << c.finishPlace;
    EXPECT_EQ(Career()->GetCurrentEventMinPlaceToWinMoney(), c.lastWinner) << c.percent << " " << c.finishPlace;
  }
}

TEST_F(CPrizeTest, PointsByPlaceAgainstThePaidPlaces) {
  // 45 tables of 9 (405 players) pay 40 places.
  CTable* big = AddEvent("Big");
  big->AddBoolean(ID("IsTournament"), true);
  big->AddInteger(ID("numTables"), 45);
  big->AddInteger(ID("Points_Win"), 100);
  big->AddInteger(ID("Points_FinalTable"), 50);
  big->AddInteger(ID("Points_InMoney"), 10);
  big->AddInteger(ID("Points_InMoney50Percent"), 20);
  InitCareer();
  Career()->SetCurrentEvent(ID("Big"));
  ASSERT_EQ(Career()->GetCurrentEventMinPlaceToWinMoney(), 50);
  struct SCase {
    int place;
    // The bands run from the best down: the win, then places 2 to 9 for the final table, then the
    // upper half of the 50 paid places (10 to 25), then the rest of them (26 to 50). A place takes
    // one band's points and not a sum, so 9th gets 50 rather than 50 + 20.
    int points;
  } cases[] = {{1, 100}, {9, 50}, {10, 20}, {25, 20}, {26, 10}, {50, 10}, {51, 0}};
  for (const SCase& c : cases) {
    EXPECT_EQ(Career()->GetCurrentEventPointsPrize(c.place), c.points) << c.place;
  }
}

// A hold'em tournament paying 1,000, a stud one, the introductory home game and a costly
// event.
class CEventFlowTest : public CCareerTest {
 protected:
  // The costly event lists zero points needed, so that only its buy-in can refuse the player. The
  // home game is known to the manager by its fixed ID and not by a name.
  void SetUp() override {
    CCareerTest::SetUp();
    CTable* open = AddEvent("Open");
    open->AddBoolean(ID("IsTournament"), true);
    open->AddInteger(ID("numTables"), 1);
    open->AddInteger(ID("BuyIn"), 1000);
    open->AddInteger(ID("Points_Win"), 100);
    open->AddInteger(ID("Points_FinalTable"), 30);
    open->AddSysID(ID("ChipWin"), ID("ChipA"));
    CTable* stud = AddEvent("Stud");
    stud->AddBoolean(ID("IsTournament"), true);
    stud->AddInteger(ID("numTables"), 2);
    stud->AddSysID(ID("gameType"), ID("SEVEN_CARD_STUD"));
    m_pEvents->AddTable(0x6EED9C44)->AddInteger(ID("numPlayers"), 3);
    CTable* costly = AddEvent("Costly");
    costly->AddInteger(ID("BuyIn"), 5000);
    CTable* needed = costly->AddTable(0x43B3F777);
    for (int points : {0, 0, 0}) {
      needed->AddIntegerToTail(points);
    }
    InitCareer();
  }
};

TEST_F(CEventFlowTest, FinishingRecordsPlacesPrizesPointsAndStreaks) {
  Activate("Open");
  const int cash = Career()->GetUserCash();
  // Place 0 is recorded as a win, so a caller that passes no place credits the player with 1st.
  EXPECT_EQ(Career()->FinishActiveEvent(0), 0);
  EXPECT_FALSE(Career()->m_bCurrentEventIsActive);
  EXPECT_EQ(Career()->GetEventPlacement(ID("Open")), 1);
  EXPECT_EQ(Career()->GetEventCashWon(ID("Open")), 4500);
  EXPECT_EQ(Career()->GetUserCash(), cash + 4500);
  EXPECT_EQ(Career()->GetCareerPoints(), 100);
  EXPECT_EQ(Career()->GetWinStreak(), 1);
  EXPECT_EQ(Career()->GetStat(ID("EventsWon"), 1), 1);
  EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS), 1);

  Activate("Open");
  Career()->FinishActiveEvent(1);
  // Cash from repeated finishes adds up, 4,500 + 4,500, while points are credited only for an
  // improvement: the event has already given its 100, so a second win adds 0. The chip is not
  // given twice either.
  EXPECT_EQ(Career()->GetEventCashWon(ID("Open")), 9000);
  EXPECT_EQ(Career()->GetEventPointsIncreased(ID("Open")), 0);
  EXPECT_EQ(Career()->GetCareerPoints(), 100);
  EXPECT_EQ(Career()->GetWinStreak(), 2);
  EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS), 1);

  Activate("Open");
  Career()->FinishActiveEvent(5);
  EXPECT_EQ(Career()->GetEventPlacement(ID("Open")), 5);
  // The latest place and the best place are kept apart, so a poor replay changes the first and
  // leaves the second at 1.
  EXPECT_EQ(Career()->GetEventHighestPlacement(ID("Open")), 1);
  EXPECT_EQ(Career()->GetWinStreak(), 0);

  // Without an active event nothing is recorded.
  Career()->FinishActiveEvent(3);
  EXPECT_EQ(Career()->GetEventPlacement(ID("Open")), 5);
}

TEST_F(CEventFlowTest, FinalTablesByGameAndTheIntroductoryEvent) {
  struct SCase {
    const char* event;
    int place;
    // Counts add up over the cases. A final table is 7 places in stud, so 7th counts and 8th does
    // not; in hold'em it is 9, so 9th brings the total to 2.
    int finalTables;
  } cases[] = {{"Stud", 7, 1}, {"Stud", 8, 1}, {"Open", 9, 2}};
  for (const SCase& c : cases) {
    Activate(c.event);
    Career()->FinishActiveEvent(c.place);
    EXPECT_EQ(Career()->GetStat(ID("FinalTables"), 1), c.finalTables) << c.event << " " << c.place;
  }
  // A streak of 4 before the home game shows that winning it does not extend the streak but leaves
  // it at 0. The win is not counted in EventsWon either, although the place is recorded.
  Career()->SetWinStreak(4);
  Career()->m_bCurrentEventIsActive = false;
  ASSERT_TRUE(Career()->SetCurrentEvent(0x6EED9C44));
  Career()->m_bCurrentEventIsActive = true;
  Career()->FinishActiveEvent(1);
  EXPECT_EQ(Career()->GetWinStreak(), 0);
  EXPECT_EQ(Career()->GetStat(ID("EventsWon"), 1), 0);
  EXPECT_EQ(Career()->GetEventPlacement(0x6EED9C44), 1);
}

TEST_F(CEventFlowTest, TheBuyInGateHoldsOnlyOnTheHardestLevel) {
  Career()->SetUserCash(1000);
  gSetGameOption(ID("DifficultyLevel"), 2);
  char message[1024] = "";
  // With 1,000 in cash against a buy-in of 5,000, the refusal writes its reason into the caller's
  // buffer.
  EXPECT_FALSE(Career()->CanEventBeStarted(ID("Costly"), message, sizeof message));
  EXPECT_STREQ(message, "You need $5,000 to start this event!");
  gSavedGameData[SAVED_DATA_VORN_EVENT].m_ValidData = 1;
  gSavedGameData[SAVED_DATA_VORN_EVENT].m_iCurrentEvent = ID("Costly");
  // A valid save of this very event lets it start although the cash is still short. The call also
  // shows that a null buffer of size 0 is accepted.
  EXPECT_TRUE(Career()->CanEventBeStarted(ID("Costly"), nullptr, 0));
  gClearSaveGameData(SAVED_DATA_VORN_EVENT);
  EXPECT_FALSE(Career()->CanEventBeStarted(ID("Missing"), message, sizeof message));
  // Finding the text at position 0 tests for a prefix, so the rest of the message is left open.
  EXPECT_EQ(std::string(message).rfind("ERROR! EVENT ", 0), 0u) << message;

  gSetGameOption(ID("DifficultyLevel"), 1);
  ASSERT_TRUE(Career()->SetCurrentEvent(ID("Costly")));
  EXPECT_TRUE(Career()->CanEventBeStarted(ID("Costly"), nullptr, 0));
  EXPECT_EQ(Career()->SetEventParamenters(ID("Costly"), SAVED_DATA_VORN_EVENT) >= 0, true);
  // Starting the event takes the buy-in, and below the hardest level this may go into debt: 1,000
  // - 5,000 = -4,000.
  EXPECT_EQ(Career()->GetUserCash(), -4000);
  EXPECT_TRUE(Career()->m_bCurrentEventIsActive);
  EXPECT_EQ(gGetSaveDataPtr(SAVED_DATA_VORN_EVENT)->m_iCurrentEvent, ID("Costly"));
  EXPECT_FALSE(Career()->SetCurrentEvent(ID("Open")));
  // The order matters: while the event is active another cannot be chosen, so it is cancelled
  // first and then cleared as the current one.
  EXPECT_TRUE(Career()->CancelActiveEvent());
  EXPECT_TRUE(Career()->ClearCurrentEvent());
}

// The difficulty is 1 from SetUp, and there 50 points are needed; the third entry, 80, does not
// apply. Reaching the number exactly is enough, as 40 is refused and 50 accepted.
TEST_F(CCareerTest, PointsGateRefusesWithThePointsNeeded) {
  CTable* needed = AddEvent("Gated")->AddTable(0x43B3F777);
  for (int points : {50, 50, 80}) {
    needed->AddIntegerToTail(points);
  }
  InitCareer();
  Career()->SetCareerPoints(40);
  char message[256];
  EXPECT_FALSE(Career()->CanEventBeStarted(ID("Gated"), message, sizeof message));
  EXPECT_STREQ(message, "You need 50 BRW Points\nin order to start this event!\nYou currently have 40.");
  Career()->SetCareerPoints(50);
  EXPECT_TRUE(Career()->CanEventBeStarted(ID("Gated"), message, sizeof message));
}

TEST_F(CCareerTest, StatisticsCountAndShow) {
  EXPECT_EQ(Career()->IncStat(ID("Foo")), 1);
  EXPECT_EQ(Career()->GetStat(ID("Foo"), 0), 1);
  Career()->IncStat(ID("EventsEntered"));
  // Clearing set 0 empties the year's counts and must leave the career's alone.
  Career()->StatsClearStats(0);
  EXPECT_EQ(Career()->GetStat(ID("EventsEntered"), 0), 0);
  EXPECT_EQ(Career()->GetStat(ID("EventsEntered"), 1), 1);

  gCareerDisplayStats.ClearStats();
  gCareerDisplayStats.m_HandsWon = 3;
  gCareerDisplayStats.m_HandsPlayed = 10;
  CTable params(ID("Params"));
  params.AddSysID(ID("Stat"), ID("m_HandsWon"));
  params.AddSysID(ID("Stat2"), ID("m_HandsPlayed"));
  EXPECT_EQ(DisplayCareerGameStat(nullptr, &params), 1);
  // Naming a second statistic shows the two as a pair, here hands won out of hands played.
  EXPECT_STREQ(params.GetString(ID("value"), true), "3 / 10");
  // The same parameters are used again: the new Stat replaces the old one, and career picks the
  // career's set, where the count is still 1.
  params.AddSysID(ID("Stat"), ID("EventsEntered"));
  params.AddInteger(ID("career"), 1);
  EXPECT_EQ(DisplayCareerStat(nullptr, &params), 1);
  EXPECT_STREQ(params.GetString(ID("value"), true), "1");
}

TEST_F(CCareerTest, NamesDoubleAsCodes) {
  const int before = gGetCheat(0);
  Career()->SetUserCareerName("WOLBR0");
  Career()->SetUserCareerName("wolbr0");
  // Both spellings count, so letter case does not matter and each entry of the name counts again.
  EXPECT_EQ(gGetCheat(0), before + 2);
  CTable* items = CTable::s_pGlobalTable->GetTable(ID("TestChips"), true);
  items->GetTable(ID("ChipB"), true)->AddString(ID("UnlockCode"), "wolbr3");
  const int cheat3 = gGetCheat(3);
  Career()->SetUserCareerName("WolBr3");
  // An unlockable's own code comes before the built-in one of the same spelling: ChipB is given
  // and the cheat's count stays as it was.
  EXPECT_EQ(gGetCheat(3), cheat3);
  EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID("ChipB"), eUNLOCKABLE_COLLECTOR_CHIPS), 1);
  Career()->SetUserCareerName("7319BOLTS");
  Career()->SetUserCareerName("7319bolts");
  EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS), 1);
  // This code gives the chips that are missing. ChipB, already owned, stays at 1, and entering the
  // code twice does not double ChipA.
  EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID("ChipB"), eUNLOCKABLE_COLLECTOR_CHIPS), 1);
  // A name that works as a code is still stored as the player's name.
  EXPECT_STREQ(Career()->GetUserCareerName(), "7319bolts");
}

}  // namespace
