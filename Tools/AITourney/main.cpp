// aitourney: seeded No Limit hold'em among one character of each personality, seats rotated
// every game so that each character sits in every seat equally often; for each character the
// chips won per 100 hands with a 95 % confidence interval from independent batches of hands
// (one batch is nine games, one in each seat rotation). The chips at the table are checked
// after every hand.
//   aitourney [--hands N] [--seed N] DATA_AI_DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const u32 kAssignedPlayers = 0xB3C27DAD;
const u32 kProfileID = 0x40C698AF;  // "ID"
const int kSeats = 9;
const int kHandsPerGame = 100;
const int kStartingCash = 2000;
const int kBlind = 20;
const char* const kCharacters[kSeats] = {"ZQ_Regular",   "ZQ_Counter",     "Odin_Reckoner",
                                         "Odin_Wildcard", "Monk_Charter",  "Weighted_Analyst",
                                         "Fixed_Caller",  "Script_Passive", "Script_Aggressive"};

// Each character's stack: his cash and what he has put into the hand under way (0 for a
// character no longer seated).
void Stacks(const CPokerGame& game, int* stacks) {
  for (int c = 0; c < kSeats; ++c) {
    stacks[c] = 0;
    for (const CPokerPlayer* p : game.m_PlayerList) {
      if (p != nullptr && p->m_PlayerSysID == CStringToID(kCharacters[c])) {
        stacks[c] = p->GetCash() + (gIsFinalState(game.m_GameState) ? 0 : p->m_CashInCurrentHand);
      }
    }
  }
}

// One game of at most kHandsPerGame hands with the characters rotated by rotation seats;
// adds each character's chips won and the hands played. False when the chips at the table
// changed over a hand.
bool PlayGame(int rotation, double* won, int& hands) {
  CTable* assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  for (int seat = 0; seat < kSeats; ++seat) {
    assigned->AddTableToTail()->AddSysID(kProfileID, CStringToID(kCharacters[(seat + rotation) % kSeats]));
  }
  SGameInitParameters params;
  gInitDefaultGameParameters(&params);
  params.decisionTimer = 0;
  params.aiGame = 1;
  params.gameType = PG_TEXAS_HOLD_EM;
  params.bettingType = BETLIMIT_NO_LIMIT;
  params.numPlayers = kSeats;
  params.blind = kBlind;
  params.startingCash = kStartingCash;
  CPokerSession session;
  const bool created = session.CreateSession(&params, SESSION_LOCAL);
  CTable::s_pGlobalTable->Delete(kAssignedPlayers);
  if (!created) {
    std::fprintf(stderr, "aitourney: the session was not created\n");
    return false;
  }
  CPokerGame& game = *session.GetGame(0);
  CScriptedPlayers presenter(static_cast<u32>(rotation + 1));
  const int total = kSeats * kStartingCash;
  int before[kSeats];
  for (int& stack : before) {
    stack = kStartingCash;
  }
  int lastHand = game.m_NumHands;
  int played = 0;
  bool ok = true;
  // A hand ends when the next one starts or the game is over.
  while (ok && played < kHandsPerGame) {
    const bool over = gIsFinalState(game.m_GameState);
    if (!over) {
      game.Update();
      presenter.Present(game);
    }
    if (over || game.m_NumHands != lastHand) {
      if (lastHand > 0 || over) {
        int now[kSeats];
        Stacks(game, now);
        int sum = 0;
        for (int c = 0; c < kSeats; ++c) {
          won[c] += now[c] - before[c];
          before[c] = now[c];
          sum += now[c];
        }
        if (sum != total || gChipsAtTable(game) != total) {
          std::fprintf(stderr, "aitourney: %d chips in the stacks and %d at the table after a hand, not %d\n", sum,
                       gChipsAtTable(game), total);
          ok = false;
        }
        ++played;
      }
      lastHand = game.m_NumHands;
      if (over) {
        break;
      }
    }
  }
  hands += played;
  session.Close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int wanted = 200000;
  int seed = 20261219;
  const char* dir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hands") == 0 && i + 1 < argc) {
      wanted = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::atoi(argv[++i]);
    } else {
      dir = argv[i];
    }
  }
  if (dir == nullptr || wanted < 1) {
    std::fprintf(stderr, "usage: aitourney [--hands N] [--seed N] DATA_AI_DIR\n");
    return 2;
  }
  StartToolEngine();
  if (!MountHostDirectory(dir)) {
    return 1;
  }
  for (const char* file : {"AIDefaults.vqs", "CharacterProfiles.vqs", "HoleStrengths.vqs"}) {
    if (!CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false)) {
      std::fprintf(stderr, "aitourney: %s/%s did not load\n", dir, file);
      return 1;
    }
  }
  ShuffleRandom.SetSeed(seed);
  GameRandom.SetSeed(seed + 1);
  CardRandom.SetSeed(seed + 2);
  std::vector<std::vector<double>> batches(kSeats);  // chips per 100 hands of each batch
  int hands = 0;
  while (hands < wanted) {
    double won[kSeats] = {};
    int batchHands = 0;
    for (int rotation = 0; rotation < kSeats; ++rotation) {
      if (!PlayGame(rotation, won, batchHands)) {
        return 1;
      }
    }
    hands += batchHands;
    for (int c = 0; c < kSeats; ++c) {
      batches[c].push_back(100.0 * won[c] / batchHands);
    }
  }
  const size_t n = batches[0].size();
  std::printf("%d hands of 9-seat No Limit hold'em (blind %d, %d chips each, games of at most %d hands),\n", hands,
              kBlind, kStartingCash, kHandsPerGame);
  std::printf("%zu batches of 9 games (one per seat rotation, about %d hands each), seed %d\n\n", n,
              hands / static_cast<int>(n), seed);
  std::printf("| character | personality | chips won per 100 hands | 95 %% interval |\n|---|---|---|---|\n");
  const char* const kinds[kSeats] = {"ZQ", "ZQ, first round on strength", "Odin", "Odin, randomised",
                                     "Monk", "weighted cruncher", "fixed decision", "tight-passive",
                                     "tight-aggressive"};
  for (int c = 0; c < kSeats; ++c) {
    double mean = 0.0;
    for (double b : batches[c]) {
      mean += b;
    }
    mean /= static_cast<double>(n);
    double var = 0.0;
    for (double b : batches[c]) {
      var += (b - mean) * (b - mean);
    }
    var = n > 1 ? var / static_cast<double>(n - 1) : 0.0;
    const double half = 1.96 * std::sqrt(var / static_cast<double>(n));
    std::printf("| %s | %s | %+.1f | %+.1f to %+.1f |\n", kCharacters[c], kinds[c], mean, mean - half, mean + half);
  }
  return 0;
}
