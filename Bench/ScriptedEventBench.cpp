// A scripted table event fired with its voice-over chosen (the actor's phrase of a category of
// ten, walked past the speech buffer, and the line started on his voice) against the same call
// for an event that holds nothing, so that only the event's lookup and the firing's checks are
// timed (counter "ratio": the voice-over event's time over the empty one's). No table is
// played: the actor has no player, and the line's stream is not on the bench's disc.
#include <benchmark/benchmark.h>

#include <string>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Bench/BenchSupport.h"
#include "Console/AX/AXHost.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/VoiceAnim.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const u32 kActorVO = 0x5D38A5F9;
const int kPhrases = 10;
const int kEvents = 1000;

u32 ID(const std::string& name) { return CStringToID(name.c_str()); }

// The events "Empty" and "Speak" (the actor's line of "BenchLines"), and a speaker whose
// voice has every line.
CAnimatedCharacterComponent* SetUp() {
  StartToolEngine();
  for (const char* heap : {"HeapAudioSamples", "HeapAudioStreamBuffers"}) {
    MemAliasHeap(CStringToID(heap), STRATEGY_PERM, CStringToID("HeapTool"));
  }
  static CSystem s_cSystem;
  CSystem::s_pCSystem = &s_cSystem;
  AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
  CAudio::Get()->InitOnceOnly();
  CAudio::Get()->Init();
  CMusic::Get()->Init();
  CTable* global = CTable::s_pGlobalTable;
  CTable* events = global->AddTable(ID("BenchEvents"));
  events->AddTable(ID("Empty"));
  events->AddTable(ID("Speak"))->AddSysID(kActorVO, ID("BenchLines"));
  CTable* lines = global->AddTable(ID("BenchLines"));
  auto* object = new CCompositeObject(ID("BenchSpeaker"));
  auto* character = new CPokerPlayerComponent(nullptr, nullptr, false, nullptr);
  object->AddComponent(character);
  auto* voice = new CVoiceAnimComponent("VM1");
  object->AddComponent(voice);
  CTable* phrases = GetAnimSyncedVoicesTable()->AddTable(voice->m_characterPrefixID);
  for (int i = 0; i < kPhrases; ++i) {
    const u32 line = RememberCStringToID(("BenchLine" + std::to_string(i)).c_str());
    phrases->AddInteger(line, 0);
    lines->AddSysIDToTail(line);
  }
  CScriptedEventManager::Get()->Init(ID("BenchEvents"));
  return character;
}

void BM_FireEventWithVoiceOverAgainstLookup(benchmark::State& state) {
  static CAnimatedCharacterComponent* s_pActor = SetUp();
  CScriptedEventManager* events = CScriptedEventManager::Get();
  const u32 speak = ID("Speak");
  const u32 empty = ID("Empty");
  double speakSeconds = 0.0;
  double lookupSeconds = 0.0;
  int spoken = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (int i = 0; i < kEvents; ++i) {
      events->SetCurrentEvent(speak, s_pActor, -1, nullptr);
    }
    const double middle = ThreadSeconds();
    for (int i = 0; i < kEvents; ++i) {
      events->SetCurrentEvent(empty, s_pActor, -1, nullptr);
    }
    lookupSeconds += ThreadSeconds() - middle;
    speakSeconds += middle - start;
    spoken += events->m_iBufferIndex;
  }
  benchmark::DoNotOptimize(spoken);
  state.SetItemsProcessed(state.iterations() * kEvents);
  ReportRatio(state, speakSeconds / kEvents, lookupSeconds / kEvents,
              "an event fired with its voice-over chosen vs the event's lookup alone");
}
BENCHMARK(BM_FireEventWithVoiceOverAgainstLookup)->Unit(benchmark::kMillisecond);

}  // namespace
