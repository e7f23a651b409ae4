// The movie decoding library: one movie frame's picture (a baseline 4:2:0 JPEG) into its Y, U
// and V planes, and one frame's sound (a block of our DSP-ADPCM layout, written down with the
// movie writer, Tools/MovieWriter/MovieWriter.h) into interleaved 16-bit pairs.
#pragma once

#include "Console/Types.h"

// Sizes of one audio block's parts: a header of the per-channel sample count (u32, big-endian),
// then per channel the 16 coefficients and the two history samples (s16, big-endian), then per
// channel its frames.
#define THP_AUDIO_HEADER_BYTES 4
#define THP_AUDIO_CHANNEL_BYTES 36

// Work area the decoders may use; the planes' sizes follow the picture's.
#define THP_WORK_BYTES 4096

BOOL THPInit();

// Decodes size bytes of a picture of width x height into Y (width x height bytes), U and V
// ((width / 2) x (height / 2) bytes each), each laid out as the graphics processor's I8
// texture of its size (8 x 4 tiles, Console/GX/GXTextureDecode.h). 0 on success; non-zero
// for a picture that is not a baseline three-component 4:2:0 JPEG of exactly that size, or
// that is damaged or cut short.
s32 THPVideoDecode(const u8* data, u32 size, u8* y, u8* u, u8* v, u32 width, u32 height, void* work);

// Decodes one audio block of size bytes for channels (1 or 2) into out, at most maxSamples
// pairs, the right channel's value first in each pair (a mono block gives both the same).
// Returns the number of pairs; 0 for a block that is short or out of range.
u32 THPAudioDecode(s16* out, const u8* block, u32 size, u32 channels, u32 maxSamples);
