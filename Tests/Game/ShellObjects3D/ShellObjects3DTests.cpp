// The game's 3-D shell objects: their classes in the shell's table, animation chains, the
// poker player's animation steps, drawing (hidden, under a message box, prelit between the
// lights going off and on), morphs, and the tables that stop the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Model.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Game/Code/Shell/ShObjPersonalRoom.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Shell/Code/ShGameHooks.h"
#include "Shell/Code/ShManager.h"
#include "Support/FakeAnimationAssets.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"
#include "Tests/Game/ShellObjects3D/ShellObjects3DFixture.h"

namespace {
// The animation each start of the element played, over that many frames.
std::vector<u32> ElementStarts(CShObjElement3D& element, int frames) {
  // The animation already running counts as the first start, so an element that is held yields a
  // list of one.
  std::vector<u32> starts = {element.m_pAnim->m_AnimName};
  for (int frame = 0; frame < frames; ++frame) {
    const f32 before = element.m_pAnim->m_Time;
    element.Update();
    // Time that runs backwards across an Update marks a start. Comparing names instead would miss
    // an animation that follows itself, as in the "one animation again" case.
    if (element.m_pAnim->m_Time < before) {
      starts.push_back(element.m_pAnim->m_AnimName);
    }
  }
  return starts;
}

TEST_F(CShellObjects3DTest, TheShellMakesEachClassByItsTypeName) {
  CShManager& shell = *CShManager::Get();
  // The class table is set up and filled by hand through the game's hook, and taken down again by
  // the Exit at the end of the test.
  shell.m_cClassTypes.Init();
  ASSERT_EQ(g_ShGameHooks.m_pfnInit(shell), 1);
  for (const char* name : {"CShObjElement3D", "CShObjPokerPlayer", "CShObjPersonalRoom"}) {
    ShObjAllocator alloc = shell.m_cClassTypes.FindClassAllocator(ID(name));
    ASSERT_NE(alloc, nullptr) << name;
    // The object comes straight from the allocator without Init and is not entered in m_Objects,
    // so the test deletes it itself.
    CShObject* object = alloc(name);
    EXPECT_EQ(object->GetType(), ID(name));
    EXPECT_EQ(object->m_bObjectIs3D, 1) << name;
    delete object;
  }
  shell.m_cClassTypes.Exit();
}

TEST_F(CShellObjects3DTest, AnElementPlaysItsChainFromTheStartIndexRoundAndRound) {
  const u32 a = AddAnim("chain_a", 0.1f), b = AddAnim("chain_b", 0.1f), c = AddAnim("chain_c", 0.1f);
  const u32 solo = AddAnim("solo", 0.1f);
  // The cases need different kinds of keys (a list, an ID, a boolean), so each brings a function
  // that fills the table before the element is initialised from it.
  struct SCase {
    const char* what;
    std::function<void(CTable&)> keys;
    std::vector<u32> starts;
  };
  const std::vector<SCase> cases = {
      {"chain from 2", [&](CTable& t) {
         CTable* chain = t.AddTable(ID("AnimChain"));
         for (u32 anim : {a, b, c}) {
           chain->AddSysIDToTail(anim);
         }
         // The index counts from zero, so 2 starts with c; the chain then wraps to a, b and c
         // again.
         t.AddInteger(ID("AnimStartIndex"), 2);
       }, {c, a, b, c}},
      {"one animation again", [&](CTable& t) { t.AddSysID(ID("Anim"), solo); }, {solo, solo, solo, solo}},
      {"held", [&](CTable& t) {
         t.AddSysID(ID("Anim"), solo);
         // With NoLoop the end of the animation brings no new start, so only the initial one is
         // listed after the 14 frames.
         t.AddBoolean(ID("NoLoop"), true);
       }, {solo}},
  };
  for (const SCase& test : cases) {
    CTable table;
    table.AddSysID(ID("Model"), kChip);
    test.keys(table);
    CShObjElement3D& element = Make<CShObjElement3D>(table);
    ASSERT_NE(element.m_pAnim, nullptr) << test.what;
    EXPECT_EQ(ElementStarts(element, 14), test.starts) << test.what;  // four starts take 3 x 4 + 2 frames
  }
}

TEST_F(CShellObjects3DTest, ThePokerPlayerStepsThroughItsTypeOrHoldsTheFirstAnimation) {
  const u32 type = ID("Anim_Test_Shell");
  const std::vector<u32> bodies = {AddAnim("shell_0", 0.1f), AddAnim("shell_1", 0.1f), AddAnim("shell_2", 0.1f)};
  // Adds three male scripts under this type, one for each body, which is where the count of 3
  // checked below comes from.
  AddType(type, bodies);
  for (bool dontAnim : {false, true}) {
    CTable table;
    table.AddSysID(ID("AnimID"), type);
    table.AddBoolean(ID("DontAnim"), dontAnim);
    CShObjPokerPlayer& player = Make<CShObjPokerPlayer>(table);
    ASSERT_NE(player.m_pPokerPlayer, nullptr);
    EXPECT_EQ(player.m_iMaxNumAnimsOfThisType, 3);
    // Channel 1 is where the Body animations from AddType show up.
    CAnimController& body = player.m_pPokerPlayer->m_pAnimControl->m_AnimChannels[1];
    if (dontAnim) {
      // Setting the type again stops what is playing, so the name reads 0 until a later Update
      // starts an animation. This makes the DontAnim run begin from stopped channels.
      player.SetAnim(type, 0);
      EXPECT_EQ(body.m_AnimName, 0u) << "the channels stop when the type is set";
    }
    std::vector<u32> played;
    // The limit of 100 frames keeps a player that does not finish from hanging the test; the list
    // is then too short and the comparison fails.
    for (int frame = 0; frame < 100 && played.size() < 4; ++frame) {
      // Read before Update, because Update is what starts the next animation. The name recorded
      // after it is therefore the one that followed the finished one.
      const bool finished = player.m_pPokerPlayer->IsAnimationFinished();
      player.Update();
      if (finished) {
        played.push_back(body.m_AnimName);
      }
    }
    // With DontAnim the first animation comes back four times; otherwise the steps run 0, 1, 2 and
    // wrap to 0.
    const std::vector<u32> expected =
        dontAnim ? std::vector<u32>(4, bodies[0]) : std::vector<u32>{bodies[0], bodies[1], bodies[2], bodies[0]};
    EXPECT_EQ(played, expected) << (dontAnim ? "DontAnim" : "LoopAnim");
  }
}

TEST_F(CShellObjects3DTest, ThePlayerAndTheRoomAreBuiltOnlyWhileAScreenIsProcessed) {
  // An initialised shell that is idle is the state in which Init must leave the scene object
  // unbuilt.
  CShManager::Get()->m_bInitialized = true;
  CShManager::Get()->m_eShellState = SHELL_IDLE;
  CTable table;
  CShObjPokerPlayer& player = Make<CShObjPokerPlayer>(table);
  EXPECT_EQ(player.m_pCompObj, nullptr);
  // The death test runs its statement in a child process, so the player still exists here and the
  // test goes on.
  EXPECT_DEATH(player.Get3DPos(), "CShObjPokerPlayer Not initialized!!!");
  CShObjPersonalRoom& room = Make<CShObjPersonalRoom>(table);  // no keys: nothing is read while idle
  EXPECT_EQ(room.m_pCompObj, nullptr);
  EXPECT_DEATH(room.Set3DPos(CVec3f()), "CShObjPersonalRoom Not initialized!!!");
  // Taken back before the second half, which builds the room on the strength of the screen
  // processing state alone.
  CShManager::Get()->m_bInitialized = false;

  CShManager::Get()->m_eShellState = SHELL_PROC_SCREEN;
  for (const char* name : {"RoomBlueprint", "RoomOptions"}) {
    CTable::s_pGlobalTable->AddTable(ID(name));
    m_Types.push_back(ID(name));
  }
  CTable keys;
  keys.AddSysID(ID("Blueprint"), ID("RoomBlueprint"));
  keys.AddSysID(ID("Options"), ID("RoomOptions"));
  keys.AddSysID(ID("DefaultModel"), ID("Basement"));
  keys.AddVec3f(ID("Position"), 1.0f, 2.0f, 3.0f);
  // The same room is initialised a second time. The first Init built nothing, so this one, with
  // the state changed and the keys present, does the whole job.
  room.Init(keys);
  ASSERT_NE(room.m_pPersonalRoom, nullptr);
  EXPECT_EQ(room.m_pPersonalRoom->m_bIsShell, 1);
  // Compares pointers: the component must refer to the global blueprint table itself, not to a
  // copy of it.
  EXPECT_EQ(room.m_pPersonalRoom->m_pBlueprint, CTable::s_pGlobalTable->GetTable(ID("RoomBlueprint"), true));
  EXPECT_EQ(room.m_pPersonalRoom->m_iMainGeom, ID("Basement"));
  // The position (1, 2, 3) is read both through the shell object and from the scene object behind
  // it, so the two have to agree.
  EXPECT_FLOAT_EQ(room.Get3DPos().mAxis[2], 3.0f);
  EXPECT_FLOAT_EQ(room.m_pCompObj->m_Pos.mAxis[1], 2.0f);
}

TEST_F(CShellObjects3DTest, AnElementDrawsAtItsPlaceUnlessHiddenOrUnderAMessageBoxAndPrelitWithTheLightsOff) {
  CGfxSys& gfx = *CSystem::GetGfxDevice();
  CTable table;
  table.AddSysID(ID("Model"), kChip);
  table.AddVec3f(ID("Position"), 10.0f, 20.0f, 30.0f);
  table.AddFloat(ID("Angle"), 90.0f);
  table.AddBoolean(ID("Prelit"), true);
  CShObjElement3D& element = Make<CShObjElement3D>(table);
  // The element queues its model in this render mode. The pre-shell mode tried further down must
  // add nothing.
  gfx.SetRenderMode(RENDER_POSTSHELL_GEOMETRY);
  element.Draw();
  ASSERT_EQ(Queued(), 1u);
  // Lights off with 0 models queued, then on with 1, shows that the model was queued between the
  // two switches.
  const std::vector<std::pair<bool, u32>> offDrawOn = {{false, 0u}, {true, 1u}};
  EXPECT_EQ(g_Switches, offDrawOn);
  // Draw writes the matrix to the model registered under kChip, so it is read from the asset and
  // not from the element.
  const CMtx4x4f& world = static_cast<CModel*>(element.m_pModel->GetGeom()->m_pAsset)->m_WorldMatrix;
  EXPECT_FLOAT_EQ(world.mTrans.mAxis[0], 10.0f);
  EXPECT_FLOAT_EQ(world.mTrans.mAxis[2], 30.0f);
  // A turn of 90 degrees takes the right vector from (1, 0, 0) to (0, 0, -1).
  EXPECT_NEAR(world.mRight.mAxis[2], -1.0f, 1e-6f) << "a quarter turn about the vertical axis";

  element.m_bPrelit = false;
  // Removes the two switches of the first draw; the model count is not reset, so this draw brings
  // it to 2 and the refused ones after it must leave it there.
  g_Switches.clear();
  element.Draw();
  EXPECT_EQ(Queued(), 2u);
  EXPECT_TRUE(g_Switches.empty()) << "lit objects leave the lights alone";
  gfx.SetRenderMode(RENDER_PRESHELL_GEOMETRY_SHELLCAM);
  element.Draw();
  EXPECT_EQ(Queued(), 2u) << "not a pre-shell model";

  // The drawing mode comes back first, so that the message box is the one reason left for not
  // drawing. The box is likewise switched off before the hidden flag is tried.
  gfx.SetRenderMode(RENDER_POSTSHELL_GEOMETRY);
  CShManager::Get()->m_cScreenMessageBox.m_bIsActive = true;
  element.Draw();
  EXPECT_EQ(Queued(), 2u) << "under a message box";
  CShManager::Get()->m_cScreenMessageBox.m_bIsActive = false;
  element.m_bHidden = 1;
  element.Draw();
  EXPECT_EQ(Queued(), 2u) << "hidden";
  // The graphics system is kept for the process, and SetUp resets its model count but not its
  // render mode, so the mode has to be put back here.
  gfx.SetRenderMode(RENDER_NONE);
  gfx.m_NumDeferredRenderModels = 0;
}

TEST_F(CShellObjects3DTest, APrelitPlayerIsQueuedBetweenTheLightsGoingOffAndOn) {
  CTable table;
  table.AddBoolean(ID("Prelit"), true);
  // No such type is registered, so the player has no animation to step through; it must still be
  // queued like any other prelit object.
  table.AddSysID(ID("AnimID"), ID("NoSuchType"));
  CShObjPokerPlayer& player = Make<CShObjPokerPlayer>(table);
  player.Update();
  CSystem::GetGfxDevice()->SetRenderMode(RENDER_POSTSHELL_GEOMETRY);
  player.Draw();
  CSystem::GetGfxDevice()->SetRenderMode(RENDER_NONE);
  const std::vector<std::pair<bool, u32>> offDrawOn = {{false, 0u}, {true, 1u}};
  EXPECT_EQ(g_Switches, offDrawOn);
  CSystem::GetGfxDevice()->m_NumDeferredRenderModels = 0;
}

TEST_F(CShellObjects3DTest, AMorphMovesPositionAndAngleInStepsOntoItsTargets) {
  CTable table;
  table.AddSysID(ID("Model"), kChip);
  table.AddVec3f(ID("Position"), 0.0f, 0.0f, 0.0f);
  CShObjElement3D& element = Make<CShObjElement3D>(table);
  CTable morph;
  morph.AddFloat(ID("Time"), 1.0f);
  morph.AddVec3f(ID("Position"), 100.0f, 0.0f, -40.0f);
  morph.AddFloat(ID("Angle"), 180.0f);
  // The time is set by hand to the moment the step ends. The step covers 0.5 of the 1.0 second
  // that was left before it, so half the distance: 50, -20 and 90 degrees.
  element.m_fMorphTime = 0.5f;
  element.DoMorphStep(&morph, 0.5f);
  EXPECT_FLOAT_EQ(element.m_vPosition.mAxis[0], 50.0f);
  EXPECT_FLOAT_EQ(element.m_vPosition.mAxis[2], -20.0f);
  EXPECT_FLOAT_EQ(element.m_fAngle, 90.0f);
  // Before this step 0.5 seconds were left, and 0.25 is half of that. Half of the remaining 50 is
  // 25, which gives 75.
  element.m_fMorphTime = 0.75f;
  element.DoMorphStep(&morph, 0.25f);
  EXPECT_FLOAT_EQ(element.m_vPosition.mAxis[0], 75.0f) << "a quarter of the way in half the time left";
  // The last 0.25 seconds are used up in full, so the whole remainder is covered and the values
  // land on the targets.
  element.m_fMorphTime = 1.0f;
  element.DoMorphStep(&morph, 0.25f);
  EXPECT_FLOAT_EQ(element.m_vPosition.mAxis[0], 100.0f);
  EXPECT_FLOAT_EQ(element.m_fAngle, 180.0f);

  CTable timeless;
  timeless.AddVec3f(ID("Position"), 1.0f, 2.0f, 3.0f);
  EXPECT_DEATH(element.DoMorphStep(&timeless, 0.1f), "Unable to morph an object without a time specified");
  CShObjPokerPlayer& player = Make<CShObjPokerPlayer>(CTable());
  // With the time at its end and a step of 0.5, the step equals the time left, so one call covers
  // the whole distance.
  player.m_fMorphTime = 1.0f;
  player.DoMorphStep(&morph, 0.5f);
  EXPECT_FLOAT_EQ(player.Get3DPos().mAxis[0], 100.0f) << "the player's scene object moves";
  EXPECT_DEATH(player.DoMorphStep(&timeless, 0.1f), "Unable to morph an object without a time specified");
}

TEST_F(CShellObjects3DTest, TablesWithoutWhatTheyNeedStopTheProgram) {
  // Both tables exist so that a room case stops on its one missing key and not on a failed table
  // lookup.
  CTable::s_pGlobalTable->AddTable(ID("RoomBlueprint"));
  CTable::s_pGlobalTable->AddTable(ID("RoomOptions"));
  m_Types.push_back(ID("RoomBlueprint"));
  m_Types.push_back(ID("RoomOptions"));
  struct SCase {
    // A function and not an object, so that nothing is created until the death test's child
    // process runs it.
    std::function<CShObject*()> alloc;
    std::vector<std::pair<const char*, const char*>> keys;  // SysID values
    const char* message;
  };
  const std::vector<SCase> cases = {
      {[] { return new CShObjElement3D; }, {}, "CShObjElement3D - Missing model parameter"},
      {[] { return new CShObjElement3D; }, {{"Model", "Chip"}, {"AnimChain", "notalist"}}, "AnimChain must be a list"},
      {[] { return new CShObjPersonalRoom; }, {{"Options", "RoomOptions"}, {"DefaultModel", "Room"}},
       "Error: No Blueprint specified in CShObjPersonalRoom"},
      {[] { return new CShObjPersonalRoom; }, {{"Blueprint", "RoomBlueprint"}, {"DefaultModel", "Room"}},
       "Error: No Options specified in CShObjPersonalRoom"},
      {[] { return new CShObjPersonalRoom; }, {{"Blueprint", "RoomBlueprint"}, {"Options", "RoomOptions"}},
       "Error: No Model specified in CShObjPersonalRoom"},
  };
  for (const SCase& test : cases) {
    CTable table;
    for (const auto& [key, value] : test.keys) {
      table.AddSysID(ID(key), ID(value));
    }
    // Creation and Init both happen inside the statement, which the parent process does not run.
    // Make would not fit here, since it records the object for TearDown. The message is matched
    // against what the child prints to the error stream.
    EXPECT_DEATH(
        {
          CShObject* object = test.alloc();
          object->Init(table);
        },
        test.message);
  }
}
}  // namespace
