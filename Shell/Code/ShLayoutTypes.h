// The alignment points of shell layout and text: those of the text layout.
#pragma once

#include "Font/FontText.h"
