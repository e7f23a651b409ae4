// The shell manager. Placeholder until the shell lands: the one instance exists.
#pragma once

class CShManager {
 public:
  static CShManager* Instantiate();
  static CShManager* Get();

 private:
  static CShManager* s_pShManager;
};
