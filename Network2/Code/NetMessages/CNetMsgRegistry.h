// The directory of message types: each message file registers the allocate and free
// functions of its classes under their ids from its static initialiser. The registry makes
// received messages by the id at the head of a packet, offers them to the message handlers,
// and owns the small-object memory of message objects: four pools of 16, 32, 64 and 128
// bytes, made by the network start-up, and "HeapTemp" when they have no room.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"

class CMemoryPool;
class CNetBuffer;
class CNetMessage;

class CNetMsgRegistry {
 public:
  typedef CNetMessage* (*AllocFunc)(u32 iMsgID);
  typedef void (*FreeFunc)(CNetMessage* pMessage);

  static constexpr u32 MAX_REGISTERED_MESSAGES = 1024;
  static constexpr u32 MAX_MESSAGE_HANDLERS = 10;

  class CRegistryEntry {
   public:
    CRegistryEntry() : m_pAlloc(nullptr), m_pFree(nullptr) {}
    virtual ~CRegistryEntry() = default;
    AllocFunc m_pAlloc;
    FreeFunc m_pFree;
  };

  // One received message; valid only while it is dispatched.
  class CMsgEvent {
   public:
    CMsgEvent(u32 sendingPeer, const CNetMessage* pMsg) : iSendingPeer(sendingPeer), pMessage(pMsg) {}
    virtual ~CMsgEvent() = default;
    u32 iSendingPeer;
    const CNetMessage* pMessage;
  };

  // Built on the first call, so that any static initialiser can register.
  static CNetMsgRegistry& Get();
  virtual ~CNetMsgRegistry();

  // False for an id of 1024 or more and for an id already registered.
  bool RegisterMessage(u32 iMsgID, AllocFunc pAlloc, FreeFunc pFree);
  bool IsMessageRegistered(u32 iMsgID) const;
  // Null for an id that is not registered (the id comes from the network) or without memory.
  CNetMessage* AllocateMessageObject(u32 iMsgID);
  // Null is ignored; the message's id must be registered.
  void FreeMessageObject(CNetMessage* pMessage);
  // A received packet as a message: the id at its head, the message made and read back.
  // Null when the packet is shorter than an id, its id is not registered or the message
  // does not read; the caller hands a result to HandleMessage and then FreeMessageObject.
  CNetMessage* CreateMessageFromBuffer(CNetBuffer& buffer);

  void* AllocFromMessagePool(u32 size);
  void FreeMessagePoolMemory(void* p);
  // The four pools, on the calling thread's current heap.
  void InitMessagePools();
  void ClearMessagePools();

  // Sets the dispatcher up on the first call; an eleventh handler is fatal.
  void AddMessageHandler(CEventObserver<CMsgEvent>* pObserver);
  // Offers the message to every handler in slot order; nothing before the first handler.
  void HandleMessage(u32 iSendingPeer, const CNetMessage* pMessage);

  u16 m_iNumEntries;
  CRegistryEntry m_entries[MAX_REGISTERED_MESSAGES];
  CEventDispatcher<CMsgEvent> m_msgDispatcher;
  u8 m_bPoolsInitialized;
  u32 m_iFallbackHeap;
  CMemoryPool* m_pMsgPool16;
  CMemoryPool* m_pMsgPool32;
  CMemoryPool* m_pMsgPool64;
  CMemoryPool* m_pMsgPool128;

 private:
  CNetMsgRegistry();
  // The pools in order of item size.
  CMemoryPool* Pool(int index) const;
  u8 m_bBannerShown;
};

// Registers TMessage under its id with its pool allocate and free functions.
template <class TMessage>
bool NetRegisterMessage(u32 iMsgID) {
  return CNetMsgRegistry::Get().RegisterMessage(iMsgID, &TMessage::AllocInstance, &TMessage::FreeInstance);
}
