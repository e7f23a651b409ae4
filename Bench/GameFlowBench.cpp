// One play-state frame of the game flow at a table of nine of the sample disc's computer
// characters (the session's step, the walk over the seats, the composite objects, the nudge
// loop and the HUD rule) against the session's step alone, gs_Poker.Update(1), for the same
// hands: the same seeds play the same 150 hands twice, once through the game flow and once
// with the session stepped directly and its nudges drained outside the timing. Reported in
// microseconds of the thread's CPU time per frame: both means, their ratio, the flow's own
// share (frame minus step; the target is under 2,000 us) and the hands per CPU second of
// the flow run. Games that end with a winner are started again, outside the timing. Peer:
// the session's step alone; the console's frame is 16,683 us. A second run times the flow's
// per-frame parts (players, input, HUD rule, props) against gs_Poker.Update(1), and a third
// the nudge loop of the frames whose next nudge deals cards against gs_Poker.Update(1) in
// those frames.
#include <benchmark/benchmark.h>

#include "Bench/BenchAIData.h"
#include "Bench/BenchSupport.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Tests/Support/DefaultLevel.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/TableChecks.h"

namespace {

const int kHands = 150;
const u32 kAssignedPlayers = 0xB3C27DAD;
const u32 kProfileID = 0x40C698AF;  // "ID"
const char* const kCharacters[9] = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                    "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};

bool SetUpEngine() {
  StartToolEngine();
  MemAliasHeap(CStringToID("HeapLogicalGame"), STRATEGY_LO_HI, CStringToID("HeapTool"));
  static CSystem s_cSystem;
  CSystem::s_pCSystem = &s_cSystem;
  CShManager::Instantiate()->m_bInitialized = true;
  CGameFlow::Get().Init();
  // The table camera the in-game input looks at; the bench draws nothing.
  CCompositeObject* camera = new CCompositeObject(CStringToID("BenchTableCamera"));
  CPokerCameraComponent* component = new CPokerCameraComponent();
  camera->AddComponent(component);
  camera->Finalize();
  CGameFlow::Get().m_pPokerCam = component;
  gTestUseDefaultLevel();
  return LoadAITables();
}

// A new logical game of the nine characters, as the master flow starts one.
void NewGame(u32 seed) {
  ShuffleRandom.SetSeed(static_cast<s32>(seed));
  GameRandom.SetSeed(314159);
  CardRandom.SetSeed(static_cast<s32>(seed));
  CTable* assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  for (const char* character : kCharacters) {
    assigned->AddTableToTail()->AddSysID(kProfileID, CStringToID(character));
  }
  CGameFlow::Get().InitLogicalGame();
  CTable::s_pGlobalTable->Delete(kAssignedPlayers);
}

struct SRun {
  double seconds = 0.0;
  long long frames = 0;
};

// What one frame times; false when the table's nudges are drained after it (the flow's own
// update presents them).
enum EFrame { FRAME_FLOW, FRAME_SESSION_STEP, FRAME_FLOW_PARTS, FRAME_DEAL_NUDGES };

// The nudge the loop serves next deals cards: the hole cards or the board.
bool IsDealFrame(const CNudge& nudge) {
  if (nudge.NudgePending() == 0) {
    return false;
  }
  const eNudgeTypes next = nudge.mNudgeQueue[nudge.mQueueTail];
  return next == NS_DEAL_FIRST_CARDS_TO_PLAYERS || next == NS_DEAL_1CARD_TO_PLAYER || next == NS_DEAL_FLOP ||
         next == NS_DEAL_TURN || next == NS_DEAL_RIVER;
}

// The per-frame game-flow work around the session's step: the players bound to their
// characters, the in-game input, the HUD rule and the focused table's props.
void FlowParts(CGameFlow& flow, CPokerGame& game) {
  for (int seat = 0; seat < game.m_MaximumPlayers; ++seat) {
    if (CPokerPlayer* player = game.GetPlayer(seat)) {
      flow.UpdatePlayer(player);
    }
  }
  flow.UpdateInput();
  flow.UpdateHUD();
  flow.UpdatePropsAtFocusedGame();
}

// Plays kHands hands; each frame is one game-flow update, or one session step with the
// table's nudges drained after it; with the flow's parts, those are timed beside the step;
// with the deal nudges, the step and the nudge loop after it are timed in the frames whose
// next nudge deals, and the nudge loop presents every frame's nudges.
SRun Play(EFrame kind, SRun* parts = nullptr) {
  SRun run;
  CGameFlow& flow = CGameFlow::Get();
  u32 seed = 642258283;
  NewGame(seed);
  flow.SetState(CStringToID("GameState_ResetGame"), 0);
  flow.Update(0.0f);
  int hands = 0;
  int lastHand = gs_Poker.GetGame()->m_NumHands;
  while (hands < kHands) {
    CPokerGame* game = gs_Poker.GetGame();
    if (gIsFinalState(game->m_GameState)) {
      NewGame(++seed);
      flow.SetState(CStringToID("GameState_ResetGame"), 0);
      flow.Update(0.0f);
      lastHand = gs_Poker.GetGame()->m_NumHands;
      continue;
    }
    if (kind == FRAME_DEAL_NUDGES) {
      const double start = ThreadSeconds();
      gs_Poker.Update(1);
      const double stepped = ThreadSeconds();
      // A game over is started again (above) before its winner's box.
      if (gIsFinalState(game->m_GameState)) {
        continue;
      }
      const bool deal = IsDealFrame(game->m_Nudge);
      flow.HandleNudges();
      if (deal) {
        run.seconds += stepped - start;
        ++run.frames;
        parts->seconds += ThreadSeconds() - stepped;
        ++parts->frames;
      }
      if (game->m_NumHands != lastHand) {
        lastHand = game->m_NumHands;
        ++hands;
      }
      continue;
    }
    double start = ThreadSeconds();
    if (kind == FRAME_FLOW) {
      flow.Update(0.0f);
    } else {
      gs_Poker.Update(kind == FRAME_FLOW_PARTS ? 1 : gPokerSessionTimeSlice);
    }
    run.seconds += ThreadSeconds() - start;
    ++run.frames;
    if (kind == FRAME_FLOW_PARTS) {
      start = ThreadSeconds();
      FlowParts(flow, *game);
      parts->seconds += ThreadSeconds() - start;
      ++parts->frames;
    }
    if (kind != FRAME_FLOW) {
      CNudge& nudge = game->m_Nudge;
      while (nudge.NudgePending() > 0) {
        nudge.InitNewNudge(0);
        if (game->m_pNudgeParamTable != nullptr) {
          game->m_pNudgeParamTable->Delete(nudge.mActiveParams);
        }
        nudge.ClearActiveNudge();
      }
    }
    if (game->m_NumHands != lastHand) {
      lastHand = game->m_NumHands;
      ++hands;
    }
  }
  flow.SetState(CStringToID("GameState_Idle"), 0);
  gs_Poker.Close();
  return run;
}

double MicrosecondsPerFrame(const SRun& run) {
  return run.frames > 0 ? run.seconds * 1e6 / static_cast<double>(run.frames) : 0.0;
}

void BM_PlayFrameAgainstSessionStep(benchmark::State& state) {
  static const bool s_bReady = SetUpEngine();
  if (!s_bReady) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  SRun flow;
  SRun step;
  for (auto _ : state) {
    flow = Play(FRAME_FLOW);
    step = Play(FRAME_SESSION_STEP);
  }
  const double frameUs = MicrosecondsPerFrame(flow);
  const double stepUs = MicrosecondsPerFrame(step);
  state.counters["frame_us"] = frameUs;
  state.counters["session_step_us"] = stepUs;
  state.counters["ratio"] = stepUs > 0.0 ? frameUs / stepUs : 0.0;
  state.counters["flow_own_us"] = frameUs - stepUs;
  state.counters["hands_per_cpu_s"] = flow.seconds > 0.0 ? kHands / flow.seconds : 0.0;
  state.counters["frames"] = static_cast<double>(flow.frames);
}

BENCHMARK(BM_PlayFrameAgainstSessionStep)->Iterations(1)->Unit(benchmark::kMillisecond);

// The players' binding, the input, the HUD rule and the focused table's props of each frame
// against gs_Poker.Update(1) in the same frames.
void BM_FlowPartsAgainstSessionStep(benchmark::State& state) {
  static const bool s_bReady = SetUpEngine();
  if (!s_bReady) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  SRun step;
  SRun parts;
  for (auto _ : state) {
    parts = SRun();
    step = Play(FRAME_FLOW_PARTS, &parts);
  }
  const double partsUs = MicrosecondsPerFrame(parts);
  const double stepUs = MicrosecondsPerFrame(step);
  state.counters["flow_parts_us"] = partsUs;
  state.counters["session_step_us"] = stepUs;
  state.counters["ratio"] = stepUs > 0.0 ? partsUs / stepUs : 0.0;
  state.counters["frames"] = static_cast<double>(step.frames);
}

BENCHMARK(BM_FlowPartsAgainstSessionStep)->Iterations(1)->Unit(benchmark::kMillisecond);

// The focused table's nudge loop in the frames whose next nudge deals the hole cards or the
// board, against gs_Poker.Update(1) in the same frames.
void BM_DealNudgesAgainstSessionStep(benchmark::State& state) {
  static const bool s_bReady = SetUpEngine();
  if (!s_bReady) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  // The presentations' timers run on the frames of play: the winner screens of the
  // all-computer table end after their time.
  CSystem::s_pCSystem->m_LastFrameTime = 1.0f / 60.0f;
  SRun step;
  SRun nudges;
  for (auto _ : state) {
    nudges = SRun();
    step = Play(FRAME_DEAL_NUDGES, &nudges);
  }
  CSystem::s_pCSystem->m_LastFrameTime = 0.0f;
  const double nudgesUs = MicrosecondsPerFrame(nudges);
  const double stepUs = MicrosecondsPerFrame(step);
  state.counters["deal_nudges_us"] = nudgesUs;
  state.counters["session_step_us"] = stepUs;
  state.counters["ratio"] = stepUs > 0.0 ? nudgesUs / stepUs : 0.0;
  state.counters["deal_frames"] = static_cast<double>(step.frames);
}

BENCHMARK(BM_DealNudgesAgainstSessionStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
