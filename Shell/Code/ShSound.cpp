#include "Shell/Code/ShSound.h"

void ShEmitInterfaceSound(u32) {}
