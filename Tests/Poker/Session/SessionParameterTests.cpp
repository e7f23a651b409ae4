// Parameter sets that cannot make a game are refused before any table exists, and a table
// takes no more players than its variant seats.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "SessionFixture.h"
#include "System/Core/SysAssert.h"


namespace {

// The trace messages written while f runs.
template <typename F>
std::string TraceOf(F f) {
  // Tracing is switched on before f runs and off once its output has been fetched, so the returned
  // text covers f and later code stays quiet. It ends up off whatever it was before.
  SysSetTraceEnabled(true);
  ::testing::internal::CaptureStderr();
  f();
  const std::string trace = ::testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return trace;
}

// Each case breaks a valid nine-player hold'em set and tries it twice: through the check alone,
// which must write the exact message, and through CreateSession, which must fail and trace the
// same message.
TEST(SessionParameters, SetsThatCannotMakeAGameAreRefusedWithTheirField) {
  struct SCase {
    const char* message;
    void (*change)(SGameInitParameters&);
  };
  // The cash limit is the largest int divided by the number of entrants: 2147483647 / 9 gives
  // 238609294, and nine such stacks total 2147483646.
  const SCase cases[] = {
      {"numPlayers 0 is outside 2 to 9", [](SGameInitParameters& p) { p.numPlayers = 0; }},
      {"numPlayers 1 is outside 2 to 9", [](SGameInitParameters& p) { p.numPlayers = 1; }},
      {"numPlayers 10 is outside 2 to 9", [](SGameInitParameters& p) { p.numPlayers = 10; }},
      {"startingCash 0 is outside 1 to 238609294", [](SGameInitParameters& p) { p.startingCash = 0; }},
      {"startingCash -50 is outside 1 to 238609294", [](SGameInitParameters& p) { p.startingCash = -50; }},
      // Nine players of 300,000,000 chips overflow the table's total.
      {"startingCash 300000000 is outside 1 to 238609294",
       [](SGameInitParameters& p) { p.startingCash = 300000000; }},
      {"startingCash 2000000 is outside 1 to 1794054",
       [](SGameInitParameters& p) {
         // Nine players at each of 133 tables are 1197 entrants, and 2147483647 / 1197 gives
         // 1794054. The table count itself passes in this mode, while the multi-table case below
         // is held to 8.
         p.tournMode = TOURNAMENT_FAKING;
         p.numTables = 133;
         p.startingCash = 2000000;
       }},
      {"bettingType 4 is outside 0 to 3", [](SGameInitParameters& p) { p.bettingType = MAX_BETLIMIT_TYPES; }},
      {"gameType 14 is outside 0 to 13", [](SGameInitParameters& p) { p.gameType = MAX_POKERGAME_TYPES; }},
      {"tournMode 5 is outside 0 to 4", [](SGameInitParameters& p) { p.tournMode = static_cast<eTournMode>(5); }},
      {"numTables 9 is outside 1 to 8",
       [](SGameInitParameters& p) {
         p.tournMode = TOURNAMENT_MULTI_TABLE;
         p.numTables = 9;
       }},
      {"ante -1 is outside 0 to 2147483647", [](SGameInitParameters& p) { p.ante = -1; }},
  };
  for (const SCase& c : cases) {
    // A fresh set for each case keeps the change of one case from leaking into the next.
    SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 9);
    c.change(params);
    char message[128] = {};
    EXPECT_FALSE(gCheckGameParameters(&params, message, sizeof(message))) << c.message;
    EXPECT_STREQ(message, c.message);
    CPokerSession session;
    // Starting from true means the later check passes only if CreateSession really returned false.
    bool created = true;
    const std::string trace = TraceOf([&] { created = session.CreateSession(&params, SESSION_LOCAL); });
    EXPECT_FALSE(created) << c.message;
    // A search is used here because the trace may hold more than the message itself.
    EXPECT_NE(trace.find(c.message), std::string::npos) << trace;
    EXPECT_EQ(session.m_sessionStatus, STATUS_NO_SESSION);
    EXPECT_EQ(session.GetNumGames(), 0);
    EXPECT_EQ(session.GetMaxSessionPlayers(), 0);
  }
}

TEST(SessionParameters, TheSmallestAndLargestGamesStart) {
  SGameInitParameters two = gSessionParameters(PG_TEXAS_HOLD_EM, 2);
  // One chip is enough even though the default blind is 20, so the check does not weigh the cash
  // against the blind.
  two.startingCash = 1;
  char message[128] = {};
  EXPECT_TRUE(gCheckGameParameters(&two, message, sizeof(message))) << message;
  SGameInitParameters nine = gSessionParameters(PG_TEXAS_HOLD_EM, 9);
  nine.startingCash = 238609294;
  EXPECT_TRUE(gCheckGameParameters(&nine, message, sizeof(message))) << message;
  CSessionFixture fixture;
  EXPECT_EQ(CSessionFixture::OccupiedSeats(fixture.Create(nine)).size(), 9u);
}

TEST(SessionParameters, MorePlayersThanTheVariantSeatsTakesItsSeatsAndSaysSo) {
  struct SCase {
    ePokerGameType type;
    int seats;
  };
  // Hold'em seats all nine and is the counter-example: its table must fill without a word in the
  // trace.
  const SCase cases[] = {{PG_SEVEN_CARD_STUD, 7}, {PG_RAZZ, 7}, {PG_HORSE, 7}, {PG_5CARD_DRAW, 6}, {PG_TEXAS_HOLD_EM, 9}};
  for (const SCase& c : cases) {
    CSessionFixture fixture;
    // The pointer is set inside the lambda and stays usable until the fixture closes the session
    // at the end of the pass.
    CPokerGame* game = nullptr;
    const std::string trace = TraceOf([&] { game = &fixture.Create(gSessionParameters(c.type, 9)); });
    EXPECT_EQ(CSessionFixture::OccupiedSeats(*game).size(), static_cast<size_t>(c.seats)) << c.type;
    // Nobody is left standing: every player of the session sits at the table.
    EXPECT_EQ(fixture.m_Session.GetMaxSessionPlayers(), c.seats) << c.type;
    EXPECT_EQ(fixture.m_Session.m_NumPlayersInSession, c.seats) << c.type;
    EXPECT_EQ(game->m_InitialTournPlayers, c.seats);
    const bool said = trace.find("seats " + std::to_string(c.seats) + " players: " + std::to_string(c.seats) +
                                 " of the 9 asked for play") != std::string::npos;
    // The message is required for the smaller tables and forbidden for hold'em, so one comparison
    // covers both directions.
    EXPECT_EQ(said, c.seats < 9) << trace;
  }
}

}  // namespace
