// What the characters ask of the game flow: whether a cut scene shows, the character of a
// session player (a missing one stops the program) and the sound of a dealt card.
#include <set>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowSequences.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Checks three lookups that characters make, over the real session the fixture builds. The cut
// scene answer follows the nudge active on the focused table, so the test writes that field
// directly. A character is found from the player's session index through the ID of a composite
// object to the component it holds, and each missing link stops the program with its own message.
TEST_F(CGameFlowTest, ACutSceneShowsWhileTheFocusedTablePresentsOne) {
  const struct {
    eNudgeTypes active;
    bool cutScene;
  } cases[] = {{NS_DO_INTRO_CAM, true},        {NS_DISPLAYING_VORN_WINNER, true}, {NS_HOSTS_TALKING_ONSCREEN, true},
               {NS_PLAY_CUT_SCENE, true},      {NS_DEAL_FLOP, false},             {NS_DISPLAYING_HAND_WINNER, false},
               {NUDGE_NONE, false}};
  for (const auto& c : cases) {
    EmptyRing().mActiveNudge = c.active;
    EXPECT_EQ(gIsAnyCutScene(), c.cutScene) << c.active;
  }
  EmptyRing().mActiveNudge = NS_PLAY_CUT_SCENE;
  gs_Poker.m_FocusedGameIndex = 5;  // no such table
  EXPECT_FALSE(gIsAnyCutScene());
  gs_Poker.m_FocusedGameIndex = 0;
}

TEST_F(CGameFlowTest, ASessionPlayersCharacterIsFoundOrTheProgramStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CPokerPlayer* player = Game()->GetPlayer(2);
  ASSERT_NE(player, nullptr);
  EXPECT_DEATH(gGetPokerPlayerComponent(player), "no CompositeObject with sysID .* for player index");
  {
    // The ID is now found but the component is not, so the second message is due. The block
    // destroys this object before the complete one takes the same ID.
    CCompositeObject bare(gGetPlayerID(player->m_SessionPlayerIndex));
    EXPECT_DEATH(gGetPokerPlayerComponent(player->m_SessionPlayerIndex), "doesn't have a CPokerPlayerComponent");
  }
  CCompositeObject object(gGetPlayerID(player->m_SessionPlayerIndex));
  CPokerPlayerComponent* character = new CPokerPlayerComponent(nullptr, nullptr, false, player);
  object.AddComponent(character);
  EXPECT_EQ(gGetPokerPlayerComponent(player), character);
  EXPECT_DEATH(gGetPokerPlayerComponent(static_cast<CPokerPlayer*>(nullptr)), "NULL Player pointer");
}

TEST_F(CGameFlowTest, ADealtCardSoundsLikeOneOfFour) {
  const std::set<u32> sounds = {0xE27C350C, 0x094B8E0F, 0xE689E531, 0x0455FE48};
  std::set<u32> heard;
  // With four equally likely sounds, a given one would be missed in 200 draws with a chance of
  // 0.75 to the power 200, about 1e-25, so asking for all four does not make the test fail at
  // random.
  for (int i = 0; i < 200; ++i) {
    const u32 sound = gGetDealSound();
    EXPECT_EQ(sounds.count(sound), 1u) << std::hex << sound;
    heard.insert(sound);
  }
  EXPECT_EQ(heard, sounds);
}

}  // namespace
