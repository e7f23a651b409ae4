/*
 * Stands in for the game behind the table in the poker tests. A file-scope object registers the
 * shared instance during static initialisation, so it is in place before a test starts. Options
 * sit in an unordered array that Find searches for reading and writing, while awards and owned
 * items fill fixed arrays of their own. State lasts from test to test until Reset assigns a fresh
 * object over the same instance, which keeps the registered address valid.
 */
#include "Tests/Poker/TestTableFlowServices.h"

#include <cstdio>

#include "System/Core/SysAssert.h"

namespace {

struct SRegistration {
  SRegistration() { CTableFlowServices::Register(&CTestTableFlowServices::Instance()); }
};
SRegistration s_Registration;

}  // namespace

CTestTableFlowServices& CTestTableFlowServices::Instance() {
  // Built on first use, so it is ready whichever file's static objects ask first.
  static CTestTableFlowServices s_Services;
  return s_Services;
}

void CTestTableFlowServices::Reset() { *this = CTestTableFlowServices(); }

CTestTableFlowServices::SOption* CTestTableFlowServices::Find(u32 id) {
  for (int i = 0; i < m_NumOptions; ++i) {
    if (m_aOptions[i].m_ID == id) {
      return &m_aOptions[i];
    }
  }
  return nullptr;
}

void CTestTableFlowServices::ClearGameOption(u32 id) {
  SOption* option = Find(id);
  // The last option fills the hole, so order is not kept; an unknown id is ignored.
  if (option != nullptr) {
    *option = m_aOptions[--m_NumOptions];
  }
}

int CTestTableFlowServices::GetGameOption(u32 id) {
  const SOption* option = Find(id);
  return option != nullptr ? option->m_Value : 0;
}

// Unlike the other overload, this one tells a missing option from one set to 0, and it leaves
// value alone when the option is missing.
bool CTestTableFlowServices::GetGameOption(u32 id, int& value) {
  const SOption* option = Find(id);
  if (option != nullptr) {
    value = option->m_Value;
  }
  return option != nullptr;
}

int CTestTableFlowServices::SetGameOption(u32 id, int value) {
  SOption* option = Find(id);
  if (option == nullptr) {
    SysAssert(m_NumOptions < kMaxOptions, "CTestTableFlowServices::SetGameOption - too many options\n");
    option = &m_aOptions[m_NumOptions++];
    option->m_ID = id;
  }
  option->m_Value = value;
  return 0;
}

int CTestTableFlowServices::FormatMoneyString(char* buffer, unsigned size, int amount, int dollar) {
  return std::snprintf(buffer, size, "%s%d", dollar != 0 ? "$" : "", amount);
}

bool CTestTableFlowServices::AwardUnlockable(u32 id, int type, u32 count) {
  if (m_NumAwards < kMaxAwards) {
    m_aAwards[m_NumAwards++] = SAward{id, type, count};
  }
  return true;
}

int CTestTableFlowServices::DoesUserHaveUnlockable(u32 id, int) {
  for (int i = 0; i < m_NumOwned; ++i) {
    if (m_aOwned[i] == id) {
      return 1;
    }
  }
  return 0;
}

bool CTestTableFlowServices::GiveUnlockableToUser(u32 id, int type) {
  if (DoesUserHaveUnlockable(id, type) != 0 || m_NumOwned == kMaxOwned) {
    return false;
  }
  m_aOwned[m_NumOwned++] = id;
  return true;
}
