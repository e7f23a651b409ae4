// Video chat over the recording media layer: bandwidth strategy and marks, received chat
// packets, voice status, mute linking, the playback-option script functions, and what the
// program (with no media layer) answers.
#include <cstdio>

#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "VideoChatFixture.h"

namespace {
// A chat packet: the 12-byte big-endian header, then data; extra bytes follow the data.
std::vector<u8> Packet(u32 id, u32 source, u32 length, u32 dataBytes) {
  // The length field and dataBytes are separate so that a test can build a header that disagrees
  // with its data. The shift runs 24, 16, 8, 0, so a word of 0x12345678 goes out as 12 34 56 78.
  std::vector<u8> bytes;
  for (u32 word : {id, source, length}) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<u8>(word >> shift));
    }
  }
  bytes.resize(bytes.size() + dataBytes, 0x5A);
  return bytes;
}

// Finds the function by the id of its name and calls it with a null first argument. The function
// table is a global: the first call creates it and later calls, from other tests too, reuse it.
int CallScript(const char* name, CTable* params) {
  if (CScriptFunctions::g_pScriptFunctions == nullptr) {
    CScriptFunctions::Instantiate();
  }
  return CScriptFunctions::g_pScriptFunctions->GetFunction(CStringToID(name), false)(nullptr, params);
}
}  // namespace

