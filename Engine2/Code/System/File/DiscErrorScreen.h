// The two full-screen disc-error pictures. Until the image classes exist each picture is a
// plain coloured 640 x 480 quad.
#pragma once

#include "Console/Types.h"

enum EDiscErrorPicture { DISC_ERROR_INSERT_DISC = 0, DISC_ERROR_CANNOT_READ = 1, DISC_ERROR_NUM_PICTURES = 2 };

// Draws the picture over the whole screen and shows the frame (when graphics exist).
void DiscErrorScreenShow(EDiscErrorPicture picture);
// How often a picture has been shown.
u32 DiscErrorScreenShownCount(EDiscErrorPicture picture);
