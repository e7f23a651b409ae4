// Players out in a hand: the one the elimination features (the best placed, anybody but the
// key player first), and the presentation that hangs on its commentary cut short after 12
// seconds with its warning.
#include <memory>
#include <string>
#include <vector>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Calls the flow's handler for leaving players directly, one call a frame, instead of through the
// flow's Update. PlayersOut fills the game's list of players just out, FramesUntilDone empties the
// ring and calls the handler until it reports that it is done, and the tests then read the
// scripted event manager and the hidden flags. Every seat gets a composite object with a player
// component in SetUp, because the handler hides the leavers and features one of them through these
// objects.
const u32 kComputerPlayerOutEvent = 0x743D375A;

class CEliminationNudgeTest : public CGameFlowTest {
 protected:
  static constexpr int kKeySeat = 0;

  void SetUp() override {
    CGameFlowTest::SetUp();
    m_pSavedKey = Game()->GetKeyPlayer();
    Game()->m_TournamentMode = TOURNAMENT_NONE;
    Game()->SetKeyPlayer(Game()->GetPlayer(kKeySeat));
    for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
      CPokerPlayer* player = Game()->GetPlayer(seat);
      m_Objects.push_back(std::make_unique<CCompositeObject>(gGetPlayerID(player->m_SessionPlayerIndex)));
      m_Objects.back()->AddComponent(new CPokerPlayerComponent(nullptr, nullptr, false, player));
    }
    // The flow outlives a test, so an abort left by another one would carry over.
    Flow().m_AbortAIEvent = 0;
  }

  void TearDown() override {
    // The flag sits in a shared manager; left on, it would hold up the next presentation until its
    // timeout.
    CScriptedEventManager::Get()->m_Vesk.m_bVOIsPlaying = false;
    Game()->m_NumJustOutPlayers = 0;
    Game()->SetKeyPlayer(m_pSavedKey);
    // The components hold pointers to players, so the objects go before the session is closed.
    m_Objects.clear();
    CGameFlowTest::TearDown();
  }

  // The players out this hand, by seat and the place each finished in.
  static void PlayersOut(std::initializer_list<std::pair<int, int>> seatsAndPlaces) {
    // Resetting the count starts a new list; entries are then written from index 0 over the old
    // ones.
    Game()->m_NumJustOutPlayers = 0;
    for (const auto& [seat, place] : seatsAndPlaces) {
      CPokerPlayer* player = Game()->GetPlayer(seat);
      player->m_AwardPlace = place;
      Game()->m_pJustOutPlayer[Game()->m_NumJustOutPlayers++] = player;
    }
  }

  // The handler's calls, one a frame, until it is done; -1 when not done within limit.
  static int FramesUntilDone(int limit) {
    CNudge& nudge = EmptyRing();
    nudge.mActiveNudge = NS_INIT_PLAYER_LEAVING;
    nudge.mActiveParams = 0;
    nudge.mNudgeSubstate = 0;
    for (int frame = 1; frame <= limit; ++frame) {
      // NUDGE_NONE asks for another frame, anything else means done. Frames count from 1, so a
      // handler that finishes at once gives 1.
      if (Flow().HandleAIEvent(NS_INIT_PLAYER_LEAVING, 0, 0) != NUDGE_NONE) {
        return frame;
      }
    }
    return -1;
  }

  CPokerPlayer* m_pSavedKey = nullptr;
  std::vector<std::unique_ptr<CCompositeObject>> m_Objects;
};

TEST_F(CEliminationNudgeTest, TheBestPlacedLeaverIsFeaturedAndTheKeyPlayerOnlyWhenAlone) {
  // A lower place is better: seat 5 in place 6 beats seat 3 in place 7 in either order. The key
  // player in place 5 is still passed over for seat 4 in place 8, and alone starts no event.
  const struct {
    const char* name;
    std::initializer_list<std::pair<int, int>> out;
    int featuredSeat;  // -1: no event
  } cases[] = {
      {"two computer players", {{3, 7}, {5, 6}}, 5},
      {"the better placed first", {{5, 6}, {3, 7}}, 5},
      {"the key player better placed", {{kKeySeat, 5}, {4, 8}}, 4},
      {"the key player listed last", {{4, 8}, {kKeySeat, 5}}, 4},
      {"the key player alone", {{kKeySeat, 5}}, -1},
  };
  for (const auto& c : cases) {
    PlayersOut(c.out);
    for (const auto& object : m_Objects) {
      // The row before hid its leavers; without this they would count as having left in this row
      // too.
      object->m_bIsHidden = 0;
    }
    CScriptedEventManager* events = CScriptedEventManager::Get();
    // Cleared so that a row cannot pass on the event of the row before.
    events->m_uCurrentEvent = 0;
    const int started = events->m_iEventsStarted;
    EXPECT_EQ(FramesUntilDone(10), 1) << c.name << ": nothing holds it with the commentary silent";
    for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
      bool out = false;
      for (const auto& left : c.out) {
        out = out || left.first == seat;
      }
      EXPECT_EQ(m_Objects[seat]->m_bIsHidden != 0, out) << c.name << ": the leavers leave the table, seat " << seat;
    }
    if (c.featuredSeat < 0) {
      EXPECT_EQ(events->m_iEventsStarted, started) << c.name;
      continue;
    }
    EXPECT_EQ(events->m_uCurrentEvent, kComputerPlayerOutEvent) << c.name;
    EXPECT_EQ(events->m_iCurrentSeat, c.featuredSeat) << c.name;
    EXPECT_EQ(events->m_pCurrentActor, m_Objects[c.featuredSeat]->GetComponent(COMPONENT_ANIMATED_CHARACTER))
        << c.name;
  }
}

TEST_F(CEliminationNudgeTest, CommentaryThatNeverEndsIsCutShortAfterTwelveSeconds) {
  PlayersOut({{3, 7}});
  CScriptedEventManager::Get()->m_Vesk.m_bVOIsPlaying = true;
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // The commentary flag stays on, so only the timeout can end this. The limit of 2000 frames is
  // about 33 seconds, well past it.
  const int frames = FramesUntilDone(2000);
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  // A frame is 1/60 s: 12.0 s of timer, counted from the first frame.
  EXPECT_GE(frames, 719);
  // Twelve seconds at 60 frames are 720; the window of 719 to 722 leaves room for rounding in the
  // summed frame times.
  EXPECT_LE(frames, 722);
  EXPECT_NE(log.find("+++ WARNING -- timeoutAbort in Elimination Event!!!!!!======"), std::string::npos) << log;
}

}  // namespace
