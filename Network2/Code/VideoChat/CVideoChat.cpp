// Video chat: start and end, the per-frame pump, bandwidth, packets, events and messages.
#include "VideoChat/CVideoChat.h"

#include "NetMessages/CNetSysMessages.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

namespace {
// The range for both bandwidth marks, in the kilobits per second that UsageOf() returns.
const u32 kMinMark = 16;
const u32 kMaxMark = 512;
// Indexed by EBandwidthStrategy, so the order must follow the enum.
const char* const kStrategyNames[NUM_BANDWIDTH_STRATEGIES] = {"POOR QUALITY", "HIGH USAGE", "AVERAGE", "LOW USAGE",
                                                               "HIGH QUALITY"};

// This and Since() give 0 while there is no CSystem, so their callers need no check of their own.
u32 Now() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0; }
s32 Since(u32 time) { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->ElapsedTime(time) : 0; }

u32 Clamp(unsigned long value) {
  // The limits are applied before the cast, so a large value cannot be cut down to a small one
  // first. 1000 gives 512 and 0 gives 16.
  return static_cast<u32>(value < kMinMark ? kMinMark : (value > kMaxMark ? kMaxMark : value));
}
}  // namespace

u32 CVideoChatPeer::GetType() const { return SYSID("CVideoChatPeer"); }

void CVideoChatPeer::Clear() {
  // A null m_pInfo marks the slot as free for AddVideoChatPeer(). The other fields must be reset
  // with it, because the next player gets the same object and would inherit the mutes and the
  // video index.
  m_pInfo = nullptr;
  m_bHasVideo = m_bHasVoice = m_bSendVideoTo = m_bRecvVideoFrom = m_bVoiceActive = false;
  m_iRemoteVideoIndex = 0;
  m_muteFlags = 0;
}

bool CVideoChat::CChatDataHeader::Serialize(CNetBuffer& buffer) const {
  // Deserialize() reads the fields in this same order, so the two must change together.
  buffer << m_iMsgID << m_iSrcPeer << m_iDataLen;
  return buffer.m_bWriteError == 0;
}

bool CVideoChat::CChatDataHeader::Deserialize(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iSrcPeer >> m_iDataLen;
  return buffer.m_bReadError == 0;
}

CVideoChat* CVideoChat::Get() {
  // Built on the first call, which also registers the object with the web cam through the
  // constructor.
  static CVideoChat s_cVideoChat;
  return &s_cVideoChat;
}

CVideoChat::CVideoChat()
    : m_bIsInitialized(false),
      m_bVideoActive(false),
      m_bVoiceActive(false),
      m_bHeadsetConnected(false),
      m_bPlaybackHeadset(true),
      m_bPlaybackSpeakers(false),
      m_bPlaybackLoopback(false),
      m_fPlaybackVolume(0.0f),
      m_bLocalVoiceRegistered(false),
      m_bAutoAddPeerVoices(false),
      m_ppPeers(nullptr),
      m_iMaxVideoChatPeers(0),
      m_pNetBufferData(nullptr),
      m_pPlatform(nullptr),
      m_eBWCurStrat(BWSTRAT_AVERAGE),
      m_iBWThrottleTime(0),
      m_iBWHighMark(224),
      m_iBWLowMark(32),
      m_iBytesSent(0),
      m_iBytesSentVideo(0),
      m_iBytesRecvd(0),
      m_iBytesRecvdVideo(0) {
  CWebCam::Get()->m_pChatObject = this;
}

CVideoChat::~CVideoChat() {
  Close();
  // Close() returns early when the chat is not initialized, so the detaching is done here in any
  // case. No handler may stay attached once this object is gone.
  CNetGamePeer::DetachObserver(m_playerHandler);
  CNetGamePeer::DetachObserver(m_connectHandler);
  CNetGamePeer::DetachObserver(m_MessageHandler);
  CNetGamePeer::DetachObserver(m_migrationHandler);
  // Another chat object may have registered itself since, and its pointer must be left alone.
  if (CWebCam::Get()->m_pChatObject == this) {
    CWebCam::Get()->m_pChatObject = nullptr;
  }
}

