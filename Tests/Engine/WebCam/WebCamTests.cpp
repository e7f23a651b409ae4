// The web camera in the started program: its front end over a scripted camera (handlers,
// plugging, switching on and off, frames reaching the chat object), the V4L2 layer with no
// camera and with --camera /dev/null, a real capture device when one is present, the frame
// scaling, and a scripted frame drawn into the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/CAM/CAM.h"
#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "System/WebCam/WebCam.h"
#include "System/WebCam/WebCamFrame.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const char kFrameReference[] = VORN_TEST_DATA_DIR "/gfx/webcam.png";

// A camera the test plugs in and out, with one synthetic frame: a colour ramp across, a
// brightness ramp down and a white square left of centre.
class CScriptedCamera : public CAMDevice {
 public:
  // The frame is 160 x 112 with 3 bytes a pixel, 53,760 in all. Dividing by 159 and 111 lets the
  // ramps reach both ends: x = 0 gives 0 and x = 159 gives 255. The square covers 40 to 71 both
  // ways, 32 x 32 pixels.
  CScriptedCamera() : m_rgb(160 * 112 * 3) {
    for (u32 y = 0; y < 112; ++y) {
      for (u32 x = 0; x < 160; ++x) {
        u8* p = &m_rgb[(y * 160 + x) * 3];
        const bool square = x >= 40 && x < 72 && y >= 40 && y < 72;
        p[0] = square ? 255 : static_cast<u8>(x * 255 / 159);
        p[1] = square ? 255 : static_cast<u8>(y * 255 / 111);
        p[2] = square ? 255 : static_cast<u8>(255 - x * 255 / 159);
      }
    }
  }
  bool Scan() override { return m_bPresent; }
  // Starting succeeds only while the camera is plugged in, and the result is also kept as the
  // started state.
  bool Start() override { return m_bStarted = m_bPresent; }
  void Stop() override { m_bStarted = false; }
  // A started camera has a frame ready at every call. The frame only points into m_rgb, so the
  // camera must outlive its use.
  bool TakeFrame(CAMFrame& frame) override {
    if (!m_bStarted || !m_bPresent) {
      return false;
    }
    frame = {m_rgb.data(), 160, 112};
    return true;
  }
  bool Lost() const override { return !m_bPresent; }

  bool m_bPresent = false;
  bool m_bStarted = false;
  std::vector<u8> m_rgb;
};

class CRecorder : public CWebCam::CEventHandler {
 public:
  void OnWebCamStatusEvent(CWebCam::EStatusEvent event) override { m_events.push_back(event); }
  // Events are kept as int so that the list compares directly with an Events list.
  std::vector<int> m_events;
};

// Counts the frames announced to it and accepts remote picture 0 alone, so a test can tell a ready
// remote index from one that is not.
class CCountingChat : public CWebCam::CChatObject {
 public:
  void OnLocalVideoUpdated() override { ++m_iFrames; }
  bool UpdateRemoteTarget(u32 index, CWebCam::CamTarget&) override { return index == 0; }
  int m_iFrames = 0;
};

class CWebCamTest : public ::testing::Test {
 protected:
  // The scripted camera is installed before the restart, so the service initialises with it in
  // place.
  void SetUp() override {
    gStartLikeTheProgram();
    CAMInstallDevice(&m_camera);
    Restart();
  }
  // The chat pointer is put back first, because a test may have set it to a local object that is
  // gone by now. The service is closed before the scripted camera, a member of this fixture, is
  // taken away, and the options are reset before Init so that the next test starts from the
  // defaults.
  void TearDown() override {
    Cam()->m_pChatObject = m_pSavedChat;
    Cam()->Close();
    CAMInstallDevice(nullptr);
    HostGetOptions().camera.clear();
    HostGetOptions().noCamera = false;
    Cam()->Init(CWebCam::RES_160X112, 1, 8, CWebCam::ZOOM_1X);
  }
  static CWebCam* Cam() { return CWebCam::Get(); }
  // The service closed and initialised again as the master flow does.
  void Restart() {
    Cam()->Close();
    Cam()->Init(CWebCam::RES_160X112, 1, 8, CWebCam::ZOOM_1X);
  }
  // Updates a second apart, so that the device is looked for each time.
  void Update() {
    m_iClock += 1000;
    CSystem::s_pCSystem->TickAt(m_iClock);
    Cam()->Update();
  }

  CScriptedCamera m_camera;
  // Read while the fixture is constructed, thus before SetUp and before a test can replace it.
  CWebCam::CChatObject* m_pSavedChat = CWebCam::Get()->m_pChatObject;
  u32 m_iClock = 1000000;
};

using Events = std::vector<int>;
}  // namespace

