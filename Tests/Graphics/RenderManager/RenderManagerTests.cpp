// The render manager's pass list and one frame of RenderAll.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Camera/wii/PlatformCamera.h"
#include "Support/EngineTestEnvironment.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/Platform/HomeButtonIcon.h"
#include "System/Platform/HomeButtonManager.h"
#include "Assets/wii/HWImage.h"
#include "Tests/Graphics/Support/GfxSysFixture.h"

// Checks the render manager against a live graphics system: the passes it registers at start-up,
// and what RenderAll does with them. The fixture's three logging objects append to one shared mode
// list, so the order and number of flow-object draws in a frame can be compared with a literal
// vector. Tests that need to see the manager's own calls add passes which count or sample them,
// while the later tests skip RenderAll and drive BeginPass and EndPass on a registered pass
// directly. GX commands reach the recorder through a queue, so GXDrawDone comes before recorded
// output is read.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {

// A pass that counts what the manager asks of it.
class CCountingPass : public CRenderPass {
 public:
  // A null camera is accepted by the base class; the passes that need one check it in their own
  // constructors. RENDER_NONE draws no logging object, so adding this pass leaves the mode list of
  // a frame unchanged.
  explicit CCountingPass(ePassType type) : CRenderPass(type, nullptr, RENDER_NONE, 0, "Counting") {}
  void BeginPass() override { ++m_iBegins; }
  void EndPass() override { ++m_iEnds; }
  void EndFrame() override { ++m_iEndFrames; }
  int m_iBegins = 0;
  int m_iEnds = 0;
  int m_iEndFrames = 0;
};

class RenderManagerTest : public CGfxSysTest {
 protected:
  // One object drawn in the world passes, one in the 2-D shell passes, one in the shell
  // camera's 3-D passes.
  void AddLoggingObjects() {
    for (CModeLoggingFlowObject* object : {&m_World, &m_Shell2D, &m_Shell3D}) {
      CFlowManager::Get().Add(object);
    }
  }

  // Declared before the objects that hold its address, so it is built before them and destroyed
  // after them.
  std::vector<int> m_Modes;
  CModeLoggingFlowObject m_World{&m_Modes, 0, 0};
  CModeLoggingFlowObject m_Shell2D{&m_Modes, 1, 0};
  CModeLoggingFlowObject m_Shell3D{&m_Modes, 0, 1};
};

