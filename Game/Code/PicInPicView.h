// The table's picture-in-picture view: viewport camera 1 with the HUD's frame about it.
#pragma once

// Switches viewport camera 1 on and un-hides the frame.
void gShowPicInPicView();
// Switches viewport camera 1 off and hides the frame.
void gHidePicInPicView();
