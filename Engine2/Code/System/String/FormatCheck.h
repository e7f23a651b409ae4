// Checks a printf-style format that comes from data against the arguments the code passes.
#pragma once

// Whether the format's conversions are exactly kinds, in order: 'd' an int (%d or %i), 's' a
// string (%s), with flags, width and precision as digits only; "%%" is no conversion. When not,
// fault (size bytes, may be null) names the first conversion at fault, or the missing one.
bool gFormatTakes(const char* format, const char* kinds, char* fault, int size);