// Position in the list is part of the contract: RenderAll works in this order, and other tests
// pick passes by index, such as 1 for the world's opaque pass and 20 for the shell pass.
TEST_F(RenderManagerTest, SetupRegistersTheTwentySixPassesInOrder) {
  CGfxSys& gfx = *m_pGfx;
  CCamera* const viewport = gfx.GetCamera(0);
  CCamera* const shell = gfx.GetShell3DCamera();
  CCamera* const hud = gfx.GetHudCamera();
  // Slot 0 is unused so that the index matches the number in the pass name: pip[2] is the camera
  // of the three "PIP 2" passes.
  CCamera* const pip[5] = {nullptr, &gfx.m_pCamera[1], &gfx.m_pCamera[2], &gfx.m_pCamera[3], &gfx.m_pCamera[4]};
  const struct {
    const char* name;
    ePassType type;
    CCamera* camera;
    eRenderMode mode;
    u32 flags;
  } expected[] = {
      {"Cull Pass", PASS_NULL, viewport, RENDER_CULL_STATIC, 0},
      {"Opaque Pass", PASS_OPAQUE, viewport, RENDER_PRESHELL_GEOMETRY, 15},
      {"Alpha Pass", PASS_ALPHA, viewport, RENDER_PRESHELL_GEOMETRY, 15},
      {"Particle Pass", PASS_PARTICLE, viewport, RENDER_PARTICLES, 0},
      {"PIP 1 Cull Pass", PASS_NULL, pip[1], RENDER_CULL_STATIC, 0},
      {"PIP 1 Opaque Pass", PASS_OPAQUE, pip[1], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 1 Alpha Pass", PASS_ALPHA, pip[1], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 2 Cull Pass", PASS_NULL, pip[2], RENDER_CULL_STATIC, 0},
      {"PIP 2 Opaque Pass", PASS_OPAQUE, pip[2], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 2 Alpha Pass", PASS_ALPHA, pip[2], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 3 Cull Pass", PASS_NULL, pip[3], RENDER_CULL_STATIC, 0},
      {"PIP 3 Opaque Pass", PASS_OPAQUE, pip[3], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 3 Alpha Pass", PASS_ALPHA, pip[3], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 4 Cull Pass", PASS_NULL, pip[4], RENDER_CULL_STATIC, 0},
      {"PIP 4 Opaque Pass", PASS_OPAQUE, pip[4], RENDER_PRESHELL_GEOMETRY, 15},
      {"PIP 4 Alpha Pass", PASS_ALPHA, pip[4], RENDER_PRESHELL_GEOMETRY, 15},
      {"Shell Cull Pass", PASS_NULL, shell, RENDER_CULL_STATIC, 0},
      {"Shell Opaque Pass", PASS_OPAQUE, shell, RENDER_PRESHELL_GEOMETRY_SHELLCAM, 2},
      {"Shell Alpha Pass", PASS_ALPHA, shell, RENDER_PRESHELL_GEOMETRY_SHELLCAM, 2},
      {"Shell Particle Pass", PASS_PARTICLE, shell, RENDER_PARTICLES_SHELL, 0},
      {"Shell Pass", PASS_SHELL, hud, RENDER_SHELL, 0},
      {"Postshell Cull Pass", PASS_NULL, shell, RENDER_CULL_STATIC, 0},
      {"Postshell Opaque Pass", PASS_OPAQUE, shell, RENDER_POSTSHELL_GEOMETRY, 2},
      {"Postshell Alpha Pass", PASS_ALPHA, shell, RENDER_POSTSHELL_GEOMETRY, 2},
      {"Front shell Pass", PASS_SHELL, hud, RENDER_SHELL_FRONT, 0},
      {"Home Button Pass", PASS_NULL, nullptr, RENDER_NONE, 0},
  };
  const u32 count = sizeof expected / sizeof expected[0];
  // Fatal, because the loop below indexes the list by the table's length and would otherwise read
  // slots that were not filled.
  ASSERT_EQ(Manager().m_NumPasses, count);
  // A null viewport would compare equal to a null pass camera and let the camera checks pass for
  // nothing.
  ASSERT_NE(viewport, nullptr);
  for (u32 i = 0; i < count; ++i) {
    const CRenderPass* pass = Manager().m_pPassList[i];
    ASSERT_NE(pass, nullptr);
    EXPECT_STREQ(pass->m_pPassName, expected[i].name);
    EXPECT_EQ(pass->m_ePassType, expected[i].type) << expected[i].name;
    EXPECT_EQ(pass->m_pPassCamera, expected[i].camera) << expected[i].name;
    EXPECT_EQ(pass->m_eRenderMode, expected[i].mode) << expected[i].name;
    EXPECT_EQ(pass->m_eRenderFlags, expected[i].flags) << expected[i].name;
    EXPECT_TRUE(pass->m_bActive) << expected[i].name;
  }
  EXPECT_EQ(Manager().m_pPassList[count], nullptr);
  EXPECT_FALSE(Manager().m_bShellGeometryZClear);
}

// Each EXPECT_DEATH body runs in a child process, so the passes added there do not use up room in
// this process's list. That is why the final loop can still fill it from the same starting count.
TEST_F(RenderManagerTest, NullAndSurplusPassesStopTheProgram) {
  EXPECT_DEATH(Manager().AddPass(nullptr), "CRenderManager was told to add a NULL renderPass!\n");
  // The list holds 32 passes. With the 26 from set-up, room is 6.
  const int room = 32 - Manager().m_NumPasses;
  // The inclusive bound makes room + 1 calls: six passes fit and the seventh stops the program.
  EXPECT_DEATH(
      {
        for (int i = 0; i <= room; ++i) {
          Manager().AddPass(new CCountingPass(PASS_NULL));
        }
      },
      "CRenderManager already has the maximum number of allowed passes!\n");
  for (int i = 0; i < room; ++i) {
    Manager().AddPass(new CCountingPass(PASS_NULL));
  }
  EXPECT_EQ(Manager().m_NumPasses, 32u);
}

