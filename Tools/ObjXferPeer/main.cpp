// objxferpeer: one console of a network game with the game's custom-object transfer and
// nothing else. A host announces itself (501) to the console that joins and sends it a room-
// texture file of five empty slots; a client announces itself to the host and tells what it
// received. --forge KIND sends bad data instead, which the receiver drops:
//   oversized-count  the host's room-texture file claims more bytes than it has
//   client-textures  the client offers room textures to the host
//   unrequested-head the host offers a head (DigiMaskHead) nobody asked for
//   unknown-peer     the host announces a peer that is not in the game
//   objxferpeer [--address A] [--lan-port N] [--verbose] (--host | --join ADDRESS) [--forge KIND]
// On stdout: hosting | joined id=N | announced peer=N head=H | textures received | left. With
// --verbose the receiver's log (stderr) names what it dropped.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "Game/Code/CustomObjMessages.h"
#include "Game/Code/CustomObjTransfer.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetTransport/NetClock.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"
#include "Tools/LanConsole/LanConsole.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
typedef CCustomObjTransfer COT;

const auto kFrameTime = std::chrono::milliseconds(2);
const u32 kJoinTimeout = 20000;
const u32 kRunTimeout = 60000;
const u32 kNoPeer = 0xFFFFFFFF;

enum EForge { FORGE_NONE, FORGE_OVERSIZED_COUNT, FORGE_CLIENT_TEXTURES, FORGE_UNREQUESTED_HEAD, FORGE_UNKNOWN_PEER };

struct SOptions {
  bool m_bHost = false;
  std::string m_join;
  EForge m_eForge = FORGE_NONE;
};

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

void Frame() {
  CFlowManager::Get().Update(1.0f / 60.0f);
  if (CSystem::s_pCSystem != nullptr) {
    CSystem::s_pCSystem->TickAt(OSGetTickXXX());
  }
  CNetGamePeer::Get().Update();
  CNetFileTransfer::Get().Update();
  CCustomObjTransfer::Get()->Update();
  CMatchMaking::Get().Update();
  std::this_thread::sleep_for(kFrameTime);
}

bool ParseForge(const std::string& word, EForge& out) {
  const struct {
    const char* name;
    EForge forge;
  } kinds[] = {{"oversized-count", FORGE_OVERSIZED_COUNT},
               {"client-textures", FORGE_CLIENT_TEXTURES},
               {"unrequested-head", FORGE_UNREQUESTED_HEAD},
               {"unknown-peer", FORGE_UNKNOWN_PEER}};
  for (const auto& kind : kinds) {
    if (word == kind.name) {
      out = kind.forge;
      return true;
    }
  }
  return false;
}

bool ParseOptions(int& argc, char** argv, SOptions& o) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool value = i + 1 < argc;
    if (word == "--host") {
      o.m_bHost = true;
    } else if (word == "--join" && value) {
      o.m_join = argv[++i];
    } else if (word == "--forge" && value) {
      if (!ParseForge(argv[++i], o.m_eForge)) {
        return false;
      }
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  std::string error;
  if (!HostParseOptions(argc, argv, error)) {
    std::fprintf(stderr, "objxferpeer: %s\n", error.c_str());
    return false;
  }
  return argc == 1 && o.m_bHost == o.m_join.empty();
}

int Usage() {
  std::fputs(
      "usage: objxferpeer [--address A] [--lan-port N] [--verbose] (--host | --join ADDRESS) [--forge KIND]\n"
      "       KIND: oversized-count | client-textures | unrequested-head | unknown-peer\n",
      stderr);
  return 2;
}

// Runs frames until the condition holds, the game is lost or the run's time is up.
template <class F>
bool RunUntil(F condition) {
  const u32 start = NetGetTime();
  while (!condition()) {
    if (NetTimeHasPassed(start, kRunTimeout) || CNetGamePeer::Get().GetConnStatus() == CNetGamePeer::NOT_CONNECTED) {
      return false;
    }
    Frame();
  }
  return true;
}

// The room-texture file: five empty slots, or (forged) a third slot that claims 1 MB.
struct SRoomFile {
  explicit SRoomFile(bool oversized) {
    if (oversized) {
      m_aWords[2] = 0x00001000u;  // big-endian 0x00100000
    }
  }
  u32 m_aWords[5] = {};
};