// A host migration counts as being in the game, so chat goes on while the host changes.
bool CVideoChat::InGame() const {
  const CNetGamePeer::EConnStatus status = CNetGamePeer::Get().GetConnStatus();
  return status == CNetGamePeer::IN_GAME || status == CNetGamePeer::MIGRATING;
}

u32 CVideoChat::LocalPeerID() const { return CNetGamePeer::Get().GetLocalPeerID(); }

// Sets up the chat in steps that depend on each other: the game peer gives the number of slots,
// the platform creates the peers and names the packet size, and the handlers come last. The early
// returns leave m_bIsInitialized false, so Update() and Close() then do nothing.
void CVideoChat::Init() {
  if (m_bIsInitialized) {
    SysMessage("CVideoChat::Init - CVideoChat already initialized!\n");
    return;
  }
  CNetGamePeer& gamePeer = CNetGamePeer::Get();
  if (gamePeer.GetConnStatus() == CNetGamePeer::NOT_INITIALIZED) {
    SysMessage("CVideoChat::Init - ERROR! CNetGamePeer must first be initialized!\n");
    return;
  }
  m_pPlatform = GetPlatformInterface();
  if (m_pPlatform == nullptr) {
    SysMessage(
        "CVideoChat::Init - WARNING! Attempt to initialize CVideoChat failed because the platform interface has been "
        "stubbed!\n");
    return;
  }
  if (!m_pPlatform->Init()) {
    SysMessage("CVideoChat::Init - Platform initialization failed!\n");
    // OnMigrationEvent() tests this pointer rather than m_bIsInitialized, so a platform that
    // failed to start must not stay here.
    m_pPlatform = nullptr;
    return;
  }
  m_pPlatform->SetVoicePlayback(false, false, false);
  // The slots are fixed for the whole life of the chat, so the game peer must have its final limit
  // by now.
  m_iMaxVideoChatPeers = gamePeer.m_iMaxPeers;
  m_ppPeers = static_cast<CVideoChatPeer**>(MemMalloc(m_iMaxVideoChatPeers * sizeof(CVideoChatPeer*)));
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    m_ppPeers[i] = m_pPlatform->CreatePeer();
    SysAssert(m_ppPeers[i] != nullptr, "CVideoChat::Init - failed to create a peer object!\n");
  }
  const u32 size = m_pPlatform->GetPacketBufferSize();
  m_pNetBufferData = static_cast<u8*>(MemMalloc(size));
  m_netBuffer.Init(m_pNetBufferData, size);
  // Set before the handlers are attached, because OnPlayerEvent() and OnWebCamEvent() drop their
  // events while it is false.
  m_bIsInitialized = true;
  CWebCam::Get()->AddEventHandler(&m_webCamEventHandler);
  CNetMsgRegistry::Get().AddMessageHandler(&m_MessageHandler);
  gamePeer.AddEventHandler(&m_playerHandler);
  gamePeer.AddEventHandler(&m_connectHandler);
}

void CVideoChat::Close() {
  if (!m_bIsInitialized) {
    return;
  }
  // Must come first: Shutdown() unregisters voices and video through the platform and the peer
  // slots, which are released below.
  if (CNetGamePeer::Get().GetConnStatus() > CNetGamePeer::NOT_CONNECTED) {
    Shutdown();
  }
  m_pPlatform->Close();
  m_pPlatform = nullptr;
  CNetGamePeer::DetachObserver(m_playerHandler);
  CNetGamePeer::DetachObserver(m_connectHandler);
  CNetGamePeer::DetachObserver(m_MessageHandler);
  CWebCam::Get()->RemoveEventHandler(&m_webCamEventHandler);
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    delete m_ppPeers[i];
  }
  MemFree(m_ppPeers);
  m_ppPeers = nullptr;
  m_iMaxVideoChatPeers = 0;
  // The buffer works on m_pNetBufferData, so it is closed before that memory is freed.
  m_netBuffer.Close();
  MemFree(m_pNetBufferData);
  m_pNetBufferData = nullptr;
  m_bVideoActive = m_bVoiceActive = m_bIsInitialized = false;
}

