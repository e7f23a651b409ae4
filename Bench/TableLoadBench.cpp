// Loading a 10 MB table text file from the disc into a table, against loading its binary
// table file (compiled by the table compiler) into a table. The file is made at start in a temp
// dir: 3,000 screen definitions as the shell's files have them, each a struct of 24 values
// with line comments, a string, vectors, an array of names and a nested struct, indented
// with tabs; the item counts stay inside the console's table pools. Each benchmark reports
// the MB/s of its own file; the binary one also its time as a share of the text one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Script/ScriptFile.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/TableCompiler.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const int kScreens = 3000;
const int kValuesPerScreen = 24;
const size_t kTextSize = 10u << 20;

struct SFiles {
  std::string directory;
  size_t textBytes = 0;
  size_t binaryBytes = 0;
  bool ready = false;
};

std::string Screen(int iScreen) {
  static const char* const kKinds[] = {"Offset", "Delay", "Alpha", "Mode"};
  static const char* const kModes[] = {"Slide", "Fade", "Pop", "None"};
  char aLine[256];
  std::string text;
  std::snprintf(aLine, sizeof(aLine),
                "// Screen %05d: the layout of one screen of the front end, with its elements and events.\n"
                "Screen_%05d =\n{\n\tName = \"Screen_%05d\";\t\t\t\t\t// shown in the debug overlay\n"
                "\tPosition = <%d.5, -%d.25, 0>;\t\t\t// the top left corner, in screen units\n",
                iScreen, iScreen, iScreen, iScreen % 640, iScreen % 448);
  text += aLine;
  for (int i = 0; i < kValuesPerScreen; ++i) {
    const int iKind = i % 4;
    const char* pValue;
    char aValue[32];
    if (iKind == 0 || iKind == 1) {
      std::snprintf(aValue, sizeof(aValue), "%d", (iScreen * 37 + i * 11) % 10000);
      pValue = aValue;
    } else if (iKind == 2) {
      std::snprintf(aValue, sizeof(aValue), "%d.%02d", i % 2, (iScreen + i) % 100);
      pValue = aValue;
    } else {
      pValue = kModes[(iScreen + i) % 4];
    }
    std::snprintf(aLine, sizeof(aLine),
                  "\tElement%s_%02d = %s;\t\t\t// element %d of the screen: its %s, as the layout tool wrote it\n",
                  kKinds[iKind], i, pValue, i, iKind == 0 ? "distance from the left edge" : "timing or look");
    text += aLine;
  }
  text +=
      "\tEvents = [ OnEnter, OnExit, OnFocus, OnBlur ];\t// the shell events this screen answers\n"
      "\tLayout =\n\t{\n\t\tColumns = 4;\n\t\tRows = 3;\n\t\tSpacing = <8, 4>;\t\t\t// between the cells\n\t};\n};\n\n";
  return text;
}

const SFiles& Files() {
  static SFiles s_cFiles = [] {
    SFiles cFiles;
    StartToolEngine();
    cFiles.directory = (std::filesystem::temp_directory_path() / "vorn-table-bench").string();
    std::filesystem::create_directories(cFiles.directory);
    const std::string textPath = cFiles.directory + "/bench.vqs";
    {
      std::ofstream out(textPath, std::ios::binary | std::ios::trunc);
      std::string padding =
          "// A line of commentary between the screens, as the files carry them to explain the next group.\n";
      const size_t uPerScreen = (kTextSize + kScreens - 1) / kScreens;
      for (int i = 0; i < kScreens; ++i) {
        std::string screen = Screen(i);
        while (screen.size() + padding.size() <= uPerScreen) {
          screen = padding + screen;
        }
        out << screen;
        cFiles.textBytes += screen.size();
      }
      for (; cFiles.textBytes < kTextSize; cFiles.textBytes += padding.size()) {
        out << padding;
      }
    }
    HostGetOptions().disc = cFiles.directory;
    std::string error;
    if (CompileTableFile(textPath, cFiles.directory + "/bench.vqb", error) && MountHostDirectory(cFiles.directory)) {
      cFiles.binaryBytes = std::filesystem::file_size(cFiles.directory + "/bench.vqb");
      cFiles.ready = true;
    } else {
      std::fprintf(stderr, "TableLoadBench: %s\n", error.c_str());
    }
    return cFiles;
  }();
  return s_cFiles;
}

double s_dTextSecondsPerLoad = 0.0;

// Loads one of the files into a new table each iteration and reports its size; the seconds
// per load, or 0 (with the benchmark skipped) when the files are missing or a load fails.
template <class Load>
double SecondsPerLoad(benchmark::State& state, size_t SFiles::*pBytes, const char* pFailure, Load load) {
  const SFiles& cFiles = Files();
  if (!cFiles.ready) {
    state.SkipWithError("the files could not be made");
    return 0.0;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    CTable cTable;
    if (!load(cTable)) {
      state.SkipWithError(pFailure);
      return 0.0;
    }
  }
  const double dSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  state.SetBytesProcessed(static_cast<int64_t>(cFiles.*pBytes) * state.iterations());
  state.counters["file_MB"] = static_cast<double>(cFiles.*pBytes) / (1 << 20);
  return dSeconds;
}

void BM_LoadTableText(benchmark::State& state) {
  s_dTextSecondsPerLoad = SecondsPerLoad(state, &SFiles::textBytes, "the text file did not load", [](CTable& cTable) {
    return CTableTextLoader().LoadFromFile("bench.vqs", cTable, false);
  });
}
BENCHMARK(BM_LoadTableText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTableBinary(benchmark::State& state) {
  const double dSeconds = SecondsPerLoad(state, &SFiles::binaryBytes, "the binary file did not load",
                                         [](CTable& cTable) { return LoadTableFromFile("bench.vqb", &cTable); });
  if (dSeconds <= 0.0) {
    return;
  }
  state.counters["source_text_MB_per_s"] = static_cast<double>(Files().textBytes) / (1 << 20) / dSeconds;
  if (s_dTextSecondsPerLoad > 0.0) {
    state.counters["share_of_text_load"] = dSeconds / s_dTextSecondsPerLoad;
  }
}
BENCHMARK(BM_LoadTableBinary)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
