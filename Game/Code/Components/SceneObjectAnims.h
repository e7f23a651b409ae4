// Animations that character key frames play on other scene objects (chairs, cards, chips).
#pragma once

#include "Console/Types.h"

class CAnimControlComponent;
class CCompositeObject;

// Plays the animation on the channel (held at its end) and, with skip, leaves the channel in
// its final pose at once.
void gPlayAnimOnChannel(CAnimControlComponent* control, u32 channel, u32 anim, f32 blend, bool skip);

// Un-hides the object and plays the animation on its "AnimControl" channel 0 with no blend;
// with skip the channel jumps to the animation's end at once. Nothing for a null object or
// one without "AnimControl".
void gPlayAnimOnSceneObject(CCompositeObject* object, u32 anim, bool skip);
