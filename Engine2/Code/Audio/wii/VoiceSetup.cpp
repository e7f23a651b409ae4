#include "Audio/wii/VoiceSetup.h"

#include <cstring>

void AudioSetUpVoice(AXVPB* voice, u16 type, const AXPBADDR& addr, const DSPADPCM& header) {
  AXPBADPCM adpcm = {};
  std::memcpy(adpcm.a, header.coef, sizeof(adpcm.a));
  adpcm.gain = header.gain;
  adpcm.pred_scale = header.ps;
  adpcm.yn1 = static_cast<s16>(header.yn1);
  adpcm.yn2 = static_cast<s16>(header.yn2);
  const u32 ratio = DspAdpcmSrcRatio(header.sample_rate);
  AXPBSRC src = {};
  src.ratioHi = static_cast<u16>(ratio >> 16);
  src.ratioLo = static_cast<u16>(ratio & 0xFFFF);
  AXSetVoiceType(voice, type);
  AXSetVoiceAddr(voice, &addr);
  AXSetVoiceAdpcm(voice, &adpcm);
  AXSetVoiceSrcType(voice, AX_SRC_TYPE_LINEAR);
  AXSetVoiceSrc(voice, &src);
}
