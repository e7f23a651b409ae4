// The remote driver and its status samples: connection and extension callbacks, trigger
// and release words, the pointer, pad scripts by video frame, the motor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/KPAD/KPAD.h"
#include "Console/VI/VI.h"
#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADHost.h"

namespace {
// Plugs remotes in through the host side and checks what the game side then sees from WPADProbe,
// KPADRead and the callbacks. The callbacks append text lines to this list, so one comparison
// checks which calls came, their order and their arguments. The fixture resets the host and KPAD
// state before each test, as both outlive a single test. Trigger and release words depend on the
// sample read before, so the number and order of reads matter.
std::vector<std::string> g_calls;

// A failed result, such as the -1 of a disconnect, adds no "type" line, because the probe is made
// only for a connected remote.
void RecordConnect(s32 chan, s32 result) {
  g_calls.push_back("connect " + std::to_string(chan) + " " + std::to_string(result));
  // As the input system does: a connected remote's callback probes for its device.
  if (result == WPAD_ERR_NONE) {
    // Starts at a value the tests don't expect, so a probe that left it unwritten would show up as
    // "type 99".
    u32 type = 99;
    WPADProbe(chan, &type);
    g_calls.push_back("type " + std::to_string(type));
  }
}

void RecordExtension(s32 chan, s32 devType) {
  g_calls.push_back("extension " + std::to_string(chan) + " " + std::to_string(devType));
}

class RemoteDriverTest : public testing::Test {
 protected:
  // Both resets come before the callbacks are set, and the list is emptied before a test can plug
  // anything in.
  void SetUp() override {
    WPADHostReset();
    KPADReset();
    g_calls.clear();
    for (s32 chan = 0; chan < WPAD_MAX_CONTROLLERS; ++chan) {
      WPADSetConnectCallback(chan, RecordConnect);
      WPADSetExtensionCallback(chan, RecordExtension);
    }
  }
  void TearDown() override { WPADHostReset(); }

  // Fields not set here keep their defaults; a test that needs a pointer, stick or fault sets it
  // on the returned copy.
  static WPADHostRemote Remote(u32 buttons, bool nunchuk = false) {
    WPADHostRemote remote;
    remote.connected = true;
    remote.buttons = buttons;
    remote.nunchuk = nunchuk;
    return remote;
  }

  // Expects exactly one sample, so it suits connected remotes only; a disconnected one gives zero
  // and has to be read with KPADRead itself.
  static KPADStatus Read(s32 chan) {
    KPADStatus sample = {};
    EXPECT_EQ(KPADRead(chan, &sample, 1), 1);
    return sample;
  }
};
}  // namespace

TEST_F(RemoteDriverTest, PluggingReachesTheConnectThenTheExtensionCallback) {
  u32 type = 0;
  EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NO_CONTROLLER);
  EXPECT_TRUE(g_calls.empty());

  WPADHostSetRemote(1, Remote(0, true));
  EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NONE);
  EXPECT_EQ(type, static_cast<u32>(WPAD_DEV_FREESTYLE));
  // The probe made inside the connect callback still sees the bare remote, although the outer
  // probe already answers with the Nunchuk's type.
  const std::vector<std::string> plugged = {"connect 1 0", "type 0", "extension 1 1"};
  EXPECT_EQ(g_calls, plugged) << "the remote connects alone; the Nunchuk follows";

  g_calls.clear();
  WPADHostSetRemote(1, Remote(0, false));
  EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NONE);
  EXPECT_EQ(type, static_cast<u32>(WPAD_DEV_CORE));
  // The remote itself stays connected when the Nunchuk goes, so the connect callback is silent.
  EXPECT_EQ(g_calls, std::vector<std::string>{"extension 1 18"});

  g_calls.clear();
  WPADHostSetRemote(1, WPADHostRemote());
  EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NO_CONTROLLER);
  EXPECT_EQ(g_calls, std::vector<std::string>{"connect 1 -1"});
  EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NO_CONTROLLER);
  EXPECT_EQ(g_calls.size(), 1u) << "a change is told once";
}

