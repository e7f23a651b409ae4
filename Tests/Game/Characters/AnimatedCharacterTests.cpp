// The animated character: pose changes before a script, the choice among recent scripts,
// the weighted pools and their counters, speed variance, key frames skipped by a new script,
// the instance array and broken animation data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AnimTimeStampManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "Support/ShellSounds.h"
#include "Support/AudioTestEnvironment.h"
#include "Tests/Game/Characters/CharacterTables.h"
#include "Tests/Poker/Session/SessionFixture.h"

namespace {

class CAnimatedCharacterTest : public CCharacterTablesTest {
 protected:
  // Without a blueprint the character uses the male sections of the tables, which is where most of
  // these tests put their scripts.
  CAnimatedCharacterComponent* Character(bool clonedGeom = false) {
    return Place(new CAnimatedCharacterComponent(nullptr, nullptr, clonedGeom));
  }
  // Channel 1 carries the body. The tests below find key frame animations on channel 0, the face
  // on 2 and the mouth on 3.
  u32 BodyAnim(const CAnimatedCharacterComponent* c) const { return c->m_pAnimControl->m_AnimChannels[1].m_AnimName; }
  // Frames until channel 1 has finished, at most ten seconds' worth.
  void FramesUntilBodyFinished(CAnimatedCharacterComponent* c) {
    // The limit keeps a body that never finishes from hanging the run; the checks after the call
    // then fail instead.
    for (int i = 0; i < 300 && !c->m_pAnimControl->IsFinished(1); ++i) {
      Frames(c->GetParentObject(), 1);
    }
  }
};

TEST_F(CAnimatedCharacterTest, AScriptNeedingAnotherPoseChangesPoseFirst) {
  AddAnim("Seated5", 1.0f);
  AddAnim("Change2to5", 0.5f);
  // The same script is played with and without a change type from pose 2 to 5. The tables are
  // emptied at the start of each pass, or the second would still find the change type of the
  // first.
  for (bool withChangeType : {true, false}) {
    SCOPED_TRACE(withChangeType ? "with a change type" : "without a change type");
    ResetTables();
    const u32 type = ID("NeedsPose5");
    Script(Scripts(type), ID("Seated5"))->AddInteger(kScriptNeededPoseID, 5);
    // The script says which pose it needs, the type lists the poses it offers. Both name 5, while
    // the character starts in 2.
    Type(type)->AddTable(kPoseListID)->AddIntegerToTail(5);
    if (withChangeType) {
      // The change type is found by a name put together from the old and the new pose.
      Script(Scripts(ID("Anim_Player_ChangePose_2_to_5")), ID("Change2to5"));
    }
    CAnimatedCharacterComponent* c = Character();
    ASSERT_EQ(c->m_uAnimPose, 2u);
    c->PlayScriptedAnimation(type, 0);
    // The pose counts as changed at once, even while the change animation is still playing.
    EXPECT_EQ(c->m_uAnimPose, 5u);
    if (withChangeType) {
      EXPECT_EQ(BodyAnim(c), ID("Change2to5")) << "the change plays first";
      // The wanted type waits in this field while the change plays, and is cleared when it starts.
      EXPECT_EQ(c->m_iNextAnimType, type);
      FramesUntilBodyFinished(c);
      // The waiting script starts in the update after the change has finished, hence one more
      // frame.
      Frames(c->GetParentObject(), 1);
      EXPECT_EQ(c->m_iNextAnimType, 0u);
    }
    EXPECT_EQ(BodyAnim(c), ID("Seated5"));
    EXPECT_EQ(c->m_iAnimType, type);
    DeleteObjects();
  }
}

TEST_F(CAnimatedCharacterTest, APoseTooLongForTheChangeNameChangesAtOnce) {
  const u32 type = ID("NeedsFarPose");
  Script(Scripts(type), AddAnim("FarPose", 1.0f))->AddInteger(kScriptNeededPoseID, 123456789);
  // Both lists are present and disagree: the override list says 123456789, the plain one 3. The
  // pose checked below shows which was used.
  Type(type)->AddTable(kPoseListOverrideID)->AddIntegerToTail(123456789);
  Type(type)->AddTable(kPoseListID)->AddIntegerToTail(3);
  // The full name has 37 characters. Cut at 31 it reads Anim_Player_ChangePose_2_to_123, so this
  // type is not found and its clip must not play.
  Script(Scripts(ID("Anim_Player_ChangePose_2_to_123456789")), AddAnim("NeverPlayed", 1.0f));
  CAnimatedCharacterComponent* c = Character();
  c->PlayScriptedAnimation(type, 0);
  EXPECT_EQ(c->m_uAnimPose, 123456789u) << "the override list is taken";
  EXPECT_EQ(BodyAnim(c), ID("FarPose")) << "a name cut at 31 characters names no change type";
}

TEST_F(CAnimatedCharacterTest, PoseChangesThatNeverReachTheirPoseStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const u32 change = ID("Anim_Player_ChangePose_2_to_5");
  // The change type is given a script that itself needs pose 5. Playing the change therefore asks
  // for the same change again, which would go on without end if the program did not stop it.
  for (u32 type : {ID("LoopsTo5"), change}) {
    Script(Scripts(type), AddAnim(type, 1.0f))->AddInteger(kScriptNeededPoseID, 5);
    Type(type)->AddTable(kPoseListID)->AddIntegerToTail(5);
  }
  CAnimatedCharacterComponent* c = Character();
  // The message names the change type that repeats, not the type that was requested.
  EXPECT_DEATH(c->PlayScriptedAnimation(ID("LoopsTo5"), 0), "Pose changes for Anim_Player_ChangePose_2_to_5 do not end");
}

TEST_F(CAnimatedCharacterTest, TwoRecentPicksInARowAnswerWithTheSecond) {
  const u32 type = ID("Recent");
  CTable* scripts = Scripts(type);
  const char* bodies[] = {"R0", "R1", "R2", "R3", "R4", "R5"};
  for (const char* body : bodies) {
    Script(scripts, AddAnim(body, 1.0f));
  }
  CAnimatedCharacterComponent* c = Character();
  // With all six bodies remembered, whichever script is drawn is too recent.
  for (const char* body : bodies) {
    c->StoreInAnimBuffer(ID(body));
  }
  // A seed whose first two picks differ, so the answer shows which one was taken.
  s32 seed = 1;
  // A generator of the same kind, run ahead of the game's to learn what it will draw.
  CRandom16 expected(seed);
  int first = 0, second = 0;
  for (;; ++seed) {
    expected.SetSeed(seed);
    first = expected.GetRandom(6);
    second = expected.GetRandom(6);
    if (first != second) {
      break;
    }
  }
  // From the same seed the game draws the two numbers found above.
  EngAsyncRandom.SetSeed(seed);
  // A value no call should return, so an index left unwritten would show.
  int index = -7;
  // The first draw is rejected as too recent and one more is made. That one is recent too, but its
  // index is still handed back along with the reason, so the caller has something to play.
  EXPECT_EQ(c->DetermineAnimStatus(type, index, -1), AF_TOO_RECENT);
  EXPECT_EQ(index, second);
  // Equal seeds afterwards mean equally many draws; a third try would have moved the game's
  // generator further.
  EXPECT_EQ(EngAsyncRandom.m_Seed, expected.m_Seed) << "exactly two tries";

  // The new character emptied the ring and the bodies went in by order, so slots 0 to 2 hold R0 to
  // R2. R3 to R5 stay recent.
  g_animBuffer[0] = g_animBuffer[1] = g_animBuffer[2] = 0;  // R0 to R2 are no longer recent
  for (int requested = 0; requested < 3; ++requested) {
    EXPECT_EQ(c->DetermineAnimStatus(type, index, requested), AF_OK);
    EXPECT_EQ(index, requested) << "a valid requested index is tried first";
  }
  Script(Scripts(ID("Unloaded")), ID("NoSuchClip"));
  // When no script of the type has a loaded clip there is no index to offer, and -1 comes back.
  EXPECT_EQ(c->DetermineAnimStatus(ID("Unloaded"), index, -1), AF_NUM_REASONS);
  EXPECT_EQ(index, -1);
  // An id that names no type is judged as a clip itself: R3 is still in the ring, while NoSuchClip
  // is not loaded.
  EXPECT_EQ(c->DetermineAnimStatus(ID("R3"), index, -1), AF_TOO_RECENT) << "a bare clip id";
  EXPECT_EQ(c->DetermineAnimStatus(ID("NoSuchClip"), index, -1), AF_UNLOADED);
}

TEST_F(CAnimatedCharacterTest, OnlyRememberedBodiesAreRecentUntilFourHundredOthersFollow) {
  const u32 type = ID("Remembered");
  const u32 body = AddAnim("RememberedBody", 1.0f);
  Script(Scripts(type), body);
  CAnimatedCharacterComponent* c = Character();
  // The last argument decides whether the body is remembered; playing alone does not put it in the
  // ring.
  c->PlayAnimationWithinSequence(type, 0, false);
  EXPECT_FALSE(c->IsInAnimBuffer(body));
  c->PlayAnimationWithinSequence(type, 0, true);
  EXPECT_TRUE(c->IsInAnimBuffer(body));
  // Small numbers stand in for clip ids. Counting from 1 up to the size less one stores 399 of
  // them, which with the body fills all 400 slots.
  for (u32 i = 1; i < static_cast<u32>(kAnimBufferSize); ++i) {
    c->StoreInAnimBuffer(i);
  }
  EXPECT_TRUE(c->IsInAnimBuffer(body)) << "399 later ones leave it in the ring";
  c->StoreInAnimBuffer(kAnimBufferSize);
  EXPECT_FALSE(c->IsInAnimBuffer(body)) << "the 400th overwrites it";
  EXPECT_TRUE(c->IsInAnimBuffer(kAnimBufferSize));
  // The ring is shared by all characters, so creating this one also forgets what the first had
  // played.
  CAnimatedCharacterComponent* other = Character();
  EXPECT_FALSE(other->IsInAnimBuffer(kAnimBufferSize)) << "a new character empties the ring";
}

TEST_F(CAnimatedCharacterTest, AScriptNobodyCanPlayFallsBackToTheGendersDefaultBody) {
  AddAnim(kMaleDefaultBodyAnim, 1.0f);
  Script(Scripts(ID("Unloaded")), ID("NoSuchClip"));
  CAnimatedCharacterComponent* c = Character();
  // The index -1 asks for no particular script. The only one there has a clip that is not loaded,
  // so the type cannot be played.
  c->PlayScriptedAnimation(ID("Unloaded"), -1);
  EXPECT_EQ(BodyAnim(c), kMaleDefaultBodyAnim);
  EXPECT_EQ(c->m_pCurrentAnim, nullptr) << "no script was taken";
}

TEST_F(CAnimatedCharacterTest, PoolCountersResetOnceEveryEntryWasPickedTwice) {
  // Pools are nested by pool name, gender and pose. Only pose 2, the one a new character starts
  // in, gets entries.
  CTable* pose2 = Global()->AddTable(g_iAnimPoolNames[IDLE_POOL])->AddTable(kGenderMale)->AddTable(gPoseSubtableNames[2]);
  // Noted for the fixture, because the table is added to the global table directly.
  m_GlobalNames.push_back(g_iAnimPoolNames[IDLE_POOL]);
  const u32 anims[3] = {ID("PoolA"), ID("PoolB"), ID("PoolC")};
  for (u32 anim : anims) {
    CTable* entry = pose2->AddTableToTail();
    // Each entry holds its number first and the animation second.
    entry->AddIntegerToTail(10);
    entry->AddSysIDToTail(anim);
  }
  CAnimatedCharacterComponent* c = Character();
  CAnimTimeStampManager* counters = CAnimTimeStampManager::ms_pCache;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(c->GetAnimFromPool(IDLE_POOL, 0), anims[i]) << "round " << round << ": the least used, in order";
      // Looks at the counters just before the sixth and last pick. Each pick has added 20, so A
      // and B stand at 40 and C at 20. The next pick takes C to 40 as well, and that sets all
      // three back to 0.
      if (round == 1 && i == 1) {
        EXPECT_EQ(counters->GetAnimTimeStamp(anims[0]), 40);
        EXPECT_EQ(counters->GetAnimTimeStamp(anims[1]), 40);
        EXPECT_EQ(counters->GetAnimTimeStamp(anims[2]), 20);
      }
    }
  }
  for (u32 anim : anims) {
    EXPECT_EQ(counters->GetAnimTimeStamp(anim), 0) << "reset on the last entry's second pick";
  }
  EXPECT_EQ(c->GetAnimFromPool(FOLDING_POOL, 0), 0u) << "a pool without a table";
  // A pose the pool's table has no section for; the pool itself exists, unlike the one above.
  c->m_uAnimPose = 4;
  EXPECT_EQ(c->GetAnimFromPool(IDLE_POOL, 0), 0u) << "no entries for that pose";
}

