/*
 * Keeps a table of allocate and free functions indexed by message id, and uses it to turn a
 * received packet into a message object and to free that object again. CreateMessageFromBuffer
 * peeks the id, the table's function runs new, and the operator new of CNetMessage comes back here
 * to AllocFromMessagePool. Freeing takes the same route through delete to FreeMessagePoolMemory. A
 * type has to be registered before its packets can be read.
 */
#include "NetMessages/CNetMsgRegistry.h"

#include "NetMemory.h"
#include "NetMessages/CNetMessage.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/Memory/MemoryPool.h"

namespace {
const int kNumPools = 4;
// Ascending order matters: AllocFromMessagePool takes the first size that fits and treats the last
// one as the largest.
const u32 kPoolItemSizes[kNumPools] = {16, 32, 64, 128};
// Received messages live for one receive; nested ones add two at most.
const int kPoolItemCounts[kNumPools] = {32, 32, 32, 32};
}  // namespace

// The size is that of the derived class, which inherits this operator. As it is noexcept, a null
// result makes the new expression yield null without running the constructor.
void* CNetMessage::operator new(size_t size) noexcept {
  return CNetMsgRegistry::Get().AllocFromMessagePool(static_cast<u32>(size));
}

void CNetMessage::operator delete(void* p) { CNetMsgRegistry::Get().FreeMessagePoolMemory(p); }

CNetMsgRegistry& CNetMsgRegistry::Get() {
  static CNetMsgRegistry s_registry;
  return s_registry;
}

CNetMsgRegistry::CNetMsgRegistry()
    : m_iNumEntries(0),
      m_bPoolsInitialized(0),
      m_iFallbackHeap(SYSID("HeapTemp")),
      m_pMsgPool16(nullptr),
      m_pMsgPool32(nullptr),
      m_pMsgPool64(nullptr),
      m_pMsgPool128(nullptr),
      m_bBannerShown(0) {}

// The pools belong to the network start-up: at exit the pool manager may be gone already.
CNetMsgRegistry::~CNetMsgRegistry() {
  if (m_msgDispatcher.IsInitialized()) {
    m_msgDispatcher.Release();
  }
}

bool CNetMsgRegistry::RegisterMessage(u32 iMsgID, AllocFunc pAlloc, FreeFunc pFree) {
  if (iMsgID >= MAX_REGISTERED_MESSAGES || IsMessageRegistered(iMsgID)) {
    return false;
  }
  m_entries[iMsgID].m_pAlloc = pAlloc;
  m_entries[iMsgID].m_pFree = pFree;
  ++m_iNumEntries;
  return true;
}

bool CNetMsgRegistry::IsMessageRegistered(u32 iMsgID) const {
  // The range test comes first, so an id from a packet cannot index past entry 1023.
  return iMsgID < MAX_REGISTERED_MESSAGES && m_entries[iMsgID].m_pAlloc != nullptr &&
         m_entries[iMsgID].m_pFree != nullptr;
}

CNetMessage* CNetMsgRegistry::AllocateMessageObject(u32 iMsgID) {
  if (!IsMessageRegistered(iMsgID)) {
    SysWarning("CNetMsgRegistry::AllocateMessageObject - netmsgID %d not registered!\n", static_cast<int>(iMsgID));
    return nullptr;
  }
  return m_entries[iMsgID].m_pAlloc(iMsgID);
}

void CNetMsgRegistry::FreeMessageObject(CNetMessage* pMessage) {
  if (pMessage == nullptr) {
    return;
  }
  // The object's own id picks the free function. CreateFromBuffer overwrites m_iMsgID, but with
  // the same id that was peeked to allocate the object.
  SysAssert(IsMessageRegistered(pMessage->m_iMsgID),
            "CNetMsgRegistry::FreeMessageObject - Object's message ID is not registered!");
  m_entries[pMessage->m_iMsgID].m_pFree(pMessage);
}

CNetMessage* CNetMsgRegistry::CreateMessageFromBuffer(CNetBuffer& buffer) {
  u32 iMsgID = 0;
  if (buffer.GetUnreadSize() < 4) {
    SysWarning("CNetMsgRegistry::CreateMessageFromBuffer - packet of %u bytes has no message id!\n",
               buffer.GetUnreadSize());
    return nullptr;
  }
  buffer >> iMsgID;
  // The message's CreateFromBuffer reads the id itself, so the peek is undone.
  buffer.ResetReadPos();
  CNetMessage* pMessage = AllocateMessageObject(iMsgID);
  if (pMessage == nullptr) {
    return nullptr;
  }
  if (!pMessage->CreateFromBuffer(buffer)) {
    SysWarning("CNetMsgRegistry::CreateMessageFromBuffer - message %u did not read, dropped.\n", iMsgID);
    // The destructor run by this also frees a nested message that was already read.
    FreeMessageObject(pMessage);
    return nullptr;
  }
  return pMessage;
}

