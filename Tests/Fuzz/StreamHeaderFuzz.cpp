// Arbitrary bytes as a stream file (DSP-ADPCM header, frames): a header whose lengths or
// addresses lie outside the file must be refused; one that is taken is read in chunks as
// the reader thread reads it, never past the file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Audio/DspAdpcm.h"
#include "Audio/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < DSPADPCM_HEADER_SIZE) {
    return 0;
  }
  std::vector<u8> file(data, data + size);
  DSPADPCM header;
  DspAdpcmRead(file.data(), &header);
  const u32 dataBytes = static_cast<u32>(size - DSPADPCM_HEADER_SIZE);
  if (!DspAdpcmStreamFits(header, dataBytes)) {
    return 0;
  }
  static u8 s_Chunk[STREAM_CHUNK_BYTES];
  const u32 total = DspAdpcmStreamBytes(header);
  for (u32 read = 0; read < total;) {
    const u32 n = total - read < STREAM_CHUNK_BYTES ? total - read : STREAM_CHUNK_BYTES;
    std::memcpy(s_Chunk, file.data() + DSPADPCM_HEADER_SIZE + read, n);
    std::memset(s_Chunk + n, 0, STREAM_CHUNK_BYTES - n);
    read += n;
  }
  return 0;
}
