// The player character: idles by personality (pool idles only where allowed), decision
// sequences that report their end to the game flow once, the script filters, and the key
// frames that animate and show the seat's props on the focused table only.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Shell/Code/ShObject.h"
#include "System/Config/EngineConfig.h"
#include "Tests/Game/PokerCharacters/PokerCharacterFixture.h"

namespace {

// Places a player character in a seat, starts an idle, a decision, a sub-sequence or a scripted
// animation on him, and steps him with Frame to see what plays. The body runs on channel 1 of his
// animation control, so the helpers read the animation name there, while the seat's animated props
// use channel 0 of their own controls. Animation types and key frames go into the global tables
// first, and only then does a test start what looks them up. Ended sequences are read from the
// CGameFlow singleton, whose count carries over and is therefore compared as a difference.
const u32 kPoolTable = 0x96EA9CF3;
const u32 kFold = 0x381361F5;
const u32 kCheck = 0x0228B7A3;
const u32 kBet = 0x2529E9C6;
const u32 kAllIn = 0x3FD0A08D;
const u32 kStandUp = 0x5A1F0306;

u32 ID(const char* name) { return CStringToID(name); }

class CPlayerTest : public CPokerCharacterTest {
 protected:
  // Starts on the platform where pose 2 gets no pool idles, so a test that wants them has to
  // switch it. The idle type holds a single 0.1 s breath, which makes the names seen while idling
  // predictable.
  void SetUp() override {
    CPokerCharacterTest::SetUp();
    // The engine config is global, so the old platform is kept for TearDown to put back.
    m_eSavedPlatform = g_cEngineConfig.m_eEffectivePlatform;
    g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
    Table(PG_TEXAS_HOLD_EM, 4);
    m_uBreathe = AddAnim("breathe", 0.1f);
    AddType(kAnimTypeIdle, {m_uBreathe});
  }
  void TearDown() override {
    g_cEngineConfig.m_eEffectivePlatform = m_eSavedPlatform;
    // The pool sits in the global table and would otherwise still be there for later tests.
    CTable::s_pGlobalTable->Delete(kPoolTable);
    CPokerCharacterTest::TearDown();
  }

  // An idle pool for males in pose 2: two animations of equal weight in every column.
  void AddIdlePool() {
    // The pool is filed by gender and pose, with one row for each animation. A row holds
    // MAX_PERSONALITY_TYPES weights and then the animation id as its last element, so the id has
    // to be added after the weights. With 10 against 10 in each column, both animations are
    // equally likely whatever the personality.
    CTable* pose = CTable::s_pGlobalTable->AddTable(kPoolTable)->AddTable(kGenderMale)->AddTable(ID("Pose2"));
    for (const char* name : {"pool_a", "pool_b"}) {
      CTable* entry = pose->AddTableToTail();
      for (int column = 0; column < MAX_PERSONALITY_TYPES; ++column) {
        entry->AddIntegerToTail(10);
      }
      entry->AddIntegerToTail(static_cast<int>(AddAnim(name, 0.1f)));
    }
  }
  // The body animations the idle sequence starts over that many of its cycles.
  std::vector<u32> IdleCycles(CPokerPlayerComponent* character, int cycles) {
    // A cycle is noticed when the sequence state goes from below 2 to 2 within one update: the
    // body animation has then just been started and channel 1 holds its name. The limit of 100
    // updates per cycle means the list can come back short, so callers check how much they got.
    std::vector<u32> played;
    character->PlayAnimSequence(kAnimSeqIdle);
    for (int frame = 0; frame < 100 * cycles && static_cast<int>(played.size()) < cycles; ++frame) {
      const int before = character->m_iAnimSeqState;
      Frame(character);
      if (before < 2 && character->m_iAnimSeqState == 2) {
        played.push_back(character->m_pAnimControl->m_AnimChannels[1].m_AnimName);
      }
    }
    return played;
  }
  // The body animations of a sequence until the character is back in "idle".
  std::vector<u32> SequenceAnims(CPokerPlayerComponent* character) {
    // A name is recorded only when it changes, so one clip played twice in a row gives one entry.
    // The update that returns to idle is recorded too, so an empty channel (0) or the breath can
    // appear in the list.
    std::vector<u32> played;
    for (int frame = 0; frame < 1000 && character->m_iAnimSequenceID != kAnimSeqIdle; ++frame) {
      Frame(character);
      const u32 anim = character->m_pAnimControl->m_AnimChannels[1].m_AnimName;
      if (played.empty() || played.back() != anim) {
        played.push_back(anim);
      }
    }
    return played;
  }