// Lets the platform work, follows the headset, sends video and then voice, and closes the
// bandwidth period when it is over. One buffer serves all the steps, so it is cleared before each
// use.
void CVideoChat::Update() {
  if (!m_bIsInitialized) {
    return;
  }
  m_netBuffer.Clear();
  m_pPlatform->Update(m_netBuffer);
  if (m_pPlatform->IsHeadsetConnected() != m_bHeadsetConnected) {
    // The two values differ here, so flipping the flag makes them equal. The other players are
    // told because SendChatStatusUpdate() reports voice only with a headset connected.
    m_bHeadsetConnected = !m_bHeadsetConnected;
    if (m_bVoiceActive && InGame()) {
      ApplyVoicePlayback();
      SendChatStatusUpdate(CNetGamePeer::INVALID_PEER_ID);
    }
  }
  if (!InGame()) {
    return;
  }
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    CVideoChatPeer* peer = m_ppPeers[i];
    // Video in either direction is enough for the platform to be asked for packets; a free slot is
    // skipped.
    if (peer->m_pInfo == nullptr || (!peer->m_bSendVideoTo && !peer->m_bRecvVideoFrom)) {
      continue;
    }
    m_netBuffer.Clear();
    while (m_pPlatform->GetVideoPacket(peer, m_netBuffer)) {
      if (m_pPlatform->SendPacket(peer, m_netBuffer)) {
        // Counts only what was really sent, as CheckToThrottleBandwidth() judges the strategy by
        // this sum.
        m_iBytesSent += m_netBuffer.GetFilledSize();
        m_iBytesSentVideo += m_netBuffer.GetFilledSize();
      }
      m_netBuffer.Clear();
    }
  }
  m_netBuffer.Clear();
  // Voice is fetched once and sent to several peers, unlike video, which is fetched for each peer.
  // A 100-byte packet sent to three peers adds 300 to m_iBytesSent.
  while (m_pPlatform->GetVoicePacket(m_netBuffer)) {
    for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
      CVideoChatPeer* peer = m_ppPeers[i];
      // A mute from either side stops our voice to that peer, so muting someone also keeps them
      // from hearing us.
      if (peer->m_bVoiceActive &&
          (peer->m_muteFlags & (CVideoChatPeer::MUTE_VOICE | CVideoChatPeer::MUTED_OUR_VOICE)) == 0 &&
          m_pPlatform->SendPacket(peer, m_netBuffer)) {
        m_iBytesSent += m_netBuffer.GetFilledSize();
      }
    }
    m_netBuffer.Clear();
  }
  if (Since(m_iBWThrottleTime) >= static_cast<s32>(BANDWIDTH_THROTTLE_PERIOD)) {
    // The order matters: the check reads the counters and the start time, the reset zeroes both,
    // and the next line starts the new period.
    CheckToThrottleBandwidth();
    ResetBandwidthParams();
    m_iBWThrottleTime = Now();
  }
}

// Bandwidth.

u32 CVideoChat::UsageOf(u32 bytes) const {
  // A start time of 0 means that no period is running, and there is nothing to measure.
  if (m_iBWThrottleTime == 0) {
    return 0;
  }
  const s32 elapsed = Since(m_iBWThrottleTime);
  // Whole seconds only: 1999 ms counts as 1 second, and less than 1000 ms gives 0, which the next
  // line turns into a usage of 0 instead of dividing by it.
  const u32 seconds = elapsed > 0 ? static_cast<u32>(elapsed) / 1000 : 0;
  // Bytes to kilobits per second: 280000 bytes in 10 seconds are 28000 a second, times 8 is 224000
  // bits, so 224. Dividing by the seconds first keeps the product small enough for a u32 much
  // longer.
  return seconds == 0 ? 0 : bytes / seconds * 8 / 1000;
}

u32 CVideoChat::GetOutgoingBandwidthUsage() const { return UsageOf(m_iBytesSent); }

u32 CVideoChat::GetIncomingBandwidthUsage() const { return UsageOf(m_iBytesRecvd); }

