// ENet's memory: six fixed pools, "HeapENet" for reliable overflow, none for unreliable data.
#include "NetMemory.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/Memory/MemoryPool.h"

// Indexed by the pool enum below, so both orders must match. The sizes do not rise to the end: a
// 1400-byte request passes the first four, tries the 2048 pool, and reaches the 1520 one only when
// that is missing or full.
const u32 CNetTransport::POOL_ITEM_SIZES[6] = {48, 256, 768, 1024, 2048, 1520};

CMemoryPool* CNetTransport::ms_pEnetPool48 = nullptr;
CMemoryPool* CNetTransport::ms_pEnetPool256 = nullptr;
CMemoryPool* CNetTransport::ms_pEnetPool768 = nullptr;
CMemoryPool* CNetTransport::ms_pEnetPool1024 = nullptr;
CMemoryPool* CNetTransport::ms_pEnetPool2048 = nullptr;
CMemoryPool* CNetTransport::ms_pEnetPoolMTU = nullptr;
u8 CNetTransport::m_bShareReliableMem = 0;

namespace {
enum { POOL_48, POOL_256, POOL_768, POOL_1024, POOL_2048, POOL_MTU, NUM_POOLS };

// Gives the address of the static pointer, not the pool, so that creating and destroying can write
// it through the same index.
CMemoryPool** PoolSlot(int index) {
  CMemoryPool** const slots[NUM_POOLS] = {&CNetTransport::ms_pEnetPool48,   &CNetTransport::ms_pEnetPool256,
                                          &CNetTransport::ms_pEnetPool768,  &CNetTransport::ms_pEnetPool1024,
                                          &CNetTransport::ms_pEnetPool2048, &CNetTransport::ms_pEnetPoolMTU};
  return slots[index];
}

// An item of the pool when it exists, fits the size and has one free.
void* TryPool(int index, size_t size) {
  CMemoryPool* pool = *PoolSlot(index);
  const u32 itemSize = CNetTransport::POOL_ITEM_SIZES[index];
  if (pool == nullptr || size > itemSize) {
    return nullptr;
  }
  // Asks for the whole item size, not the requested one, so that ENetFree can pass the same figure
  // without knowing the request.
  return pool->AllocItem(itemSize);
}

u32 HeapENet() {
  static const u32 s_iHeapENet = SYSID("HeapENet");
  return s_iHeapENet;
}
}  // namespace

void CNetTransport::CreateENetPools(const PoolUsage& usage) {
  const u32 counts[NUM_POOLS] = {usage.iEnetPool48,   usage.iEnetPool256,  usage.iEnetPool768,
                                 usage.iEnetPool1024, usage.iEnetPool2048, usage.iEnetPoolMTU};
  const char* const names[NUM_POOLS] = {"EnetPool48",   "EnetPool256",  "EnetPool768",
                                        "EnetPool1024", "EnetPool2048", "EnetPoolUnreliable"};
  for (int i = 0; i < NUM_POOLS; ++i) {
    CMemoryPool** slot = PoolSlot(i);
    // A pool that exists is kept, and a count of 0 leaves the pointer null, which TryPool treats
    // as no room. Running full is normal here, as the allocators move on to another source, so the
    // pool's assert is turned off.
    if (*slot == nullptr && counts[i] > 0) {
      *slot = CMemoryPoolManager::CreateUniquePool(POOL_ITEM_SIZES[i], static_cast<int>(counts[i]), 1,
                                                   CStringToID(names[i]), 0);
      (*slot)->m_bAssertOnPoolFull = 0;
    }
  }
}

void CNetTransport::DestroyENetPools() {
  for (int i = 0; i < NUM_POOLS; ++i) {
    CMemoryPoolManager::DestroyPool(*PoolSlot(i));
    *PoolSlot(i) = nullptr;
  }
}

// Takes the first pool that fits and has room, then the heap: 300 bytes try 768, 1024, 2048 and
// 1520 in turn.
void* CNetTransport::ENetAlloc(size_t size) {
  for (int i = POOL_48; i < NUM_POOLS; ++i) {
    if (void* p = TryPool(i, size)) {
      return p;
    }
  }
  // The heap call takes 32 bits; without the test a size of 0x100000010 would be cut to 0x10 and
  // yield a block far too small.
  void* p = size <= 0xFFFFFFFFu ? NetTryHeapAlloc(HeapENet(), static_cast<u32>(size)) : nullptr;
  SysMessage("CNetTransport::ENetAlloc - Large alloc of size %d, address 0x%lx, at time %d.\n", static_cast<int>(size),
             reinterpret_cast<unsigned long>(p), static_cast<int>(NetGetTime()));
  return p;
}

// Unlike ENetAlloc this ends in null, not the heap. Without sharing only the 1520 pool serves.
// With sharing, 1200 bytes go to that pool first and to the 2048 one when it is full.
void* CNetTransport::ENetUnreliableAlloc(size_t size) {
  if (m_bShareReliableMem) {
    for (int i = POOL_48; i <= POOL_1024; ++i) {
      if (void* p = TryPool(i, size)) {
        return p;
      }
    }
  }
  if (void* p = TryPool(POOL_MTU, size)) {
    return p;
  }
  return m_bShareReliableMem ? TryPool(POOL_2048, size) : nullptr;
}

// Finds the owner by address, so blocks from both allocators can come back here. Pools must
// outlive their items: once a pool's pointer is null, its addresses would fall through to MemFree.
void CNetTransport::ENetFree(void* p) {
  if (p == nullptr) {
    return;
  }
  for (int i = 0; i < NUM_POOLS; ++i) {
    CMemoryPool* pool = *PoolSlot(i);
    if (pool != nullptr && pool->IsWithinPool(p)) {
      pool->FreeItem(p, POOL_ITEM_SIZES[i]);
      return;
    }
  }
  SysMessage("CNetTransport::ENetAlloc - Freeing large alloc address 0x%lx, at time %d.\n",
             reinterpret_cast<unsigned long>(p), static_cast<int>(NetGetTime()));
  MemFree(p);
}
