// Arbitrary bytes as a found session's description (its tags a binary table image), taken
// into a menu row and into the set-up of a console that joins it. Nothing may read or write
// out of bounds or stop the program; the row holds only the set-up's tags and the set-up
// stays within its limits.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/ScrOnlineMenus.h"
#include "MatchMaking/CNetSessionInfo.h"
#include "MatchMaking/CNetSessionList.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

bool SetUpOnce() {
  StartToolEngine();
  MemPushHeap(CStringToID("HeapTool"));
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  return true;
}

void CheckRow(const CTable& row) {
  for (int i = 0; i < row.m_iNumItems; ++i) {
    const CTableItem* item = row.GetItemByIndex(i);
    if (item == nullptr || item->GetType() == CTable::ms_iTypeID) {
      std::abort();  // a row takes no sub-table (no objects, handlers or morphs) from a host
    }
  }
}

void CheckSetUp() {
  const CLevelManager* levels = CLevelManager::Get();
  if (levels->m_eGameType < PG_TEXAS_HOLD_EM || levels->m_eGameType >= MAX_POKERGAME_TYPES ||
      levels->m_eLimit < BETLIMIT_NO_LIMIT || levels->m_eLimit >= MAX_BETLIMIT_TYPES ||
      levels->m_eNetGameType < NETGAMETYPE_OPEN_TABLE || levels->m_eNetGameType > NETGAMETYPE_MULTITABLE ||
      levels->GetNumberOfPlayers() < 2 || levels->GetNumberOfPlayers() > 21 || levels->GetMaxObservers() > 21 ||
      levels->m_iBuyIn == 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  (void)s_bReady;
  CNetSessionList& list = CNetSessionList::Get();
  list.ClearList();
  CNetSessionInfo* session = list.AddSession();
  // An exact copy, so that the sanitizers see every byte read past the input.
  const u32 n = static_cast<u32>(size);
  u8* pExact = static_cast<u8*>(std::malloc(n + 1));
  std::memcpy(pExact, data, n);
  CNetBuffer buffer(static_cast<const u8*>(pExact), n);
  buffer.AddFilledSize(n);
  const bool taken = session != nullptr && session->Deserialize(buffer) && list.SelectSession(session->GetName());
  std::free(pExact);
  if (!taken) {
    return 0;
  }
  CTable row;
  gOnlineCopySessionTags(session->m_cTags, row);
  CheckRow(row);
  CLevelManager* levels = CLevelManager::Get();
  levels->m_iBuyIn = 1000;
  ApplyNetSessionParams(nullptr, nullptr);
  CheckSetUp();
  levels->ClearNetGame();
  return 0;
}
