#include "Game/Code/CollectorChipDisplay.h"

namespace {

int gDisplayingCollectorChips = 0;

}  // namespace

int gIsDisplayingCollectorChips() { return gDisplayingCollectorChips; }
void gSetDisplayingCollectorChips() { gDisplayingCollectorChips = 1; }
void gClearDisplayingCollectorChips() { gDisplayingCollectorChips = 0; }