TEST_F(RenderManagerTest, PassesWithoutACameraStopTheProgramButTheAlphaAndHomePasses) {
  EXPECT_DEATH(CNullPass(nullptr, RENDER_CULL, 0, "n"), "CNullPass was constructed with a null camera!\n");
  EXPECT_DEATH(COpaquePass(nullptr, RENDER_PRESHELL_GEOMETRY, 0, "o"), "COpaquePass constructed with a null camera!\n");
  EXPECT_DEATH(CShellPass(nullptr, RENDER_SHELL, 0, "s"), "CShellPass was constructed with a null camera!\n");
  EXPECT_DEATH(CParticlePass(nullptr, RENDER_PARTICLES, 0, "p"), "CParticlePass constructed with a null camera!\n");
  // Unlike the four above, this constructor takes a null camera and returns normally.
  const CAlphaPass alpha(nullptr, RENDER_PRESHELL_GEOMETRY, 15, "a");
  EXPECT_EQ(alpha.m_ePassType, PASS_ALPHA);
  // The home pass takes a null name as well. Its type is PASS_NULL, the same as the cull passes,
  // so a switch made by pass type cannot tell them apart.
  const CHomeButtonPass home(nullptr, RENDER_NONE, 0, nullptr);
  EXPECT_EQ(home.m_ePassType, PASS_NULL);
  const CParticlePass particles(m_pGfx->GetCamera(0), RENDER_PARTICLES, 0, "Particle Pass");
  EXPECT_EQ(particles.m_ePassType, PASS_PARTICLE);
}

// Flow objects are called when the mode changes from one pass to the next, not once for each pass.
// The opaque and alpha passes of a scene share a mode, so the pair adds one entry. The particle
// passes add none, since no logging object draws in their modes, and the four picture-in-picture
// groups add none while their cameras are off. That leaves eight entries from twenty-six passes.
TEST_F(RenderManagerTest, FlowObjectsDrawOncePerModeAndTheFrameIsShown) {
  AddLoggingObjects();
  // The recorder is not cleared here, so the copies already made are subtracted to leave those of
  // this frame.
  const size_t copies = Recorder().displayCopies.size();
  Manager().RenderAll();
  GXDrawDone();
  const std::vector<int> expected = {RENDER_CULL_STATIC, RENDER_PRESHELL_GEOMETRY, RENDER_CULL_STATIC,
                                     RENDER_PRESHELL_GEOMETRY_SHELLCAM, RENDER_SHELL, RENDER_CULL_STATIC,
                                     RENDER_POSTSHELL_GEOMETRY, RENDER_SHELL_FRONT};
  EXPECT_EQ(m_Modes, expected);
  EXPECT_EQ(Recorder().displayCopies.size() - copies, 1u);
  EXPECT_EQ(m_pGfx->GetRenderMode(), RENDER_NONE);
}

