// Arbitrary bytes as a datagram the transport's intercept hook classifies before ENet reads
// it: the check reads only the datagram's own bytes (a copy of exactly its size, so the
// sanitizer sees any read past it), and a connect request it lets through really is one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "NetTransport/ENet/NetENet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t size) {
  const std::vector<u8> datagram(pData, pData + size);
  SNetENetConnect connect = {};
  const NetENetDatagram kind = NetENetClassifyDatagram(datagram.data(), datagram.size(), &connect);
  if (kind == NETENET_DATAGRAM_CONNECT && size < sizeof(u16) + sizeof(ENetProtocolConnect)) {
    std::abort();
  }
  return 0;
}
