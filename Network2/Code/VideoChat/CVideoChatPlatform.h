// What video chat needs of a platform's media layer: capture, coding and decoding of video
// and voice, playback, headset detection and the chat packets' own path. A platform derives
// from it; this system has none (CVideoChat::GetPlatformInterface() returns null).
#pragma once

#include "NetGamePeer/CNetGamePeer.h"
#include "System/Core/NamedClass.h"
#include "System/WebCam/WebCam.h"

class CNetBuffer;
class CVideoChatPeer;

enum EBandwidthStrategy {
  BWSTRAT_POOR_QUALITY = 0,
  BWSTRAT_HIGH_USAGE = 1,
  BWSTRAT_AVERAGE = 2,
  BWSTRAT_LOW_USAGE = 3,
  BWSTRAT_HIGH_QUALITY = 4,
  NUM_BANDWIDTH_STRATEGIES = 5,
};

class CVideoChatPlatform : public CNamedClass {
 public:
  virtual bool Init() = 0;
  virtual void Close() = 0;
  virtual void Update(CNetBuffer& buffer) = 0;
  // A cleared peer object, never null.
  virtual CVideoChatPeer* CreatePeer() = 0;
  virtual u32 GetPacketBufferSize() = 0;
  virtual void OnConnectionEvent(const CNetGamePeer::CConnectionEvent&) {}
  virtual void OnPlayerEvent(const CNetGamePeer::CPlayerEvent&, CVideoChatPeer*) {}
  virtual void OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent&, CVideoChatPeer*) {}
  virtual void OnWebCamEvent(CWebCam::EStatusEvent) {}
  // On success both directions are applied and stored in the peer.
  virtual bool UpdatePeerVideoStatus(CVideoChatPeer* peer, bool sendTo, bool receiveFrom) = 0;
  virtual void OnLocalVideoUpdated() = 0;
  virtual bool UpdateRemoteTarget(CVideoChatPeer* peer, CWebCam::CamTarget& target) = 0;
  virtual bool IsHeadsetConnected() = 0;
  virtual void SetVoicePlayback(bool headset, bool speakers, bool loopback) = 0;
  virtual bool RegisterLocalVoice() = 0;
  virtual bool UnregisterLocalVoice() = 0;
  virtual bool RegisterPeerVoice(CVideoChatPeer* peer) = 0;
  virtual bool UnregisterPeerVoice(CVideoChatPeer* peer) = 0;
  virtual bool IsLocalTalking() = 0;
  virtual bool IsPeerTalking(CVideoChatPeer* peer) = 0;
  virtual void UpdatePeerMuteStatus(CVideoChatPeer* peer) = 0;
  virtual bool IsMuteLinked() = 0;
  // Flag 1 mute voice, flag 2 mute video.
  virtual u32 GetInitialMuteFlags(CVideoChatPeer* peer) = 0;
  virtual void ReceiveVideoData(CVideoChatPeer* peer, CNetBuffer& data) = 0;
  virtual void ReceiveVoiceData(CVideoChatPeer* peer, CNetBuffer& data) = 0;
  // True while one more complete packet (header and data) was written.
  virtual bool GetVideoPacket(CVideoChatPeer* peer, CNetBuffer& buffer) = 0;
  virtual bool GetVoicePacket(CNetBuffer& buffer) = 0;
  virtual bool SendPacket(CVideoChatPeer* peer, CNetBuffer& buffer) = 0;
  virtual void SetBandwidthStrategy(EBandwidthStrategy strategy) = 0;

 protected:
  ~CVideoChatPlatform() = default;
};