// Camera 2 feeds the "PIP 2" cull, opaque and alpha passes, which sit between the world's passes
// and the shell's. Turning it on therefore inserts two modes, cull and pre-shell geometry, after
// the first two entries and takes the list from eight to ten. The pre-shell mode is drawn a second
// time because other modes come between the two uses.
TEST_F(RenderManagerTest, APictureInPictureWindowDrawsTheWorldAgainInItsClearedRectangleWhileItIsOn) {
  AddLoggingObjects();
  CPlatformCamera* window = m_pGfx->m_pCamera[2].m_Camera;
  window->m_uOffsetX = 480;
  window->m_uOffsetY = 24;
  window->m_uWidth = 160;
  window->m_uHeight = 90;
  m_pGfx->SetViewportsConfig(0);  // the game's: the viewports keep what they are given
  m_pGfx->ActivateViewportCamera(2);
  // Drops the commands recorded during set-up, so that a matching rectangle or clearing copy found
  // below comes from this frame.
  Recorder().Clear();
  Manager().RenderAll();
  GXDrawDone();
  const std::vector<int> expected = {RENDER_CULL_STATIC,
                                     RENDER_PRESHELL_GEOMETRY,
                                     RENDER_CULL_STATIC,  // the window
                                     RENDER_PRESHELL_GEOMETRY,
                                     RENDER_CULL_STATIC,
                                     RENDER_PRESHELL_GEOMETRY_SHELLCAM,
                                     RENDER_SHELL,
                                     RENDER_CULL_STATIC,
                                     RENDER_POSTSHELL_GEOMETRY,
                                     RENDER_SHELL_FRONT};
  EXPECT_EQ(m_Modes, expected);
  // GX clears a region as a side effect of copying it out of the frame buffer. The window's clear
  // is therefore looked for as a texture copy: its source rectangle among the commands, its clear
  // flag among the recorded copies.
  bool cleared = false;
  for (const GXCommand& c : Recorder().commands) {
    cleared = cleared || (c.op == kGXOpTexCopySrc && c.rect.left == 480 && c.rect.top == 24 && c.rect.width == 160 &&
                          c.rect.height == 90);
  }
  EXPECT_TRUE(cleared) << "the window's rectangle is cleared";
  bool copiedClearing = false;
  for (const GXRecCopy& copy : Recorder().textureCopies) {
    copiedClearing = copiedClearing || copy.clear;
  }
  EXPECT_TRUE(copiedClearing);
  m_pGfx->DeactivateViewportCamera(2);
  // The objects only append, so the list must be emptied before a second frame is counted.
  m_Modes.clear();
  Manager().RenderAll();
  EXPECT_EQ(m_Modes.size(), 8u) << "off, the window draws nothing";
  // Puts back the configuration that was replaced for this test.
  m_pGfx->SetViewportsConfig(1);
}

TEST_F(RenderManagerTest, DeactivatedPassesAreSkippedButTheirFrameEndRuns) {
  AddLoggingObjects();
  CCountingPass* extra = new CCountingPass(PASS_OPAQUE);
  Manager().AddPass(extra);
  // No registered pass has this type, so the call must change nothing: the loop finds every pass
  // still active.
  Manager().ActivatePass(PASS_DOF);
  for (u32 i = 0; i < Manager().m_NumPasses; ++i) {
    EXPECT_TRUE(Manager().m_pPassList[i]->m_bActive);
  }
  // Switches by type, so it reaches the world, window, shell and post-shell opaque passes and the
  // extra one together. Three of the eight modes are lost: pre-shell, shell-camera and post-shell
  // geometry.
  Manager().DeactivatePass(PASS_OPAQUE);
  Manager().RenderAll();
  // The alpha passes repeat their opaque pass's mode, so nothing draws for those modes.
  const std::vector<int> expected = {RENDER_CULL_STATIC, RENDER_CULL_STATIC, RENDER_SHELL, RENDER_CULL_STATIC,
                                     RENDER_SHELL_FRONT};
  EXPECT_EQ(m_Modes, expected);
  EXPECT_EQ(extra->m_iBegins, 0);
  EXPECT_EQ(extra->m_iEnds, 0);
  // EndFrame is called for inactive passes too, so per-frame clean-up placed there runs even when
  // BeginPass and EndPass did not.
  EXPECT_EQ(extra->m_iEndFrames, 1);

  Manager().ActivatePass(PASS_OPAQUE);
  m_Modes.clear();
  Manager().RenderAll();
  EXPECT_EQ(m_Modes.size(), 8u);
  // One begin against two frame ends: the skipped frame added to the second count only.
  EXPECT_EQ(extra->m_iBegins, 1);
  EXPECT_EQ(extra->m_iEndFrames, 2);
}