TEST_F(CAnimatedCharacterTest, SpeedVarianceKeepsTheSpeedWithinItsBand) {
  const u32 type = ID("Varied");
  // A variance of 0.1 allows speeds from 0.9 to 1.1.
  Script(Scripts(type), AddAnim("VariedClip", 1.0f))->AddFloat(ID("SpeedVariance"), 0.1f);
  CAnimatedCharacterComponent* c = Character();
  // Both start outside the band on the wrong side, so the first speed measured replaces them.
  float lowest = 2.0f, highest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    c->PlayScriptedAnimation(type, 0);
    const float speed = c->m_pAnimControl->m_AnimChannels[1].m_Speed;
    lowest = speed < lowest ? speed : lowest;
    highest = speed > highest ? speed : highest;
  }
  // The small margin is for float rounding at the edges of the band.
  EXPECT_GE(lowest, 0.9f - 1e-6f);
  EXPECT_LE(highest, 1.1f + 1e-6f);
  EXPECT_LT(lowest, highest) << "the speed does vary";
}

// Key frames fire at "Frame" / 30 s of the body; a new script re-runs them all skipped.
class CKeyFrameTest : public CAnimatedCharacterTest {
 protected:
  void SetUp() override {
    CAnimatedCharacterTest::SetUp();
    StartTestAudio();
    // Throws away sounds recorded earlier, so that the tests see only those of the key frames.
    TakeShellSounds();
    SGameInitParameters game = gSessionParameters(PG_TEXAS_HOLD_EM, 2);
    gs_Poker.CreateSession(&game, SESSION_LOCAL);
    AddAnim("Other", 1.0f);
    // The length matters: a skipped key frame has to leave this clip at its end, at 0.6 s.
    AddAnim("Prop", 0.6f);
    CTable* script = Script(Scripts(ID("WithKeys")), AddAnim("Keyed", 2.0f));
    // Three key frames in rising order: frame 3 shows and animates the card at 0.1 s, frame 15
    // plays a sound at 0.5 s, and frame 30 starts a clip on a channel at 1 s. The body lasts 2 s,
    // so all of them fall inside it.
    CTable* keys = script->AddTable(ID("KeyFrames"));
    CTable* card = keys->AddTableToTail();
    card->AddInteger(ID("Frame"), 3);
    card->AddSysID(ID("func"), ID("PlayAnimOnCard"));
    CTable* cardParams = card->AddTable(ID("FuncParams"));
    cardParams->AddSysID(ID("Card"), kCardObject);
    cardParams->AddSysID(ID("Anim"), ID("Prop"));
    CTable* sfx = keys->AddTableToTail();
    sfx->AddInteger(ID("Frame"), 15);
    sfx->AddSysID(ID("func"), ID("PlaySfx"));
    sfx->AddTable(ID("FuncParams"))->AddString(ID("SoundEffect"), "Knock");
    CTable* prop = keys->AddTableToTail();
    prop->AddInteger(ID("Frame"), 30);
    prop->AddSysID(ID("func"), ID("PlayAnimOnChannel"));
    CTable* params = prop->AddTable(ID("FuncParams"));
    params->AddSysID(ID("Anim"), ID("Prop"));
    // The channel is given as an id, not an index; the tests find the clip on channel 0.
    params->AddSysID(ID("Channel"), 0xA379995B);
    params->AddFloat(ID("BlendPeriod"), 0.2f);
    Script(Scripts(ID("Plain")), ID("Other"));
    // The card key frame looks its object up by this id, so it must equal the Card parameter
    // above.
    m_pCard = new CCompositeObject(kCardObject);
    m_pCard->AddComponent(new CAnimControlComponent(false));
    m_pCard->Finalize();
    // Starts hidden, so that being shown tells that the key frame has fired.
    m_pCard->m_bIsHidden = 1;
    // The card has no model component to supply a target, so its control is bound by hand, after
    // Finalize.
    static_cast<CAnimControlComponent*>(m_pCard->GetComponent(COMPONENT_ANIM_CONTROL))->UpdateObject(&m_Body);
    // Handed to the fixture's list of objects instead of being deleted here.
    m_Objects.push_back(m_pCard);
  }
  void TearDown() override {
    // The session is closed first, while the objects and tables that the base class takes down
    // still exist.
    gs_Poker.Close();
    CAnimatedCharacterTest::TearDown();
  }
  const CAnimController& Channel0(const CAnimatedCharacterComponent* c) const {
    return c->m_pAnimControl->m_AnimChannels[0];
  }
  u32 CardAnim() const {
    return static_cast<CAnimControlComponent*>(m_pCard->GetComponent(COMPONENT_ANIM_CONTROL))->m_AnimChannels[0].m_AnimName;
  }

