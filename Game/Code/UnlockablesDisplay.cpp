// The unlockables waiting to be shown and the unlockables list's lookup: nothing waits and
// the list is empty until the unlockables' display lands.
#include "Game/Code/Unlockables.h"

bool gHasUnlockablesToShow() { return false; }
const CTable* gFindUnlockableByID(u32) { return nullptr; }
