/*
 * Defines the colour and axis constants shared by drawing code. Colours go through gColor4, which
 * takes alpha first, so the leading 255 in each is full alpha and red, green and blue follow.
 */
#include "System/KYVGfx/DrawUtils.h"

const Color4 CDrawUtils::Black = gColor4(255, 0, 0, 0);
const Color4 CDrawUtils::White = gColor4(255, 255, 255, 255);
const Color4 CDrawUtils::Red = gColor4(255, 255, 0, 0);
const Color4 CDrawUtils::Green = gColor4(255, 0, 255, 0);
const Color4 CDrawUtils::Blue = gColor4(255, 0, 0, 255);
const Color4 CDrawUtils::Magenta = gColor4(255, 255, 0, 255);
const Color4 CDrawUtils::Violet = gColor4(255, 0, 255, 255);
const Color4 CDrawUtils::Yellow = gColor4(255, 255, 255, 0);
const CVec3f CDrawUtils::XAxis(1.0f, 0.0f, 0.0f);
const CVec3f CDrawUtils::YAxis(0.0f, 1.0f, 0.0f);
const CVec3f CDrawUtils::ZAxis(0.0f, 0.0f, 1.0f);
