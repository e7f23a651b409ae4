// The pool of run-time unique ids 0xF800 to 0xFFFF: 256 groups of 8, and a ring
// of the groups that still have free ids, reused in FIFO order.
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
const int kNumGroups = 256;
// One more position than groups, so the head never meets the tail while all are in.
const int kRingSize = kNumGroups + 1;
const u32 kHighestUniqueID = 0xFFFF;
const u32 kLowestUniqueID = kHighestUniqueID - (8 * kNumGroups - 1);

// A set bit means the id is free.
u8 s_aUniqueSysIDPool[kNumGroups];
u8 s_aUniqueSysIDList[kRingSize];
s32 s_iUniqueSysIDListHead = 0;
s32 s_iUniqueSysIDListTail = 0;
s32 s_iNumAllocatedUniqueSysID = 0;
s32 s_iMaxAllocatedUniqueSysID = 0;

int HighestSetBit(u8 mask) {
  int bit = 7;
  while ((mask & (1u << bit)) == 0) {
    --bit;
  }
  return bit;
}
}  // namespace

void InitUniqueSysIDPool() {
  for (int g = 0; g < kNumGroups; ++g) {
    s_aUniqueSysIDPool[g] = 0xFF;
    s_aUniqueSysIDList[g] = static_cast<u8>(g);
  }
  s_iUniqueSysIDListHead = 0;
  s_iUniqueSysIDListTail = kNumGroups;
  s_iNumAllocatedUniqueSysID = 0;
  s_iMaxAllocatedUniqueSysID = 0;
}

u32 AllocUniqueSysID() {
  SysAssert(s_iUniqueSysIDListHead != s_iUniqueSysIDListTail, "UniqueSysIDPool full or not initialized!\n");
  int group = s_aUniqueSysIDList[s_iUniqueSysIDListHead];
  u8 mask = s_aUniqueSysIDPool[group];
  SysAssert(mask != 0, "UniqueSysIDPool - Group %d in the list has no free id!\n", group);
  int bit = HighestSetBit(mask);
  mask = static_cast<u8>(mask & ~(1u << bit));
  s_aUniqueSysIDPool[group] = mask;
  if (mask == 0) {
    s_iUniqueSysIDListHead = (s_iUniqueSysIDListHead + 1) % kRingSize;
  }
  ++s_iNumAllocatedUniqueSysID;
  if (s_iNumAllocatedUniqueSysID > s_iMaxAllocatedUniqueSysID) {
    s_iMaxAllocatedUniqueSysID = s_iNumAllocatedUniqueSysID;
  }
  return kHighestUniqueID - static_cast<u32>(8 * group + bit);
}

void FreeUniqueSysID(u32 id) {
  if (id < kLowestUniqueID || id > kHighestUniqueID) {
    return;
  }
  u32 index = kHighestUniqueID - id;
  int group = static_cast<int>(index / 8);
  u8 bit = static_cast<u8>(1u << (index % 8));
  if (s_aUniqueSysIDPool[group] == 0) {
    s_aUniqueSysIDList[s_iUniqueSysIDListTail] = static_cast<u8>(group);
    s_iUniqueSysIDListTail = (s_iUniqueSysIDListTail + 1) % kRingSize;
  } else {
    SysAssert((s_aUniqueSysIDPool[group] & bit) == 0, "FreeUniqueSysID - Already free!\n");
  }
  s_aUniqueSysIDPool[group] = static_cast<u8>(s_aUniqueSysIDPool[group] | bit);
  --s_iNumAllocatedUniqueSysID;
}