  static constexpr u32 kCardObject = 0xCA4D0001;
  CCompositeObject* m_pCard = nullptr;
};

TEST_F(CKeyFrameTest, KeyFramesFireAtTheirFramesOfTheBody) {
  CAnimatedCharacterComponent* c = Character();
  c->PlayScriptedAnimation(ID("WithKeys"), 0);
  // The steps stop on either side of each key frame: after 2 and 4 frames for frame 3, after 14
  // and 16 for frame 15, and after 31 for frame 30.
  Frames(c->GetParentObject(), 2);
  EXPECT_TRUE(m_pCard->m_bIsHidden);
  Frames(c->GetParentObject(), 2);
  EXPECT_FALSE(m_pCard->m_bIsHidden) << "shown at frame 3";
  EXPECT_EQ(CardAnim(), ID("Prop"));
  Frames(c->GetParentObject(), 10);
  EXPECT_TRUE(TakeShellSounds().empty()) << "frame 15 is half a second in";
  Frames(c->GetParentObject(), 2);
  // The sounds are taken from the record when read, so the list holds just what came since the
  // last look.
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ID("Knock")});
  EXPECT_EQ(Channel0(c).m_AnimName, 0u);
  Frames(c->GetParentObject(), 15);
  EXPECT_EQ(Channel0(c).m_AnimName, ID("Prop"));
  EXPECT_EQ(c->m_pNextKeyFrame, nullptr) << "both fired";
}