TEST_F(CWebCamTest, HandlersAreTenDistinctSlotsToldThePresentStateOnArrival) {
  CRecorder handlers[11];
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Cam()->AddEventHandler(&handlers[i]));
  }
  EXPECT_FALSE(Cam()->AddEventHandler(&handlers[10]));
  EXPECT_FALSE(Cam()->AddEventHandler(nullptr));
  // This frees a slot, so the refusal of handlers[0] below comes from its being on the list
  // already and not from a full list.
  EXPECT_TRUE(Cam()->RemoveEventHandler(&handlers[9]));
  EXPECT_FALSE(Cam()->RemoveEventHandler(&handlers[9]));
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Cam()->AddEventHandler(&handlers[0]));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "CWebCam::AddEventHandler - WARNING! Event handler already on list!\n"),
            std::string::npos);
  SysSetTraceEnabled(false);
  for (int i = 0; i < 9; ++i) {
    Cam()->RemoveEventHandler(&handlers[i]);
  }

  m_camera.m_bPresent = true;
  // The update is what discovers the camera; activating it before that would fail.
  Update();
  ASSERT_TRUE(Cam()->ActivateLocalCamera());
  CRecorder late;
  ASSERT_TRUE(Cam()->AddEventHandler(&late));
  // A handler added late is told of both states in the order in which they came about.
  EXPECT_EQ(late.m_events, (Events{CWebCam::EVENT_CAMERA_CONNECTED, CWebCam::EVENT_CAMERA_ACTIVATED}));
}

// The recorder's list is compared whole, so it also proves that failed and repeated activations
// send no event.
TEST_F(CWebCamTest, UnpluggingWhileOnSwitchesOffThenDisconnects) {
  CRecorder recorder;
  Cam()->AddEventHandler(&recorder);
  EXPECT_FALSE(Cam()->ActivateLocalCamera());  // nothing plugged in
  m_camera.m_bPresent = true;
  Update();
  EXPECT_TRUE(Cam()->ActivateLocalCamera());
  EXPECT_TRUE(Cam()->ActivateLocalCamera());  // already on
  CCountingChat chat;
  Cam()->m_pChatObject = &chat;
  // One update delivers one frame to the chat object and also asks it for the remote picture,
  // which makes index 0 ready.
  Update();
  EXPECT_EQ(chat.m_iFrames, 1);
  EXPECT_TRUE(Cam()->IsRemoteVideoReady(0));
  m_camera.m_bPresent = false;
  // A single update after the unplugging must notice the loss, stop the device and send both
  // events, switching off first.
  Update();
  EXPECT_EQ(recorder.m_events, (Events{CWebCam::EVENT_CAMERA_CONNECTED, CWebCam::EVENT_CAMERA_ACTIVATED,
                                       CWebCam::EVENT_CAMERA_DEACTIVATED, CWebCam::EVENT_CAMERA_DISCONNECTED}));
  EXPECT_FALSE(Cam()->m_bIsActive);
  EXPECT_FALSE(Cam()->m_localTarget.bDisplayable);
  EXPECT_FALSE(m_camera.m_bStarted);
  // Resetting drops the readiness at once, without an update.
  Cam()->ResetRemoteTarget(0);
  EXPECT_FALSE(Cam()->IsRemoteVideoReady(0));
  // An index out of range stops the program and does not just answer false.
  EXPECT_DEATH(Cam()->IsRemoteVideoReady(1), "CWebCam::IsRemoteVideoReady - invalid index!");
}

TEST_F(CWebCamTest, WithoutACameraTheServiceStaysIdle) {
  CAMInstallDevice(nullptr);  // the V4L2 layer
  for (const char* device : {"", "/dev/null"}) {
    SCOPED_TRACE(device);
    HostGetOptions().camera = device;
    Restart();
    CRecorder recorder;
    Cam()->AddEventHandler(&recorder);
    Update();
    // Only the pass that names no device may find a real camera and skip. /dev/null is no capture
    // device, so a connection there fails the checks below.
    if (*device == '\0' && Cam()->m_bIsConnected) {
      GTEST_SKIP() << "this machine has a camera";
    }
    EXPECT_FALSE(Cam()->ActivateLocalCamera());
    EXPECT_TRUE(recorder.m_events.empty());
    // The recorder lives for one pass of the loop, so it is taken off the list before it goes.
    Cam()->RemoveEventHandler(&recorder);
  }
  HostGetOptions().camera.clear();
  HostGetOptions().noCamera = true;
  Restart();
  Update();
  EXPECT_FALSE(Cam()->ActivateLocalCamera());
  // Even after Close, activating and asking for remote video must answer false and not stop the
  // program.
  Cam()->Close();
  EXPECT_FALSE(Cam()->ActivateLocalCamera());
  EXPECT_FALSE(Cam()->IsRemoteVideoReady(0));
}

