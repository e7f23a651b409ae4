// The network-link flow: brings the console's net mode up and down for the transport and
// publishes the link in its tags "netlinknetmode", "netlinkstate" and "netlinkerror". The
// transport updates it; screens request its two net-mode states through the pending state
// ids below.
#pragma once

#include "Console/Types.h"
#include "Flow/FlowObjectWithStates.h"
#include "System/Core/SysID.h"

class CNetTransport;

class CNetLinkFlow : public CFlowObjectWithStates {
 public:
  // The SysIDs of "NetLinkState_InitNetMode" and "NetLinkState_ExitNetMode".
  static constexpr u32 kEnterNetModeState = 0xC7B901C3;
  static constexpr u32 kLeaveNetModeState = 0xE71362AB;

  // Tag names and their values (SysIDs).
  static constexpr u32 kNetModeTag = SYSID("netlinknetmode");  // "Off" or "On"
  static constexpr u32 kStateTag = SYSID("netlinkstate");  // "Down", "Connecting", "Up" or "Error"
  static constexpr u32 kErrorTag = SYSID("netlinkerror");  // "None", "NoNetwork" or "HostFailed"
  static constexpr u32 kModeOff = 0xD443A2BC;
  static constexpr u32 kModeOn = 0xF649D637;
  static constexpr u32 kStateDown = 0xE3006FC4;
  static constexpr u32 kStateConnecting = 0xB6CF057C;
  static constexpr u32 kStateUp = 0xBC6B118F;
  static constexpr u32 kStateError = 0xA222438E;
  static constexpr u32 kErrorNone = 0x806FFF30;
  static constexpr u32 kErrorNoNetwork = 0x79745BB2;
  static constexpr u32 kErrorHostFailed = 0x482EFDE7;

  // The flow of the network start-up, or null.
  static CNetLinkFlow* g_pNetLinkFlow;

  CNetLinkFlow();
  u32 GetType() const override { return SYSID("CNetLinkFlow"); }
  bool Init() override;

  // Pending requests, as the net-mode shell tasks make them.
  void RequestEnterNetMode();
  void RequestLeaveNetMode();
  // The link is down, in the tags and the flags.
  void MarkLinkDown();
  // The value of one of the three tags, 0 while unset.
  u32 GetTag(u32 iTagName) const;

  u8 m_bInNetMode;
  u8 m_bNetLinkUp;
  u16 m_iHostPort;  // the UDP port the host binds in net mode; 0: any free port
  CNetTransport* m_pTransport;

 private:
  static bool StateOffline(CFlowObjectWithStates* pObject);
  static bool StateInitNetMode(CFlowObjectWithStates* pObject);
  static bool StateNetModeUp(CFlowObjectWithStates* pObject);
  static bool StateExitNetMode(CFlowObjectWithStates* pObject);

  void SetTags(u32 iNetMode, u32 iState, u32 iError);
  // Every link flow runs the same table.
  static CFlowObjectState ms_aStates[];
};
