// Video chat: whose video is sent and received, into which remote picture, and muting.
#include "System/Core/SysAssert.h"
#include "VideoChat/CVideoChat.h"

// Controls which peers' video is sent and received, which remote picture shows it, and who is
// muted. The functions taking a peer ID look up the entry and pass it to the overloads taking a
// pointer, which need a valid entry and an installed platform. Changes of direction go through the
// platform's UpdatePeerVideoStatus, which stores the send and receive flags on success; the code
// here only reads them. Requests and mute changes are then told to the peer by message, while
// switching the local video on or off is announced as chat status.
void CVideoChat::ActivateVideo(bool on) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::ActivateVideo - WARNING! CVideoChat not initialized! Possibly stubbed.\n");
    return;
  }
  if (!InGame()) {
    SysMessage("CVideoChat::ActivateVideo - ERROR! Can only activate video when in a net game!\n");
    return;
  }
  if (on != m_bVideoActive) {
    m_bVideoActive = on;
    // The new setting is kept even when the camera is inactive; only the announcement depends on
    // the camera.
    if (CWebCam::Get()->m_bIsActive) {
      SendChatStatusUpdate(CNetGamePeer::INVALID_PEER_ID);
    }
  }
}

bool CVideoChat::AddPeerVideo(unsigned long peerID, unsigned long index) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::AddPeerVideo - CVideoChat not initialized!\n");
    return false;
  }
  CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID));
  if (peer == nullptr) {
    SysMessage("CVideoChat::AddPeerVideo - WARNING! Peer %d not found!\n", static_cast<int>(peerID));
    return false;
  }
  return AddPeerVideo(peer, index);
}

// Keeps each remote picture to one peer at a time: a free index is taken, the peer's own is kept,
// and another peer's is refused. A peer moving from picture 0 to 2 has both targets reset and
// needs no new platform call, as it is already being received.
bool CVideoChat::AddPeerVideo(CVideoChatPeer* peer, unsigned long index) {
  const int id = static_cast<int>(peer->PeerID());
  if (index >= CWebCam::Get()->m_iNumRemoteTargets) {
    SysMessage("CVideoChat::AddPeerVideo - ERROR! Remote video target index %d is invalid!\n", static_cast<int>(index));
    return false;
  }
  CVideoChatPeer* user = FindPeerByRemoteVideoIndex(static_cast<u32>(index));
  if (user == nullptr) {
    // The stored index means something only while receiving. It is 0 after removal, so resetting
    // without this check could wipe picture 0 while another peer uses it.
    if (peer->m_bRecvVideoFrom) {
      CWebCam::Get()->ResetRemoteTarget(peer->m_iRemoteVideoIndex);
    }
    peer->m_iRemoteVideoIndex = static_cast<u32>(index);
    CWebCam::Get()->ResetRemoteTarget(static_cast<u32>(index));
  } else if (user != peer) {
    SysMessage("CVideoChat::AddPeerVideo - ERROR! Remote video target index %d already in use!\n",
               static_cast<int>(index));
    return false;
  }
  if (!peer->m_bRecvVideoFrom) {
    // Both directions are set in one call, so the present send state is passed along to leave it
    // unchanged.
    if (!m_pPlatform->UpdatePeerVideoStatus(peer, peer->m_bSendVideoTo, true)) {
      SysMessage("CVideoChat::AddPeerVideo - WARNING! Failed to update peer video for peer %d!\n", id);
    } else {
      SysMessage("CVideoChat::AddPeerVideo - Receiving video from peer %d.\n", id);
      SendVideoSend(peer, true);
    }
  }
  return true;
}

void CVideoChat::RemovePeerVideo(unsigned long peerID) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::RemovePeerVideo - CVideoChat not initialized!\n");
    return;
  }
  CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID));
  if (peer == nullptr) {
    SysMessage("CVideoChat::RemovePeerVideo - ERROR! Peer %d not found!\n", static_cast<int>(peerID));
    return;
  }
  RemovePeerVideo(peer);
}

// Does nothing for a peer that is not being received. If the platform refuses, the picture and its
// index stay assigned, so a later call can try again.
void CVideoChat::RemovePeerVideo(CVideoChatPeer* peer) {
  if (!peer->m_bRecvVideoFrom) {
    return;
  }
  const int id = static_cast<int>(peer->PeerID());
  if (!m_pPlatform->UpdatePeerVideoStatus(peer, peer->m_bSendVideoTo, false)) {
    SysMessage("CVideoChat::RemovePeerVideo - WARNING! Failed to update peer video status for peer %d!\n", id);
    return;
  }
  SysMessage("CVideoChat::RemovePeerVideo - Stopped receiving video from peer %d.\n", id);
  // The target must be reset before the index is zeroed, or picture 0 would be reset instead.
  CWebCam::Get()->ResetRemoteTarget(peer->m_iRemoteVideoIndex);
  peer->m_iRemoteVideoIndex = 0;
  SendVideoSend(peer, false);
}

// Visits every slot, relying on each one holding a peer object; slots not receiving video return
// at once.
void CVideoChat::RemoveAllPeerVideo() {
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    RemovePeerVideo(m_ppPeers[i]);
  }
}

void CVideoChat::KillAllVideo(unsigned long peerID) {
  if (CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID))) {
    KillAllVideo(peer);
  }
}

