// The lobby's two largest messages: the host's set-up (51) and a player's blueprint (48, the
// sample disc's default player) written into a network buffer and read back, the blueprint
// decoded into a table, against copying the same bytes into a raw network buffer and out of
// it again. Thread time of the measured loops only (ReportRatio).
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchSupport.h"
#include "Game/Code/NetPregameLobbyMessages.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const int kRounds = 1000;
const u32 kBufferSize = 4096;
const u32 kDefaultPlayerBlueprint = 0xF952C081;

// Writes the message and reads it back into a fresh one; the bytes it took.
template <class TMessage>
u32 RoundTrip(const TMessage& message, std::vector<u32>& words, TMessage& read) {
  CNetBuffer out(reinterpret_cast<u8*>(words.data()), kBufferSize);
  message.WriteToBuffer(out);
  CNetBuffer in(reinterpret_cast<const u8*>(words.data()), out.GetFilledSize());
  in.AddFilledSize(out.GetFilledSize());
  read.CreateFromBuffer(in);
  return out.GetFilledSize();
}

void BM_LobbyMessagesAgainstRawBytes(benchmark::State& state) {
  static const bool s_bStarted = (StartToolEngine(), true);
  (void)s_bStarted;
  CTable* blueprint = nullptr;
  if (!MountHostDirectory(VORN_SOURCE_DIR "/Data/Characters") ||
      !CTableTextLoader().LoadFromFile("CustomPlayers.vqs", *CTable::s_pGlobalTable, false) ||
      !CTable::s_pGlobalTable->TryToGetTable(kDefaultPlayerBlueprint, blueprint)) {
    state.SkipWithError("the default player blueprint did not load");
    return;
  }
  CNetMsg_GameInformation info;
  info.m_iLevel = SYSID("level_02");
  info.m_iBuyIn = 10000;
  info.m_iMaxPlayers = 9;
  info.m_iBlind = 100;
  CNetMsg_PlayerBlueprint player;
  player.m_iPeerID = 3;
  player.m_pBPOut = blueprint;
  std::vector<u32> words(kBufferSize / 4, 0);
  std::vector<u32> copy(kBufferSize / 4, 0);
  std::vector<u8> raw(kBufferSize, 0);
  CTable decoded;
  u32 bytes = 0;
  f64 messages = 0.0;
  f64 peer = 0.0;
  for (auto _ : state) {
    f64 start = ThreadSeconds();
    for (int i = 0; i < kRounds; ++i) {
      CNetMsg_GameInformation infoIn;
      CNetMsg_PlayerBlueprint playerIn;
      bytes = RoundTrip(info, words, infoIn);
      bytes += RoundTrip(player, words, playerIn);
      if (!gReadBlueprintData(playerIn.m_pDataIn, playerIn.m_iDataSize, &decoded, nullptr)) {
        state.SkipWithError("the blueprint did not decode");
        return;
      }
      benchmark::DoNotOptimize(infoIn.m_iBlind);
    }
    messages += ThreadSeconds() - start;
    start = ThreadSeconds();
    for (int i = 0; i < kRounds; ++i) {
      CNetBuffer out(reinterpret_cast<u8*>(copy.data()), kBufferSize);
      out.Write(raw.data(), bytes);
      CNetBuffer in(reinterpret_cast<const u8*>(copy.data()), out.GetFilledSize());
      in.AddFilledSize(out.GetFilledSize());
      in.Read(raw.data(), bytes);
      benchmark::DoNotOptimize(raw.data());
    }
    peer += ThreadSeconds() - start;
  }
  ReportRatio(state, messages / kRounds, peer / kRounds, "51 and 48 written and read, against their bytes copied");
  state.counters["bytes"] = bytes;
}
BENCHMARK(BM_LobbyMessagesAgainstRawBytes)->Iterations(20);

}  // namespace