// Moves the strategy by at most one step per period. With the default marks of 32 and 224, a usage
// of 20 goes one step towards high quality, 100 changes nothing, and 224 goes one step towards
// poor quality. The gap between the marks keeps the strategy from swinging back and forth.
void CVideoChat::CheckToThrottleBandwidth() {
  const u32 usage = GetOutgoingBandwidthUsage();
  EBandwidthStrategy strategy = m_eBWCurStrat;
  if (usage < m_iBWHighMark) {
    if (usage < m_iBWLowMark && strategy < BWSTRAT_HIGH_QUALITY) {
      strategy = static_cast<EBandwidthStrategy>(strategy + 1);
    }
  } else if (strategy > BWSTRAT_POOR_QUALITY) {
    strategy = static_cast<EBandwidthStrategy>(strategy - 1);
  }
  if (strategy != m_eBWCurStrat) {
    m_eBWCurStrat = strategy;
    SysMessage("CVideoChat - BANDWIDTH THROTTLED! New bandwidth strategy: %s\n", kStrategyNames[strategy]);
    m_pPlatform->SetBandwidthStrategy(strategy);
  }
}

// This also stops the clock. UsageOf() returns 0 until the caller sets m_iBWThrottleTime again, so
// set it after this call and not before.
void CVideoChat::ResetBandwidthParams() {
  m_iBWThrottleTime = 0;
  m_iBytesSent = m_iBytesSentVideo = m_iBytesRecvd = m_iBytesRecvdVideo = 0;
}

void CVideoChat::SetBandwidthUsage(unsigned long high, unsigned long low) {
  m_iBWHighMark = Clamp(high);
  m_iBWLowMark = Clamp(low);
  // Keeps the low mark from passing the high one: a call with 100 and 300 ends with both at 100.
  if (m_iBWLowMark > m_iBWHighMark) {
    m_iBWLowMark = m_iBWHighMark;
  }
}

// Packets.

void CVideoChat::OnPacketReceived(CNetBuffer& buffer) {
  // Takes a packet apart and gives its payload to the platform. Anything that does not fit is
  // dropped before a peer is looked up or a byte counted.
  CChatDataHeader header;
  buffer >> header;
  // The length must match the rest of the packet exactly, so both a truncated packet and one with
  // extra bytes are dropped.
  if (buffer.m_bReadError != 0 || header.m_iDataLen != buffer.GetUnreadSize() ||
      (header.m_iMsgID != VOICE_DATA_ID && header.m_iMsgID != VIDEO_DATA_ID)) {
    return;
  }
  CVideoChatPeer* peer = FindVideoChatPeer(header.m_iSrcPeer);
  if (peer == nullptr) {
    SysMessage("CVideoChat::OnPacketReceived - WARNING! Packet from peer %d appears to be valid, but peer not found!\n",
               static_cast<int>(header.m_iSrcPeer));
    return;
  }
  CNetBuffer data(buffer.GetUnreadBuffer(), header.m_iDataLen);
  // The payload is already in place, so its size has to be declared for the platform to find data
  // in the buffer.
  data.AddFilledSize(header.m_iDataLen);
  // The whole packet counts here, header included, as GetFilledSize() is taken from the outer
  // buffer.
  m_iBytesRecvd += buffer.GetFilledSize();
  if (header.m_iMsgID == VOICE_DATA_ID) {
    m_pPlatform->ReceiveVoiceData(peer, data);
  } else {
    m_pPlatform->ReceiveVideoData(peer, data);
    m_iBytesRecvdVideo += buffer.GetFilledSize();
  }
}

// Peers.

CVideoChatPeer* CVideoChat::FindVideoChatPeer(u32 id) const {
  // The invalid ID must never find a peer, so it is answered before any slot is compared.
  if (id == CNetGamePeer::INVALID_PEER_ID) {
    return nullptr;
  }
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    if (m_ppPeers[i]->PeerID() == id) {
      return m_ppPeers[i];
    }
  }
  return nullptr;
}

CVideoChatPeer* CVideoChat::FindPeerByRemoteVideoIndex(u32 index) const {
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    // The flag has to be tested as well, because Clear() leaves the index at 0 and a free slot
    // would otherwise match index 0.
    if (m_ppPeers[i]->m_bRecvVideoFrom && m_ppPeers[i]->m_iRemoteVideoIndex == index) {
      return m_ppPeers[i];
    }
  }
  return nullptr;
}

