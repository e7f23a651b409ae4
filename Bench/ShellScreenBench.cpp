// Building a 200-object screen from its definition file (LoadScreenDefinition, then
// FreeScreen) against only loading the same file with the table text loader. The shell starts
// once on a temp disc with its start-up files; the build reports its time as a multiple of the
// plain load's ("ratio_to_text_load").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Shell/Code/ShManager.h"
#include "System/Config/EngineConfig.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/TableCompiler.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// Times building and freeing a generated screen against parsing the same text. Shell() writes the
// definition and the start-up files to a temp directory, mounts it as the disc and starts the
// shell once. Both benchmarks run their work through SecondsPerIteration, and the text load is
// registered first because the build's ratio divides by the s_dTextSeconds it leaves.
const int kRows = 40;  // each row a container with four children: 200 objects

// Makes the missing parent directories first, and replaces a file left by an earlier run.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string ScreenText() {
  std::string text = "ScreenLayout = { Type = CShObjScreen; Name = BenchScreen; Children = [\n";
  for (int row = 0; row < kRows; ++row) {
    char line[512];
    // A row's text stays under 400 characters; one cut off at the end of the buffer would lose its
    // closing brackets and spoil the whole definition. Rows are 10 units apart, so the last, row
    // 39, is at 390.
    std::snprintf(line, sizeof(line),
                  "  { Type = CShObjContainer; Position = <40, %d, 0>; Size = <560, 10, 0>; ChildSpacing = <140, 0, 0>;"
                  " Color = <255, 255, 255, 200>; Children = [ { Type = CShObjWindow; Align = [ left, center ]; },"
                  " { Type = CShObjWindow; OnlyOnPlatform = [ wii, gcn ]; }, { Type = CShObjWindow; Scale = 0.5; },"
                  " { Type = CShObjWindow; Hidden = false; } ]; },\n",
                  row * 10);
    text += line;
  }
  return text + "]; };\n";
}

CShManager* Shell() {
  // The initializer runs once and a null result is kept as well, so after a failed start both
  // benchmarks skip.
  static CShManager* s_pShell = [] {
    StartToolEngine();
    // The second child of each row is limited to wii and gcn, and the count of 200 objects
    // includes it.
    g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
    const std::string dir = (std::filesystem::temp_directory_path() / "vorn-shell-bench").string();
    Write(dir + "/Shell/Strings_TableBased.vqs", "A = \"a\";\n");
    Write(dir + "/Shell/Strings_Individual.vqs", "B = \"b\";\n");
    Write(dir + "/Shell/Vars.vqs", "V = { Type = VAR_INT; };\n");
    Write(dir + "/Loading/ScrLoadingScreen.vqs", "ScreenLayout = { Type = CShObjScreen; };\n");
    Write(dir + "/Shell/Bench.vqs", ScreenText());
    Write(dir + "/globals.vqs", "ShellScreens = { }; ShellButtonAliases = [ ];\n");
    std::string error;
    if (!CompileTableFile(dir + "/globals.vqs", dir + "/Shell/ShellGlobals.vqb", error) || !MountHostDirectory(dir)) {
      std::fprintf(stderr, "ShellScreenBench: %s\n", error.c_str());
      return static_cast<CShManager*>(nullptr);
    }
    // The aliases must exist before the shell is created, so that its heap names lead to the
    // tool's heap.
    for (const char* pHeap : {"HeapRwDriverData", "HeapShellPools"}) {
      MemAliasHeap(CStringToID(pHeap), STRATEGY_PERM, CStringToID("HeapTool"));
    }
    CShManager* pShell = CShManager::Instantiate();
    pShell->Init();
    pShell->DisableLoadingScreen();
    pShell->m_eShellState = SHELL_PROC_SCREEN;  // layouts get their init and exit messages
    return pShell;
  }();
  return s_pShell;
}

double s_dTextSeconds = 0.0;

// Returns wall-clock seconds per iteration, or 0 with the benchmark skipped when there is no
// shell. The call to Shell() comes before the clock starts, which keeps the start-up out of the
// time.
template <class Work>
double SecondsPerIteration(benchmark::State& state, Work work) {
  if (Shell() == nullptr) {
    state.SkipWithError("the shell did not start");
    return 0.0;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    work();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
}

void BM_LoadScreenText(benchmark::State& state) {
  s_dTextSeconds = SecondsPerIteration(state, [] {
    // The table lives inside the timed work, so destroying it counts too, as FreeScreen does in
    // the build.
    CTable table;
    CTableTextLoader().LoadFromFile("Shell/Bench.vqs", table, false);
  });
}
BENCHMARK(BM_LoadScreenText)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

void BM_BuildAndFreeScreen(benchmark::State& state) {
  const double dSeconds = SecondsPerIteration(state, [] {
    CShManager* pShell = Shell();
    pShell->LoadScreenDefinition(pShell->m_pRootOfShell, "Shell/Bench.vqs");
    // Frees the screen in the same iteration, so that screens do not pile up under the root.
    pShell->FreeScreen(pShell->m_pRootOfShell, true);
  });
  // 40 containers and their 160 windows; the enclosing screen object is not counted.
  state.counters["objects"] = kRows * 5;
  if (dSeconds > 0.0 && s_dTextSeconds > 0.0) {
    state.counters["ratio_to_text_load"] = dSeconds / s_dTextSeconds;
  }
}
BENCHMARK(BM_BuildAndFreeScreen)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
}  // namespace