TEST_F(RenderManagerTest, OpaqueAndAlphaOfOneModeShareTheDeferredList) {
  // Counts the queue each pass begins with.
  struct CQueueWatch : public CRenderPass {
    explicit CQueueWatch(eRenderMode mode) : CRenderPass(PASS_NULL, nullptr, mode, 0, "Watch") {}
    // Samples the queue on entry. The manager calls this before it empties the queue for a new
    // mode, so the leftovers of the previous frame are still visible here.
    void BeginPass() override { m_Seen.push_back(CSystem::GetGfxDevice()->m_NumDeferredRenderModels); }
    void EndPass() override {}
    std::vector<u32> m_Seen;
  };
  // A world object that queues one model per call.
  struct CQueueingObject : public CFlowObject {
    bool Render() override {
      CSystem::GetGfxDevice()->AddGeometryToScene(&m_Model);
      return true;
    }
    CModel m_Model;
  } object;
  object.m_bIsRenderingEnabled = 1;
  CFlowManager::Get().Add(&object);
  Manager().Initialize();
  // Two neighbouring passes with one mode stand in for an opaque and alpha pair. The object
  // renders for the first; the second must find that model still queued and must not make the
  // object queue it again.
  CQueueWatch* first = new CQueueWatch(RENDER_PRESHELL_GEOMETRY);
  CQueueWatch* second = new CQueueWatch(RENDER_PRESHELL_GEOMETRY);
  Manager().AddPass(first);
  Manager().AddPass(second);
  Manager().RenderAll();
  ASSERT_EQ(second->m_Seen.size(), 1u);
  EXPECT_EQ(second->m_Seen[0], 1u) << "the second pass of a mode keeps the first pass's queue";
  Manager().RenderAll();
  // In the second frame the first pass still sees the one model left from before. The queue is
  // then emptied and the object adds its model again, so it ends at 1; without the emptying it
  // would end at 2.
  EXPECT_EQ(first->m_Seen[1], 1u);
  EXPECT_EQ(m_pGfx->m_NumDeferredRenderModels, 1u) << "a new frame's first pass empties the queue";
}

TEST_F(RenderManagerTest, PassesSetTheirRenderStates) {
  CRenderStateManager& states = *CRenderStateManager::s_pRenderStateManager;
  struct Expect {
    // Index into the manager's list, so inserting or moving a pass during set-up shifts what these
    // rows refer to.
    u32 pass;
    s32 zEnable, zWrite, zCompare, cull, alphaTest, alphaCompare, alphaBlend;
    u32 alphaRef;
    eRenderRestriction restriction;
  };
  // Rows 1 and 2 split pixels at alpha 240. The opaque pass keeps those above it and writes depth;
  // the alpha pass keeps the rest and only tests depth. A pixel of alpha 250 is drawn by the
  // first, one of alpha 200 by the second, and none by both.
  const Expect cases[] = {
      {1, KYV_ENABLE, KYV_ENABLE, KYVCMP_LESSEQUAL, KYVCULL_FRONT, KYV_ENABLE, KYVCMP_GREATER, KYV_ENABLE, 240,
       GFX_RESTRICT_RENDER_ALL},
      {2, KYV_ENABLE, KYV_DISABLE, KYVCMP_LESSEQUAL, KYVCULL_FRONT, KYV_ENABLE, KYVCMP_LESSEQUAL, KYV_ENABLE, 240,
       GFX_RESTRICT_RENDER_ALPHA},
      // Particles are tested against the world's depth (a greater test shows nothing), the
      // shell's against its 3-D scene's.
      {3, KYV_ENABLE, KYV_DISABLE, KYVCMP_LESSEQUAL, KYVCULL_FRONT, KYV_DISABLE, KYVCMP_LESSEQUAL, KYV_ENABLE, 240,
       GFX_RESTRICT_RENDER_ALL},
      {19, KYV_ENABLE, KYV_DISABLE, KYVCMP_LESSEQUAL, KYVCULL_FRONT, KYV_DISABLE, KYVCMP_LESSEQUAL, KYV_ENABLE, 240,
       GFX_RESTRICT_RENDER_ALL},
      {20, KYV_DISABLE, KYV_DISABLE, KYVCMP_LESS, KYVCULL_NONE, KYV_ENABLE, KYVCMP_GREATER, KYV_ENABLE, 0,
       GFX_RESTRICT_RENDER_ALL},
  };
  // The shell pass's 2-D set-up (InitConsole) turns depth testing and writing off.
  for (const Expect& c : cases) {
    CRenderPass* pass = Manager().m_pPassList[c.pass];
    // RenderAll is not running, so the mode is set by hand before the pass begins.
    m_pGfx->SetRenderMode(pass->m_eRenderMode);
    pass->BeginPass();
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZENABLE), c.zEnable) << pass->m_pPassName;
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZWRITE), c.zWrite) << pass->m_pPassName;
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZCOMPARE), c.zCompare) << pass->m_pPassName;
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_CULLMODE), c.cull) << pass->m_pPassName;
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ALPHATEST), c.alphaTest) << pass->m_pPassName;
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ALPHACOMPARE), c.alphaCompare) << pass->m_pPassName;
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ALPHABLEND), c.alphaBlend) << pass->m_pPassName;
    EXPECT_EQ(states.m_AlphaRef, c.alphaRef) << pass->m_pPassName;
    EXPECT_EQ(m_pGfx->m_RenderRestriction, c.restriction) << pass->m_pPassName;
    pass->EndPass();
  }
  // The front shell pass leaves depth testing and writing on for what follows.
  EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZENABLE), KYV_ENABLE);
  // These checks read what the last row, index 20, left behind. Its BeginPass had depth testing
  // off, so it is EndPass that turned it on again; the compare function is still the one set at
  // the start.
  EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZCOMPARE), KYVCMP_LESS);
  EXPECT_EQ(m_pGfx->GetCurrentCamera(), nullptr);
}

