// Composite objects cloned from one loaded model.
#pragma once

#include "Console/Types.h"

// For each i below count: a clone of the source model registered as geometry geomIds[i] and
// object objectIds[i] with an animation control (which finishes the model's pose each frame,
// so that its clips move its meshes) and that geometry's model component, articulated, casting
// shadows (but for the dealer's cards). The flag has no effect. A source that is not loaded
// stops the program.
void gCreateArticulatedClonedObjects(u32 sourceGeom, int count, const u32* geomIds, const u32* objectIds, bool);
