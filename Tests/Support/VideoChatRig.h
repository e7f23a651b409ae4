// Video chat over a recording media layer, with the game peer hosting a game of four slots
// (this console peer 1): the rig that the video chat's tests and the game's voice tests share.
#pragma once

#include <string>
#include <vector>

#include "NetGamePeer/CNetGamePeer.h"
#include "System/WebCam/WebCam.h"
#include "VideoChat/CVideoChat.h"

class CRecordingChatPlatform : public CVideoChatPlatform {
 public:
  u32 GetType() const override { return 0x7EC0DE01; }
  bool Init() override { return m_bInitResult; }
  void Close() override { m_log += "close;"; }
  void Update(CNetBuffer&) override {}
  CVideoChatPeer* CreatePeer() override { return new CVideoChatPeer; }
  u32 GetPacketBufferSize() override { return 256; }
  bool UpdatePeerVideoStatus(CVideoChatPeer* peer, bool sendTo, bool receiveFrom) override;
  void OnLocalVideoUpdated() override {}
  bool UpdateRemoteTarget(CVideoChatPeer*, CWebCam::CamTarget&) override { return true; }
  bool IsHeadsetConnected() override { return m_bHeadset; }
  void SetVoicePlayback(bool headset, bool speakers, bool loopback) override;
  bool RegisterLocalVoice() override { return m_bRegisterResult; }
  bool UnregisterLocalVoice() override { return true; }
  bool RegisterPeerVoice(CVideoChatPeer*) override { return m_bRegisterResult; }
  bool UnregisterPeerVoice(CVideoChatPeer*) override { return true; }
  bool IsLocalTalking() override { return true; }
  bool IsPeerTalking(CVideoChatPeer*) override { return true; }
  void UpdatePeerMuteStatus(CVideoChatPeer*) override { ++m_iMuteUpdates; }
  bool IsMuteLinked() override { return m_bMuteLinked; }
  u32 GetInitialMuteFlags(CVideoChatPeer*) override { return 0; }
  void ReceiveVideoData(CVideoChatPeer* peer, CNetBuffer& data) override { Received("video", peer, data); }
  void ReceiveVoiceData(CVideoChatPeer* peer, CNetBuffer& data) override { Received("voice", peer, data); }
  bool GetVideoPacket(CVideoChatPeer*, CNetBuffer&) override { return false; }
  bool GetVoicePacket(CNetBuffer&) override { return false; }
  bool SendPacket(CVideoChatPeer*, CNetBuffer&) override { return true; }
  void SetBandwidthStrategy(EBandwidthStrategy strategy) override { m_strategies.push_back(strategy); }

  void Received(const char* kind, CVideoChatPeer* peer, CNetBuffer& data);

  bool m_bInitResult = true;
  bool m_bRegisterResult = true;
  bool m_bHeadset = true;
  bool m_bMuteLinked = false;
  int m_iMuteUpdates = 0;
  std::string m_log;
  std::vector<int> m_strategies;
};

class CVideoChatRig {
 public:
  static constexpr u32 kLocalPeer = 1;

  // Puts the game peer in a game and starts the chat over the recording layer; false when
  // the chat did not start.
  bool Start();
  // Closes the chat and gives the game peer back as it was.
  void Stop();
  // A player joining the game in slot (0 to 3).
  CVideoChatPeer* Join(u32 slot, u32 id);

  CRecordingChatPlatform m_platform;
  CNetGamePeer::CPeerInfo m_aInfo[4];

 private:
  CNetGamePeer::CPeerInfo* m_pSavedInfo = nullptr;
  u32 m_iSavedMaxPeers = 0;
  CNetGamePeer::EConnStatus m_eSavedStatus = CNetGamePeer::NOT_INITIALIZED;
  u32 m_iSavedLocalID = 0;
  u8 m_bSavedIsHost = 0;
};