TEST_F(CKeyFrameTest, ANewScriptSkipsTheKeyFramesLeftWithoutSoundAndEndsTheirAnimations) {
  CAnimatedCharacterComponent* c = Character();
  c->PlayScriptedAnimation(ID("WithKeys"), 0);
  // Past frame 3 but short of 15: the card has been shown, the sound and the channel clip are
  // still to come.
  Frames(c->GetParentObject(), 5);
  ASSERT_FALSE(m_pCard->m_bIsHidden);
  // Hidden again by hand; if the new script ran the card's key frame a second time, it would be
  // shown.
  m_pCard->m_bIsHidden = 1;
  c->PlayScriptedAnimation(ID("Plain"), 0);
  EXPECT_TRUE(m_pCard->m_bIsHidden) << "a key frame that fired already is not run again";
  EXPECT_TRUE(TakeShellSounds().empty()) << "a skipped sound key frame plays nothing";
  // The clip on channel 0 was not due until frame 30. It is started anyway and put at its end, so
  // the scene is left as if the old script had run through.
  EXPECT_EQ(Channel0(c).m_AnimName, ID("Prop"));
  // The 0.2 s blend of the key frame is dropped, since a blend would delay the final pose.
  EXPECT_EQ(Channel0(c).m_pBlendAnimation, nullptr);
  EXPECT_FLOAT_EQ(Channel0(c).m_Time, 0.6f) << "in its final pose";
  EXPECT_EQ(BodyAnim(c), ID("Other"));
}

