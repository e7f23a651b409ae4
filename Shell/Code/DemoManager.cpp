#include "Shell/Code/DemoManager.h"

CDemoManager* CDemoManager::Get() {
  static CDemoManager s_cDemoManager;
  return &s_cDemoManager;
}