TEST_F(CWebCamTest, ARealCaptureDeviceDeliversFrames) {
  CAMInstallDevice(nullptr);
  Restart();
  Update();
  if (!Cam()->m_bIsConnected) {
    GTEST_SKIP() << "no capture device on this machine";
  }
  ASSERT_TRUE(Cam()->ActivateLocalCamera());
  // A real device delivers its first frame in its own time, so up to 200 updates are tried, ending
  // at the first displayable frame.
  for (int i = 0; i < 200 && !Cam()->m_localTarget.bDisplayable; ++i) {
    Update();
  }
  EXPECT_TRUE(Cam()->m_localTarget.bDisplayable);
  Cam()->DeactivateLocalCamera(false);
}

TEST(WebCamFrame, ScalingKeepsThePicturesShapeAndZoomsOnTheCentre) {
  // A 320 x 240 frame whose texel holds its own x / 2 and y.
  std::vector<u8> frame(320 * 240 * 3);
  for (u32 y = 0; y < 240; ++y) {
    for (u32 x = 0; x < 320; ++x) {
      // x runs to 319, which does not fit a byte, so half of it is stored, 159 at most.
      frame[(y * 320 + x) * 3] = static_cast<u8>(x / 2);
      frame[(y * 320 + x) * 3 + 1] = static_cast<u8>(y);
    }
  }
  // The corners follow from centring a 10:7 cut in the frame. At 4X the cut is 80 x 56: it starts
  // at x = (320 - 80) / 2 = 120, stored as 60, and y = (240 - 56) / 2 = 92, and ends at x = 199,
  // stored as 99, and y = 147.
  const struct {
    CWebCam::EZoomFactor zoom;
    u8 firstX, firstY, lastX, lastY;  // source x / 2 and y of the picture's corners
  } cases[] = {
      {CWebCam::ZOOM_1X, 0, 8, 159, 231},   // 320 x 224 of the frame: 8 rows off top and bottom
      {CWebCam::ZOOM_2X, 40, 64, 119, 175},  // 160 x 112 about the centre
      {CWebCam::ZOOM_4X, 60, 92, 99, 147},   // 80 x 56
  };
  std::vector<u8> out(160 * 112 * 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    gWebCamScaleFrame(frame.data(), 320, 240, out.data(), 160, 112, c.zoom);
    EXPECT_NEAR(out[0], c.firstX, 1);
    EXPECT_NEAR(out[1], c.firstY, 1);
    // The byte offset of the bottom right pixel. The tolerance of 1 leaves room for which of the
    // neighbouring source pixels is sampled.
    const size_t last = (111 * 160 + 159) * 3;
    EXPECT_NEAR(out[last], c.lastX, 1);
    EXPECT_NEAR(out[last + 1], c.lastY, 1);
  }
}

namespace {
// Draws the local frame twice, in the shell render mode alone: at 320 x 224, twice its size, and
// tinted at 80 x 56, half its size. Both keep its shape.
class CLocalFrameFlowObject : public CFlowObject {
 public:
  CLocalFrameFlowObject() {
    m_bIsRenderingEnabled = 1;
    m_uRendered2D = 1;
  }
  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() == RENDER_SHELL) {
      Color4 white = gColor4(255, 255, 255, 255);
      CWebCam::Get()->DrawCurrentLocalFrame(160, 112, 320, 224, white);
      Color4 tint = gColor4(255, 255, 128, 128);
      CWebCam::Get()->DrawCurrentLocalFrame(20, 20, 80, 56, tint);
    }
    return true;
  }
};
}  // namespace

TEST_F(CWebCamTest, TheLocalFrameIsDrawnIntoItsRectangle) {
  m_camera.m_bPresent = true;
  Update();
  ASSERT_TRUE(Cam()->ActivateLocalCamera());
  // The first update found the camera; this one, after the activation, brings the frame to draw.
  Update();
  ASSERT_TRUE(Cam()->m_localTarget.bDisplayable);
  // The object is static because the flow manager still holds it when the test ends. Rendering is
  // therefore switched on just for the screenshot and off again, so that it does not show in later
  // pictures, and on again by hand if the test is repeated.
  static CLocalFrameFlowObject s_Object;
  CFlowManager::Get().Add(&s_Object);
  s_Object.m_bIsRenderingEnabled = 1;
  const gxtest::Picture shown = gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
  s_Object.m_bIsRenderingEnabled = 0;
  ASSERT_EQ(shown.width, 640u);
  gxtest::ExpectMatchesReference(shown, kFrameReference);
}
