#include "Renderware/RwMemory.h"

u32 g_iCurrentDriverHeap = 0;

void InitRenderwareMemory() {}
