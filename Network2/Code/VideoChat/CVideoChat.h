// The front end of camera video and voice chat between the consoles of a network game: one
// entry per possible remote player, chat and mute status and video requests by message, the
// video and voice packets pumped between the platform's media layer and the network, and a
// bandwidth strategy adapted every three seconds. Without a media layer (this system) Init
// never completes and every operation reports so.
#pragma once

#include "CEventDispatcher.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CSerializableObject.h"
#include "System/Core/NamedClass.h"
#include "System/Core/SysID.h"
#include "System/WebCam/WebCam.h"
#include "VideoChat/CVideoChatPlatform.h"

enum EVoiceStatus {
  VOICE_STATUS_INACTIVE = 0,
  VOICE_STATUS_MUTED = 1,
  VOICE_STATUS_LISTEN_ONLY = 2,
  VOICE_STATUS_ACTIVE = 3,
  VOICE_STATUS_TALKING = 4,
};

class CVideoChatPeer : public CNamedClass {
 public:
  // Mute flags.
  static constexpr u32 MUTE_VOICE = 1;
  static constexpr u32 MUTE_VIDEO = 2;
  static constexpr u32 MUTED_OUR_VOICE = 4;
  static constexpr u32 MUTED_OUR_VIDEO = 8;

  CVideoChatPeer() { Clear(); }
  u32 GetType() const override;
  virtual ~CVideoChatPeer() { Clear(); }
  virtual void SetPeer(const CNetGamePeer::CPeerInfo* info) { m_pInfo = info; }
  virtual void Clear();
  // The player's peer ID, 0xFFFFFFFF for a free slot.
  u32 PeerID() const { return m_pInfo != nullptr ? m_pInfo->iID : CNetGamePeer::INVALID_PEER_ID; }

  const CNetGamePeer::CPeerInfo* m_pInfo;
  bool m_bHasVideo;
  bool m_bHasVoice;
  bool m_bSendVideoTo;
  bool m_bRecvVideoFrom;
  bool m_bVoiceActive;
  u32 m_iRemoteVideoIndex;
  u32 m_muteFlags;
};

class CVideoChat : public CWebCam::CChatObject {
 public:
  static constexpr u32 BANDWIDTH_THROTTLE_PERIOD = 3000;
  static constexpr u32 VOICE_DATA_ID = SYSID("VoiceMessage");
  static constexpr u32 VIDEO_DATA_ID = SYSID("VideoMessage");
  static constexpr u32 CHAT_DATA_HEADER_SIZE = 12;

  class CChatDataHeader : public CSerializableObject {
   public:
    bool Serialize(CNetBuffer& buffer) const override;
    bool Deserialize(CNetBuffer& buffer) override;
    u32 m_iMsgID = 0;
    u32 m_iSrcPeer = CNetGamePeer::INVALID_PEER_ID;
    u32 m_iDataLen = 0;
  };

  static CVideoChat* Get();
  // The platform's media layer, or null; a platform (or a test) installs its own.
  static CVideoChatPlatform* GetPlatformInterface() { return ms_pPlatform; }
  static void InstallPlatformInterface(CVideoChatPlatform* platform) { ms_pPlatform = platform; }

  void OnLocalVideoUpdated() override;
  bool UpdateRemoteTarget(u32 index, CWebCam::CamTarget& target) override;
  ~CVideoChat() override;

  void Init();
  void Close();
  bool IsInitialized() const { return m_bIsInitialized; }
  void Update();

  // Video.
  void ActivateVideo(bool on);
  bool AddPeerVideo(unsigned long peerID, unsigned long index);
  bool AddPeerVideo(CVideoChatPeer* peer, unsigned long index);
  void RemovePeerVideo(unsigned long peerID);
  void RemovePeerVideo(CVideoChatPeer* peer);
  void RemoveAllPeerVideo();
  bool IsRemoteVideoInUse(unsigned long index, unsigned long* peerID) const;
  bool GetPeerRemoteVideoIndex(unsigned long peerID, unsigned long& index) const;
  bool IsPeerCameraAttached(unsigned long peerID) const;
  void MutePeerVideo(unsigned long peerID, bool mute);
  void MutePeerVideo(CVideoChatPeer* peer, bool mute);
  void KillAllVideo(unsigned long peerID);
  void KillAllVideo(CVideoChatPeer* peer);

  // Voice.
  void ActivateVoice(bool on);
  void SetVoicePlayback(bool headset, bool speakers, bool loopback);
  void GetVoicePlayback(bool& headset, bool& speakers, bool& loopback) const;
  bool AddPeerVoice(unsigned long peerID);
  bool AddPeerVoice(CVideoChatPeer* peer);
  void RemovePeerVoice(unsigned long peerID);
  void RemovePeerVoice(CVideoChatPeer* peer);
  void SetAutoAddPeerVoices(bool on);
  void RemoveAllPeerVoices();
  EVoiceStatus GetPeerVoiceStatus(unsigned long peerID) const;
  void MutePeerVoice(unsigned long peerID, bool mute);
  void MutePeerVoice(CVideoChatPeer* peer, bool mute);

