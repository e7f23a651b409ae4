/*
 * Builds sound data in memory and decodes it again for comparison. A tone goes from computed
 * samples through the encoder to file bytes, which can be decoded or packed into an archive.
 */
#include "Support/AudioContent.h"

#include <cmath>

#include "Audio/DspAdpcm.h"
#include "Console/AX/AXAdpcm.h"
#include "Tools/DspAdpcm/DspAdpcmEncoder.h"
#include "Tools/PakPacker/PakWriter.h"

std::vector<u8> TestTone(u32 samples, double hz, double amplitude) {
  std::vector<s16> pcm(samples);
  for (u32 i = 0; i < samples; ++i) {
    // At 1000 Hz a period is 32 samples, so i = 8 gives the full amplitude. The amplitude is in
    // sample units and must fit 16 bits.
    pcm[i] = static_cast<s16>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / 32000.0)));
  }
  return DspAdpcmEncode(pcm, 32000, SDspAdpcmLoop());
}

std::vector<s16> TestDecode(const std::vector<u8>& file) {
  DSPADPCM header;
  DspAdpcmRead(file.data(), &header);
  s16 coef[16];
  for (int i = 0; i < 16; ++i) {
    coef[i] = static_cast<s16>(header.coef[i]);
  }
  std::vector<s16> pcm(header.num_samples);
  // Decoding starts just past the header, with the header's two history samples as its starting
  // state.
  AXAdpcmDecode(file.data() + DSPADPCM_HEADER_SIZE, header.num_samples, coef, static_cast<s16>(header.yn1),
                static_cast<s16>(header.yn2), pcm.data());
  return pcm;
}

std::string TestPak(const std::map<std::string, std::vector<u8>>& members) {
  CPakWriter writer;
  for (const auto& member : members) {
    writer.AddFile(member.first, member.second, false);
  }
  std::vector<u8> archive;
  writer.Build(archive);
  return std::string(archive.begin(), archive.end());
}