TEST_F(CAnimatedCharacterTest, TheIdleSequencePicksANewIdleScriptWheneverTheLastEnds) {
  CTable* idles = Scripts(kAnimTypeIdle);
  Script(idles, AddAnim("IdleA", 0.5f));
  Script(idles, AddAnim("IdleB", 0.5f));
  CAnimatedCharacterComponent* c = Character();
  c->PlayAnimSequence(kAnimSeqIdle);
  std::vector<u32> played;
  // Stops at four scripts or 200 frames, whichever comes first. Four clips of 0.5 s need about 60
  // frames, so reaching the limit means the sequence has stalled.
  for (int i = 0; i < 200 && played.size() < 4; ++i) {
    Frames(c->GetParentObject(), 1);
    // A body time close to 0 marks a script that has just started. The clip's name would not do,
    // as the same idle can be drawn twice in a row.
    if (played.empty() || c->m_pAnimControl->GetTime(1) < 0.05f) {
      played.push_back(BodyAnim(c));
    }
  }
  ASSERT_EQ(played.size(), 4u) << "a new idle script after each 0.5 s";
  for (u32 anim : played) {
    EXPECT_TRUE(anim == ID("IdleA") || anim == ID("IdleB"));
  }
  // An id the character does not know is ignored, and the idle sequence stays in force.
  c->PlayAnimSequence(ID("SomethingElse"));
  Frames(c->GetParentObject(), 1);
  EXPECT_EQ(c->m_iAnimSequenceID, kAnimSeqIdle) << "the base knows only idle";
}

