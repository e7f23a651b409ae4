// The two pixel-shader set-ups of the graphics processor.
#pragma once

// The texture environment of all engine drawing: texture x vertex colour, the material colour
// in register 2, the specular channel added in stage 3.
void SetupStandardRendering();
// In all 16 stages the constant colour one quarter, the constant alpha one and swap table 0;
// the swap tables the identity and the red, green and blue broadcasts.
void SetupTevSelectionsAndSwaps();
// The HOME-menu layer's orthographic space: 608 x 456 centred on the origin.
void SetupHomeButtonRendering();

// Four stages (with specular) or three; on, and nothing changes it.
extern bool g_bUseSpecular;
