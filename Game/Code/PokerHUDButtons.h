// The names of the action button's, the hint button's and the draw area's
// parts in the HUD screen, and the draw area's card labels.
#pragma once

#include "Console/Types.h"

class CShObject;

const u32 kActionButton1Text = 0x326ED386;
const u32 kActionButton1Icon = 0x99CDEEB1;
const u32 kActionButton2Text = 0x0386C91B;
const u32 kActionButton2Icon = 0xA825F42C;
const u32 kHintLine1 = 0x8FD100EA;
const u32 kHintLine2 = 0x16D85150;
const u32 kHintThirdChild = 0x37C706D8;
const u32 kHintIconSprite = 0xAECE5762;
const u32 kHintBetOrCallGraphic = 0x9787FC94;
const u32 kHintFoldGraphic = 0x948D1177;
// The draw area's tag with the player's index, and its container of card boxes.
const u32 kDrawAreaPlayerTag = 0x37877E34;
const u32 kDrawCardContainer = 0x25F751D4;
// A card box's children.
const int kDrawCardSpriteChild = 1;
const int kDrawCardCaptionChild = 2;
const int kDrawCardButtonChild = 3;

// A card box's caption and its button's text for a held or a discarded card.
void gSetDrawCardLabels(CShObject* cardBox, CShObject* button, bool held);