// The rate is bytes times 8 over 3000 ms, cut to whole kbit/s. A rate equal to the high mark
// already steps (84000 gives 224), while a rate equal to the low mark does not (12000 gives 32,
// 11999 gives 31). High traffic moves towards BWSTRAT_POOR_QUALITY and low traffic towards
// BWSTRAT_HIGH_QUALITY; at those two ends the strategy stays.
TEST_F(CVideoChatTest, EveryThreeSecondsTheOutgoingRateMovesTheStrategyOneStep) {
  const struct {
    u32 bytes;  // sent in the three seconds
    EBandwidthStrategy start, expected;
  } cases[] = {
      {84000, BWSTRAT_AVERAGE, BWSTRAT_HIGH_USAGE},           // exactly 224 kbit/s
      {83999, BWSTRAT_AVERAGE, BWSTRAT_AVERAGE},              // 223
      {12000, BWSTRAT_AVERAGE, BWSTRAT_AVERAGE},              // exactly 32
      {11999, BWSTRAT_AVERAGE, BWSTRAT_LOW_USAGE},            // 31
      {900000, BWSTRAT_POOR_QUALITY, BWSTRAT_POOR_QUALITY},   // the ends stay
      {0, BWSTRAT_HIGH_QUALITY, BWSTRAT_HIGH_QUALITY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The period's start and the byte count are written after ResetBandwidthParams, so the reset
    // cannot overwrite them. Putting the start back to 1000 lets each case wind the clock back to
    // 3999.
    Chat()->m_eBWCurStrat = c.start;
    Chat()->ResetBandwidthParams();
    Chat()->m_iBWThrottleTime = 1000;
    Chat()->m_iBytesSent = c.bytes;
    m_platform.m_strategies.clear();
    // At 3999 the period is 2999 ms old and the count is kept. At 4000 the full 3000 ms have
    // passed: the rate is judged, the count returns to 0 and the next period starts at 4000,
    // whether or not the strategy moved.
    At(3999);
    Chat()->Update();
    EXPECT_EQ(Chat()->m_iBytesSent, c.bytes) << "not yet three seconds";
    At(4000);
    const std::string text = Traced([this] { Chat()->Update(); });
    EXPECT_EQ(Chat()->m_eBWCurStrat, c.expected);
    // A strategy that stays must neither be sent to the media layer again nor be traced. The list
    // was emptied for this case, so its size counts this step alone.
    const bool changed = c.expected != c.start;
    EXPECT_EQ(m_platform.m_strategies.size(), changed ? 1u : 0u);
    EXPECT_EQ(text.find("BANDWIDTH THROTTLED!") != std::string::npos, changed) << text;
    EXPECT_EQ(Chat()->m_iBytesSent, 0u);
    EXPECT_EQ(Chat()->m_iBWThrottleTime, 4000u);
  }
  // A second full period, from 4000 to 7000, again at 224 kbit/s, checks that the trace names the
  // strategy moved to.
  EXPECT_NE(Traced([this] {
              Chat()->m_eBWCurStrat = BWSTRAT_AVERAGE;
              Chat()->m_iBWThrottleTime = 4000;
              Chat()->m_iBytesSent = 84000;
              At(7000);
              Chat()->Update();
            }).find("New bandwidth strategy: HIGH USAGE\n"),
            std::string::npos);
}

// Both marks are held between 16 and 512, and a low mark above the high one is brought down to it,
// not the other way round: 20 and 100 give 20 and 20. Zero is not a way to switch a mark off; it
// becomes 16.
TEST_F(CVideoChatTest, BandwidthMarksAreClampedAndTheLowNeverAboveTheHigh) {
  const struct {
    unsigned long high, low;
    u32 expectedHigh, expectedLow;
  } cases[] = {{600, 8, 512, 16}, {20, 100, 20, 20}, {224, 32, 224, 32}, {0, 0, 16, 16}};
  for (const auto& c : cases) {
    Chat()->SetBandwidthUsage(c.high, c.low);
    EXPECT_EQ(Chat()->m_iBWHighMark, c.expectedHigh) << c.high;
    EXPECT_EQ(Chat()->m_iBWLowMark, c.expectedLow) << c.low;
  }
}

// The length in the header must equal the bytes that follow it exactly; one too few or one too
// many drops the packet. An empty received text marks a packet that must leave no log entry and no
// byte count.
TEST_F(CVideoChatTest, ChatPacketsReachTheMediaLayerOnlyWhenWhole) {
  Join(0, 5);
  const struct {
    const char* label;
    std::vector<u8> bytes;
    const char* received;
  } cases[] = {
      {"voice", Packet(CVideoChat::VOICE_DATA_ID, 5, 20, 20), "voice from 5, 20 bytes;"},
      {"video", Packet(CVideoChat::VIDEO_DATA_ID, 5, 7, 7), "video from 5, 7 bytes;"},
      {"length one short of the data", Packet(CVideoChat::VOICE_DATA_ID, 5, 19, 20), ""},
      {"length past the data", Packet(CVideoChat::VOICE_DATA_ID, 5, 21, 20), ""},
      {"unknown kind", Packet(0x12345678, 5, 4, 4), ""},
      {"unknown sender", Packet(CVideoChat::VOICE_DATA_ID, 9, 4, 4), ""},
      {"short header", std::vector<u8>(7, 0), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    m_platform.m_log.clear();
    Chat()->ResetBandwidthParams();
    // The buffer is given the bytes and their capacity first; AddFilledSize then marks them as
    // received data for OnPacketReceived to read.
    CNetBuffer buffer(c.bytes.data(), static_cast<u32>(c.bytes.size()));
    buffer.AddFilledSize(static_cast<u32>(c.bytes.size()));
    Chat()->OnPacketReceived(buffer);
    EXPECT_EQ(m_platform.m_log, c.received);
    // An accepted packet counts with its header: 20 bytes of voice count as 32, 7 bytes of video
    // as 19.
    const u32 counted = *c.received != '\0' ? static_cast<u32>(c.bytes.size()) : 0;
    EXPECT_EQ(Chat()->m_iBytesRecvd, counted);
  }
  EXPECT_EQ(Chat()->m_iBytesRecvdVideo, 0u);  // the video packet was counted before the reset
}

// The steps build on each other, so their order matters. A player who has joined stays inactive
// until AddPeerVoice registers him; after that the status follows his headset and the mute flags,
// and this console's own mute turns ACTIVE into MUTED.
TEST_F(CVideoChatTest, VoiceStatusFollowsRegistrationMutesAndHeadset) {
  CVideoChatPeer* peer = Join(0, 5);
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(5), VOICE_STATUS_INACTIVE);
  EXPECT_TRUE(Chat()->AddPeerVoice(5));
  peer->m_bHasVoice = false;
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(5), VOICE_STATUS_LISTEN_ONLY);
  peer->m_bHasVoice = true;
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(5), VOICE_STATUS_TALKING);
  peer->m_muteFlags = CVideoChatPeer::MUTED_OUR_VOICE;  // the player muted this console
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(5), VOICE_STATUS_ACTIVE);
  Chat()->MutePeerVoice(5, true);
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(5), VOICE_STATUS_MUTED);
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(kLocalPeer), VOICE_STATUS_INACTIVE);
  EXPECT_TRUE(Chat()->AddPeerVoice(kLocalPeer));
  // The local player's status comes from the headset state that Update picks up, so each change of
  // m_bHeadset needs an Update before it shows.
  m_platform.m_bHeadset = false;
  Chat()->Update();
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(kLocalPeer), VOICE_STATUS_LISTEN_ONLY);
  m_platform.m_bHeadset = true;
  Chat()->Update();
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(kLocalPeer), VOICE_STATUS_TALKING);
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(CNetGamePeer::INVALID_PEER_ID), VOICE_STATUS_INACTIVE);
  // A refusal by the media layer must come back as the result of AddPeerVoice, even though player
  // 6 has joined.
  m_platform.m_bRegisterResult = false;
  Join(1, 6);
  EXPECT_FALSE(Chat()->AddPeerVoice(6));
  EXPECT_FALSE(Chat()->AddPeerVoice(7));  // no such player
}

