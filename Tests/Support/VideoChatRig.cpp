/*
 * Borrows the shared game peer for a video chat session. Start saves the peer's fields before
 * overwriting them, points it at the rig's own player slots and starts the chat over the recording
 * platform; Stop closes the chat and puts the fields back. Each Start needs its Stop before the
 * next one, or the rig's own values would be saved over the real ones.
 */
#include "Support/VideoChatRig.h"

#include <cstdio>

bool CRecordingChatPlatform::UpdatePeerVideoStatus(CVideoChatPeer* peer, bool sendTo, bool receiveFrom) {
  // The request takes effect at once in the peer's flags, where a test can read it.
  peer->m_bSendVideoTo = sendTo;
  peer->m_bRecvVideoFrom = receiveFrom;
  return true;
}

void CRecordingChatPlatform::SetVoicePlayback(bool headset, bool speakers, bool loopback) {
  char text[32];
  // The flags print as digits, so headset alone gives "play 100;".
  std::snprintf(text, sizeof(text), "play %d%d%d;", headset, speakers, loopback);
  m_log += text;
}

void CRecordingChatPlatform::Received(const char* kind, CVideoChatPeer* peer, CNetBuffer& data) {
  char text[64];
  std::snprintf(text, sizeof(text), "%s from %u, %u bytes;", kind, peer->PeerID(), data.GetUnreadSize());
  m_log += text;
}

bool CVideoChatRig::Start() {
  CNetGamePeer& peer = CNetGamePeer::Get();
  m_pSavedInfo = peer.m_pPeerInfo;
  m_iSavedMaxPeers = peer.m_iMaxPeers;
  m_eSavedStatus = peer.m_eConnStatus;
  m_iSavedLocalID = peer.m_iLocalPeerID;
  peer.m_pPeerInfo = m_aInfo;
  peer.m_iMaxPeers = 4;
  peer.m_eConnStatus = CNetGamePeer::IN_GAME;
  peer.m_iLocalPeerID = kLocalPeer;
  // The host: messages to players without a link of their own are dropped, not relayed.
  m_bSavedIsHost = peer.m_bIsHost;
  peer.m_bIsHost = 1;
  // Stop leaves the dispatchers initialised, so a later Start finds them ready and skips this.
  if (!peer.m_connectionEventDispatcher.IsInitialized()) {
    peer.m_connectionEventDispatcher.Init(CNetGamePeer::MAX_HANDLERS_PER_EVENT_TYPE);
  }
  if (!peer.m_playerEventDispatcher.IsInitialized()) {
    peer.m_playerEventDispatcher.Init(CNetGamePeer::MAX_HANDLERS_PER_EVENT_TYPE);
  }
  if (!peer.m_hostMigrationEventDispatcher.IsInitialized()) {
    peer.m_hostMigrationEventDispatcher.Init(CNetGamePeer::MAX_HANDLERS_PER_EVENT_TYPE);
  }
  CWebCam::Get()->Init(CWebCam::RES_160X112, 2, 8, CWebCam::ZOOM_1X);
  CVideoChat::InstallPlatformInterface(&m_platform);
  CVideoChat::Get()->Init();
  return CVideoChat::Get()->IsInitialized();
}

void CVideoChatRig::Stop() {
  // The chat closes while the rig's platform and player slots are still in place.
  CVideoChat::Get()->Close();
  CVideoChat::InstallPlatformInterface(nullptr);
  CWebCam::Get()->Close();
  CNetGamePeer& peer = CNetGamePeer::Get();
  peer.m_pPeerInfo = m_pSavedInfo;
  peer.m_iMaxPeers = m_iSavedMaxPeers;
  peer.m_eConnStatus = m_eSavedStatus;
  peer.m_iLocalPeerID = m_iSavedLocalID;
  peer.m_bIsHost = m_bSavedIsHost;
}

CVideoChatPeer* CVideoChatRig::Join(u32 slot, u32 id) {
  // The id goes in first, because the event carries a pointer to this slot.
  m_aInfo[slot].iID = id;
  CVideoChat::Get()->OnPlayerEvent(
      CNetGamePeer::CPlayerEvent(CNetGamePeer::EVENT_PLAYER_JOINED, id, 0, &m_aInfo[slot]));
  return CVideoChat::Get()->FindVideoChatPeer(id);
}
