/*
 * Converts sample headers between big-endian bytes and DSPADPCM and checks them against the data
 * they describe. Reading and writing share Walk, which passes each field in file order to a
 * Cursor. DspAdpcmMember builds on the reader and DspAdpcmFits, to which DspAdpcmStreamFits adds
 * the stream length.
 */
#include "Audio/DspAdpcm.h"

#include "Console/AX/AX.h"

namespace {
// A null in selects writing to out, otherwise values are read; at moves on by the field's size.
struct Cursor {
  const u8* in;
  u8* out;
  u32 at;
  void Field(u32& value) {
    if (in != nullptr) {
      value = (u32(in[at]) << 24) | (u32(in[at + 1]) << 16) | (u32(in[at + 2]) << 8) | in[at + 3];
    } else {
      out[at] = u8(value >> 24);
      out[at + 1] = u8(value >> 16);
      out[at + 2] = u8(value >> 8);
      out[at + 3] = u8(value);
    }
    at += 4;
  }
  void Field(u16& value) {
    if (in != nullptr) {
      value = u16((in[at] << 8) | in[at + 1]);
    } else {
      out[at] = u8(value >> 8);
      out[at + 1] = u8(value);
    }
    at += 2;
  }
};

// One walk over the fields serves both directions.
void Walk(Cursor& c, DSPADPCM& h) {
  // This order is the byte layout: 28 bytes through ca, 32 of coefficients, 14 for seven halfwords
  // and 22 of padding make 96.
  c.Field(h.num_samples);
  c.Field(h.num_adpcm_nibbles);
  c.Field(h.sample_rate);
  c.Field(h.loop_flag);
  c.Field(h.format);
  c.Field(h.sa);
  c.Field(h.ea);
  c.Field(h.ca);
  for (u16& coef : h.coef) {
    c.Field(coef);
  }
  c.Field(h.gain);
  c.Field(h.ps);
  c.Field(h.yn1);
  c.Field(h.yn2);
  c.Field(h.lps);
  c.Field(h.lyn1);
  c.Field(h.lyn2);
  for (u16& pad : h.pad) {
    c.Field(pad);
  }
}
}  // namespace

void DspAdpcmRead(const u8* bytes, DSPADPCM* header) {
  Cursor c = {bytes, nullptr, 0};
  Walk(c, *header);
}

void DspAdpcmWrite(const DSPADPCM& header, u8* bytes) {
  DSPADPCM copy = header;
  Cursor c = {nullptr, bytes, 0};
  Walk(c, copy);
}

bool DspAdpcmFits(const DSPADPCM& header, u32 dataBytes) {
  // For 16 data bytes this is 32, so ea may reach 31, being an index, while the count may be 32.
  const u64 nibbles = 2ull * dataBytes;
  return header.ea < nibbles && header.ca <= header.ea && header.sa <= header.ea &&
         header.num_adpcm_nibbles <= nibbles && header.sample_rate > 0 &&
         header.sample_rate <= 4u * AX_SAMPLE_RATE;
}

u32 DspAdpcmSrcRatio(u32 sampleRate) {
  // The product needs 64 bits; 48000 against 32000 gives 98304, or 1.5.
  return static_cast<u32>(65536ull * sampleRate / AX_SAMPLE_RATE);
}

u32 DspAdpcmStreamBytes(const DSPADPCM& header) { return (header.sa + header.ea) / 2; }

bool DspAdpcmMember(const u8* member, u64 available, DSPADPCM* header, u32* dataBytes) {
  if (available < 8) {
    return false;
  }
  const u32 size = u32(member[4]) | (u32(member[5]) << 8) | (u32(member[6]) << 16) | (u32(member[7]) << 24);
  // The lower bound keeps the subtraction below from wrapping, and the 64-bit sum does the same
  // for a huge size.
  if (size < DSPADPCM_HEADER_SIZE || 8ull + size > available) {
    return false;
  }
  DspAdpcmRead(member + 8, header);
  *dataBytes = size - DSPADPCM_HEADER_SIZE;
  return DspAdpcmFits(*header, *dataBytes);
}

bool DspAdpcmStreamFits(const DSPADPCM& header, u32 dataBytes) {
  return DspAdpcmFits(header, dataBytes) && DspAdpcmStreamBytes(header) <= dataBytes;
}
