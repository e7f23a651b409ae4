// A UDP port that is free on loopback now, for tests whose processes meet on it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

inline uint16_t gFreeLoopbackUdpPort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t length = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length);
  close(fd);
  return ntohs(sa.sin_port);
}

// The loopback addresses 127.S.T.1 to 127.S.T.249 of one test T's machines, S from the process
// (20 to 219). The block is claimed for the object's life by a socket bound at 127.S.T.250 on a
// fixed port; a block another process holds (the trees' tests run at once) is passed over.
class CLoopbackBlock {
 public:
  explicit CLoopbackBlock(uint32_t test) {
    for (uint32_t k = 0; k < 200 && m_claim < 0; ++k) {
      m_base = 0x7F000000u | ((20u + (static_cast<uint32_t>(getpid()) + k) % 200u) << 16) | ((test & 0xFFu) << 8);
      m_claim = socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in sa = {};
      sa.sin_family = AF_INET;
      sa.sin_addr.s_addr = htonl(m_base | 250u);
      sa.sin_port = htons(kClaimPort);
      if (m_claim >= 0 && bind(m_claim, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(m_claim);
        m_claim = -1;
      }
    }
  }
  ~CLoopbackBlock() {
    if (m_claim >= 0) {
      close(m_claim);
    }
  }
  CLoopbackBlock(const CLoopbackBlock&) = delete;
  CLoopbackBlock& operator=(const CLoopbackBlock&) = delete;

  uint32_t Base() const { return m_base; }

 private:
  static const uint16_t kClaimPort = 27399;
  uint32_t m_base = 0;
  int m_claim = -1;
};
