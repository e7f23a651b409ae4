#include "System/Platform/HomeButtonManager.h"

CHomeButtonManager* CHomeButtonManager::Get() {
  static CHomeButtonManager s_cManager;
  return &s_cManager;
}

void CHomeButtonManager::Update() {}