TEST_F(CAnimatedCharacterTest, TheFaceChannelTakesAnAutomaticFaceUnlessTheScriptNamesOne) {
  // The three clips an automatic face is drawn from. They must be loaded, or none could appear on
  // the channel.
  const u32 autoFaces[3] = {0x1B613608, 0x826867B2, 0xF56F5724};
  for (u32 face : autoFaces) {
    AddAnim(face, 1.0f);
  }
  Script(Scripts(ID("Plain"), kGenderFemale), AddAnim("PlainBody", 1.0f));
  CTable* faced = Script(Scripts(ID("Faced"), kGenderFemale), ID("PlainBody"));
  CTable* face = faced->AddTable(ID("Face"));
  face->AddSysID(ID("Anim"), AddAnim("Smile", 1.0f));
  face->AddFloat(ID("BlendPeriod"), 0.7f);
  CTable* blueprint = Global()->AddTable(ID("FemaleBlueprint"));
  m_GlobalNames.push_back(ID("FemaleBlueprint"));
  blueprint->AddSysID(ID("gender"), kGenderFemale);
  // The blueprint makes the character female, so the scripts above are stored in the female
  // sections.
  CAnimatedCharacterComponent* c = Place(new CAnimatedCharacterComponent(blueprint, nullptr, false));
  const CAnimController& channel = c->m_pAnimControl->m_AnimChannels[2];
  c->PlayScriptedAnimation(ID("Plain"), 0);
  EXPECT_EQ(channel.m_AnimName, 0u) << "no automatic faces unless allowed";
  c->m_bAllowAutoFaceAnims = true;
  // The face is drawn at random, so several plays are checked against the whole set instead of one
  // against a fixed clip.
  for (int i = 0; i < 10; ++i) {
    c->PlayScriptedAnimation(ID("Plain"), 0);
    EXPECT_TRUE(channel.m_AnimName == autoFaces[0] || channel.m_AnimName == autoFaces[1] ||
                channel.m_AnimName == autoFaces[2]);
    // The face is added on top of the body's pose and does not replace it.
    EXPECT_EQ(channel.m_BlendMode, ANIM_BLEND_ADD);
  }
  c->PlayScriptedAnimation(ID("Faced"), 0);
  // During the 0.7 s blend the new face is the incoming animation; without a blend it would be the
  // current one. Taking whichever applies keeps the check independent of that.
  EXPECT_EQ(channel.m_pBlendAnimation != nullptr ? channel.m_pBlendAnimation : channel.m_pCurrentAnimation,
            static_cast<CAnimation*>(CAssetManager::s_pGlobalAssetManager->GetAnimation(ID("Smile"))->m_pAsset));
  EXPECT_FLOAT_EQ(channel.m_BlendPeriod, 0.7f) << "the script's face blends over its own period";
}

