// Programs a hardware voice from a sample's header: type, addresses, decoder state and the
// resampling ratio against the 32 kHz output.
#pragma once

#include "Audio/DspAdpcm.h"
#include "Console/AX/AX.h"

// The addresses of a sample whose frames start at data: a one-shot sample's loop address is
// the silence after it (silence + 2).
AXPBADDR AudioSampleAddresses(const u8* data, const DSPADPCM& header, const void* silence);

void AudioSetUpVoice(AXVPB* voice, u16 type, const AXPBADDR& addr, const DSPADPCM& header);

// The nibble address of a byte.
inline u64 AudioNibbleAddress(const void* p) { return 2ull * reinterpret_cast<uintptr_t>(p); }
