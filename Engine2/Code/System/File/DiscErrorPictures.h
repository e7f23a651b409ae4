// The two disc-error panels as PNG files inside the program (DiscErrorPictures.cpp is written
// by Tools/PanelTool): the insert-disc and the disc-cannot-be-read panel.
#pragma once

#include "Console/Types.h"

extern const u8 gs_DiscInsertPicture[];
extern const u8 gs_DiscUnreadablePicture[];
extern const u32 gs_DiscInsertPictureSize;
extern const u32 gs_DiscUnreadablePictureSize;