TEST_F(CAnimatedCharacterTest, ASpeakingCharacterTakesItsMouthShapesAndItsLinesFace) {
  const u32 shape = AddAnim("MouthO", 0.2f);
  Script(Scripts(ID("Talk")), AddAnim("TalkBody", 1.0f));
  // Maps a voice line to the face clip that goes with it.
  Global()->AddTable(kMaleFaceShapesID)->AddSysID(ID("LineHello"), AddAnim("HelloFace", 1.0f));
  m_GlobalNames.push_back(kMaleFaceShapesID);
  // Built by hand instead of with Character, because the object needs a voice component, which the
  // character picks up when the object is finalized.
  CCompositeObject* object = new CCompositeObject(0x7E57C0DF);
  m_Objects.push_back(object);
  CVoiceAnimComponent* voice = new CVoiceAnimComponent;
  object->AddComponent(voice);
  object->AddComponent(new CModelComponent);
  CAnimControlComponent* control = new CAnimControlComponent(false);
  object->AddComponent(control);
  CAnimatedCharacterComponent* c = new CAnimatedCharacterComponent(nullptr, nullptr, false);
  object->AddComponent(c);
  object->Finalize();
  control->UpdateObject(&m_Body);
  ASSERT_EQ(c->m_pVoiceAnimComponent, voice);

  // As if a line were being spoken; the script itself names no face, so the one on channel 2 must
  // come from the line.
  voice->m_bAnimIsRunning = true;
  voice->m_currentVoiceAnimID = ID("LineHello");
  c->PlayScriptedAnimation(ID("Talk"), 0);
  EXPECT_EQ(control->m_AnimChannels[2].m_AnimName, ID("HelloFace")) << "the line's face";
  const CAnimController& mouth = control->m_AnimChannels[3];
  // The first shape has no clip. It must still be marked as taken, or the character would try it
  // again on each update; the second then reaches the mouth as usual.
  for (u32 next : {ID("NotLoadedShape"), shape}) {
    voice->m_eCurAnim = next;
    voice->m_bCurAnimIsNew = true;
    c->UpdateAnimations();
    EXPECT_FALSE(voice->m_bCurAnimIsNew) << "taken";
  }
  EXPECT_EQ(mouth.m_AnimName, shape);
  EXPECT_EQ(mouth.m_BlendMode, ANIM_BLEND_ADD);
  // Once the voice stops, the next update clears the channel without needing a new shape.
  voice->m_bAnimIsRunning = false;
  c->UpdateAnimations();
  EXPECT_EQ(mouth.m_AnimName, 0u) << "silent: the mouth channel stops";
}

