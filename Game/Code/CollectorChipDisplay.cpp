/*
 * Opens and closes a HUD screen by sending it messages, and keeps one flag for the game flow to
 * poll.
 */
#include "Game/Code/CollectorChipDisplay.h"

#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"

namespace {

int gDisplayingCollectorChips = 0;

void Send(CShObject* screen, u32 message) { screen->RecvMessage(message, 0, nullptr, nullptr, false); }

}  // namespace

int gIsDisplayingCollectorChips() { return gDisplayingCollectorChips; }
void gSetDisplayingCollectorChips() { gDisplayingCollectorChips = 1; }
void gClearDisplayingCollectorChips() { gDisplayingCollectorChips = 0; }

void gOpenCollectorChipScreen() {
  CShObject* screen = CShManager::GetShObject(kCollectorChipScreen, true);
  // Message and flag go together: with an empty queue neither happens, so the flow does not wait
  // on an empty screen.
  if (screen != nullptr && CUnlockablesManager::Get().GetUnlockablesInDispatchQueue() > 0) {
    Send(screen, kShowCollectorChips);
    gSetDisplayingCollectorChips();
  }
}

void gCloseCollectorChipScreen() {
  if (CShObject* screen = CShManager::GetShObject(kCollectorChipScreen, true)) {
    Send(screen, kCloseCollectorChips);
  }
  // Outside the test, so a screen that is gone cannot leave the flag set.
  gClearDisplayingCollectorChips();
}
