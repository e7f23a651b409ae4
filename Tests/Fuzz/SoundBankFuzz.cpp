// Arbitrary bytes as a sound-bank member (member header, DSP-ADPCM header, frames): a member
// that points outside itself must be refused; one that is taken plays to its end (or for a
// while when it loops) without reading outside the bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Audio/DspAdpcm.h"
#include "Audio/wii/VoiceSetup.h"
#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXHost.h"
#include "Console/MIX/MIX.h"

namespace {
bool SetUpOnce() {
  AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
  AIInit(nullptr);
  AXInit();
  MIXInit();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  (void)s_bReady;
  // A copy of exactly the input's length, so reading past it is caught.
  std::vector<u8> member(data, data + size);
  DSPADPCM header;
  u32 dataBytes = 0;
  if (!DspAdpcmMember(member.data(), member.size(), &header, &dataBytes)) {
    return 0;
  }
  static const u8 s_Silence[256] = {};
  AXVPB* voice = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
  AudioSetUpVoice(voice, AX_PB_TYPE_NORMAL, AudioSampleAddresses(member.data() + 8 + DSPADPCM_HEADER_SIZE, header, s_Silence),
                  header);
  const AXPBADPCMLOOP loop = {header.lps, static_cast<s16>(header.lyn1), static_cast<s16>(header.lyn2)};
  AXSetVoiceAdpcmLoop(voice, &loop);
  MIXInitChannel(voice, MIX_MODE_NORMAL, 0, MIX_SILENCE, MIX_SILENCE, MIX_SILENCE, 64, 127, 0);
  AXSetVoiceState(voice, AX_PB_STATE_RUN);
  for (int frame = 0; frame < 40 && voice->pb.state == AX_PB_STATE_RUN; ++frame) {
    AXHostRunFrames(1, nullptr);
  }
  MIXReleaseChannel(voice);
  AXFreeVoice(voice);
  return 0;
}
