// Filling the career calendar's event menu with a circuit of 16 events (each row's points
// gate, its buy-in, details, result and featured professional texts, and the menu items built
// from the rows) against only copying the calendar's row template 16 times with
// CTable::CopyTable, in the same run. The program starts headless on the sample disc and
// reaches the main menu; the circuit's events join the disc's calendar, and the menu is the
// calendar screen's own, built under the shell's root. The fill reports its time as a
// multiple of the copies' ("ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "Bench/BenchSupport.h"
#include "Game/Code/CareerManager.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "System/Core/SysID.h"
#include "System/Platform/Main.h"
#include "Table/Table.h"

namespace {

const int kEvents = 16;
const int kCircuit = 3;
const int kMaxFramesToTheMenu = 400;
const u32 kCircuitKey = 0x5582086D;
const u32 kPointsNeeded = 0x43B3F777;

u32 ID(const char* name) { return CStringToID(name); }

// The disc's calendar gains a circuit of 16 events: gated and open ones, free, paid and
// invitational buy-ins, played and unplayed, each with a featured professional.
void AddCircuit() {
  CTable* events = CTable::s_pGlobalTable->GetTable(ID("CareerEvents"), false);
  const CTable* pros = CTable::s_pGlobalTable->GetTable(ID("CircuitPros"), false);
  for (int i = 0; i < kEvents; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "BenchEvent%d", i);
    CTable* event = events->AddTable(ID(name));
    event->AddString(ID("displayName"), name);
    event->AddString(ID("details"), "Bench circuit event");
    event->AddInteger(ID("EventNumber"), i + 1);
    event->AddInteger(kCircuitKey, kCircuit);
    event->AddInteger(ID("BuyIn"), i % 4 == 0 ? -1 : (i % 4 == 1 ? 0 : 500 * i));
    event->AddBoolean(ID("IsTournament"), i % 2 == 0);
    event->AddInteger(ID("numTables"), 1 + i % 3);
    event->AddInteger(ID("Points_Win"), i % 3 == 0 ? 0 : 10 * i);
    event->AddSysID(ID("FeaturedPro"), pros->GetSysIDByIndex(i % pros->m_iNumItems, false));
    CTable* needed = event->AddTable(kPointsNeeded);
    for (int level = 0; level < 6; ++level) {
      needed->AddIntegerToTail(i % 2 == 0 ? 0 : 40 * i);
    }
  }
  CCareerManager* career = CCareerManager::Get();
  career->Init(ID("CareerEvents"), ID("CareerData"), ID("PlayerOccupations"));
  career->SetCareerPoints(200);
  for (int i = 0; i < kEvents; i += 3) {
    char name[32];
    std::snprintf(name, sizeof name, "BenchEvent%d", i);
    career->m_pEventsCompletedData->AddTable(ID(name))->AddInteger(ID("HighestPlace"), 1 + i);
  }
}

// The calendar screen's event menu, under the shell's root; null when the program did not
// reach the main menu.
CShObjMenu* CalendarMenu() {
  static CShObjMenu* s_pMenu = [] {
    UseSoftwareGL();
    StartEngineHeadless();
    CShManager* shell = CShManager::Get();
    for (int i = 0; i < kMaxFramesToTheMenu && shell->m_eCurrentScreen != ID("ScrMainMenu"); ++i) {
      EngineFrame();
    }
    if (shell->m_eCurrentScreen != ID("ScrMainMenu")) {
      return static_cast<CShObjMenu*>(nullptr);
    }
    AddCircuit();
    CTable layout(ID("BenchLayout"));
    CTable* menu = layout.AddTableToTail();
    menu->AddSysID(ID("Type"), ID("CShObjMenuV"));
    menu->AddSysID(ID("Name"), ID("BenchCalendarEvents"));
    CTable* params = menu->AddTable(ID("MakeFuncParams"));
    params->AddSysID(ID("ChildTemplate"), ID("CalendarRow"));
    const char* const indices[] = {"EventNumberIndex", "BuyInIndex", "DetailsIndex", "ResultsIndex",
                                   "FeaturedProIndex"};
    for (int i = 0; i < 5; ++i) {
      params->AddInteger(ID(indices[i]), i);
    }
    shell->CreateLayoutFromArray(layout, shell->m_pRootOfShell, true);
    return CShObjMenu::CastToCShObjMenu(CShManager::GetShObject(ID("BenchCalendarEvents"), false));
  }();
  return s_pMenu;
}

// The copies' seconds an iteration.
double s_dCopySeconds = 0.0;

void BM_CopyRowTemplate(benchmark::State& state) {
  if (CalendarMenu() == nullptr) {
    state.SkipWithError("the program did not reach the main menu");
    return;
  }
  const CTable* row = CTable::s_pGlobalTable->GetTable(ID("CalendarRow"), false);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    CTable rows(ID("BenchRows"));
    for (int i = 0; i < kEvents; ++i) {
      rows.AddTableToTail()->CopyTable(*row);
    }
    benchmark::DoNotOptimize(rows.m_iNumItems);
  }
  s_dCopySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
  state.counters["rows"] = kEvents;
}
BENCHMARK(BM_CopyRowTemplate)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

void BM_FillEventMenu(benchmark::State& state) {
  CShObjMenu* menu = CalendarMenu();
  if (menu == nullptr || s_dCopySeconds <= 0.0) {
    state.SkipWithError("the program did not reach the main menu");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    CCareerManager::Get()->FillEventMenu(menu, kCircuit);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int items = 0;
  for (const CShObject* item = menu->GetChildObject(); item != nullptr && items <= kEvents;
       item = item->m_pNextSiblingObject != menu->GetChildObject() ? item->m_pNextSiblingObject : nullptr) {
    ++items;
  }
  state.counters["items"] = items;
  ReportRatio(state, seconds, s_dCopySeconds * static_cast<double>(state.iterations()),
              "16-event circuit against 16 row-template copies");
}
BENCHMARK(BM_FillEventMenu)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

}  // namespace
