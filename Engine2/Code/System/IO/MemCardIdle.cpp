#include "System/IO/MemCardIdle.h"

void WaitForMemCardIdle() {}
