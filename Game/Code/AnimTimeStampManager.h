// The cache of per-animation use counters. Placeholder until animations land: it only
// exists.
#pragma once

class CAnimTimeStampManager {
 public:
  // Placeholder: creates the one cache on the first call.
  static void Instantiate() { ms_bInstantiated = true; }

  inline static bool ms_bInstantiated = false;
};
