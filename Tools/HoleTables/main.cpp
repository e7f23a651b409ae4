// holetables: makes the AI's hole-strength tables by simulation and writes their table source.
//   holetables [--seed N] [--deals N] [--threads N] OUTPUT.vqs
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Tools/HoleTables/HoleTables.h"

int main(int argc, char** argv) {
  unsigned long long seed = 20261219;
  int deals = 50000;
  int threads = 4;
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    // An option given last has no value, so it matches none of the option branches and, starting
    // with a dash, ends in the usage message.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--deals") == 0 && hasValue) {
      deals = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
      threads = std::atoi(argv[++i]);
    } else if (output == nullptr && argv[i][0] != '-') {
      output = argv[i];
    } else {
      // Clearing the output sends a bad argument, a second file name included, to the usage
      // message even when a good name was read before.
      output = nullptr;
      break;
    }
  }
  // atoi gives 0 for text that is no number, so such counts stop here.
  if (output == nullptr || deals < 1 || threads < 1) {
    std::fprintf(stderr, "usage: holetables [--seed N] [--deals N] [--threads N] OUTPUT.vqs\n");
    return 2;
  }
  const std::string text = holetables::MakeHoleTables(seed, deals, threads);
  std::ofstream file(output, std::ios::binary);
  file << text;
  if (!file.good()) {
    std::fprintf(stderr, "holetables: cannot write %s\n", output);
    return 1;
  }
  return 0;
}
