// The two full-screen disc-error pictures: hardware textures built once at start-up from the
// panels inside the program (DiscErrorPictures.h), drawn over the whole 640 x 480 screen.
#pragma once

#include "Console/Types.h"

class CHWImage;

enum EDiscErrorPicture { DISC_ERROR_INSERT_DISC = 0, DISC_ERROR_CANNOT_READ = 1, DISC_ERROR_NUM_PICTURES = 2 };

// The insert-disc and the disc-cannot-be-read pictures; null until built.
extern CHWImage* gs_pError2Image;
extern CHWImage* gs_pError3Image;

// Builds both pictures (FileErrorThreadLoop does, once); false when a panel does not decode.
bool DiscErrorScreenBuildPictures();
// Draws the picture over the whole screen and shows the frame (when graphics and the
// picture exist).
void DiscErrorScreenShow(EDiscErrorPicture picture);
// How often a picture has been shown.
u32 DiscErrorScreenShownCount(EDiscErrorPicture picture);
