/*
 * Answers from the host options at each call and keeps no copy, so no query depends on SCInit.
 */
#include "Console/SC/SC.h"

#include "Console/Host/Options.h"

void SCInit() {}

u32 SCCheckStatus() { return SC_STATUS_READY; }

u8 SCGetLanguage() { return HostGetOptions().language; }

u8 SCGetAspectRatio() { return HostGetOptions().aspect; }

// SCGetVideoMode says PAL for this mode too; only both answers together identify it.
u8 SCGetEuRgb60Mode() {
  return HostGetOptions().video == HostVideo::EuRgb60 ? SC_EURGB60_MODE_ON : SC_EURGB60_MODE_OFF;
}

u8 SCGetProgressiveMode() { return SC_PROGRESSIVE_MODE_OFF; }

u8 SCGetVideoMode() { return HostGetOptions().video == HostVideo::Ntsc ? SC_VIDEO_MODE_NTSC : SC_VIDEO_MODE_PAL; }

s8 SCGetProductArea() { return HostGetOptions().area; }