  // Bandwidth (kbit/s).
  void SetBandwidthUsage(unsigned long high, unsigned long low);
  u32 GetOutgoingBandwidthUsage() const;
  u32 GetIncomingBandwidthUsage() const;
  void CheckToThrottleBandwidth();
  void ResetBandwidthParams();

  // From the observers and the platform.
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event);
  void OnConnectEvent(const CNetGamePeer::CConnectionEvent& event);
  void OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event);
  void OnWebCamEvent(CWebCam::EStatusEvent status);
  void HandleMessage(unsigned long sender, const CNetMessage* message);
  void OnPacketReceived(CNetBuffer& buffer);

  CVideoChatPeer* FindVideoChatPeer(u32 id) const;

  class CPlayerHandler : public CEventObserver<CNetGamePeer::CPlayerEvent> {
   public:
    void HandleEvent(const CNetGamePeer::CPlayerEvent& event) override { Get()->OnPlayerEvent(event); }
  };
  class CConnectHandler : public CEventObserver<CNetGamePeer::CConnectionEvent> {
   public:
    void HandleEvent(const CNetGamePeer::CConnectionEvent& event) override { Get()->OnConnectEvent(event); }
  };
  class CWebCamEventHandler : public CWebCam::CEventHandler {
   public:
    void OnWebCamStatusEvent(CWebCam::EStatusEvent event) override { Get()->OnWebCamEvent(event); }
  };
  class CMessageHandler : public CEventObserver<CNetMsgRegistry::CMsgEvent> {
   public:
    void HandleEvent(const CNetMsgRegistry::CMsgEvent& event) override {
      Get()->HandleMessage(event.iSendingPeer, event.pMessage);
    }
  };
  class CMigrationHandler : public CEventObserver<CNetGamePeer::CHostMigrationEvent> {
   public:
    void HandleEvent(const CNetGamePeer::CHostMigrationEvent& event) override { Get()->OnMigrationEvent(event); }
  };

  bool m_bIsInitialized;
  bool m_bVideoActive;
  bool m_bVoiceActive;
  bool m_bHeadsetConnected;
  bool m_bPlaybackHeadset;
  bool m_bPlaybackSpeakers;
  bool m_bPlaybackLoopback;
  float m_fPlaybackVolume;
  bool m_bLocalVoiceRegistered;
  bool m_bAutoAddPeerVoices;
  CPlayerHandler m_playerHandler;
  CConnectHandler m_connectHandler;
  CWebCamEventHandler m_webCamEventHandler;
  CMessageHandler m_MessageHandler;
  CMigrationHandler m_migrationHandler;
  CVideoChatPeer** m_ppPeers;
  u32 m_iMaxVideoChatPeers;
  CNetBuffer m_netBuffer;
  u8* m_pNetBufferData;
  CVideoChatPlatform* m_pPlatform;
  EBandwidthStrategy m_eBWCurStrat;
  u32 m_iBWThrottleTime;
  u32 m_iBWHighMark;
  u32 m_iBWLowMark;
  u32 m_iBytesSent;
  u32 m_iBytesSentVideo;
  u32 m_iBytesRecvd;
  u32 m_iBytesRecvdVideo;

 private:
  CVideoChat();
  bool InGame() const;
  u32 LocalPeerID() const;
  u32 UsageOf(u32 bytes) const;
  void Shutdown();
  CVideoChatPeer* AddVideoChatPeer(const CNetGamePeer::CPeerInfo* info);
  CVideoChatPeer* FindPeerByRemoteVideoIndex(u32 index) const;
  void SetPeerVideoSendTo(CVideoChatPeer* peer, bool send);
  void SendChatStatusUpdate(u32 target);
  void SendMuteStatusUpdate(CVideoChatPeer* peer);
  void SendVideoSend(CVideoChatPeer* peer, bool send);
  // Sets or clears mask in the peer's mute flags; true when they changed.
  bool ChangeMute(CVideoChatPeer* peer, u32 mask, bool mute);
  // Registers the local voice when it is not; false when the platform refuses.
  bool RegisterLocalVoice();
  // Registers a peer's voice when it is not; false when the platform refuses.
  bool RegisterPeerVoice(CVideoChatPeer* peer);
  void UnregisterPeerVoice(CVideoChatPeer* peer, const char* failure);
  void ApplyVoicePlayback();

  inline static CVideoChatPlatform* ms_pPlatform = nullptr;
};
