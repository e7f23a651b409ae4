// Video chat: voice on and off, playback options, whose voices are registered, voice status.
#include "System/Core/SysAssert.h"
#include "VideoChat/CVideoChat.h"

// Hands the stored playback choice to the platform, but only while voice is on. Without a headset
// the choice is overridden, not changed: stored headset on, speakers off reaches the platform as
// headset off, speakers on. The stored flags stay as they were, so a later call with a headset
// connected uses them.
void CVideoChat::ApplyVoicePlayback() {
  if (!m_bVoiceActive) {
    return;
  }
  if (m_bHeadsetConnected) {
    m_pPlatform->SetVoicePlayback(m_bPlaybackHeadset, m_bPlaybackSpeakers, m_bPlaybackLoopback);
  } else {
    m_pPlatform->SetVoicePlayback(false, true, m_bPlaybackLoopback);
  }
}

void CVideoChat::ActivateVoice(bool on) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::ActivateVoice - WARNING! CVideoChat not initialized! Possibly stubbed.\n");
    return;
  }
  if (!InGame()) {
    SysMessage("CVideoChat::ActivateVoice - ERROR! Cannot activate voice when not in net game!\n");
    return;
  }
  if (on == m_bVoiceActive) {
    return;
  }
  // Has to be set before the playback call below, because ApplyVoicePlayback returns at once while
  // this flag is false.
  m_bVoiceActive = on;
  if (m_bHeadsetConnected) {
    SendChatStatusUpdate(CNetGamePeer::INVALID_PEER_ID);
  }
  if (on) {
    SetVoicePlayback(m_bPlaybackHeadset, m_bPlaybackSpeakers, m_bPlaybackLoopback);
  } else {
    SetVoicePlayback(false, false, false);
  }
}

// The choice is kept even while voice is off; ActivateVoice(true) passes the stored flags back
// through here to make them take effect.
void CVideoChat::SetVoicePlayback(bool headset, bool speakers, bool loopback) {
  m_bPlaybackHeadset = headset;
  m_bPlaybackSpeakers = speakers;
  m_bPlaybackLoopback = loopback;
  ApplyVoicePlayback();
}

void CVideoChat::GetVoicePlayback(bool& headset, bool& speakers, bool& loopback) const {
  headset = m_bPlaybackHeadset;
  speakers = m_bPlaybackSpeakers;
  loopback = m_bPlaybackLoopback;
}

bool CVideoChat::RegisterLocalVoice() {
  if (m_bLocalVoiceRegistered) {
    return true;
  }
  if (!m_pPlatform->RegisterLocalVoice()) {
    SysMessage("CVideoChat::AddPeerVoice - WARNING! Failed to register local voice!\n");
    return false;
  }
  // Set only on success, so a failed registration is tried again on the next call.
  m_bLocalVoiceRegistered = true;
  return true;
}

// On a peer, m_bVoiceActive means that its voice is registered with the platform, so a second call
// returns true without registering twice. The peer must not be null.
bool CVideoChat::RegisterPeerVoice(CVideoChatPeer* peer) {
  if (peer->m_bVoiceActive) {
    return true;
  }
  if (!m_pPlatform->RegisterPeerVoice(peer)) {
    SysMessage("CVideoChat::AddPeerVoice - ERROR! Failed to register voice for peer %d!\n",
               static_cast<int>(peer->PeerID()));
    return false;
  }
  peer->m_bVoiceActive = true;
  m_pPlatform->UpdatePeerMuteStatus(peer);
  return true;
}

// The failure text is a message format that must hold one %d, which receives the peer ID.
void CVideoChat::UnregisterPeerVoice(CVideoChatPeer* peer, const char* failure) {
  if (!peer->m_bVoiceActive) {
    return;
  }
  if (!m_pPlatform->UnregisterPeerVoice(peer)) {
    SysMessage(failure, static_cast<int>(peer->PeerID()));
  }
  // Cleared even when the platform reports failure, so a later RegisterPeerVoice asks the platform
  // again instead of returning early.
  peer->m_bVoiceActive = false;
}

bool CVideoChat::AddPeerVoice(unsigned long peerID) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::AddPeerVoice - WARNING! CVideoChat not initialized! Possibly stubbed.\n");
    return false;
  }
  // The local voice is tracked by m_bLocalVoiceRegistered and not by a CVideoChatPeer, so the
  // local ID is sorted out before the peer lookup.
  if (peerID == LocalPeerID()) {
    return RegisterLocalVoice();
  }
  CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID));
  if (peer == nullptr) {
    SysMessage("CVideoChat::AddPeerVoice - ERROR! Peer %d not found!\n", static_cast<int>(peerID));
    return false;
  }
  return AddPeerVoice(peer);
}

