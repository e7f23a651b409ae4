#include "Console/GX/GXHost.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "Console/GX/GXFrontEnd.h"
#include "Console/Host/Options.h"
#include "Console/VI/VI.h"

namespace {
// Headless, the frames drawn ahead of a wanted picture. Every frame is drawn whole, and the
// only copies to textures clear: a few frames ahead are plenty.
const u32 kFramesDrawnAhead = 10;

// The --screenshot-at pictures: which are written, and whether one could not be.
struct ShotsAt {
  std::mutex lock;
  std::vector<bool> taken;
  bool failed = false;
};

ShotsAt& Shots() {
  static ShotsAt shots;
  return shots;
}
}  // namespace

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

void GXHostWriteDueScreenshots(u32 frame) {
  GXFrontEnd& fe = GXGetFrontEnd();
  const std::vector<HostShot>& wanted = HostGetOptions().shotsAt;
  if (!fe.initialised || wanted.empty()) {
    return;
  }
  ShotsAt& shots = Shots();
  std::vector<size_t> due;
  {
    std::lock_guard<std::mutex> guard(shots.lock);
    shots.taken.resize(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (!shots.taken[i] && wanted[i].frame <= frame) {
        shots.taken[i] = true;
        due.push_back(i);
      }
    }
  }
  // Written without the lock: the back end's submissions ask which pictures are wanted.
  for (size_t i : due) {
    if (!fe.backend->WriteScreenshot(wanted[i].path)) {
      std::lock_guard<std::mutex> guard(shots.lock);
      shots.failed = true;
    }
  }
}

bool GXHostWriteScreenshot() {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.initialised) {
    return true;
  }
  GXHostWriteDueScreenshots(VIHostGetFrameCount());
  bool written = true;
  {
    ShotsAt& shots = Shots();
    std::lock_guard<std::mutex> guard(shots.lock);
    const std::vector<HostShot>& wanted = HostGetOptions().shotsAt;
    shots.taken.resize(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (!shots.taken[i]) {
        std::fprintf(stderr, "screenshot %s of frame %u not written: the run ended before it\n",
                     wanted[i].path.c_str(), wanted[i].frame);
        written = false;
      }
    }
    written = written && !shots.failed;
  }
  const std::string& path = HostGetOptions().screenshot;
  return (path.empty() || fe.backend->WriteScreenshot(path)) && written;
}

bool GXHostPicturesWanted(u32 frame) {
  const HostOptions& options = HostGetOptions();
  if (!options.headless || !options.frameHashes.empty()) {
    return true;
  }
  // The end's screenshot may come at any frame.
  if (!options.screenshot.empty()) {
    return true;
  }
  ShotsAt& shots = Shots();
  std::lock_guard<std::mutex> guard(shots.lock);
  for (size_t i = 0; i < options.shotsAt.size(); ++i) {
    if ((i >= shots.taken.size() || !shots.taken[i]) && options.shotsAt[i].frame <= frame + kFramesDrawnAhead) {
      return true;
    }
  }
  return false;
}