// Stops both directions in a single platform call without sending the peer a message. A peer with
// neither direction on needs no call.
void CVideoChat::KillAllVideo(CVideoChatPeer* peer) {
  if ((peer->m_bSendVideoTo || peer->m_bRecvVideoFrom) && !m_pPlatform->UpdatePeerVideoStatus(peer, false, false)) {
    SysMessage("CVideoChat::KillAllVideo - WARNING! Failed to unregister video for peer %d!\n",
               static_cast<int>(peer->PeerID()));
  }
}

// Changes only the sending side and passes the receive state back as it is. On failure the stored
// flag keeps its old value, so repeating the request reaches the platform again.
void CVideoChat::SetPeerVideoSendTo(CVideoChatPeer* peer, bool send) {
  if (send == peer->m_bSendVideoTo) {
    return;
  }
  if (!m_pPlatform->UpdatePeerVideoStatus(peer, send, peer->m_bRecvVideoFrom)) {
    SysMessage("CVideoChat::SetPeerVideoSendTo - WARNING! UpdatePeerVideoStatus failed!\n");
    return;
  }
  SysMessage(send ? "CVideoChat::SetPeerVideoSendTo - Sending video to peer %d\n"
                  : "CVideoChat::SetPeerVideoSendTo - Stopped Sending video to peer %d\n",
             static_cast<int>(peer->PeerID()));
}

// The caller may pass null for peerID when only the answer matters; it is written only when a user
// of the picture is found.
bool CVideoChat::IsRemoteVideoInUse(unsigned long index, unsigned long* peerID) const {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::IsRemoteVideoInUse - WARNING! CVideoChat not initialized! Probably stubbed...\n");
    return false;
  }
  const CVideoChatPeer* peer = FindPeerByRemoteVideoIndex(static_cast<u32>(index));
  if (peer != nullptr && peerID != nullptr) {
    *peerID = peer->PeerID();
  }
  return peer != nullptr;
}

bool CVideoChat::GetPeerRemoteVideoIndex(unsigned long peerID, unsigned long& index) const {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::GetPeerRemoteVideoIndex - WARNING! CVideoChat not initialized! Probably stubbed...\n");
    return false;
  }
  const CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID));
  // Index 0 is both a real picture and the value left after removal, so only the receive flag
  // tells whether it counts. On false the caller's index is untouched.
  if (peer == nullptr || !peer->m_bRecvVideoFrom) {
    return false;
  }
  index = peer->m_iRemoteVideoIndex;
  return true;
}

bool CVideoChat::IsPeerCameraAttached(unsigned long peerID) const {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::IsPeerCameraAttached - WARNING! CVideoChat not initialized! Probably stubbed...\n");
    return false;
  }
  const CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID));
  if (peer == nullptr) {
    SysMessage("CVideoChat::IsPeerCameraAttached - WARNING! Peer %d not found!\n", static_cast<int>(peerID));
    return false;
  }
  return peer->m_bHasVideo;
}

// Any bit of the mask already set counts as muted, and a call that asks for the present state ends
// here without a message. With mask 3, muting flags 4 gives 7 and unmuting gives 4 again, so the
// bits outside the mask survive.
bool CVideoChat::ChangeMute(CVideoChatPeer* peer, u32 mask, bool mute) {
  if (mute == ((peer->m_muteFlags & mask) != 0)) {
    return false;
  }
  if (mute) {
    peer->m_muteFlags |= mask;
    // Muting resets the picture but keeps the peer's index and receive state, so the picture
    // remains assigned to it.
    if ((mask & CVideoChatPeer::MUTE_VIDEO) != 0 && peer->m_bRecvVideoFrom) {
      CWebCam::Get()->ResetRemoteTarget(peer->m_iRemoteVideoIndex);
    }
  } else {
    peer->m_muteFlags &= ~mask;
  }
  // Both calls get only the peer, so the flags must already hold their new value.
  m_pPlatform->UpdatePeerMuteStatus(peer);
  SendMuteStatusUpdate(peer);
  return true;
}

void CVideoChat::MutePeerVideo(unsigned long peerID, bool mute) {
  // Before initialization the lookup is skipped, and that case shares the warning for an unknown
  // peer.
  CVideoChatPeer* peer = m_bIsInitialized ? FindVideoChatPeer(static_cast<u32>(peerID)) : nullptr;
  if (peer == nullptr) {
    SysMessage("CVideoChat::MutePeerVideo - WARNING! Invalid peer specified!\n");
    return;
  }
  MutePeerVideo(peer, mute);
}

void CVideoChat::MutePeerVideo(CVideoChatPeer* peer, bool mute) {
  // Where the platform links the two mutes, muting video takes voice along: the mask becomes 2 | 1
  // = 3.
  const u32 linked = m_pPlatform->IsMuteLinked() ? CVideoChatPeer::MUTE_VOICE : 0;
  ChangeMute(peer, CVideoChatPeer::MUTE_VIDEO | linked, mute);
}

// Unlike the video version, an unknown peer or a call before initialization is ignored without a
// message.
void CVideoChat::MutePeerVoice(unsigned long peerID, bool mute) {
  if (CVideoChatPeer* peer = m_bIsInitialized ? FindVideoChatPeer(static_cast<u32>(peerID)) : nullptr) {
    MutePeerVoice(peer, mute);
  }
}

void CVideoChat::MutePeerVoice(CVideoChatPeer* peer, bool mute) {
  // The mirror of the video case: linked mutes give the same mask 3, so either call changes both.
  const u32 linked = m_pPlatform->IsMuteLinked() ? CVideoChatPeer::MUTE_VIDEO : 0;
  ChangeMute(peer, CVideoChatPeer::MUTE_VOICE | linked, mute);
}
