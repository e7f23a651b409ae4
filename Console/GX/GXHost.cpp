#include "Console/GX/GXHost.h"

#include "Console/GX/GXFrontEnd.h"
#include "Console/Host/Options.h"

void GXHostShowFrameBuffer(const void* frameBuffer) {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.initialised) {
    return;
  }
  u32 id = 0;
  if (frameBuffer != nullptr) {
    std::lock_guard<std::mutex> guard(fe.xfbLock);
    auto found = fe.xfbs.find(frameBuffer);
    id = found != fe.xfbs.end() ? found->second : 0;
  }
  fe.backend->Present(id);
}

bool GXHostWriteScreenshot() {
  GXFrontEnd& fe = GXGetFrontEnd();
  return !fe.initialised || HostGetOptions().screenshot.empty() || fe.backend->WriteScreenshot();
}