TEST_F(RenderManagerTest, TheHomePassDrawsTheProhibitedIconWhileItShows) {
  CHomeButtonManager* home = CHomeButtonManager::Get();
  // The manager is shared beyond this test, so its own icon is kept and put back at the end.
  CHWImage* const saved = home->m_pProhibitedIcon;
  home->m_pProhibitedIcon = gCreateProhibitedIcon();
  ASSERT_NE(home->m_pProhibitedIcon, nullptr);
  home->m_bDisplayIcon = 1;
  home->m_fIconAlpha = 0.5f;
  // The home pass is registered last, so it is found from the end of the list.
  CRenderPass* pass = Manager().m_pPassList[Manager().m_NumPasses - 1];
  // Called for its side effect: it discards what has been recorded, so the draw list holds only
  // what this pass adds.
  Commands();
  pass->BeginPass();
  GXDrawDone();
  ASSERT_EQ(Recorder().draws.size(), 1u);
  const std::vector<GXVertex>& quad = Recorder().draws[0].vertices;
  ASSERT_EQ(quad.size(), 4u);
  // x, y, u, v for each corner of a 56 x 56 square, 550 to 606 across and 370 to 426 down. The
  // order is top left, bottom left, top right, bottom right.
  const f32 corners[4][4] = {{550, 370, 0, 0}, {550, 426, 0, 1}, {606, 370, 1, 0}, {606, 426, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(quad[i].pos[0], corners[i][0]) << i;
    EXPECT_EQ(quad[i].pos[1], corners[i][1]) << i;
    EXPECT_EQ(quad[i].tex[0][0], corners[i][2]) << i;
    EXPECT_EQ(quad[i].tex[0][1], corners[i][3]) << i;
    EXPECT_EQ(quad[i].clr[0][0], 255) << i;
    // 255 x 0.5 is 127.5, and the conversion to a byte drops the fraction.
    EXPECT_EQ(quad[i].clr[0][3], 127) << "alpha 255 x the icon's fade";
  }
  EXPECT_EQ(m_pGfx->m_CurrentTextureID, home->m_pProhibitedIcon->m_Name);
  EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_HOMEBUTTON);
  pass->EndPass();

  home->m_bDisplayIcon = 0;
  Commands();
  pass->BeginPass();
  pass->EndPass();
  GXDrawDone();
  EXPECT_TRUE(Recorder().draws.empty());
  // The icon made for this test is deleted while the manager still points at it, just before the
  // saved pointer returns.
  delete home->m_pProhibitedIcon;
  home->m_pProhibitedIcon = saved;
}

}  // namespace
