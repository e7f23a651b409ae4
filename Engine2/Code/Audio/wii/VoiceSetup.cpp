/*
 * Adds a sample's base address to its header's offsets and copies the decoder state into a voice
 * the caller has acquired and will start.
 */
#include "Audio/wii/VoiceSetup.h"

#include <cstring>

AXPBADDR AudioSampleAddresses(const u8* data, const DSPADPCM& header, const void* silence) {
  // Header addresses count nibbles, two per byte: data at 0x1000 gives base 0x2000, and ca 2
  // becomes 0x2002.
  const u64 base = AudioNibbleAddress(data);
  AXPBADDR addr = {};
  addr.loopFlag = header.loop_flag;
  addr.format = header.format;
  addr.loopAddress = header.loop_flag ? header.sa + base : AudioNibbleAddress(silence) + 2;
  addr.endAddress = header.ea + base;
  addr.currentAddress = header.ca + base;
  return addr;
}

void AudioSetUpVoice(AXVPB* voice, u16 type, const AXPBADDR& addr, const DSPADPCM& header) {
  AXPBADPCM adpcm = {};
  std::memcpy(adpcm.a, header.coef, sizeof(adpcm.a));
  adpcm.gain = header.gain;
  adpcm.pred_scale = header.ps;
  adpcm.yn1 = static_cast<s16>(header.yn1);
  adpcm.yn2 = static_cast<s16>(header.yn2);
  const u32 ratio = DspAdpcmSrcRatio(header.sample_rate);
  AXPBSRC src = {};
  // The ratio is 16.16 fixed point: 0x00018000 splits into 1 and 0x8000.
  src.ratioHi = static_cast<u16>(ratio >> 16);
  src.ratioLo = static_cast<u16>(ratio & 0xFFFF);
  AXSetVoiceType(voice, type);
  AXSetVoiceAddr(voice, &addr);
  AXSetVoiceAdpcm(voice, &adpcm);
  AXSetVoiceSrcType(voice, AX_SRC_TYPE_LINEAR);
  AXSetVoiceSrc(voice, &src);
}
