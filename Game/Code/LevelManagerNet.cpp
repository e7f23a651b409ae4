// The level manager's side of networked play: the match filters and the observer wish that
// travels with every connection request (message 500).
#include "Game/Code/LevelManager.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// The wish is held by the entry being there: SetClientObserving deletes it when observing ends and
// does not store false.
const u32 kClientObserving = SYSID("ClientObserving");

struct CObserverStatusRegistration {
  CObserverStatusRegistration() {
    SysAssert(NetRegisterMessage<CNetMsg_ObserverStatus>(NETMSG_OBSERVER_STATUS),
              "Observer status message %u is already registered!", NETMSG_OBSERVER_STATUS);
  }
};
// Exists for its constructor alone, which registers the message type during static initialisation.
const CObserverStatusRegistration s_registration;
}  // namespace

// Another message's id at the head is refused.
bool CNetMsg_ObserverStatus::CreateFromBuffer(CNetBuffer& buffer) {
  // The reads mirror the order in WriteToBuffer, id first and then the wish, so both methods must
  // change together.
  u32 id = 0;
  buffer >> id >> m_bWantsToObserve;
  // The id is compared only after a good read. A mismatch marks the buffer itself, so code that
  // tests the buffer later sees the failure too.
  if (!buffer.m_bReadError && id != m_iMsgID) {
    buffer.m_bReadError = 1;
  }
  return !buffer.m_bReadError;
}

bool CNetMsg_ObserverStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bWantsToObserve;
  return !buffer.m_bWriteError;
}

void CLevelManager::SetNetFilter(int index, u32 value) {
  m_netFilters[index].value = value;
  m_netFilters[index].filterSet = true;
}

namespace {
// A filter's value as the getter's type (a boolean is value != 0), written only when set.
template <class T>
bool Take(bool set, u32 value, T& out) {
  // An unset filter leaves out untouched, so a caller's own default survives.
  if (set) {
    out = static_cast<T>(value);
  }
  return set;
}
}  // namespace

// Makes a setter, a clearer and a getter for one slot. Clearing drops the flag but keeps the old
// value, which Take then withholds. Values pass through u32, so a new filter's type must fit in 32
// bits.
#define NET_FILTER(Name, Type, Index)                                                                   \
  void CLevelManager::Set##Name##NetFilter(Type value) { SetNetFilter(Index, static_cast<u32>(value)); } \
  void CLevelManager::Clear##Name##NetFilter() { m_netFilters[Index].filterSet = false; }               \
  bool CLevelManager::Get##Name##NetFilter(Type& value) const {                                        \
    return Take(m_netFilters[Index].filterSet, m_netFilters[Index].value, value);                       \
  }

NET_FILTER(NetGameType, eNetGameType, NETFILTER_NET_GAME_TYPE)
NET_FILTER(PokerGameType, ePokerGameType, NETFILTER_GAME_TYPE)
NET_FILTER(LimitType, eBetLimitType, NETFILTER_LIMIT_TYPE)
NET_FILTER(BuyIn, unsigned long, NETFILTER_BUY_IN)
NET_FILTER(CollectorChip, unsigned long, NETFILTER_COLLECTOR_CHIP)
NET_FILTER(WebCamAllowed, bool, NETFILTER_WEBCAM_ALLOWED)
NET_FILTER(ObserversAllowed, bool, NETFILTER_OBSERVERS_ALLOWED)
NET_FILTER(DigiMaskAllowed, bool, NETFILTER_DIGIMASK_ALLOWED)

#undef NET_FILTER

void CLevelManager::SetClientObserving(bool observe) {
  if (observe) {
    CTable::s_pGlobalTable->AddBoolean(kClientObserving, true);
  } else {
    CTable::s_pGlobalTable->Delete(kClientObserving);
  }
  // This copy goes out with the connection request, so it has to change together with the table
  // entry.
  m_conPayload.m_bWantsToObserve = observe;
}