// Takes the first free slot, or returns null when all are in use. The player must not be in a slot
// already, or FindVideoChatPeer() would return just the first of the two.
CVideoChatPeer* CVideoChat::AddVideoChatPeer(const CNetGamePeer::CPeerInfo* info) {
  SysAssert(FindVideoChatPeer(info->iID) == nullptr, "CVideoChat::AddVideoChatPeer - ERROR! Peer already added!\n");
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    if (m_ppPeers[i]->m_pInfo == nullptr) {
      m_ppPeers[i]->SetPeer(info);
      return m_ppPeers[i];
    }
  }
  return nullptr;
}

// Ends the chat of one game but leaves it initialized: the slots, the buffer and the platform stay
// ready for the next connection. It runs on a disconnect and from Close().
void CVideoChat::Shutdown() {
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    CVideoChatPeer* peer = m_ppPeers[i];
    if (peer->m_pInfo == nullptr) {
      continue;
    }
    // Voice and video are ended while the slot still knows its player; Clear() comes last because
    // it drops that link.
    UnregisterPeerVoice(peer, "CVideoChat::OnConnectEvent - WARNING! failed to unregister peer %d!\n");
    KillAllVideo(peer);
    peer->Clear();
  }
  if (m_bLocalVoiceRegistered) {
    if (!m_pPlatform->UnregisterLocalVoice()) {
      SysMessage("CVideoChat::OnConnectionEvent - WARNING! failed to unregister local voice!\n");
    }
    m_bLocalVoiceRegistered = false;
  }
  m_bVoiceActive = m_bVideoActive = m_bAutoAddPeerVoices = false;
  // Pairs with the attaching in OnConnectEvent(), so migration events are followed only during a
  // connection.
  CNetGamePeer::DetachObserver(m_migrationHandler);
  ResetBandwidthParams();
  m_eBWCurStrat = BWSTRAT_AVERAGE;
  m_pPlatform->SetBandwidthStrategy(m_eBWCurStrat);
}

// Events.

void CVideoChat::OnConnectEvent(const CNetGamePeer::CConnectionEvent& event) {
  if (event.m_eType == CNetGamePeer::EVENT_CONNECTED) {
    CNetGamePeer::Get().AddEventHandler(&m_migrationHandler);
    ResetBandwidthParams();
    // Has to follow ResetBandwidthParams(), which sets the start time to 0.
    m_iBWThrottleTime = Now();
    m_pPlatform->SetBandwidthStrategy(m_eBWCurStrat);
  } else if (event.m_eType == CNetGamePeer::EVENT_DISCONNECTED) {
    Shutdown();
  }
  // The platform hears of the event last, so on a disconnect the peers and voices are already
  // cleared away.
  m_pPlatform->OnConnectionEvent(event);
}

void CVideoChat::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::OnPlayerEvent - CVideoChat not initialized!\n");
    return;
  }
  const int id = static_cast<int>(event.m_iID);
  // The local player has no slot among the peers. A join registers the local voice if voices are
  // added automatically, and the player's other events are ignored.
  if (event.m_iID == LocalPeerID()) {
    if (m_bAutoAddPeerVoices && event.m_eType == CNetGamePeer::EVENT_PLAYER_JOINED) {
      m_pPlatform->OnPlayerEvent(event, nullptr);
      RegisterLocalVoice();
    }
    return;
  }
  switch (event.m_eType) {
    case CNetGamePeer::EVENT_PLAYER_JOINED: {
      SysMessage("CVideoChat::OnPlayerEvent - Adding peer %d\n", id);
      // The slot is filled before the platform is told, so the platform gets a peer that already
      // carries its player.
      CVideoChatPeer* peer = event.m_pInfo != nullptr ? AddVideoChatPeer(event.m_pInfo) : nullptr;
      SysAssert(peer != nullptr, "CVideoChat::OnPlayerEvent - ERROR! Ran out of empty peer slots? How'd that happen?\n");
      m_pPlatform->OnPlayerEvent(event, peer);
      // The platform can ask for a player to be muted from the start, and this is applied before
      // any voice is registered below.
      const u32 flags = m_pPlatform->GetInitialMuteFlags(peer);
      if ((flags & CVideoChatPeer::MUTE_VOICE) != 0) {
        MutePeerVoice(peer, true);
      }
      if ((flags & CVideoChatPeer::MUTE_VIDEO) != 0) {
        MutePeerVideo(peer, true);
      }
      // The new player missed our earlier broadcasts, so the current status goes to that player
      // alone.
      SendChatStatusUpdate(event.m_iID);
      if (m_bAutoAddPeerVoices && !peer->m_bVoiceActive) {
        RegisterPeerVoice(peer);
      }
      break;
    }
    case CNetGamePeer::EVENT_PLAYER_UPDATED:
      // The peer is null here if the ID has no slot, so the platform must allow for that.
      m_pPlatform->OnPlayerEvent(event, FindVideoChatPeer(event.m_iID));
      break;
    case CNetGamePeer::EVENT_PLAYER_LEFT: {
      SysMessage("CVideoChat::OnPlayerEvent - Removing peer %d\n", id);
      CVideoChatPeer* peer = FindVideoChatPeer(event.m_iID);
      SysAssert(peer != nullptr, "CVideoChat::OnPlayerEvent - ERROR! Peer not found! How'd that happen?\n");
      // The platform is told first, while the peer still has its player's data. Clear() comes last
      // and frees the slot for the next join.
      m_pPlatform->OnPlayerEvent(event, peer);
      if (peer->m_bVoiceActive) {
        m_pPlatform->UnregisterPeerVoice(peer);
      }
      KillAllVideo(peer);
      peer->Clear();
      break;
    }
    default:
      SysMessage("CVideoChat::OnPlayerEvent - Handling unknown event %d\n", static_cast<int>(event.m_eType));
      break;
  }
}

