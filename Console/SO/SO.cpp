/*
 * Keeps one process-wide record of the network service and opens UDP sockets to suit it.
 * SOSetInterface stores a wish, SOStartup turns it into addresses after a trial bind, and the open
 * calls take their bind address from the record under its lock. Handles are plain file descriptors
 * that the record does not track, so SOCleanup leaves open sockets alone, and sending, receiving
 * and closing need neither the lock nor a running service.
 */
#include "Console/SO/SO.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {
// The fields are guarded by lock. wanted is the request, while loopback is what the last
// successful start settled on; it can be true with the LAN wanted, when no LAN address was found.
struct SOState {
  std::mutex lock;
  SOInterface wanted = SO_INTERFACE_LOOPBACK;
  bool up = false;
  bool loopback = false;
  u32 address = 0;
  u32 broadcast = 0;
  u32 loopbackAddress = INADDR_LOOPBACK;
};

const u32 kLoopbackBroadcast = 0x7FFFFFFF;  // 127.255.255.255

SOState& State() {
  static SOState s_state;
  return s_state;
}

// The first IPv4 interface that is up and not loopback, with its broadcast address.
bool FindLanAddress(u32* pAddr, u32* pBroadcast) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    return false;
  }
  bool found = false;
  for (ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
    // The list has one entry per address, of many families, and an entry may have no address. Both
    // must be ruled out before the cast to sockaddr_in.
    if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) {
      continue;
    }
    if ((it->ifa_flags & IFF_UP) == 0 || (it->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    *pAddr = ntohl(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr);
    *pBroadcast = INADDR_BROADCAST;
    // The broadcast pointer shares its place with a point-to-point peer address, so the flag
    // decides whether it may be read as a broadcast address.
    if ((it->ifa_flags & IFF_BROADCAST) != 0 && it->ifa_broadaddr != nullptr &&
        it->ifa_broadaddr->sa_family == AF_INET) {
      *pBroadcast = ntohl(reinterpret_cast<const sockaddr_in*>(it->ifa_broadaddr)->sin_addr.s_addr);
    }
    found = true;
  }
  freeifaddrs(list);
  return found;
}

sockaddr_in MakeAddress(u32 addr, u16 port) {
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(addr);
  sa.sin_port = htons(port);
  return sa;
}

// The caller owns the descriptor returned; every failure path after socket() closes it first.
s32 OpenBound(u32 bindAddr, u16 port, bool bShared = false) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  const int on = 1;
  // Must be set before bind, which is where a port already in use is refused.
  if (bShared && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
    close(fd);
    return -1;
  }
  const sockaddr_in sa = MakeAddress(bindAddr, port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

u32 BindAddressOf(const SOState& s) { return s.loopback ? s.loopbackAddress : INADDR_ANY; }

// One of the service's addresses; false while it is down.
bool AddressWhileUp(u32 SOState::*address, u32* pAddr) {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.up) {
    return false;
  }
  *pAddr = s.*address;
  return true;
}

// A socket on port, on the service's bind address or, as a broadcast listener, where the
// interface's broadcasts arrive; -1 while the service is down.
s32 OpenWhileUp(u16 port, bool bBroadcastListener) {
  // Only the choice of address needs the lock; the socket calls run after it is released.
  u32 bindAddr = 0;
  {
    SOState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.up) {
      return -1;
    }
    if (!bBroadcastListener) {
      bindAddr = BindAddressOf(s);
    } else {
      bindAddr = s.loopback ? kLoopbackBroadcast : INADDR_ANY;
    }
  }
  return OpenBound(bindAddr, port, bBroadcastListener);
}
}  // namespace

void SOSetInterface(SOInterface which) {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.wanted = which;
}

void SOSetLoopbackAddress(u32 addr) {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.loopbackAddress = addr;
  // A running loopback service changes its host address at once, but sockets already bound keep
  // the old one. In LAN mode the value is only stored for a later start.
  if (s.up && s.loopback) {
    s.address = addr;
  }
}

bool SOStartup() {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.up) {
    return true;
  }
  if (s.wanted == SO_INTERFACE_NONE) {
    return false;
  }
  u32 address = s.loopbackAddress;
  u32 broadcast = kLoopbackBroadcast;
  bool loopback = true;
  // FindLanAddress writes its outputs only when it succeeds, so on failure the loopback defaults
  // above still stand.
  if (s.wanted == SO_INTERFACE_LAN && FindLanAddress(&address, &broadcast)) {
    loopback = false;
  }
  // Port 0 lets the system choose, so the trial cannot fail merely because some port is taken. The
  // record is written only after it succeeds: a failed start leaves the service down.
  const s32 probe = OpenBound(loopback ? s.loopbackAddress : INADDR_ANY, 0);
  if (probe < 0) {
    return false;
  }
  close(probe);
  s.up = true;
  s.loopback = loopback;
  s.address = address;
  s.broadcast = broadcast;
  return true;
}

void SOCleanup() {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.up = false;
  s.address = 0;
}

bool SOIsUp() {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.up;
}

bool SOGetHostAddress(u32* pAddr) { return AddressWhileUp(&SOState::address, pAddr); }

// Also answers while the service is down: any address before the first start, later whatever suits
// the last successful one.
u32 SOGetBindAddress() {
  SOState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return BindAddressOf(s);
}

s32 SOUdpOpen(u16 port) { return OpenWhileUp(port, false); }

s32 SOUdpOpenBroadcastListener(u16 port) { return OpenWhileUp(port, true); }

bool SOUdpEnableBroadcast(s32 socket) {
  const int on = 1;
  return socket >= 0 && setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) == 0;
}

bool SOGetBroadcastAddress(u32* pAddr) { return AddressWhileUp(&SOState::broadcast, pAddr); }

void SOUdpClose(s32 socket) {
  if (socket >= 0) {
    close(socket);
  }
}

// Asks the system for the port, so it also finds the one chosen for a socket opened with port 0.
u16 SOUdpGetPort(s32 socket) {
  sockaddr_in sa = {};
  socklen_t length = sizeof(sa);
  if (socket < 0 || getsockname(socket, reinterpret_cast<sockaddr*>(&sa), &length) != 0) {
    return 0;
  }
  return ntohs(sa.sin_port);
}

s32 SOUdpSendTo(s32 socket, u32 addr, u16 port, const void* pData, u32 size) {
  const sockaddr_in sa = MakeAddress(addr, port);
  const ssize_t sent = sendto(socket, pData, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa));
  return sent < 0 ? -1 : static_cast<s32>(sent);
}

s32 SOUdpReceiveFrom(s32 socket, void* pBuffer, u32 capacity, u32* pAddr, u16* pPort) {
  sockaddr_in sa = {};
  socklen_t length = sizeof(sa);
  const ssize_t got = recvfrom(socket, pBuffer, capacity, 0, reinterpret_cast<sockaddr*>(&sa), &length);
  if (got < 0) {
    // A non-blocking socket with nothing waiting fails with one of these codes, which is the
    // normal idle case. pAddr and pPort are then left untouched.
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
  }
  if (pAddr != nullptr) {
    *pAddr = ntohl(sa.sin_addr.s_addr);
  }
  if (pPort != nullptr) {
    *pPort = ntohs(sa.sin_port);
  }
  return static_cast<s32>(got);
}
