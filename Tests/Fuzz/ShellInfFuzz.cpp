// Arbitrary bytes as a sprite-sheet (INF) file: the load answers 1 or 0 and never stops the
// program; every element it keeps names a texture file that holds it.
#include <cstdint>
#include <cstdlib>

#include "Shell/Code/ShInfFileLoader.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/CoreStringTable.h"
#include "TableFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  static CShManager* s_pShell = [] {
    MemAliasHeap(CStringToID("HeapShellPools"), STRATEGY_PERM, CStringToID("HeapPerm"));
    CShElement::RegisterPoolableClass(900, 4);
    CShManager* pShell = CShManager::Instantiate();
    pShell->m_cTextureFiles.Init(600);
    return pShell;
  }();
  // Each input gets a string table of its own, as each start of the program does: the names of
  // thousands of inputs would fill one, which the loader rightly treats as fatal.
  CCoreStringTable* pProgramStrings = CCoreStringTable::g_pGlobalStringTable;
  CCoreStringTable cInputStrings(64 * 1024, 1);
  CCoreStringTable::g_pGlobalStringTable = &cInputStrings;
  CShInfFileLoader::Get()->LoadFromFile("", pName, nullptr);
  u32 key = 0;
  for (void* p = s_pShell->m_cElements.IterateFirst(&key); p != nullptr; p = s_pShell->m_cElements.IterateNext(&key)) {
    const CShElement* pElement = static_cast<const CShElement*>(p);
    if (pElement->m_pTextureFile == nullptr || pElement->m_pTextureFile->m_iLinkageCount <= 0) {
      std::abort();
    }
  }
  s_pShell->m_cElements.DeleteAllElements();
  for (int i = 0; i < s_pShell->m_cTextureFiles.m_iTextureFileListSize; ++i) {
    CShTextureFile* pFile = s_pShell->m_cTextureFiles.m_pTextureFileList[i].m_pTextureFile;
    if (pFile != nullptr) {
      s_pShell->m_cTextureFiles.DeleteTextureFile(pFile);
    }
  }
  CCoreStringTable::g_pGlobalStringTable = pProgramStrings;
  return 0;
}