// Offers a file to a peer and waits until it is sent or declined (the evaluator closes the
// handle then).
bool Offer(u32 peer, u32 name, const u8* data, u32 size) {
  CNetFileRequest request(COT::CUSTOM_OBJ_FILE_TYPE, name, 512, size);
  const u32 handle = CNetFileTransfer::Get().SendFileTo(peer, request, data);
  return handle != CNetFileTransfer::INVALID_HANDLE && RunUntil([handle] {
           const CNetFileTransfer::EStatus status = CNetFileTransfer::Get().GetTransferStatus(handle, nullptr);
           return status != CNetFileTransfer::STATUS_REQUESTING_SEND && status != CNetFileTransfer::STATUS_SENDING;
         });
}

// The host: waits for a client, announces itself, sends its file (or the forged data), then
// waits for the client to leave.
bool RunHost(const SOptions& o) {
  CNetGamePeer& peer = CNetGamePeer::Get();
  COT* transfer = COT::Get();
  u32 client = kNoPeer;
  if (!RunUntil([&] {
        for (u32 id = 1; id < 16 && client == kNoPeer; ++id) {
          if (transfer->FindPeerInfo(id) != nullptr) {
            client = id;
          }
        }
        return client != kNoPeer;
      })) {
    return false;
  }
  transfer->Start();
  static const u8 kHead[64] = {1, 2, 3, 4};
  const SRoomFile room(o.m_eForge == FORGE_OVERSIZED_COUNT);
  bool ok = true;
  switch (o.m_eForge) {
    case FORGE_UNREQUESTED_HEAD:
      ok = Offer(client, COT::kDigiMaskHead, kHead, sizeof kHead);
      break;
    case FORGE_UNKNOWN_PEER: {
      CNetMsg_TransferStart stranger;
      stranger.m_iStartingPeer = 17;
      peer.SendMessageTo(client, &stranger, true);
      break;
    }
    case FORGE_CLIENT_TEXTURES:
      break;
    default:
      ok = Offer(client, COT::kCustomRoomTextures, reinterpret_cast<const u8*>(room.m_aWords), sizeof room.m_aWords);
      break;
  }
  // The client leaves when it is done.
  RunUntil([&] { return peer.GetNumCurrentPlayers() <= 1; });
  return ok;
}

// The client: announces itself, then reports the host's announcement and the room textures.
bool RunClient(const SOptions& o) {
  COT* transfer = COT::Get();
  transfer->Start();
  bool announced = false;
  const SRoomFile room(false);
  if (o.m_eForge == FORGE_CLIENT_TEXTURES) {
    return Offer(CNetGamePeer::HOST_PEER_ID, COT::kCustomRoomTextures, reinterpret_cast<const u8*>(room.m_aWords),
                 sizeof room.m_aWords);
  }
  // Every case ends with the host's file done (sent, declined or dropped) or its forged 501
  // behind its own announcement; a little longer gives a forged message the time to arrive.
  const u32 start = NetGetTime();
  RunUntil([&] {
    const COT::PeerInfo* host = transfer->FindPeerInfo(CNetGamePeer::HOST_PEER_ID);
    if (!announced && host != nullptr && host->bIsStarted) {
      announced = true;
      std::printf("announced peer=0 head=%d\n", host->bHasDMHead ? 1 : 0);
      std::fflush(stdout);
    }
    return transfer->m_bCustomTexReceived || (announced && NetTimeHasPassed(start, 3000));
  });
  if (transfer->m_bCustomTexReceived) {
    Say("textures received");
  }
  return announced;
}
}  // namespace

int main(int argc, char** argv) {
  SOptions o;
  if (!ParseOptions(argc, argv, o)) {
    return Usage();
  }
  HostSetUpNetwork();
  StartToolEngine();
  SysSetTraceEnabled(HostGetOptions().verbose);
  CSystem::s_pCSystem = new CSystem();
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  if (!gStartLanConsole("objxferpeer", Frame)) {
    return 1;
  }
  // The transfer registers itself once the game peer exists.
  Frame();
  COT::Get()->AllocateRemoteDigiMaskHeaps();
  u32 joinMs = 0;
  if (o.m_bHost ? !gHostLanGame("objxferpeer", 2) : !gJoinLanGame(o.m_join, kJoinTimeout, Frame, joinMs)) {
    Say("left");
    return 1;
  }
  if (o.m_bHost) {
    Say("hosting");
  } else {
    std::printf("joined id=%u\n", CNetGamePeer::Get().GetLocalPeerID());
    std::fflush(stdout);
  }
  const bool ok = o.m_bHost ? RunHost(o) : RunClient(o);
  CNetGamePeer::Get().Disconnect(CNetGamePeer::REASON_HOST_LEFT, false);
  for (int i = 0; i < 100; ++i) {
    Frame();
  }
  Say("left");
  std::_Exit(ok ? 0 : 1);
}
