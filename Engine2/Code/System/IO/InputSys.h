// The input system. Placeholder until the remotes and pads land.
#pragma once

class CInputSys {
 public:
  static CInputSys* Get();
  void Update();
  void Tick();
};
