// Scaling a camera frame to the picture's size: the largest centred region of the frame with
// the picture's shape, divided by the zoom (2 or 4 for ZOOM_2X, ZOOM_4X), sampled nearest.
#pragma once

#include "Console/Types.h"
#include "System/WebCam/WebCam.h"

void gWebCamScaleFrame(const u8* rgb, u32 width, u32 height, u8* out, u32 outWidth, u32 outHeight,
                       CWebCam::EZoomFactor zoom);
