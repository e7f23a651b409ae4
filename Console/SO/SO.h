// The console's network service on the PC: the interface the program uses (the LAN's or the
// loopback) and non-blocking UDP sockets on it, named by handles. Addresses are IPv4 in host
// byte order (127.0.0.1 is 0x7F000001).
#pragma once

#include "Console/Types.h"

enum SOInterface {
  SO_INTERFACE_LAN,       // the first IPv4 interface that is up and not loopback, else loopback
  SO_INTERFACE_LOOPBACK,  // loopback only
  SO_INTERFACE_NONE,      // a PC without network: the service never comes up
};

// Takes effect at the next SOStartup; the default is SO_INTERFACE_LOOPBACK, so that nothing
// leaves the machine unless LAN play is chosen.
void SOSetInterface(SOInterface which);
// On loopback: the 127.x.y.z address that is the host address and the bind address from now
// on (default 127.0.0.1), so that consoles in one process can each bind the same port.
void SOSetLoopbackAddress(u32 addr);
// Brings the service up: true when the interface has an address and a UDP socket can be
// bound on it. A second call while up only answers true.
bool SOStartup();
void SOCleanup();
bool SOIsUp();
// The interface's address; false while the service is down.
bool SOGetHostAddress(u32* pAddr);
// What sockets bind to: the loopback address on loopback, any address on the LAN.
u32 SOGetBindAddress();

// A socket bound to the bind address and the port (0: any free port): a handle >= 0, or -1
// when the service is down or the port is taken.
s32 SOUdpOpen(u16 port);
void SOUdpClose(s32 socket);
// A socket that receives the interface's broadcasts to the port, beside any other such socket
// on the machine: bound to the loopback broadcast address (127.255.255.255) on loopback and
// to any address on the LAN. -1 when the service is down or the socket cannot be bound.
s32 SOUdpOpenBroadcastListener(u16 port);
// Lets the socket send to broadcast addresses.
bool SOUdpEnableBroadcast(s32 socket);
// Where a broadcast reaches every console of the interface: 127.255.255.255 on loopback, the
// LAN interface's broadcast address (255.255.255.255 when it has none); false while down.
bool SOGetBroadcastAddress(u32* pAddr);
// The bound port; 0 for a bad handle.
u16 SOUdpGetPort(s32 socket);
// Bytes sent, or -1.
s32 SOUdpSendTo(s32 socket, u32 addr, u16 port, const void* pData, u32 size);
// The length of the datagram taken (at most capacity; the rest of a longer one is lost), 0
// when none is waiting (or it was empty), -1 on error.
s32 SOUdpReceiveFrom(s32 socket, void* pBuffer, u32 capacity, u32* pAddr, u16* pPort);
