// Arbitrary bytes as a movie file: opened by the player, then its first frames read through
// the frame reader and decoded, picture and sound, each into buffers of the sizes the checked
// records give; then, when its work buffer is small enough, played by the player's threads for
// a few retraces and stopped. Nothing may read or write outside the file's bytes or those
// buffers, and nothing may wait for ever.
#include <cstdint>
#include <vector>

#include "Console/VI/VI.h"
#include "Movie/THPPlayer.h"
#include "Movie/THPPlayerInternal.h"
#include "TableFuzzSupport.h"

namespace {
void Play() {
  const u32 need = THPPlayerCalcNeedMemory();
  if (need > (16u << 20)) {
    return;
  }
  std::vector<u8> work(need + 32);
  THPPlayerSetBuffer(work.data() + (32 - reinterpret_cast<uintptr_t>(work.data()) % 32) % 32);
  if (THPPlayerPrepare(0, 0, 0, 0) && THPPlayerPlay()) {
    for (int i = 0; i < 8 && THPPlayerGetState() == THP_STATE_PLAY; ++i) {
      VIWaitForRetrace();
      THPReleaseUsedPictures();
    }
  }
  THPPlayerStop();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = table_fuzz::PutOnDisc(data, size);
  THPPlayerInit();
  if (THPPlayerOpen(name, FALSE)) {
    const THPHeader& h = ActivePlayer.header;
    const THPVideoInfo& video = ActivePlayer.videoInfo;
    std::vector<u8> read(((h.bufSize + 31) & ~31u) + 32);
    u8* frame = read.data() + (32 - reinterpret_cast<uintptr_t>(read.data()) % 32) % 32;
    std::vector<u8> y(video.xSize * video.ySize), u(y.size() / 4), v(y.size() / 4);
    std::vector<s16> pairs(2 * static_cast<size_t>(h.audioMaxSamples) + 2);
    u32 offset = h.movieDataOffsets, bytes = h.firstFrameSize;
    for (u32 k = 0; k < h.numFrames && k < 4; ++k) {
      u32 count = 0, next = 0;
      if (!THPPlayerReadFrame(offset, bytes, frame) ||
          !THPPlayerDecodeFrame(frame, bytes, y.data(), u.data(), v.data(), pairs.data(), 0, &count, &next)) {
        break;
      }
      offset += bytes;
      bytes = next;
    }
    Play();
    THPPlayerClose();
  }
  THPPlayerQuit();
  return 0;
}
