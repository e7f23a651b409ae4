// The network start-up: the memory of the networking layer, then the network-link flow, the
// platform network layer and the transport, which joins the flow manager. Until it runs (and
// when it fails) every network singleton stays null and the game plays offline.
#pragma once

#include "Console/Types.h"

// "HeapENet", the ENet pools and the message pools, on the calling thread's current heap.
// A second call does nothing.
void NetCreateMemory();

// True when networking is available: CNetTransport::m_pNetTransport is set and
// g_cEngineConfig.m_bHasNetHardware is true. False (and nothing left behind) when the
// console's network or ENet cannot start.
bool NetStartUp();

// The console's game peer, state engine and file transfer over the transport, and the LAN
// match-making mode on the --lan-port port (the game's own by default). The game starts them
// once it knows the local player's nickname. False without a transport or when already started.
bool NetStartGamePeer(const char* pNickName);
