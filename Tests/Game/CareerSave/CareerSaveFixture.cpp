/*
 * Sets up the global state that the career save tests run on and turns the raw save buffers into
 * byte vectors. The environment prepares heaps, script functions and the shell once for the
 * program; SetUp then fills the career, lists, version and counters before each test, and TearDown
 * removes them. The lists name the two counting functions by id, which is how a build or a load
 * reaches them.
 */
#include "CareerSaveFixture.h"

#include <algorithm>

#include "Game/Code/CareerSaveData.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Support/TableCompare.h"
#include "Support/TableTestEnvironment.h"
#include "System/Memory/Memory.h"

namespace career_save_test {
namespace {

class CCareerSaveEnvironment : public CTableTestEnvironment {
 public:
  void SetUp() override {
    CTableTestEnvironment::SetUp();
    // Heaps that already exist are left alone; the missing ones become other names for HeapTest,
    // so nothing extra is reserved.
    for (const char* heap : {"HeapTemp", "HeapRwPngImage"}) {
      if (!MemHeapExists(CStringToID(heap))) {
        MemAliasHeap(CStringToID(heap), STRATEGY_LO_HI, CStringToID("HeapTest"));
      }
    }
    CScriptFunctions::Instantiate();
    CShManager::Instantiate()->m_cScreenMessageBox.Init();
  }
};
::testing::Environment* const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new CCareerSaveEnvironment);

int TestPreSave(CNamedClass*, CTable*) {
  ++PreSaveCalls();
  return 1;
}

int TestPostLoad(CNamedClass*, CTable*) {
  ++PostLoadCalls();
  return 1;
}

// Built during static initialisation, before the environment's SetUp instantiates the script
// functions. The null pair closes the array.
CScriptFuncEntry s_aFuncCareerSaveTest[] = {
    {"TestPreSave", TestPreSave}, {"TestPostLoad", TestPostLoad}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncCareerSaveTest(s_aFuncCareerSaveTest);

void SetList(const char* key, std::initializer_list<const char*> names) {
  CTable* list = CTable::s_pGlobalTable->AddTable(ID(key));
  // Emptied first, so a second call within a test replaces the list instead of adding to it.
  list->DeleteAllItems();
  for (const char* name : names) {
    list->AddSysIDToTail(ID(name));
  }
}

}  // namespace

int& PreSaveCalls() {
  // A local static gives one counter for the program, and the returned reference lets SetUp reset
  // it.
  static int s_Calls = 0;
  return s_Calls;
}

int& PostLoadCalls() {
  static int s_Calls = 0;
  return s_Calls;
}

void CareerSaveTest::SetUp() {
  CTable* career = Global()->AddTable(ID("CareerData"));
  career->DeleteAllItems();
  career->AddString(ID("playerName"), "Ann");
  career->AddInteger(ID("year"), 2005);
  career->AddInteger(ID("Cash"), 3625);
  SetStoredTables({"CareerData"});
  SetList("preSaveFunctions", {"TestPreSave"});
  SetList("postLoadFunctions", {"TestPostLoad"});
  SetVersion(7);
  PreSaveCalls() = 0;
  PostLoadCalls() = 0;
}

void CareerSaveTest::TearDown() {
  // These keys alone are removed; a test that adds another global table must delete it itself.
  for (const char* key : {"CareerData", "storedTableList", "preSaveFunctions", "postLoadFunctions",
                          "SaveFileVersion", "SavedUnlockables"}) {
    Global()->Delete(ID(key));
  }
}

void CareerSaveTest::SetStoredTables(std::initializer_list<const char*> names) { SetList("storedTableList", names); }

std::vector<u8> CareerSaveTest::BuildFile() {
  u8* buffer = gBuildCareerSaveBuffer();
  if (buffer == nullptr) {
    return {};
  }
  std::vector<u8> file(buffer, buffer + kCareerFileBytes);
  // The built buffer belongs to the caller, so it is freed once its bytes are copied.
  MemFree(buffer);
  return file;
}

bool CareerSaveTest::Load(const std::vector<u8>& file) {
  // As storage reads it: into a larger buffer, the bytes read counted.
  std::vector<u32> buffer((std::max<size_t>(file.size(), kCareerBufferBytes) + 3) / 4, 0);
  // The buffer is made of u32 for four-byte alignment, its size rounded up, and it is zero-filled:
  // past the end of a cut file the loader finds zeros, not stray memory.
  std::copy(file.begin(), file.end(), reinterpret_cast<u8*>(buffer.data()));
  return gLoadCareerSaveBuffer(reinterpret_cast<const u8*>(buffer.data()), static_cast<int>(file.size()));
}

bool CareerSaveTest::Holds(const char* name, const CTable& snapshot) const {
  const CTable* table = Global()->GetTable(ID(name), false);
  std::string where;
  // A missing table counts as not held. The place of the first difference is dropped.
  return table != nullptr && table_compare::SameItems(*table, snapshot, where);
}

}  // namespace career_save_test
