// Arbitrary bytes as a career file read from storage, as they stand and with their outer
// checksum and version made right (so the table stream inside is reached): loading never
// stops the program; a refused file leaves the career as it was; a loaded one holds only
// the stored tables with a year a career can have.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Game/Code/CareerSaveData.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "Table/Table.h"
#include "TableFuzzSupport.h"

namespace {

const u32 kCareerData = CStringToID("CareerData");
const u32 kVersion = 3;

void SetUpDisc() {
  CTable* global = CTable::s_pGlobalTable;
  CTable* list = global->AddTable(CStringToID("storedTableList"));
  list->DeleteAllItems();
  list->AddSysIDToTail(kCareerData);
  list->AddSysIDToTail(CStringToID("SavedUnlockables"));
  global->AddInteger(CStringToID("SaveFileVersion"), static_cast<int>(kVersion));
  CTable* career = global->AddTable(kCareerData);
  career->DeleteAllItems();
  career->AddInteger(CStringToID("year"), 2005);
}

void Check(const std::vector<u8>& file) {
  CTable* global = CTable::s_pGlobalTable;
  const int items = global->m_iNumItems;
  if (!gLoadCareerSaveBuffer(file.data(), static_cast<int>(file.size()))) {
    const CTable* career = global->GetTable(kCareerData, false);
    if (career == nullptr || career->m_iNumItems != 1 || career->GetInteger(CStringToID("year"), false) != 2005 ||
        global->m_iNumItems != items) {
      std::abort();
    }
    return;
  }
  int year = 2005;
  global->GetTable(kCareerData, true)->TryToGetInteger(CStringToID("year"), year);
  if (year < 2005 || year > 2014 || global->m_iNumItems > items + 1) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  table_fuzz::StartEngine();
  SetUpDisc();
  std::vector<u8> file(data, data + size);
  Check(file);
  // The input from byte 8 on, under a right checksum and version.
  if (size > 8) {
    SetUpDisc();
    PutBigEndian32(file.data() + 4, kVersion);
    PutBigEndian32(file.data(), CalculateCRC32(file.data() + 8, static_cast<int>(size - 8)));
    Check(file);
  }
  CTable::s_pGlobalTable->Delete(CStringToID("SavedUnlockables"));
  return 0;
}
