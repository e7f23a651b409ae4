#include "NetStateEngine/NetStateObject.h"

#include "System/Core/SysAssert.h"

CNetStateObject::CNetStateObject()
    : m_bIsAttached(false),
      m_bIsLocal(false),
      m_objectFlags(0),
      m_remoteFlags(0),
      m_bInitialStateSet(false),
      m_iOwnerID(kNoOwner),
      m_writeFlags(0),
      m_readFlags(0),
      m_priority(0),
      m_pNext(nullptr) {}

CNetStateObject::~CNetStateObject() {}

void CNetStateObject::SetName(u32 name) {
  if (m_bIsAttached) {
    SysWarning("CNetStateObject::SetName - ERROR! Cannot change name when state object is attached!\n");
    return;
  }
  CNamedObject::SetName(name);
}

bool CNetStateObject::MarkUpdated(u32 groups) {
  if (!m_bIsAttached) {
    return true;
  }
  if ((m_objectFlags & SOF_READ_ONLY) != 0) {
    SysWarning("CNetStateObject::MarkUpdated - ERROR! Updating a read-only state object!\n");
    return false;
  }
  m_writeFlags |= groups;
  return true;
}
