/*
 * Registers message 22 with the message registry during static initialisation, and moves the
 * message to and from a buffer as its bare id.
 */
#include "MatchMaking/CNetMsg_LANSessionEvent.h"

#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {
struct CLANSessionEventRegistration {
  CLANSessionEventRegistration() {
    SysAssert(NetRegisterMessage<CNetMsg_LANSessionEvent>(CNetMsg_LANSessionEvent::MSG_ID),
              "CNetMsg_LANSessionEvent - message id 22 is already registered!");
  }
};
const CLANSessionEventRegistration s_registration;
}  // namespace

bool CNetMsg_LANSessionEvent::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID;
  // The buffer carries no event, so the value is set here; a second EEvent value would need both
  // functions to carry it.
  m_eEvent = START_SESSION;
  return !buffer.m_bReadError;
}

bool CNetMsg_LANSessionEvent::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}
