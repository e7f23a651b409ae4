// The end of the opening on the championship's first and last days: their own sound, once.
#include <algorithm>
#include <vector>

#include "HUDFixture.h"

namespace {

const u32 kChampionshipMainEvent = 0x90C84F54;
const u32 kFirstDaySound = 0xE2BC803F;
const u32 kLastDaySound = 0xD900095A;

using ChampionshipDayTest = CHUDTest;

// Two runs of InitGameReady differ only in the current event. With one table left, the
// championship event must give the last day's sound exactly once; event 0 must give neither day's
// sound.
TEST_F(ChampionshipDayTest, TheLastDaysOpeningEndsWithItsSoundOnceAndOtherGamesWithNone) {
  ASSERT_EQ(Game()->GetNumCurrentTournamentTables(), 1) << "one table left: the last day";
  struct {
    u32 event;
    u32 sound;
  } const cases[] = {{kChampionshipMainEvent, kLastDaySound}, {0, 0}};
  for (const auto& c : cases) {
    Game()->m_iCurrentEvent = c.event;
    // Taking the sounds empties the record, so what earlier steps played can't be counted as this
    // opening's.
    TakeShellSounds();
    Flow().InitGameReady();
    const std::vector<u32> played = TakeShellSounds();
    const auto count = [&played](u32 sound) { return std::count(played.begin(), played.end(), sound); };
    EXPECT_EQ(count(kLastDaySound), c.sound == kLastDaySound ? 1 : 0) << c.event;
    EXPECT_EQ(count(kFirstDaySound), 0) << c.event;
  }
  Game()->m_iCurrentEvent = 0;
}

}  // namespace
