#include "Shell/Code/ShObject.h"

namespace {
CShObject* s_pLiveObjects = nullptr;
}  // namespace

CShObject::CShObject(u32 iName) : m_pNextLive(s_pLiveObjects) {
  SetName(iName);
  s_pLiveObjects = this;
}

CShObject::~CShObject() {
  for (CShObject** pp = &s_pLiveObjects; *pp != nullptr; pp = &(*pp)->m_pNextLive) {
    if (*pp == this) {
      *pp = m_pNextLive;
      break;
    }
  }
}

u32 CShObject::GetType() const { return 0xFFF1C88E; }  // "CShObject"

u32 CShObjMenu::GetType() const { return 0x5B8474DA; }  // "CShObjMenu"

CShObject* CShObjectList::GetShObject(u32 iName) {
  for (CShObject* p = s_pLiveObjects; p != nullptr; p = p->m_pNextLive) {
    if (p->GetName() == iName) {
      return p;
    }
  }
  return nullptr;
}
