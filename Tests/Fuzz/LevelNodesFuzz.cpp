// Arbitrary bytes as a level node file: the table's places are read or the file is refused,
// never a stop of the program, and the node reader is free for the next file.
#include <cstdint>
#include <cstdlib>

#include "Game/Code/AI/PokerNodeManager.h"
#include "Scene/NodeManager.h"
#include "TableFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  static CPokerNodeManager s_cNodes;
  s_cNodes.Initialize(pName, 9);
  if (CNodeManager::Instance()->m_FileIsLoaded || CTable::s_pGlobalTable->ContainsTable(CNodeManager::kNodeArray)) {
    std::abort();
  }
  return 0;
}
