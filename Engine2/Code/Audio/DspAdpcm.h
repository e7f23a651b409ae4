// DSPADPCM: the 96-byte big-endian header in front of every DSP-ADPCM sample (sound-bank
// members and stream files), read and written field by field.
#pragma once

#include "Console/Types.h"

#define DSPADPCM_HEADER_SIZE 96

struct DSPADPCM {
  u32 num_samples;
  u32 num_adpcm_nibbles;
  u32 sample_rate;
  u16 loop_flag;
  u16 format;
  u32 sa;  // loop start, nibble address within the data
  u32 ea;  // last nibble
  u32 ca;  // first nibble
  u16 coef[16];
  u16 gain;
  u16 ps;
  u16 yn1;
  u16 yn2;
  u16 lps;
  u16 lyn1;
  u16 lyn2;
  u16 pad[11];
};

void DspAdpcmRead(const u8* bytes, DSPADPCM* header);
void DspAdpcmWrite(const DSPADPCM& header, u8* bytes);

// True when the addresses and lengths stay inside dataBytes of ADPCM frames that follow the
// header: ca <= ea, sa <= ea, ea inside the data, and the nibble count no larger than it.
bool DspAdpcmFits(const DSPADPCM& header, u32 dataBytes);

// A stored pak member holding a sample: its 8-byte header (a word, then the little-endian
// size), the DSPADPCM header and the frames, with available bytes from member on. True, with
// the header and the bytes of frames, when all of it lies inside and the header fits.
bool DspAdpcmMember(const u8* member, u64 available, DSPADPCM* header, u32* dataBytes);

// True when a stream file's header fits its dataBytes, its read length included.
bool DspAdpcmStreamFits(const DSPADPCM& header, u32 dataBytes);

// The byte length of a stream file's data as streams count it: (sa + ea) / 2.
u32 DspAdpcmStreamBytes(const DSPADPCM& header);

// The 16.16 resampling ratio of a sample rate against the 32 kHz output.
u32 DspAdpcmSrcRatio(u32 sampleRate);
