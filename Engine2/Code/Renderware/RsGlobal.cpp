/*
 * Holds the screen width and height in two file-local integers, stored and returned as given,
 * without checks.
 */
#include "Renderware/RsGlobal.h"

#include "Console/Types.h"

namespace {
s32 gs_GlobalWidth = 0;
s32 gs_GlobalHeight = 0;
}  // namespace

void RsGlobalSetWidth(int width) { gs_GlobalWidth = width; }
void RsGlobalSetHeight(int height) { gs_GlobalHeight = height; }
int RsGlobalGetWidth() { return gs_GlobalWidth; }
int RsGlobalGetHeight() { return gs_GlobalHeight; }
