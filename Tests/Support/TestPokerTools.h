// The user's poker tools in a game test: the unlockables manager's poker-tools type bound to
// the test's own items and owned counts for the life of the object, then given back.
#pragma once

#include "Game/Code/Unlockables.h"
#include "Table/Table.h"

class CTestPokerTools {
 public:
  explicit CTestPokerTools(u32 tool)
      : m_rManager(CUnlockablesManager::Get()),
        m_iTypes(m_rManager.m_NumLockableTypes),
        m_pItems(m_rManager.m_apItems[eUNLOCKABLE_POKER_TOOLS]),
        m_pOwned(m_rManager.m_apOwned[eUNLOCKABLE_POKER_TOOLS]) {
    m_Items.AddTable(tool);
    m_rManager.m_NumLockableTypes = m_iTypes > eUNLOCKABLE_POKER_TOOLS ? m_iTypes : eUNLOCKABLE_POKER_TOOLS + 1;
    m_rManager.m_apItems[eUNLOCKABLE_POKER_TOOLS] = &m_Items;
    m_rManager.m_apOwned[eUNLOCKABLE_POKER_TOOLS] = &m_Owned;
  }
  ~CTestPokerTools() {
    m_rManager.m_NumLockableTypes = m_iTypes;
    m_rManager.m_apItems[eUNLOCKABLE_POKER_TOOLS] = m_pItems;
    m_rManager.m_apOwned[eUNLOCKABLE_POKER_TOOLS] = m_pOwned;
  }
  CTestPokerTools(const CTestPokerTools&) = delete;
  CTestPokerTools& operator=(const CTestPokerTools&) = delete;

  // The user owns the tool so many times (0: not at all).
  void Own(u32 tool, int count) { m_Owned.AddInteger(tool, count); }

 private:
  CUnlockablesManager& m_rManager;
  const int m_iTypes;
  CTable* const m_pItems;
  CTable* const m_pOwned;
  CTable m_Items;
  CTable m_Owned;
};