TEST_F(CVideoChatTest, LinkedMutingOfAVoiceAlsoStopsThePicture) {
  m_platform.m_bMuteLinked = true;
  CVideoChatPeer* peer = Join(0, 5);
  ASSERT_TRUE(Chat()->AddPeerVideo(5, 1));
  EXPECT_TRUE(peer->m_bRecvVideoFrom);
  // The picture is marked displayable by hand, so that the mute is what makes IsRemoteVideoReady
  // answer false.
  CWebCam::Get()->m_pRemoteTargets[1].bDisplayable = true;
  Chat()->MutePeerVoice(peer, true);
  EXPECT_EQ(peer->m_muteFlags, CVideoChatPeer::MUTE_VOICE | CVideoChatPeer::MUTE_VIDEO);
  EXPECT_FALSE(CWebCam::Get()->IsRemoteVideoReady(1));
  CWebCam::CamTarget target{};
  EXPECT_FALSE(Chat()->UpdateRemoteTarget(1, target));
  // The same peer into its own picture again; another into it is refused.
  EXPECT_TRUE(Chat()->AddPeerVideo(5, 1));
  Join(1, 6);
  EXPECT_FALSE(Chat()->AddPeerVideo(6, 1));
  EXPECT_FALSE(Chat()->AddPeerVideo(6, 2));  // no such picture
  // Muting hides the picture but does not free it: picture 1 still belongs to player 5, which is
  // also why player 6 was refused.
  unsigned long user = 0;
  EXPECT_TRUE(Chat()->IsRemoteVideoInUse(1, &user));
  EXPECT_EQ(user, 5u);
}

TEST_F(CVideoChatTest, AHeadsetChangeWhileVoiceIsOnMovesPlaybackToTheSpeakers) {
  // Without this first Update the missing headset later on would not be a change, and the test
  // needs one. Clearing the log after voice is switched on leaves just the playback call that the
  // change causes.
  Chat()->Update();  // the headset is seen
  Chat()->SetVoicePlayback(true, false, false);
  Chat()->ActivateVoice(true);
  m_platform.m_log.clear();
  m_platform.m_bHeadset = false;
  Chat()->Update();
  EXPECT_EQ(m_platform.m_log, "play 010;");
  Chat()->ActivateVoice(false);
  // The flags start as true, so the false values must have been written by GetVoicePlayback.
  // Switching voice off leaves no output selected.
  bool headset = true, speakers = true, loopback = true;
  Chat()->GetVoicePlayback(headset, speakers, loopback);
  EXPECT_FALSE(headset || speakers || loopback);
}

