// Placeholder until the audio system plays sound effects: nothing is played.
#include "Shell/Code/ShSound.h"

void ShEmitInterfaceSound(u32) {}
