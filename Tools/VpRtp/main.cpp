// vprtp: the return to player of every video-poker machine, exactly and by simulation, and of
// the pick-five machine by simulation; a Markdown table on stdout.
//   vprtp [--hands N] [--deals N]     (10,000,000 hands per machine, 1,000,000 pick-five deals)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Tools/TableCompiler/ToolEngine.h"
#include "Tools/VpRtp/VideoPokerReturn.h"

namespace {

// Indexed by the eVPGameTypes value, so the names must stay in that enum's order; a missing
// trailing entry would be a null pointer handed to printf.
const char* const kMachineNames[CVideoPoker::MAX_VP_GAME_TYPES] = {
    "Jacks or Better", "Bonus Poker", "Double Bonus", "Tens or Better", "Deuces Wild",
    "Bonus Deuces",    "Joker Poker", "Joker Poker 2", "Deuces and Joker", "Sevens Wild"};

}  // namespace

int main(int argc, char** argv) {
  long long hands = 10000000;
  long long deals = 1000000;
  // Arguments are read as name and value pairs, and the i + 1 bound keeps argv[i + 1] a real
  // argument.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--hands") == 0) {
      hands = std::atoll(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--deals") == 0) {
      deals = std::atoll(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: vprtp [--hands N] [--deals N]\n");
      return 2;
    }
  }
  // atoll gives 0 for text that doesn't start with a number, so such values are rejected here too.
  if (hands < 1 || deals < 1) {
    std::fprintf(stderr, "vprtp: the counts must be positive\n");
    return 2;
  }
  StartToolEngine();
  std::printf("| machine | deck | exact return | simulated return (%lld hands) | standard error | distance |\n", hands);
  std::printf("|---|---|---|---|---|---|\n");
  bool agree = true;
  for (int type = 0; type < CVideoPoker::MAX_VP_GAME_TYPES; ++type) {
    const auto game = static_cast<CVideoPoker::eVPGameTypes>(type);
    const SExactReturn exact = gExactVideoPokerReturn(game);
    // Passing exact makes the simulation hold the same cards the exact figure assumes, so the two
    // returns are comparable. Each machine has its own fixed seed.
    const SSimulatedReturn simulated = gSimulateVideoPokerReturn(game, hands, exact, 314159 + type);
    // The gap in standard errors: exact 0.9950, simulated 0.9954 and error 0.0002 give 2.00,
    // within the limit of 3. A 0/0 here is NaN, which fails the <= test and counts as
    // disagreement.
    const double distance = std::fabs(simulated.m_Return - exact.m_Return) / simulated.m_StandardError;
    agree = agree && distance <= 3.0;
    std::printf("| %s | %d | %.4f%% | %.4f%% | %.4f%% | %.2f SE |\n", kMachineNames[type], exact.m_DeckCards,
                100.0 * exact.m_Return, 100.0 * simulated.m_Return, 100.0 * simulated.m_StandardError, distance);
    // Shows each row as its machine finishes, even when stdout is buffered to a file.
    std::fflush(stdout);
  }
  std::printf("\n| pick-five variant | simulated return of best play (%lld deals, bet 10) | standard error |\n", deals);
  std::printf("|---|---|---|\n");
  for (int type = 0; type < MAX_BSP_GAME_TYPES; ++type) {
    // Pick-five has no exact figure to compare with, so these rows leave agree untouched.
    const SSimulatedReturn simulated = gSimulatePickFiveReturn(static_cast<eBSPGameTypes>(type), deals, 642258283 + type);
    std::printf("| %s | %.4f%% | %.4f%% |\n", gBSVideoPokerGameTypeStrings[type], 100.0 * simulated.m_Return,
                100.0 * simulated.m_StandardError);
    std::fflush(stdout);
  }
  // One machine beyond three standard errors makes the exit code 1, after the full tables are
  // printed; 2 is kept for bad arguments.
  return agree ? 0 : 1;
}