bool CVideoChat::AddPeerVoice(CVideoChatPeer* peer) { return RegisterPeerVoice(peer); }

void CVideoChat::RemovePeerVoice(unsigned long peerID) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::RemovePeerVoice - WARNING! CVideoChat not initialized! Possibly stubbed.\n");
    return;
  }
  if (peerID == LocalPeerID()) {
    if (m_bLocalVoiceRegistered && !m_pPlatform->UnregisterLocalVoice()) {
      SysMessage("CVideoChat::RemovePeerVoice - WARNING! Failed to unregister local voice!\n");
    }
    m_bLocalVoiceRegistered = false;
    return;
  }
  CVideoChatPeer* peer = FindVideoChatPeer(static_cast<u32>(peerID));
  if (peer == nullptr) {
    SysMessage("CVideoChat::RemovePeerVoice - WARNING! Peer %d not found!\n", static_cast<int>(peerID));
    return;
  }
  RemovePeerVoice(peer);
}

void CVideoChat::RemovePeerVoice(CVideoChatPeer* peer) {
  UnregisterPeerVoice(peer, "CVideoChat::RemovePeerVoice - WARNING! Failed to unregister voice for peer %d!\n");
}

void CVideoChat::SetAutoAddPeerVoices(bool on) {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::SetAutoAddPeerVoices - WARNING! CVideoChat not initialized! Possibly stubbed.\n");
    return;
  }
  if (!InGame()) {
    SysMessage("CVideoChat::SetAutoAddPeerVoices - ERROR! Call not valid when not in a net game!\n");
    return;
  }
  if (on == m_bAutoAddPeerVoices) {
    return;
  }
  m_bAutoAddPeerVoices = on;
  // Turning the option off stops here: voices already registered stay registered.
  if (!on) {
    return;
  }
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    if (m_ppPeers[i]->m_pInfo != nullptr) {
      RegisterPeerVoice(m_ppPeers[i]);
    }
  }
  RegisterLocalVoice();
}

void CVideoChat::RemoveAllPeerVoices() {
  if (!m_bIsInitialized) {
    SysMessage("CVideoChat::RemoveAllPeerVoices - WARNING! CVideoChat not initialized! Possibly stubbed.\n");
    return;
  }
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    // Needs no test for empty slots, since UnregisterPeerVoice returns at once for a peer whose
    // voice is not registered.
    RemovePeerVoice(m_ppPeers[i]);
  }
  if (m_bLocalVoiceRegistered) {
    if (!m_pPlatform->UnregisterLocalVoice()) {
      SysMessage("CVideoChat::RemoveAllPeerVoices - WARNING! Failed to unregister local voice!\n");
    }
    m_bLocalVoiceRegistered = false;
  }
  // Also lets a later SetAutoAddPeerVoices(true) get past its no-change test and register the
  // voices again.
  m_bAutoAddPeerVoices = false;
}

// The order of the tests decides which status wins. A registered peer that is both muted and
// talking is reported as MUTED, and the local peer without a headset is LISTEN_ONLY without the
// platform being asked.
EVoiceStatus CVideoChat::GetPeerVoiceStatus(unsigned long peerID) const {
  if (peerID == CNetGamePeer::INVALID_PEER_ID) {
    return VOICE_STATUS_INACTIVE;
  }
  if (peerID == LocalPeerID()) {
    if (!m_bLocalVoiceRegistered) {
      return VOICE_STATUS_INACTIVE;
    }
    if (!m_bHeadsetConnected) {
      return VOICE_STATUS_LISTEN_ONLY;
    }
    return m_pPlatform->IsLocalTalking() ? VOICE_STATUS_TALKING : VOICE_STATUS_ACTIVE;
  }
  const CVideoChatPeer* found = nullptr;
  for (u32 i = 0; i < m_iMaxVideoChatPeers; ++i) {
    if (m_ppPeers[i]->PeerID() == peerID) {
      found = m_ppPeers[i];
    }
  }
  if (found == nullptr || !found->m_bVoiceActive) {
    return VOICE_STATUS_INACTIVE;
  }
  if ((found->m_muteFlags & CVideoChatPeer::MUTE_VOICE) != 0) {
    return VOICE_STATUS_MUTED;
  }
  if (!found->m_bHasVoice) {
    return VOICE_STATUS_LISTEN_ONLY;
  }
  // With this flag set the peer is reported as ACTIVE and IsPeerTalking is not asked, so it does
  // not show as TALKING.
  if ((found->m_muteFlags & CVideoChatPeer::MUTED_OUR_VOICE) != 0) {
    return VOICE_STATUS_ACTIVE;
  }
  return m_pPlatform->IsPeerTalking(const_cast<CVideoChatPeer*>(found)) ? VOICE_STATUS_TALKING : VOICE_STATUS_ACTIVE;
}
