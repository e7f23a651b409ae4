#include "Shell/Code/ShManager.h"

CShManager* CShManager::s_pShManager = nullptr;

CShManager* CShManager::Instantiate() {
  if (s_pShManager == nullptr) {
    s_pShManager = new CShManager;
  }
  return s_pShManager;
}

CShManager* CShManager::Get() { return s_pShManager; }
