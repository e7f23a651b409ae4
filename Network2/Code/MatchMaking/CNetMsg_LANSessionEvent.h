// Message 22: a LAN session event from the host to its clients. Only the id travels, so a
// received message always holds START_SESSION.
#pragma once

#include "Console/Types.h"
#include "NetMessages/CNetMessage.h"

class CNetMsg_LANSessionEvent : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_LANSessionEvent)
  static constexpr u32 MSG_ID = 22;
  enum EEvent { START_SESSION = 0 };

  CNetMsg_LANSessionEvent() : CNetMessage(MSG_ID), m_eEvent(START_SESSION) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  EEvent m_eEvent;
};
