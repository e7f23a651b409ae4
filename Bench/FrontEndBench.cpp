// The road to the front end and one frame of it, headless in virtual time on the sample disc
// with Mesa's software renderer on one thread.
//  - Start-up: the CPU time of the whole process from the engine's start to the first drawn
//    frame of the main menu (the five-second legal screen drawn on the way), against, in the
//    same run, only opening "DATA.PAK" and loading the table files that start-up reads with
//    the table loaders. Target: under 1 s of CPU; the ratio is reported.
//  - One main-menu frame: the program's own share on the drawing thread (target under 2 ms)
//    and the OpenGL back end's share on its thread.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "Bench/BenchSupport.h"
#include "Script/ScriptFile.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/File/PakManager.h"
#include "System/Platform/Main.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {
const int kMaxFramesToTheMenu = 400;
const int kMenuFrames = 60;

// CPU time of every thread of the process, in seconds.
f64 ProcessSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<f64>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<f64>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

bool OnTheMainMenu() {
  const CShManager* shell = CShManager::Get();
  return shell != nullptr && shell->m_eCurrentScreen == CStringToID("ScrMainMenu");
}

// Start-up until the first main-menu frame is drawn; its CPU seconds, once per process.
f64 StartUpToTheMainMenu() {
  static f64 s_Seconds = -1.0;
  if (s_Seconds >= 0.0) {
    return s_Seconds;
  }
  UseSoftwareGL();
  setenv("LP_NUM_THREADS", "0", 0);
  const f64 start = ProcessSeconds();
  StartEngineHeadless();
  for (int i = 0; i < kMaxFramesToTheMenu && !OnTheMainMenu(); ++i) {
    EngineFrame();
  }
  EngineFrame();
  GXDrawDone();
  s_Seconds = OnTheMainMenu() ? ProcessSeconds() - start : 0.0;
  return s_Seconds;
}

// The table files start-up reads, each into a table of its own.
f64 OpenAndLoadTables() {
  const char* const kTextFiles[] = {"Shell/Vars.vqs",           "Shell/Strings_TableBased.vqs",
                                    "Shell/Strings_Individual.vqs", "Loading/ScrLoadingScreen.vqs",
                                    "Fonts/FontList.vqs",       "Shell/ScrCardCheck.vqs",
                                    "Shell/ScrMainMenu.vqs"};
  const char* const kBinaryFiles[] = {"Shell/ShellGlobals.vqb", "AI/AIDefaults.vqb", "AI/CharacterProfiles.vqb"};
  const f64 start = ProcessSeconds();
  PAK->OpenPak("DATA.PAK", false, nullptr, 0);
  for (const char* file : kTextFiles) {
    CTable table;
    CTableTextLoader loader;
    loader.LoadFromFile(file, table, false);
  }
  for (const char* file : kBinaryFiles) {
    CTable table;
    LoadTableFromFile(file, &table);
  }
  const f64 seconds = ProcessSeconds() - start;
  // The second opening stands first in the search list; it goes again.
  PAK->ClosePak("DATA.PAK");
  return seconds;
}

void BM_StartUpToTheMainMenu(benchmark::State& state) {
  f64 startUp = 0.0;
  f64 tables = 0.0;
  for (auto _ : state) {
    startUp = StartUpToTheMainMenu();
    tables = OpenAndLoadTables();
  }
  if (startUp <= 0.0) {
    state.SkipWithError("the main menu was never reached");
    return;
  }
  state.counters["startup_cpu_s"] = startUp;
  state.counters["tables_cpu_ms"] = tables * 1000.0;
  state.counters["ratio_to_tables"] = tables > 0.0 ? startUp / tables : 0.0;
  state.SetLabel("start-up to the first main-menu frame (target: under 1 s of CPU)");
}
BENCHMARK(BM_StartUpToTheMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_MainMenuFrame(benchmark::State& state) {
  if (StartUpToTheMainMenu() <= 0.0) {
    state.SkipWithError("the main menu was never reached");
    return;
  }
  MeasureFrames(state, kMenuFrames, [] { EngineFrame(); });
  state.SetLabel("one main-menu frame (target: the program's layer under 2 ms)");
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
