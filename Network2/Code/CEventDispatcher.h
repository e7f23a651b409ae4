// Notifications of the networking layer: a dispatcher keeps a fixed-capacity array of
// observers of one event type and calls them in slot order; an observer is a small class
// embedded in its owner that forwards the event to one of the owner's functions.
//
// Slots are not compacted: a removed observer leaves a hole that the next added observer
// fills. Dispatch reads each slot when it reaches it, so observers that leave or join during
// a dispatch take effect at once.
#pragma once

#include "Console/Types.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

template <class T>
class CEventDispatcher;

template <class T>
class CEventObserver {
 public:
  CEventObserver() : m_pEventDispatcher(nullptr) {}
  // Leaves the dispatcher it is attached to.
  virtual ~CEventObserver() {
    if (m_pEventDispatcher != nullptr) {
      m_pEventDispatcher->RemoveObserver(this);
      m_pEventDispatcher = nullptr;
    }
  }

  // Detaches from a previous dispatcher first.
  virtual void Attach(CEventDispatcher<T>* pDispatcher) {
    if (m_pEventDispatcher != nullptr) {
      SysWarning("EventObserver::Connect - Warning: already connected to a dispatcher.\n");
      Detach();
    }
    pDispatcher->AddObserver(this);
  }

  // Detached afterwards in every case.
  virtual void Detach() {
    if (m_pEventDispatcher == nullptr) {
      SysWarning("EventObserver::Disconnect - Warning: not connected to a dispatcher.\n");
      return;
    }
    m_pEventDispatcher->RemoveObserver(this);
    m_pEventDispatcher = nullptr;
  }

  virtual void HandleEvent(const T& event) = 0;

  CEventDispatcher<T>* m_pEventDispatcher;

  CEventObserver(const CEventObserver&) = delete;
  CEventObserver& operator=(const CEventObserver&) = delete;
};

// The usual observer: forwards each event to one member function of its owner.
template <class TOwner, class TEvent>
class CEventForwarder : public CEventObserver<TEvent> {
 public:
  typedef void (TOwner::*Handler)(const TEvent&);
  CEventForwarder(TOwner* pOwner, Handler pfnHandler) : m_pOwner(pOwner), m_pfnHandler(pfnHandler) {}
  void HandleEvent(const TEvent& event) override { (m_pOwner->*m_pfnHandler)(event); }
  TOwner* m_pOwner;
  Handler m_pfnHandler;
};

template <class T>
class CEventDispatcher {
 public:
  CEventDispatcher() : m_Observers(nullptr), m_iNumObservers(0), m_iMaxObservers(0) {}
  explicit CEventDispatcher(u32 iMaxObservers) : m_Observers(nullptr), m_iNumObservers(0), m_iMaxObservers(0) {
    SysAssert(iMaxObservers > 0, "CEventDispatcher - maximum observers invalid!");
    Init(iMaxObservers);
  }
  // A dispatcher that is still set up releases itself, so no observer is left pointing at it.
  ~CEventDispatcher() {
    if (m_Observers != nullptr) {
      Release();
    }
  }

  // The observer array comes from the calling thread's current heap.
  void Init(u32 iMaxObservers) {
    SysAssert(m_Observers == nullptr, "CEventDispatcher::Init - already initialized!");
    SysAssert(iMaxObservers > 0, "CEventDispatcher::Init - maximum observers invalid!");
    m_Observers = static_cast<CEventObserver<T>**>(MemMalloc(iMaxObservers * sizeof(CEventObserver<T>*)));
    for (u32 i = 0; i < iMaxObservers; ++i) {
      m_Observers[i] = nullptr;
    }
    m_iMaxObservers = iMaxObservers;
    m_iNumObservers = 0;
  }

  // Observers still attached are left detached without being told. The capacity stays.
  void Release() {
    if (m_iNumObservers != 0) {
      SysWarning("EventDispatcher::Release - Warning: observer list is not empty!\n");
    }
    if (m_Observers != nullptr) {
      for (u32 i = 0; i < m_iMaxObservers; ++i) {
        if (m_Observers[i] != nullptr) {
          m_Observers[i]->m_pEventDispatcher = nullptr;
        }
      }
      MemFree(m_Observers);
    }
    m_Observers = nullptr;
    m_iNumObservers = 0;
  }

  bool IsInitialized() const { return m_Observers != nullptr; }

  // A duplicate is skipped; the observer takes the lowest free slot.
  void AddObserver(CEventObserver<T>* pObserver) {
    for (u32 i = 0; i < m_iMaxObservers; ++i) {
      if (m_Observers != nullptr && m_Observers[i] == pObserver) {
        SysWarning("EventDispatcher::AddObserver - Warning: Trying to add duplicate observer, skipping.\n");
        return;
      }
    }
    SysAssert(m_iNumObservers < m_iMaxObservers, "Trying to add an observer to a full dispatcher!");
    SysAssert(m_Observers != nullptr, "Added observer to dispatcher before initialization!");
    for (u32 i = 0; i < m_iMaxObservers; ++i) {
      if (m_Observers[i] == nullptr) {
        m_Observers[i] = pObserver;
        pObserver->m_pEventDispatcher = this;
        ++m_iNumObservers;
        return;
      }
    }
  }

  void RemoveObserver(CEventObserver<T>* pObserver) {
    SysAssert(m_Observers != nullptr, "Removed observer from dispatcher before initialization!");
    for (u32 i = 0; i < m_iMaxObservers; ++i) {
      if (m_Observers[i] == pObserver) {
        m_Observers[i] = nullptr;
        pObserver->m_pEventDispatcher = nullptr;
        --m_iNumObservers;
        return;
      }
    }
    SysWarning("EventDispatcher::RemoveObserver - Failed: observer 0x%lx not found in observer list.\n",
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pObserver)));
  }

  void Dispatch(const T& event) const {
    SysAssert(m_Observers != nullptr, "Dispatching event before initialization!");
    // An observer may release the dispatcher while it handles the event.
    for (u32 i = 0; i < m_iMaxObservers && m_Observers != nullptr; ++i) {
      CEventObserver<T>* pObserver = m_Observers[i];
      if (pObserver != nullptr) {
        pObserver->HandleEvent(event);
      }
    }
  }

  CEventObserver<T>** m_Observers;
  u32 m_iNumObservers;
  u32 m_iMaxObservers;

  CEventDispatcher(const CEventDispatcher&) = delete;
  CEventDispatcher& operator=(const CEventDispatcher&) = delete;
};