void CVideoChat::OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event) {
  CVideoChatPeer* host = nullptr;
  if (event.m_eType == CNetGamePeer::EVENT_MIGRATION_FINISHED && !CNetGamePeer::Get().IsHost()) {
    // After a finished migration the host is looked up under ID 0. On the host itself, and for
    // other migration events, the platform gets null.
    host = FindVideoChatPeer(0);
  }
  if (m_pPlatform != nullptr) {
    m_pPlatform->OnHostMigrationEvent(event, host);
  }
}

void CVideoChat::OnWebCamEvent(CWebCam::EStatusEvent status) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::OnWebCamEvent - CVideoChat not initialized!\n");
    return;
  }
  if (!InGame()) {
    return;
  }
  m_pPlatform->OnWebCamEvent(status);
  switch (status) {
    case CWebCam::EVENT_CAMERA_CONNECTED:
      SysMessage("Camera Connected\n");
      break;
    case CWebCam::EVENT_CAMERA_DISCONNECTED:
      SysMessage("Camera Disconnected\n");
      break;
    case CWebCam::EVENT_CAMERA_ACTIVATED:
      SysMessage("Camera Activated\n");
      // Our video counts as available only while the camera is active, so the others must hear of
      // both activation and deactivation. Plugging the camera in or out sends nothing by itself.
      SendChatStatusUpdate(CNetGamePeer::INVALID_PEER_ID);
      break;
    case CWebCam::EVENT_CAMERA_DEACTIVATED:
      SysMessage("Camera Deactivated\n");
      SendChatStatusUpdate(CNetGamePeer::INVALID_PEER_ID);
      break;
  }
}

void CVideoChat::OnLocalVideoUpdated() {
  if (m_bIsInitialized && InGame()) {
    m_pPlatform->OnLocalVideoUpdated();
  }
}

bool CVideoChat::UpdateRemoteTarget(u32 index, CWebCam::CamTarget& target) {
  // The peer stays null when the chat is not running, so that case ends in the same reset below as
  // an unknown index or a muted peer.
  CVideoChatPeer* peer = m_bIsInitialized && InGame() ? FindPeerByRemoteVideoIndex(index) : nullptr;
  if (peer != nullptr && (peer->m_muteFlags & CVideoChatPeer::MUTE_VIDEO) == 0) {
    return m_pPlatform->UpdateRemoteTarget(peer, target);
  }
  // Without this the last picture of a muted or departed player could stay in the target.
  CWebCam::Get()->ResetRemoteTarget(index);
  return false;
}

// Messages.