  EMajorPlatform m_eSavedPlatform = MAJOR_PLATFORM_WII;
  u32 m_uBreathe = 0;
};

// The pool is filled on purpose: with the character in pose 2, the platform set in SetUp is what
// keeps its animations out. The next test switches the platform and gets them.
TEST_F(CPlayerTest, InPoseTwoOnThisConsoleTheIdlePlaysOnlyBreathing) {
  AddIdlePool();
  CPokerPlayerComponent* character = PlacePlayer(0);
  ASSERT_EQ(character->m_uAnimPose, 2u);
  const std::vector<u32> played = IdleCycles(character, 50);
  ASSERT_EQ(played.size(), 50u);
  for (u32 anim : played) {
    EXPECT_EQ(anim, m_uBreathe);
  }
}

// Between two pool idles lies a fixed number of breaths. With 7 the pattern repeats every 8
// cycles, so 40 cycles hold five pool idles and four gaps, enough for the three demanded below.
TEST_F(CPlayerTest, PoolIdlesComeAfterAsManyBreathsAsThePersonalityGives) {
  AddIdlePool();
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_X360;
  const struct {
    ePersonalityTypes personality;
    int breaths;
  } cases[] = {{PERSONALITY_ZOM_BLAND, 7}, {PERSONALITY_MAN_FRIEND, 4}, {PERSONALITY_NEU_HOSTILE, 5},
               {PERSONALITY_NONE, 5}};
  int i = 0;
  for (const auto& c : cases) {
    // The personality is set before the character is placed, and each case takes a fresh seat so
    // that no idle count carries over from the case before.
    m_pTable->Player(i).m_Personality = c.personality;
    CPokerPlayerComponent* character = PlacePlayer(i++);
    const std::vector<u32> played = IdleCycles(character, 40);
    std::vector<int> gaps;
    int breaths = -1;  // before the first pool idle the count started at random
    for (u32 anim : played) {
      if (anim != m_uBreathe) {
        // A gap is closed only by a second pool idle: pool, seven breaths, pool gives 7. The
        // breaths before the first pool idle and after the last are left out.
        if (breaths >= 0) {
          gaps.push_back(breaths);
        }
        breaths = 0;
      } else if (breaths >= 0) {
        ++breaths;
      }
    }
    ASSERT_GE(gaps.size(), 3u) << c.personality;
    for (int gap : gaps) {
      EXPECT_EQ(gap, c.breaths) << "personality " << c.personality;
    }
  }
}

// Six decisions share three types: call, raise and bet push chips, fold and discard use the fold
// type, and check has its own. Each must add exactly one to the flow's count, whether it plays out
// or is asked to end before its first update.
TEST_F(CPlayerTest, DecisionSequencesPlayTheirTypeAndReportTheirEndOnce) {
  AddSimpleType(kFold, "fold", 0.2f);
  AddSimpleType(kCheck, "check", 0.2f);
  AddSimpleType(kBet, "push_chips", 0.3f);
  CPokerPlayerComponent* character = PlacePlayer(2);
  const struct {
    u32 sequence;
    int important;
    u32 type;
    bool endAtOnce;  // asked to end before its first update
  } cases[] = {{kAnimSeqCall, 5, kBet, false},  {kAnimSeqRaise, 5, kBet, false},  {kAnimSeqFold, 3, kFold, false},
               {kAnimSeqCheck, 4, kCheck, false}, {kAnimSeqBet, 5, kBet, true},     {kAnimSeqDiscardCards, 3, kFold, true}};
  CGameFlow& flow = CGameFlow::Get();
  for (const auto& c : cases) {
    // Read after the previous case has ended its idle, so the report of that idle is not counted
    // here.
    const int reports = flow.m_iSequencesDone;
    character->PlayAnimSequence(c.sequence);
    EXPECT_EQ(flow.m_iSequencesDone, reports) << "no sequence ran before";
    if (c.endAtOnce) {
      character->m_iAnimSeqState = -1;
    }
    Frame(character);
    // This holds for both kinds of case: a sequence asked to end early still starts its type in
    // the update that ends it.
    EXPECT_EQ(character->m_iAnimType, c.type) << std::hex << c.sequence;
    if (c.endAtOnce) {
      EXPECT_EQ(character->m_iAnimSequenceID, kAnimSeqIdle) << "ended in its first update";
    } else {
      EXPECT_EQ(character->m_AnimIsImportant, c.important);
      SequenceAnims(character);
    }
    for (int frame = 0; frame < 30; ++frame) {
      Frame(character);  // idling reports nothing
    }
    EXPECT_EQ(flow.m_iSequencesDone, reports + 1) << std::hex << c.sequence;
    EXPECT_EQ(flow.m_iLastSequenceDonePlayer, 2);
    EXPECT_EQ(flow.m_uLastSequenceDone, c.sequence);
    EXPECT_EQ(character->m_AnimIsImportant, 0);
    // The next sequence ends the idle, which is reported too.
    character->PlayAnimSequence(0);
  }
}

// The stand-up clip follows the push only for a seated character; the other goes straight back to
// idle. Both finish with the flag false, so the list of clips is what tells the two apart.
TEST_F(CPlayerTest, AllInStandsUpOnlyASeatedCharacter) {
  const u32 push = AddAnim("all_in", 0.2f);
  const u32 stand = AddAnim("stand_up", 0.2f);
  AddType(kAllIn, {push});
  AddType(kStandUp, {stand});
  for (bool seated : {true, false}) {
    CPokerPlayerComponent* character = PlacePlayer(seated ? 0 : 1);
    character->m_bIsSeated = seated;
    character->PlayAnimSequence(kAnimSeqAllIn);
    const std::vector<u32> expected = seated ? std::vector<u32>{push, stand} : std::vector<u32>{push};
    EXPECT_EQ(SequenceAnims(character), expected) << "seated " << seated;
    EXPECT_FALSE(character->m_bIsSeated);
  }
}

// The count chooses the clip: 0 plays the check type, 3 the fold type, and -1 none at all. The
// done flag must be raised in all three cases, since the dealer's draw deal stops at a player
// until it is set.
TEST_F(CPlayerTest, ADrawDiscardShowsWhetherCardsWentAndMarksTheDiscardDone) {
  const u32 fold = AddAnim("throw_cards", 0.2f);
  const u32 check = AddAnim("keep_cards", 0.2f);
  AddType(kFold, {fold});
  AddType(kCheck, {check});
  const struct {
    int discarded;
    std::vector<u32> anims;
  } cases[] = {{0, {check}}, {3, {fold}}, {-1, {}}};
  int i = 0;
  for (const auto& c : cases) {
    m_pTable->Player(i).GetCurrentHand()->m_NumCardsDiscarded = c.discarded;
    CPokerPlayerComponent* character = PlacePlayer(i++);
    character->PlayAnimSequence(kAnimSeqDrawDiscard);
    EXPECT_FALSE(character->m_bDoneDiscarding);
    std::vector<u32> played = SequenceAnims(character);
    // Neither an empty channel nor the idle breath belongs to the discard; without them the -1
    // case leaves an empty list.
    played.erase(std::remove(played.begin(), played.end(), 0u), played.end());
    played.erase(std::remove(played.begin(), played.end(), m_uBreathe), played.end());
    EXPECT_EQ(played, c.anims) << c.discarded << " discarded";
    EXPECT_TRUE(character->m_bDoneDiscarding) << c.discarded << " discarded";
  }
}

// The first script plays once and the character is held, then the second repeats with a fade into
// each new play. The jump lasts 0.2 s, about 6 updates, so a first wave at step 23 or later proves
// the hold.
TEST_F(CPlayerTest, TheTournamentWinStandsUpWaitsAndRepeatsItsSecondScriptUntilAskedToEnd) {
  const u32 jump = AddAnim("win_jump", 0.2f);
  const u32 wave = AddAnim("win_wave", 0.2f);
  AddType(0x36388F68, {jump, wave});
  CPokerPlayerComponent* character = PlacePlayer(0);
  character->PlayAnimSequence(kAnimSeqTournamentWin);
  Frame(character);
  EXPECT_FALSE(character->m_bIsSeated);
  EXPECT_EQ(character->m_AnimIsImportant, 1);
  EXPECT_EQ(character->m_pAnimControl->m_AnimChannels[1].m_AnimName, jump);
  int starts = 0;  // fades into a new play of the second script
  int firstWave = -1;
  // Numbering starts at 1 because the first update was already made above.
  for (int frame = 1; frame <= 200; ++frame) {
    const bool fading = character->m_pAnimControl->IsBlending(1);
    Frame(character);
    const CAnimController& body = character->m_pAnimControl->m_AnimChannels[1];
    // A new play shows as a fade that was not running before the update and is there after it,
    // with the wave as its animation. Looking only at the start of the fade keeps one play from
    // being counted in several updates.
    if (!fading && body.m_pBlendAnimation != nullptr && body.m_AnimName == wave) {
      ++starts;
      firstWave = firstWave < 0 ? frame : firstWave;
    }
  }
  EXPECT_GE(firstWave, 23) << "the win holds for 23 frame steps first";
  // A wave and its fade take at most 0.5 s, or 15 updates, so the 177 updates after the hold have
  // room for about 11 plays; 5 is a loose lower bound.
  EXPECT_GE(starts, 5) << "200 updates hold many waves of 0.2 s with 0.3 s fades";
  EXPECT_EQ(character->m_iAnimSequenceID, kAnimSeqTournamentWin) << "only ends when asked";
  EXPECT_EQ(character->m_pAnimControl->m_AnimChannels[1].m_AnimName, wave);
  // Starting another sequence is what ends the win and sends its report.
  character->PlayAnimSequence(kAnimSeqIdle);
  EXPECT_EQ(CGameFlow::Get().m_uLastSequenceDone, kAnimSeqTournamentWin);
}

// Two of the ids lead to the first script of the type and one to the second. An unknown id must
// clear itself in its first update, or the character would stay stuck in a sub-sequence that plays
// nothing.
TEST_F(CPlayerTest, SubSequencesPlayTheirScriptAndEndWithIt) {
  const u32 first = AddAnim("glance", 0.2f);
  const u32 second = AddAnim("shrug", 0.2f);
  AddType(0x33EA6E1B, {first, second});
  CPokerPlayerComponent* character = PlacePlayer(1);
  const struct {
    u32 id;
    u32 body;  // 0: no such sub-sequence
  } cases[] = {{0xCD0BA42E, first}, {0x01D884DC, first}, {0xBA0C94B8, second}, {0x1234ABCD, 0}};
  for (const auto& c : cases) {
    character->PlayAnimSubSequence(c.id);
    Frame(character);
    if (c.body == 0) {
      EXPECT_EQ(character->m_iAnimSubSequenceID, 0u) << "an unknown one ends at once";
      continue;
    }
    EXPECT_EQ(character->m_pAnimControl->m_AnimChannels[1].m_AnimName, c.body) << std::hex << c.id;
    EXPECT_EQ(character->m_iAnimSubSequenceID, c.id);
    int frames = 0;
    while (character->m_iAnimSubSequenceID != 0 && frames < 1000) {
      Frame(character);
      ++frames;
    }
    // Of the 6 updates in 0.2 s the first was made above, which leaves 5.
    EXPECT_GE(frames, 5) << "ends with its 0.2 s animation";
    EXPECT_LT(frames, 1000);
  }
}

// Each row builds a script with one condition key and asks IsAnimFiltered about it; true means the
// character may not play that script. Limits are tried on both sides: a loss of 0.3 passes and
// 0.29 is filtered, a win of 0.5 passes and 0.49 is filtered, and a demand for 10 chips passes
// while 11 is filtered.
TEST_F(CPlayerTest, ScriptsAreFilteredByLooksSeatResultsChipsAndCards) {
  CPokerPlayer& player = m_pTable->Player(1);
  m_pTable->Deal(player, "AS KD");
  // With two cards, the 0xA7FFD4F9 rows pass for a value of 2 and are filtered for 3.
  player.m_HighHand.m_CardCount = 2;
  Game().m_MinimumBet = 100;  // chips of 500 and 100
  CPokerPlayerComponent* character = PlacePlayer(1);
  CTable blueprint;
  blueprint.AddSysID(ID("IsPro"), ID("yes"));
  using Setup = std::function<void(CPokerPlayerComponent&)>;
  // Leaves the character as the loop has reset him, for rows that test a key against the default
  // state.
  const auto none = [](CPokerPlayerComponent&) {};
  const struct {
    u32 key;
    int value;  // a boolean key holds true; -1 holds it false
    bool isInteger;
    Setup setup;
    bool filtered;
  } cases[] = {
      {0x3861A03F, 1, false, [](CPokerPlayerComponent& c) { c.m_iHat = ID("cap"); }, true},
      {0x3861A03F, -1, false, [](CPokerPlayerComponent& c) { c.m_iHat = ID("cap"); }, false},
      {0x3861A03F, 1, false, none, false},
      {0x3723A9C1, 1, false, none, true},
      {0x39B94A35, 1, false, [](CPokerPlayerComponent& c) { c.m_iGlasses = ID("specs"); }, true},
      {0x39B94A35, 1, false, none, false},
      {0x739FA8D2, 1, false, [&](CPokerPlayerComponent& c) { c.SetBlueprint(&blueprint); }, true},
      {0x739FA8D2, 1, false, none, false},
      {0xA30A7087, 1, false, none, true},
      {0xA0D9F079, 1, false, none, false},
      {0xA0D9F079, 1, false, [](CPokerPlayerComponent& c) { c.m_bIsSeated = false; }, true},
      {0x32A631F2, 1, false, [](CPokerPlayerComponent& c) { c.m_uLastLossPercentage = 0.29f; }, true},
      {0x32A631F2, 1, false, none, false},
      {0x5B729691, 1, false, [](CPokerPlayerComponent& c) { c.m_uLastWinPercentage = 0.49f; }, true},
      {0x5B729691, 1, false, none, false},
      {0xA7FFD4F9, 3, true, none, true},
      {0xA7FFD4F9, 2, true, none, false},
      {0xE3E4269A, 1, false, [](CPokerPlayerComponent& c) { c.m_pPlayer->m_bIsFolded = true; }, true},
      {0xE3E4269A, 1, false, [](CPokerPlayerComponent& c) { c.m_pPlayer->m_IsOut = OS_LOST_ALL_MONEY; }, true},
      {0xE3E4269A, 1, false, none, false},
      {0x15F61704, 1, false, [](CPokerPlayerComponent& c) { c.m_bCardsOnHead = true; }, true},
      {0x140AD632, 1, false, none, true},
      {0x140AD632, 1, false, [](CPokerPlayerComponent& c) { c.m_bCardsOnHead = true; }, false},
      {0xE236D651, 10, true, none, false},  // 1,000 is ten chips of 100
      {0xE236D651, 11, true, none, true},
      {0xE236D651, 1, true, [](CPokerPlayerComponent& c) { c.m_pPlayer = nullptr; }, true},
      {0x6E910A79, 2, true, none, false},
      {0x6E910A79, 3, true, none, true},
      {0x6E910A79, 2, true, [](CPokerPlayerComponent& c) { c.m_pPlayer = nullptr; }, true},
  };
  int row = 0;
  for (const auto& c : cases) {
    // Rows change both the character and his player, and some null m_pPlayer, so the state is put
    // back before each setup. Clearing the blueprint also has to take off the hat and the glasses
    // that earlier rows set directly: later rows with the same keys and no setup expect neither.
    character->SetBlueprint(nullptr);
    character->m_pPlayer = &player;
    character->m_bIsSeated = true;
    character->m_uLastLossPercentage = 0.3f;
    character->m_uLastWinPercentage = 0.5f;
    character->m_uAnimPose = 2;
    character->m_bCardsOnHead = false;
    player.m_bIsFolded = false;
    player.m_IsOut = OS_STILL_PLAYING;
    c.setup(*character);
    CTable script;
    if (c.isInteger) {
      script.AddInteger(c.key, c.value);
    } else {
      // A value of -1 becomes false here. In the hat row that means the condition filters nothing
      // although the hat is on.
      script.AddBoolean(c.key, c.value > 0);
    }
    EXPECT_EQ(character->IsAnimFiltered(&script), c.filtered) << "row " << row << " key " << std::hex << c.key;
    ++row;
  }
  // No script means no conditions, so nothing is filtered.
  EXPECT_FALSE(character->IsAnimFiltered(nullptr));
}

// The key frame sits at 15, half a second into a 2 s clip. After 20 updates it has been reached
// and the element is visible with its spin running. After 5 it has not, so when the idle script
// replaces the clip it is applied as finished: the spin stands at its full 1.0 s and the element
// is hidden again.
TEST_F(CPlayerTest, AShellElementKeyFramePlaysOnTheElementAndHidesItAgainWhenSkipped) {
  const u32 spin = AddAnim("chip_spin", 1.0f);
  CTable* type = AddType(ID("ShowOffChip"), {AddAnim("hold_up", 2.0f)});
  CTable* keyFrame = type->GetTable(kGenderMale, true)->GetTableByIndex(0, true)->AddTable(ID("KeyFrames"))->AddTableToTail();
  keyFrame->AddInteger(ID("Frame"), 15);
  keyFrame->AddSysID(ID("func"), 0x6478B92F);
  keyFrame->AddTable(ID("FuncParams"))->AddSysID(ID("Anim"), spin);  // the default element 0x58BAC2C3
  CShObjElement3D& element = *new CShObjElement3D;  // the list deletes it
  element.SetName(0x58BAC2C3);
  CPoseCountingObject pose;
  CAnimController controller;
  controller.AttachToObject(&pose);
  element.m_pAnim = &controller;
  element.m_bHidden = 1;
  CShObjectList::Get()->AddObject(&element);

  CPokerPlayerComponent* character = PlacePlayer(0);
  for (bool skipped : {false, true}) {
    // Both passes start hidden and stopped, so the second cannot succeed on what the first left
    // behind.
    element.m_bHidden = 1;
    controller.StopAnimation();
    character->PlayScriptedAnimation(ID("ShowOffChip"), 0);
    const int frames = skipped ? 5 : 20;  // the key frame fires at frame 15
    for (int frame = 0; frame < frames; ++frame) {
      Frame(character);
    }
    if (skipped) {
      character->PlayScriptedAnimation(kAnimTypeIdle, 0);
    }
    EXPECT_EQ(controller.m_AnimName, spin) << "skipped " << skipped;
    EXPECT_EQ(element.m_bHidden, skipped ? 1 : 0);
    if (skipped) {
      EXPECT_FLOAT_EQ(controller.m_Time, 1.0f);
    }
  }
  // Done before the test returns, while the controller and the pose still exist: both are locals,
  // and the element points to the controller.
  CShObjectList::Get()->DeleteObject(&element);
}

// One script drives chair, cards and chips through key frames at 0, 30 and 40 and is cut off
// between the last two. The ones at 40 must still take effect, so that the props end up where the
// full script would have put them.
TEST_F(CPlayerTest, KeyFramesAnimateAndShowTheSeatPropsOfTheFocusedTableOnly) {
  const u32 chairAnim = AddAnim("chair_turn", 1.0f);
  const u32 cardAnim = AddAnim("cards_lift", 1.0f);
  CTable* type = AddType(ID("LeanToChair"), {AddAnim("lean", 2.0f)});
  CTable* keyFrames = type->GetTable(kGenderMale, true)->GetTableByIndex(0, true)->AddTable(ID("KeyFrames"));
  // Returns the parameter table, so a call can be followed directly by the values that the key
  // frame's function reads.
  const auto addKeyFrame = [&](int frame, u32 func) {
    CTable* keyFrame = keyFrames->AddTableToTail();
    keyFrame->AddInteger(ID("Frame"), frame);
    keyFrame->AddSysID(ID("func"), func);
    return keyFrame->AddTable(ID("FuncParams"));
  };
  addKeyFrame(0, ID("PlayAnimOnChair"))->AddSysID(ID("Anim"), chairAnim);
  addKeyFrame(0, 0x5093B954)->AddSysID(ID("op"), ID("Hide"));
  addKeyFrame(30, 0x5093B954)->AddSysID(ID("op"), ID("Show"));
  // No card is named here, so the key frame acts on the seat's own card stack.
  addKeyFrame(40, ID("PlayAnimOnCard"))->AddSysID(ID("Anim"), cardAnim);
  const u32 chipAnim = AddAnim("chips_slide", 1.0f);
  CTable* toStack = addKeyFrame(40, 0xC9B15628);
  toStack->AddSysID(ID("Type"), ID("Stack"));
  toStack->AddSysID(ID("Anim"), chipAnim);
  CTable* toSplatter = addKeyFrame(40, 0xC9B15628);
  toSplatter->AddSysID(ID("Type"), ID("Splash"));
  toSplatter->AddSysID(ID("Anim"), chipAnim);

  CPokerPlayerComponent* character = PlacePlayer(3);
  CPoseCountingObject propPose;
  // A prop starts hidden, so a visible one has been shown by a key frame. The control is returned
  // because the checks read its channel 0, and its parent leads back to the object and its hidden
  // flag.
  const auto prop = [&](u32 id) {
    CCompositeObject* object = new CCompositeObject(id);
    object->AddComponent(new CModelComponent);
    CAnimControlComponent* control = new CAnimControlComponent(false);
    object->AddComponent(control);
    object->Finalize();
    control->UpdateObject(&propPose);
    object->m_bIsHidden = 1;
    m_Objects.push_back(object);
    return control;
  };
  CAnimControlComponent* chair = prop(CGameFlow::ms_iPlayerChairNames[3]);
  CAnimControlComponent* stack = prop(CGameFlow::ms_iPlayerCardStackNames[3]);
  // The card stack starts visible instead, so that the Hide at frame 0 has something to change.
  stack->GetParentObject()->m_bIsHidden = 0;
  CAnimControlComponent* splatter = prop(CGameFlow::ms_iSplatterChipStackNames[3]);
  // The chip stack as the scene has it before its instanced object is taken.
  CCompositeObject* chipObject = new CCompositeObject(CGameFlow::ms_iPlayerChipStackNames[3]);
  C3DChipComponent* chips = new C3DChipComponent(0);
  chipObject->AddComponent(chips);
  // Starts from zero, so a later match with his cash shows that the key frame set it.
  chips->m_iValue = 0;
  m_Objects.push_back(chipObject);

  character->PlayScriptedAnimation(ID("LeanToChair"), 0);
  Frame(character);
  EXPECT_FALSE(chair->GetParentObject()->m_bIsHidden);
  EXPECT_EQ(chair->m_AnimChannels[0].m_AnimName, chairAnim);
  EXPECT_TRUE(stack->GetParentObject()->m_bIsHidden) << "hidden by the key frame at 0";
  // Frame 30 lies at 1.0 s and frame 40 at about 1.33 s; stopping just past 1.02 s puts the cut
  // between them.
  while (character->m_pAnimControl->GetTime(1) < 1.02f) {
    Frame(character);
  }
  EXPECT_FALSE(stack->GetParentObject()->m_bIsHidden) << "shown at frame 30";
  EXPECT_EQ(stack->m_AnimChannels[0].m_AnimName, 0u);

  // A new script before frame 40: the card animation still runs, straight to its end.
  character->PlayScriptedAnimation(ID("LeanToChair"), 0);
  // No update has run since the call above, so PlayScriptedAnimation itself applies the key frames
  // it cuts off.
  EXPECT_EQ(stack->m_AnimChannels[0].m_AnimName, cardAnim);
  EXPECT_FLOAT_EQ(stack->GetTime(0), stack->GetDuration(0));
  EXPECT_EQ(chips->m_AnimController.m_AnimName, chipAnim);
  EXPECT_FLOAT_EQ(chips->m_AnimController.m_Time, 1.0f);
  EXPECT_EQ(static_cast<int>(chips->m_iValue), character->m_pPlayer->GetCash()) << "the moved stack shows his money";
  EXPECT_EQ(splatter->m_AnimChannels[0].m_AnimName, chipAnim) << "any other type moves the splatter stack";
  EXPECT_FLOAT_EQ(splatter->GetTime(0), 1.0f);

  // Another table in focus: the chair is left alone, the cards still follow the script.
  m_pTable->m_Session.m_FocusedGameIndex = 1;
  chair->GetParentObject()->m_bIsHidden = 1;
  chair->StopAll();
  // These updates run the second play from its start, so its key frames at 0 come due: the chair's
  // is ignored while another table has the focus, the Hide on the cards is carried out.
  for (int frame = 0; frame < 20; ++frame) {
    Frame(character);
  }
  EXPECT_TRUE(chair->GetParentObject()->m_bIsHidden);
  EXPECT_EQ(chair->m_AnimChannels[0].m_AnimName, 0u);
  EXPECT_TRUE(stack->GetParentObject()->m_bIsHidden);
}

// The rules pay the pot before the winner's clip shows him taking it: the pot's stack stays in
// the middle of the table until the key frame that moves his stack, then shows what is left.
TEST_F(CPlayerTest, AWonPotStaysInTheMiddleUntilTheWinnersStackKeyFrameGathersIt) {
  CTable* type = AddType(ID("Win"), {AddAnim("win", 2.2f)});
  CTable* gather = type->GetTable(kGenderMale, true)->GetTableByIndex(0, true)->AddTable(ID("KeyFrames"))->AddTableToTail();
  // Frame 36 lies at 1.2 s; the two loops below stop at 1.15 s and 1.25 s to look just before and
  // just after it.
  gather->AddInteger(ID("Frame"), 36);
  gather->AddSysID(ID("func"), 0xC9B15628);
  CTable* params = gather->AddTable(ID("FuncParams"));
  params->AddSysID(ID("Type"), ID("Stack"));
  params->AddSysID(ID("Anim"), AddAnim("chips_gather", 1.0f));
  CPokerPlayerComponent* character = PlacePlayer(3);
  const auto stack = [this](u32 id) {
    CCompositeObject* object = new CCompositeObject(id);
    C3DChipComponent* chips = new C3DChipComponent(0);
    object->AddComponent(chips);
    m_Objects.push_back(object);
    return chips;
  };
  C3DChipComponent* pot = stack(0x6ED99154);
  C3DChipComponent* seat = stack(CGameFlow::ms_iPlayerChipStackNames[3]);
  CGameFlow& flow = CGameFlow::Get();
  // The flow is shared between tests, so a pot value remembered from an earlier one must not
  // affect the first UpdatePotStack.
  flow.m_iLastPotValue = 0;

  Game().mPot.Add(60);
  flow.UpdatePotStack(Game());
  EXPECT_EQ(pot->m_iValue, 60u);
  // Paid out: the money is the winner's, the chips still lie in the middle.
  Game().mPot.Add(-60);
  // The 60 leaves the pot and reaches his cash before the clip starts, so after the gather the
  // seat's stack must match the raised amount.
  CPokerPlayer& winner = m_pTable->Player(3);
  winner.SetCash(winner.GetCash() + 60);
  character->PlayScriptedAnimation(ID("Win"), 0);
  while (character->m_pAnimControl->GetTime(1) < 1.15f) {
    // Called before each update although the pot is already 0, because this is the call that could
    // empty the middle stack too early.
    flow.UpdatePotStack(Game());
    Frame(character);
    ASSERT_EQ(pot->m_iValue, 60u) << "at " << character->m_pAnimControl->GetTime(1) << " s";
  }
  while (character->m_pAnimControl->GetTime(1) < 1.25f) {
    flow.UpdatePotStack(Game());
    Frame(character);
  }
  EXPECT_EQ(pot->m_iValue, 0u) << "gathered at frame 36";
  EXPECT_EQ(static_cast<int>(seat->m_iValue), winner.GetCash());
  // The next hand's pot is shown as it grows.
  Game().mPot.Add(20);
  // The hold is over once the chips are gathered: the new 20 shows at once, with nothing left of
  // the old 60.
  flow.UpdatePotStack(Game());
  EXPECT_EQ(pot->m_iValue, 20u);
}

}  // namespace
