// Sound content for tests: encoded tones, their reference decodes, pak archives holding them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Console/Types.h"

// A DSP-ADPCM file (header and frames) of a sine tone at 32 kHz.
std::vector<u8> TestTone(u32 samples, double hz, double amplitude);
// The samples a file decodes to.
std::vector<s16> TestDecode(const std::vector<u8>& file);
// A pak archive of stored members by path.
std::string TestPak(const std::map<std::string, std::vector<u8>>& members);
// Runs fn with traces on and returns what they printed.
template <class Fn>
std::string TestTraces(Fn fn);

#include "Support/AudioContentTraces.h"
