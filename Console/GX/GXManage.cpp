/*
 * Starts the graphics front end, passes recorded commands to the back end and waits for it to
 * finish. GXInit picks the back end and clears the shared front-end state, so it comes before a
 * wait; GXFlush does nothing until then.
 */
#include "Console/GX/GXManage.h"

#include <cstring>

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"
#include "Console/GX/GXGLBackend.h"
#include "Console/OS/OSInternal.h"

void GXHostSetBackend(GXBackend* backend) {
  GXGetFrontEnd().nextBackend = backend != nullptr ? backend : &GXGLGetBackend();
}

GXFifoObj* GXInit(void* base, u32 size) {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (fe.backend != nullptr) {
    // On a repeated call, work already recorded is finished by the old back end before that back
    // end is replaced and the tables are cleared.
    GXSetSink(kGXSinkNone, nullptr, 0);
    GXSubmitStream();
    fe.backend->Finish();
  }
  if (fe.nextBackend != nullptr) {
    // A back end chosen with GXHostSetBackend takes over only here; without a new choice the
    // current one stays.
    fe.backend = fe.nextBackend;
    fe.nextBackend = nullptr;
  } else if (fe.backend == nullptr) {
    fe.backend = &GXGLGetBackend();
  }
  GXStateReset(fe.state);
  std::memset(fe.arrays, 0, sizeof(fe.arrays));
  std::memset(fe.planValid, 0, sizeof(fe.planValid));
  std::memset(fe.maps, 0, sizeof(fe.maps));
  std::memset(fe.mapLoaded, 0, sizeof(fe.mapLoaded));
  std::memset(fe.mapResolved, 0, sizeof(fe.mapResolved));
  for (GXTlutSlot& slot : fe.tluts) {
    slot = {};
  }
  fe.textures.Clear();
  {
    std::lock_guard<std::mutex> guard(fe.xfbLock);
    fe.xfbs.clear();
  }
  fe.stream.Bytes() = fe.backend->TakeBuffer();
  fe.stream.Reset();
  fe.initialised = true;
  GXSubmitStream();

  static GXFifoObj s_fifo;
  // One static object serves all calls, so each GXInit overwrites what earlier returned pointers
  // show.
  s_fifo = {base, size};
  return &s_fifo;
}

void GXFlush() {
  if (GXGetFrontEnd().initialised) {
    GXSubmitStream();
  }
}

void GXSetDrawDone() {
  GXRequireImmediate("GXSetDrawDone");
  GXSubmitStream();
}

void GXWaitDrawDone() {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.initialised) {
    GXFatal("GXWaitDrawDone before GXInit");
  }
  OSInterruptsReleased released;
  fe.backend->Finish();
}

void GXDrawDone() {
  // Must come first: the wait submits nothing itself.
  GXSetDrawDone();
  GXWaitDrawDone();
}

void GXSetMisc(GXMiscToken token, u32) { GXCheckRange("GXSetMisc", "token", token, GX_MT_ABORT_WAIT_COPYOUT + 1); }
