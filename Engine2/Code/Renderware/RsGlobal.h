// The screen size as the drawing code sees it; 0 until the graphics system sets it.
#pragma once

void RsGlobalSetWidth(int width);
void RsGlobalSetHeight(int height);
int RsGlobalGetWidth();
int RsGlobalGetHeight();
