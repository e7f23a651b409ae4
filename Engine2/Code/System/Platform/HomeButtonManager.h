// The HOME-button menu manager. Placeholder until the HOME menu lands.
#pragma once

class CHomeButtonManager {
 public:
  static CHomeButtonManager* Get();
  void Update();
};
