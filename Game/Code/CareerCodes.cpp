// Codes typed as the career name: item unlock codes, the all-chips code and sixteen
// numbered cheat counters (not saved).
#include <strings.h>

#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"

namespace {

const int gNumCheatCodes = 16;
// Position in this list is the counter number, so typing "plumbo" raises gCheats[11]; reordering
// the list changes which counter each code reaches.
const char* const gCheatCodes[gNumCheatCodes] = {
    "wolbr0", "wolbr1", "wolbr2",   "wolbr3",     "wolbr4",      "wolbr5",      "wolbr6",     "wolbr7",
    "wolbr8", "brisktundra", "quartzly", "plumbo", "sandpipers", "gravelmoose", "windowcrane", "lanternfield",
};
const char* const kAllChipsCode = "7319bolts";
const u32 kCheaterOption = 0xCB43C25F;

// Starts at zero as static storage and is only counted up, so entering a code twice leaves 2
// rather than switching it off.
int gCheats[gNumCheatCodes];

// Which code the name is, if any; acts on it.
bool ActOnCode(const char* name) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // Unlock codes are tried first, and a name that gives any unlockable never reaches the chips
  // code or the cheat list.
  if (unlockables.GiveUnlockablesToUserBasedOnUnlockCode(name) > 0) {
    return true;
  }
  if (strcasecmp(name, kAllChipsCode) == 0) {
    unlockables.GiveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_COLLECTOR_CHIPS, 1);
    return true;
  }
  for (int i = 0; i < gNumCheatCodes; ++i) {
    if (strcasecmp(name, gCheatCodes[i]) == 0) {
      gSetCheat(i);
      return true;
    }
  }
  return false;
}

}  // namespace

void CCareerManager::ValidateName(const char* name) {
  if (name != nullptr && ActOnCode(name)) {
    gPlayVoiceOver("CG_WIN_BIG1", E_VOICE2);
  }
}

// An index outside 0 to 15 is ignored, so a caller cannot write past the array.
void gSetCheat(int index) {
  if (index >= 0 && index < gNumCheatCodes) {
    ++gCheats[index];
  }
}

void gSetAllCheats() {
  for (int& cheat : gCheats) {
    ++cheat;
  }
}

int gGetCheat(int index) { return index >= 0 && index < gNumCheatCodes ? gCheats[index] : 0; }

// A stored count of 2 becomes 3 and 3 is returned; without an options table nothing is stored and
// the answer is 1.
int gSetIamACheater() {
  if (GetGameOptionsTable() == nullptr) {
    return 1;
  }
  const int count = gGetGameOption(kCheaterOption) + 1;
  gSetGameOption(kCheaterOption, count);
  return count;
}