void CVideoChat::SendChatStatusUpdate(u32 target) {
  CNetMsg_ChatStatus message;
  // Both conditions are needed: video chat switched on here and a camera that is running. Voice
  // likewise needs a connected headset.
  message.m_bHasVideo = m_bVideoActive && CWebCam::Get()->m_bIsActive;
  message.m_bHasVoice = m_bVoiceActive && m_bHeadsetConnected;
  // The invalid ID stands for everyone, so a caller passes it to broadcast a change and a real ID
  // to inform one player.
  if (target == CNetGamePeer::INVALID_PEER_ID) {
    CNetGamePeer::Get().SendMessage(&message, true);
  } else {
    CNetGamePeer::Get().SendMessageTo(target, &message, true);
  }
}

void CVideoChat::SendMuteStatusUpdate(CVideoChatPeer* peer) {
  CNetMsg_MuteStatus message;
  // Only our own choices are sent. The receiver stores them as MUTED_OUR_VOICE and
  // MUTED_OUR_VIDEO, the mirror image of our flags.
  message.m_bVoiceMuted = (peer->m_muteFlags & CVideoChatPeer::MUTE_VOICE) != 0;
  message.m_bVideoMuted = (peer->m_muteFlags & CVideoChatPeer::MUTE_VIDEO) != 0;
  CNetGamePeer::Get().SendMessageTo(peer->PeerID(), &message, true);
}

void CVideoChat::SendVideoSend(CVideoChatPeer* peer, bool send) {
  CNetMsg_VideoSend message;
  message.m_bSendVideo = send;
  CNetGamePeer::Get().SendMessageTo(peer->PeerID(), &message, true);
}

// Acts on the three chat messages and ignores all others. The sender may have no slot, for
// instance after leaving, so each case tests the peer before using it.
void CVideoChat::HandleMessage(unsigned long sender, const CNetMessage* message) {
  CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(sender));
  switch (message->m_iMsgID) {
    case NETMSG_CHAT_STATUS: {
      SysMessage("CVideoChat::HandleMessage - Msg handled: NETMSG_CHAT_STATUS\n");
      if (peer == nullptr) {
        SysMessage("CVideoChat::HandleMessage - WARNING! Received NETMSG_CHAT_STATUS from unknown peer, ignoring\n");
        return;
      }
      const CNetMsg_ChatStatus* status = static_cast<const CNetMsg_ChatStatus*>(message);
      // The picture is reset when a player we receive from reports no more video; otherwise the
      // last frame could remain. m_bRecvVideoFrom itself is not changed here.
      if (!status->m_bHasVideo && peer->m_bRecvVideoFrom) {
        CWebCam::Get()->ResetRemoteTarget(peer->m_iRemoteVideoIndex);
      }
      peer->m_bHasVideo = status->m_bHasVideo;
      peer->m_bHasVoice = status->m_bHasVoice;
      return;
    }
    case NETMSG_MUTE_STATUS: {
      SysMessage("CVideoChat::HandleMessage - Msg handled: NETMSG_MUTE_STATUS\n");
      if (peer == nullptr) {
        return;
      }
      const CNetMsg_MuteStatus* status = static_cast<const CNetMsg_MuteStatus*>(message);
      // Sets or clears just the bit for the other side's mute, so our own MUTE_VOICE and
      // MUTE_VIDEO choices for this peer survive the message.
      peer->m_muteFlags = status->m_bVoiceMuted ? peer->m_muteFlags | CVideoChatPeer::MUTED_OUR_VOICE
                                                : peer->m_muteFlags & ~CVideoChatPeer::MUTED_OUR_VOICE;
      peer->m_muteFlags = status->m_bVideoMuted ? peer->m_muteFlags | CVideoChatPeer::MUTED_OUR_VIDEO
                                                : peer->m_muteFlags & ~CVideoChatPeer::MUTED_OUR_VIDEO;
      m_pPlatform->UpdatePeerMuteStatus(peer);
      return;
    }
    case NETMSG_VIDEO_SEND:
      SysMessage("CVideoChat::HandleMessage - Msg handled: NETMSG_VIDEO_SEND\n");
      if (peer == nullptr) {
        SysMessage("CVideoChat::HandleMessage - WARNING! Received NETMSG_VIDEO_SEND from unknown peer, ignoring\n");
        return;
      }
      // The other side decides here whether we send it video; SendVideoSend() is the matching
      // request from our side.
      SetPeerVideoSendTo(peer, static_cast<const CNetMsg_VideoSend*>(message)->m_bSendVideo);
      return;
    default:
      return;
  }
}