// Walks one remote through three reads. Held buttons go from A to A+HOME to HOME, so the trigger
// word is A, then HOME, then 0, and the release word ends as A. An extra read in between would use
// up these changes.
TEST_F(RemoteDriverTest, SamplesCarryTriggerReleasePointerAndStick) {
  WPADHostRemote remote = Remote(WPAD_BUTTON_A | WPAD_BUTTON_C, false);
  remote.pointerValid = true;
  remote.pointerX = 0.5f;
  remote.pointerY = -0.25f;
  WPADHostSetRemote(0, remote);
  KPADStatus sample = Read(0);
  EXPECT_EQ(sample.hold, static_cast<u32>(WPAD_BUTTON_A)) << "no Nunchuk: no C";
  EXPECT_EQ(sample.trig, static_cast<u32>(WPAD_BUTTON_A));
  EXPECT_EQ(sample.dpd_valid_fg, 0) << "the pointer is off until enabled";
  EXPECT_EQ(sample.pos.x, 0.0f);

  KPADEnableDPD(0);
  remote.buttons = WPAD_BUTTON_A | WPAD_BUTTON_HOME;
  WPADHostSetRemote(0, remote);
  sample = Read(0);
  EXPECT_EQ(sample.trig, static_cast<u32>(WPAD_BUTTON_HOME));
  EXPECT_EQ(sample.release, 0u);
  EXPECT_EQ(sample.dpd_valid_fg, 1);
  EXPECT_FLOAT_EQ(sample.pos.x, 0.5f);
  EXPECT_FLOAT_EQ(sample.pos.y, -0.25f);

  remote.buttons = WPAD_BUTTON_HOME;
  remote.pointerValid = false;
  remote.nunchuk = true;
  remote.stickX = -0.75f;
  WPADHostSetRemote(0, remote);
  sample = Read(0);
  EXPECT_EQ(sample.trig, 0u);
  EXPECT_EQ(sample.release, static_cast<u32>(WPAD_BUTTON_A));
  EXPECT_EQ(sample.dpd_valid_fg, 0);
  EXPECT_FLOAT_EQ(sample.pos.x, 0.5f) << "the last position stays";
  EXPECT_EQ(sample.dev_type, static_cast<u32>(WPAD_DEV_FREESTYLE));
  EXPECT_FLOAT_EQ(sample.ex_status.fs.stick.x, -0.75f);

  WPADHostSetRemote(0, WPADHostRemote());
  EXPECT_EQ(KPADRead(0, &sample, 1), 0);
}

// The remote counts as connected, so a read still yields a sample, and the fault travels in its
// wpad_err. Channel 4 lies past the last remote and is refused whatever is plugged in.
TEST_F(RemoteDriverTest, InjectedFaultIsTheProbeResult) {
  WPADHostRemote remote = Remote(0);
  remote.fault = WPAD_ERR_BUSY;
  WPADHostSetRemote(2, remote);
  EXPECT_EQ(WPADProbe(2, nullptr), WPAD_ERR_BUSY);
  EXPECT_EQ(Read(2).wpad_err, WPAD_ERR_BUSY);
  EXPECT_EQ(WPADProbe(4, nullptr), WPAD_ERR_INVALID);
}

TEST_F(RemoteDriverTest, ScriptPlaysByVideoFrame) {
  // Script frames are absolute and the frame count runs on from earlier tests, so the script is
  // written relative to the present count. With a count of 10, A holds at 10 and 11, B at 12, and
  // the remote is gone at 13.
  const u32 now = VIHostGetFrameCount();
  const std::string text = "vorn2-pads 1\n" + std::to_string(now) + " 0 A\n" + std::to_string(now + 2) +
                           " 0 B stick 1 0\n" + std::to_string(now + 3) + " 0 off\n";
  std::string error;
  ASSERT_TRUE(WPADHostPlayScript(text.data(), text.size(), error)) << error;
  EXPECT_EQ(WPADHostGetFeed(), WPADHostFeed::Script);
  EXPECT_EQ(Read(0).hold, static_cast<u32>(WPAD_BUTTON_A));
  VIFlush();
  EXPECT_EQ(Read(0).hold, static_cast<u32>(WPAD_BUTTON_A)) << "a state holds until the next line";
  VIFlush();
  const KPADStatus sample = Read(0);
  EXPECT_EQ(sample.hold, static_cast<u32>(WPAD_BUTTON_B));
  // The script names no Nunchuk; its stick values imply one.
  EXPECT_EQ(sample.dev_type, static_cast<u32>(WPAD_DEV_FREESTYLE));
  VIFlush();
  EXPECT_EQ(WPADProbe(0, nullptr), WPAD_ERR_NO_CONTROLLER);

  EXPECT_FALSE(WPADHostPlayScript("junk", 4, error));
  // The parser's own message comes back through the host call.
  EXPECT_NE(error.find("must begin"), std::string::npos);
}

TEST_F(RemoteDriverTest, MotorFollowsItsCommands) {
  WPADControlMotor(3, WPAD_MOTOR_RUMBLE);
  EXPECT_TRUE(WPADHostIsMotorOn(3));
  WPADControlMotor(3, WPAD_MOTOR_STOP);
  EXPECT_FALSE(WPADHostIsMotorOn(3));
  WPADControlMotor(7, WPAD_MOTOR_RUMBLE);  // no such channel: ignored
  // A channel out of range reads as off.
  EXPECT_FALSE(WPADHostIsMotorOn(7));
}
