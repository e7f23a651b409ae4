// The alignment points of shell layout and text.
#pragma once

enum ETextXAlignment { X_LEFT = 0, X_CENTER = 1, X_RIGHT = 2 };
enum ETextYAlignment { Y_TOP = 0, Y_CENTER = 1, Y_BASELINE = 2, Y_BOTTOM = 3 };