CMemoryPool* CNetMsgRegistry::Pool(int index) const {
  CMemoryPool* const pools[kNumPools] = {m_pMsgPool16, m_pMsgPool32, m_pMsgPool64, m_pMsgPool128};
  return pools[index];
}

void* CNetMsgRegistry::AllocFromMessagePool(u32 size) {
  // A full pool passes the request on to the next larger one: 40 bytes try the 64-byte pool, then
  // the 128-byte pool, then the heap.
  for (int i = 0; i < kNumPools; ++i) {
    CMemoryPool* pool = Pool(i);
    if (pool != nullptr && kPoolItemSizes[i] >= size) {
      void* p = pool->AllocItem(kPoolItemSizes[i]);
      if (p != nullptr) {
        return p;
      }
    }
  }
  void* p = NetTryHeapAlloc(m_iFallbackHeap, size);
  // Messages over 128 bytes, or made while there are no pools, go to the heap without a warning.
  if (m_bPoolsInitialized && size <= kPoolItemSizes[kNumPools - 1]) {
    SysWarning(
        "CNetMsgRegistry::AllocFromMessagePool - WARNING! Could not alloc %d bytes from message pools, "
        "allocating from \"%s\"\n",
        static_cast<int>(size), GetStringFromSysID(m_iFallbackHeap));
    if (!m_bBannerShown) {
      m_bBannerShown = 1;
      SysWarning(
          "********************* WARNING **********************************\n"
          "* The network message pools ran out of items, so message objects\n"
          "* now come from the fallback heap.\n"
          "* Add items to the message pools (InitMessagePools) so that\n"
          "* received messages never touch a heap.\n"
          "********************* WARNING **********************************\n");
    }
  }
  return p;
}

void CNetMsgRegistry::FreeMessagePoolMemory(void* p) {
  if (p == nullptr) {
    return;
  }
  // The address alone tells where the memory came from; what lies in no pool came from the
  // fallback heap.
  for (int i = 0; i < kNumPools; ++i) {
    CMemoryPool* pool = Pool(i);
    if (pool != nullptr && pool->IsWithinPool(p)) {
      pool->FreeItem(p, kPoolItemSizes[i]);
      return;
    }
  }
  MemFree(p);
}

void CNetMsgRegistry::InitMessagePools() {
  CMemoryPool** const pools[kNumPools] = {&m_pMsgPool16, &m_pMsgPool32, &m_pMsgPool64, &m_pMsgPool128};
  const u32 creator = SYSID("CNetMsgRegistry");
  for (int i = 0; i < kNumPools; ++i) {
    // A repeated call keeps existing pools. Clearing the assert flag lets a full pool return null,
    // which AllocFromMessagePool needs to move on.
    if (*pools[i] == nullptr) {
      *pools[i] = CMemoryPoolManager::CreateUniquePool(kPoolItemSizes[i], kPoolItemCounts[i], 1, creator, 0);
      (*pools[i])->m_bAssertOnPoolFull = 0;
    }
  }
  m_bPoolsInitialized = 1;
}

// Pooled messages must be freed before this call: afterwards their addresses match no pool and
// would reach MemFree.
void CNetMsgRegistry::ClearMessagePools() {
  CMemoryPool** const pools[kNumPools] = {&m_pMsgPool16, &m_pMsgPool32, &m_pMsgPool64, &m_pMsgPool128};
  for (int i = 0; i < kNumPools; ++i) {
    CMemoryPoolManager::DestroyPool(*pools[i]);
    *pools[i] = nullptr;
  }
  m_bPoolsInitialized = 0;
}

void CNetMsgRegistry::AddMessageHandler(CEventObserver<CMsgEvent>* pObserver) {
  if (!m_msgDispatcher.IsInitialized()) {
    m_msgDispatcher.Init(MAX_MESSAGE_HANDLERS);
  }
  m_msgDispatcher.AddObserver(pObserver);
}

void CNetMsgRegistry::HandleMessage(u32 iSendingPeer, const CNetMessage* pMessage) {
  if (!m_msgDispatcher.IsInitialized()) {
    return;
  }
  m_msgDispatcher.Dispatch(CMsgEvent(iSendingPeer, pMessage));
}
