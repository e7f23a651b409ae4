// What the game asks of the running game (career or not, a player's character that may have
// gone) and the hosts' talk as the nudges poll it.
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowPredicates.h"
#include "System/IO/InputSys.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Checks the predicates for the kind of game, the lookup of a player's character, the hosts' talk
// and the picture-in-picture camera getter. The predicates depend on process-wide state, so this
// fixture sets the save type, the game area and the focused table index back to fixed defaults
// after each test. Tests that leave those alone use the base fixture, and themselves put back the
// pad flags or camera pointers they replace.
class CGameFlowPredicateTest : public CGameFlowTest {
 protected:
  void TearDown() override {
    gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
    gGameArea = GAME_AREA_NONE;
    gs_Poker.m_FocusedGameIndex = 0;
    CGameFlowTest::TearDown();
  }
};

TEST_F(CGameFlowPredicateTest, ACareerGameIsACareerEventsSaveInTheCareerAreaAtTheFocusedTable) {
  const struct {
    eSavedDataType save;
    eGameArea area;
    bool career;
  } cases[] = {{SAVED_DATA_VORN_EVENT, GAME_AREA_CAREER, true},
               {SAVED_DATA_CUSTOM_GAME, GAME_AREA_CAREER, false},
               {SAVED_DATA_FANTASY_EVENT, GAME_AREA_CAREER, false},
               {SAVED_DATA_VORN_EVENT, GAME_AREA_NONE, false}};
  // Only the first row has both a career event's save and the career area. Each later row breaks
  // one of the two.
  for (const auto& c : cases) {
    gSetCurrentSaveDataType(c.save);
    gGameArea = c.area;
    EXPECT_EQ(gIsCareerGame(nullptr), c.career) << c.save << " " << c.area;
    EXPECT_EQ(gIsCareerGame(Game()), c.career) << c.save << " " << c.area;
  }
  gSetCurrentSaveDataType(SAVED_DATA_VORN_EVENT);
  gGameArea = GAME_AREA_CAREER;
  // Fetched before the focus moves, so the pointer cannot depend on the new index. A named table
  // must be the focused one to count as a career game, while null leaves that condition out.
  CPokerGame* table = Game();
  gs_Poker.m_FocusedGameIndex = 3;  // another table has the focus
  EXPECT_FALSE(gIsCareerGame(table));
  EXPECT_TRUE(gIsCareerGame(nullptr));
}

TEST_F(CGameFlowPredicateTest, FantasyAndHeadsUpGamesAreTheirSaveTypes) {
  gSetCurrentSaveDataType(SAVED_DATA_FANTASY_EVENT);
  EXPECT_TRUE(gIsFantasyGame());
  EXPECT_FALSE(gIsHeadsUpGame());
  gSetCurrentSaveDataType(SAVED_DATA_HEADSUP);
  EXPECT_FALSE(gIsFantasyGame());
  EXPECT_TRUE(gIsHeadsUpGame());
}

TEST_F(CGameFlowTest, ADepartedPlayersCharacterIsNullWithoutStopping) {
  CPokerPlayer* player = Game()->GetPlayer(4);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(gFindPokerPlayerComponent(nullptr), nullptr);
  EXPECT_EQ(gFindPokerPlayerComponent(player), nullptr) << "no object";
  // The object is never handed to the lookup: carrying the player's id is enough for it to be
  // found. Without a character component the answer is still null.
  CCompositeObject object(gGetPlayerID(player->m_SessionPlayerIndex));
  EXPECT_EQ(gFindPokerPlayerComponent(player), nullptr) << "no character";
  CPokerPlayerComponent* character = new CPokerPlayerComponent(nullptr, nullptr, false, player);
  object.AddComponent(character);
  EXPECT_EQ(gFindPokerPlayerComponent(player), character);
}

TEST_F(CGameFlowTest, AnAbortedOrHostlessTalkIsOverAndSwallowsAOnEveryPad) {
  CInputSys* input = CInputSys::Get();
  const bool attached[2] = {input->m_aPads[0].m_bIsAttached, input->m_aPads[1].m_bIsAttached};
  input->m_aPads[0].m_bIsAttached = input->m_aPads[1].m_bIsAttached = true;
  // Latched presses are a bit mask by button number. B is latched beside A to show that only A's
  // bit is taken.
  const u32 aAndB = (1u << PAD_A) | (1u << PAD_B);
  // 170 is a waiting abort and 0 is none. With no host component both must end the talk and leave
  // the abort at 0.
  for (int abort : {170, 0}) {
    Flow().m_pHostComponent = nullptr;
    Flow().m_AbortAIEvent = abort;
    // Latched again in each round, because the round before has taken A.
    input->m_aPads[0].m_iLatchedUnmapped = input->m_aPads[1].m_iLatchedUnmapped = aAndB;
    EXPECT_TRUE(Flow().PlayAnnouncers()) << abort;
    EXPECT_EQ(Flow().m_AbortAIEvent, 0);
    EXPECT_EQ(input->m_aPads[0].m_iLatchedUnmapped, 1u << PAD_B) << abort;
    EXPECT_EQ(input->m_aPads[1].m_iLatchedUnmapped, 1u << PAD_B) << abort;
  }
  input->m_aPads[0].m_bIsAttached = attached[0];
  input->m_aPads[1].m_bIsAttached = attached[1];
  input->m_aPads[0].m_iLatchedUnmapped = input->m_aPads[1].m_iLatchedUnmapped = 0;
}

TEST_F(CGameFlowTest, PictureInPictureCamerasAreOneToThree) {
  // In this style the child process runs the test binary afresh instead of going on from a fork of
  // this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CPIPCameraComponent* const saved[3] = {Flow().m_pPIPOne, Flow().m_pPIPTwo, Flow().m_pPIPThree};
  // Made-up addresses that are compared and never followed. They must be replaced by the saved
  // pointers before the fixture goes down.
  CPIPCameraComponent* const cams[3] = {reinterpret_cast<CPIPCameraComponent*>(0x10),
                                        reinterpret_cast<CPIPCameraComponent*>(0x20),
                                        reinterpret_cast<CPIPCameraComponent*>(0x30)};
  Flow().m_pPIPOne = cams[0];
  Flow().m_pPIPTwo = cams[1];
  Flow().m_pPIPThree = cams[2];
  for (int n = 1; n <= 3; ++n) {
    // Numbers start at 1, so camera n is cams[n - 1], and 0 and 4 lie just outside the range.
    EXPECT_EQ(Flow().GetPicInPicCam(n), cams[n - 1]);
  }
  EXPECT_DEATH(Flow().GetPicInPicCam(4), "no picture-in-picture camera 4");
  EXPECT_DEATH(Flow().GetPicInPicCam(0), "no picture-in-picture camera 0");
  Flow().m_pPIPOne = saved[0];
  Flow().m_pPIPTwo = saved[1];
  Flow().m_pPIPThree = saved[2];
}

}  // namespace
