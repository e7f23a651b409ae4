/*
 * Guards the life cycle of replicated objects and of the factory that makes them. While an object
 * is attached, its name is fixed and its changes collect in a write mask; once detached, it can be
 * renamed and marking records nothing. Destroying an attached object, or the factory of a running
 * engine, calls back into the engine so that it does not go on using freed memory.
 */
#include "NetStateEngine/NetStateObject.h"

#include "NetStateEngine/CNetStateEngine.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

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
      m_pNext(nullptr),
      m_pEngine(nullptr) {}

CNetStateObject::~CNetStateObject() {
  if (!m_bIsAttached || m_pEngine == nullptr) {
    return;
  }
  if (m_bIsLocal) {
    SysWarning(
        "CNetStateObject::~CNetStateObject - WARNING! Object '%s' was destroyed while attached to the engine! "
        "Removing object...\n",
        GetStringFromSysID(m_iName));
    m_pEngine->RemoveLocalStateObject(this);
    return;
  }
  SysWarning("CNetStateObject::~CNetStateObject - ERROR! Destroyed non-local state object while it was attached!\n");
  SysWarning("CNetStateObject::~CNetStateObject - As a result, CNetStateEngine has been stopped.\n");
  // What is left of the object cannot write its groups any more.
  m_writeFlags = 0;
  m_pEngine->Stop();
}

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
  // Marks add up until they are sent: groups 0x1 and then 0x4 leave 0x5.
  m_writeFlags |= groups;
  return true;
}

CNetStateFactory::~CNetStateFactory() {
  // The last test spares an engine that has since been started with a different factory.
  if (m_pEngine != nullptr && m_pEngine->IsStarted() && m_pEngine->m_pFactory == this) {
    SysWarning("CNetStateFactory::~CNetStateFactory - ERROR! STATE ENGINE STOPPED! FACTORY DESTROYED!\n");
    m_pEngine->Stop();
  }
}

bool CNetStateFactory::AcceptsOwner(u32, u32) { return true; }