TEST_F(CAnimatedCharacterTest, TheLookTurnsFromItsStartToItsTargetOverItsDuration) {
  CAnimatedCharacterComponent* c = Character();
  const f32 pi = 3.1415927f;
  // The look turns a quarter circle, from the z axis to the x axis. The angle is stored beside the
  // vectors and has to match them.
  c->m_StartLookVector = CVec3f(0, 0, 1);
  c->m_TargetLookVector = CVec3f(1, 0, 0);
  c->m_fLookAtAngle = pi / 2;
  c->m_fLookAtStartTime = 1000.0f;
  c->m_fLookInterpDuration = 1000.0f;
  // Times are in milliseconds. With the start at 1000 and a duration of 1000, 1500 is half way: 45
  // degrees, so x and z both have a size of about 0.707.
  m_System.m_iTimeOfFrame = 1500;
  c->InterpolateLook();
  const CVec3f& now = c->m_CurrentLookVector;
  EXPECT_NEAR(now.mAxis[2], std::cos(pi / 4), 1e-5f) << "half way round";
  // Only the size is compared here; the sign of x is left open.
  EXPECT_NEAR(std::fabs(now.mAxis[0]), std::sin(pi / 4), 1e-5f);
  EXPECT_NEAR(now.mAxis[1], 0.0f, 1e-6f);
  // At 1000 + 1000 the turn is over. The target becomes both the current and the start vector, and
  // duration and angle go to 0, so a later turn begins from where the look has come to rest.
  m_System.m_iTimeOfFrame = 2000;
  c->InterpolateLook();
  EXPECT_FLOAT_EQ(c->m_CurrentLookVector.mAxis[0], 1.0f) << "at the target once the duration is over";
  EXPECT_FLOAT_EQ(c->m_StartLookVector.mAxis[0], 1.0f);
  EXPECT_EQ(c->m_fLookInterpDuration, 0.0f);
  EXPECT_EQ(c->m_fLookAtAngle, 0.0f);
}

TEST_F(CAnimatedCharacterTest, TheTwoHundredAndEightiethClonedCharacterStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Held by owning pointers, so one character can be destroyed on its own and the rest go when the
  // test ends.
  std::vector<std::unique_ptr<CAnimatedCharacterComponent>> characters;
  for (int i = 0; i < kMaxAnimatedCharacters; ++i) {
    characters.emplace_back(new CAnimatedCharacterComponent(nullptr, nullptr, true));
  }
  // Slots are handed out from 0 upwards, so the last character has the highest index and the array
  // is now full.
  EXPECT_EQ(characters.back()->m_iInstanceIndex, static_cast<u32>(kMaxAnimatedCharacters - 1));
  EXPECT_DEATH(CAnimatedCharacterComponent(nullptr, nullptr, true), "TOO MANY ANIMATED CHARACTERS WERE ADDED!");
  // Made while the array is full: a character without cloned geometry takes no slot, or this would
  // stop the program too.
  CAnimatedCharacterComponent uncloned(nullptr, nullptr, false);
  // Destroying a character gives its slot back. It is the only free one, so the next cloned
  // character must get index 7.
  characters[7].reset();
  CAnimatedCharacterComponent again(nullptr, nullptr, true);
  EXPECT_EQ(again.m_iInstanceIndex, 7u) << "a freed slot is taken again";
}

TEST_F(CAnimatedCharacterTest, ATypeWithAnEmptyMaleArrayStopsNamingTheType) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Creates the type with a male section that has no scripts in it.
  Scripts(ID("EmptyType"));
  // This type has a script, but only in a female section, and the character is male. A missing
  // section and an empty one are reported with different messages.
  Type(ID("NoMaleType"))->AddTable(kGenderFemale)->AddTableToTail();
  CAnimatedCharacterComponent* c = Character();
  // The pattern leaves the section's name open and checks that the type is named in readable form.
  EXPECT_DEATH(c->PlayScriptedAnimation(ID("EmptyType"), -1), "Animation type EmptyType: the .* section is empty");
  EXPECT_DEATH(c->PlayScriptedAnimation(ID("NoMaleType"), -1), "Animation type NoMaleType has no .* section");
}

}  // namespace
