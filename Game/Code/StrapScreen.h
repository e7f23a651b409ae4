// The wrist-strap screen and the intro movies of start-up. Placeholder until they land: the
// strap screen returns at once, as if dismissed, and no intro movie is played.
#pragma once

inline void gProcessStrapScreen() {}
