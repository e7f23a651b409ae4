#include "System/File/ReadErrorCheck.h"

CReadCallbackManager* CReadCallbackManager::s_pReadCallbackManager = nullptr;

void FileErrorThreadLoop() {}

void WakeReadErrorCheckThread() {}

CReadCallbackManager* CReadCallbackManager::Instantiate() {
  if (s_pReadCallbackManager == nullptr) {
    s_pReadCallbackManager = new CReadCallbackManager;
  }
  return s_pReadCallbackManager;
}
