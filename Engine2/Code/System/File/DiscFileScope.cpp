/*
 * Keeps a chain of live scopes per thread, each holding its own copy of a file name, cut to 255
 * characters.
 */
#include "System/File/DiscFileScope.h"

#include <cstdio>

namespace {
thread_local CDiscFileScope* s_pInnermost = nullptr;
}  // namespace

CDiscFileScope::CDiscFileScope(const char* pName) : m_pOuter(s_pInnermost) {
  std::snprintf(m_Name, sizeof(m_Name), "%s", pName != nullptr ? pName : "");
  s_pInnermost = this;
}

// Correct only when scopes end in reverse order of their creation.
CDiscFileScope::~CDiscFileScope() { s_pInnermost = m_pOuter; }

const char* CDiscFileScope::GetCurrentName() { return s_pInnermost != nullptr ? s_pInnermost->m_Name : nullptr; }
