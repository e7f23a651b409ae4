// The "HOME menu not available" icon: a small picture made in the program, drawn by the
// HOME-button render pass while the manager shows it.
#pragma once

class CHWImage;

// A 64 x 64 texture on the current heap: a red disc with a white bar on transparent texels.
CHWImage* gCreateProhibitedIcon();