// The choices run Headset, Speakers and Headset, Speakers. A step past either end returns 0 and
// changes nothing, unless WrapAround carries it to the other end. With neither output on, a step
// returns 1 and the text stays None.
TEST_F(CVideoChatTest, ThePlaybackScriptFunctionsStepThroughTheChoices) {
  const u32 next = CStringToID("Next");
  const u32 back = CStringToID("Previous");
  const struct {
    bool headset, speakers;
    u32 direction;
    bool wrap;
    int result;
    const char* shown;
  } cases[] = {
      {true, false, next, false, 1, "Speakers and Headset"}, {true, true, next, false, 1, "Speakers"},
      {false, true, next, false, 0, "Speakers"},             {false, true, next, true, 1, "Headset"},
      {true, false, back, false, 0, "Headset"},              {true, false, back, true, 1, "Speakers"},
      {true, true, back, false, 1, "Headset"},               {false, false, next, false, 1, "None"},
  };
  for (const auto& c : cases) {
    // Loopback is switched on before each step to show that stepping leaves it alone. WrapAround
    // is added only when wanted, so its absence has to mean no wrapping.
    Chat()->SetVoicePlayback(c.headset, c.speakers, true);
    CTable params;
    params.AddSysID(CStringToID("Direction"), c.direction);
    if (c.wrap) {
      params.AddBoolean(CStringToID("WrapAround"), true);
    }
    EXPECT_EQ(CallScript("VideoChatSetPlaybackOptions", &params), c.result) << c.shown;
    CTable out;
    EXPECT_EQ(CallScript("VideoChatGetPlaybackOptionsString", &out), 1);
    EXPECT_STREQ(out.GetString(CStringToID("value"), false), c.shown);
    bool headset, speakers, loopback;
    Chat()->GetVoicePlayback(headset, speakers, loopback);
    EXPECT_TRUE(loopback) << "kept";
  }
  // A table without Direction is accepted too, with the flags given by name; no table at all
  // returns 0.
  CTable flags;
  flags.AddBoolean(CStringToID("Speakers"), true);
  flags.AddBoolean(CStringToID("Loopback"), false);
  EXPECT_EQ(CallScript("VideoChatSetPlaybackOptions", &flags), 1);
  EXPECT_EQ(CallScript("VideoChatSetPlaybackOptions", nullptr), 0);
}

TEST_F(CVideoChatTest, WithoutAMediaLayerNothingStartsAndEveryCallSaysSo) {
  // Chat is closed before the media layer is taken away, so the Init that follows starts from the
  // closed state.
  Chat()->Close();
  CVideoChat::InstallPlatformInterface(nullptr);
  EXPECT_NE(Traced([this] { Chat()->Init(); }).find("because the platform interface has been stubbed!"),
            std::string::npos);
  EXPECT_FALSE(Chat()->IsInitialized());
  // Starts as true so that the refusal must come from AddPeerVoice itself.
  bool added = true;
  EXPECT_NE(Traced([&] { added = Chat()->AddPeerVoice(5); })
                .find("CVideoChat::AddPeerVoice - WARNING! CVideoChat not initialized! Possibly stubbed.\n"),
            std::string::npos);
  EXPECT_FALSE(added);
  EXPECT_FALSE(Chat()->AddPeerVideo(5, 0));
  EXPECT_FALSE(Chat()->IsRemoteVideoInUse(0, nullptr));
  EXPECT_EQ(Chat()->GetPeerVoiceStatus(5), VOICE_STATUS_INACTIVE);
  // These two calls return nothing to check; the test is that they come back without a media
  // layer.
  Chat()->Update();
  Chat()->MutePeerVideo(5, true);
  // The media layer is put back before this Init, so the one thing lacking is the network peer.
  // Its status is restored at the end, before TearDown stops the rig.
  CNetGamePeer::Get().m_eConnStatus = CNetGamePeer::NOT_INITIALIZED;
  CVideoChat::InstallPlatformInterface(&m_platform);
  EXPECT_NE(Traced([this] { Chat()->Init(); }).find("CNetGamePeer must first be initialized!"), std::string::npos);
  CNetGamePeer::Get().m_eConnStatus = CNetGamePeer::IN_GAME;
}
