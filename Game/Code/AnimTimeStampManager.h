// The usage counters ("time stamps") of the character animations, keyed by animation name
// id, with which the weighted animation pools avoid repeating an animation. An absent id
// counts 0.
#pragma once

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"

class CAnimTimeStampManager : public CCoreHashTable {
 public:
  // Creates the one cache on the first call (1024 buckets, global hash-item pool); 1.
  static int Instantiate();

  // 0 for id 0 or an absent id.
  int GetAnimTimeStamp(u32 id);
  void SetAnimTimeStamp(u32 id, int value);
  // An absent id starts at amount.
  void IncAnimTimeStamp(u32 id, int amount);

  static CAnimTimeStampManager* ms_pCache;
};
