// Character tests over the fake animation assets with an "AllCharacterAnims" table of the
// test's own and helpers to write animation types and scripts into it. Global tables the
// test adds under m_GlobalNames are deleted after it.
#pragma once

#include <vector>

#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Support/FakeAnimationAssets.h"
#include "Table/Table.h"

class CCharacterTablesTest : public CFakeAnimationAssets {
 protected:
  void SetUp() override {
    CFakeAnimationAssets::SetUp();
    m_GlobalNames.push_back(kAllCharacterAnimsID);
    ResetTables();
  }
  void TearDown() override {
    DeleteObjects();
    for (u32 name : m_GlobalNames) {
      Global()->Delete(name);
    }
    CFakeAnimationAssets::TearDown();
  }

  static u32 ID(const char* name) { return RememberCStringToID(name); }
  static CTable* Global() { return CTable::s_pGlobalTable; }
  // An empty "AllCharacterAnims"; characters built before keep the old one.
  void ResetTables() {
    Global()->Delete(kAllCharacterAnimsID);
    m_pAnims = Global()->AddTable(kAllCharacterAnimsID);
  }
  CTable* Type(u32 type) {
    CTable* table = m_pAnims->GetTable(type, false);
    return table != nullptr ? table : m_pAnims->AddTable(type);
  }
  // The type's script array of a gender.
  CTable* Scripts(u32 type, u32 gender = kGenderMale) {
    CTable* table = Type(type)->GetTable(gender, false);
    return table != nullptr ? table : Type(type)->AddTable(gender);
  }
  // A script playing the body animation.
  static CTable* Script(CTable* scripts, u32 bodyAnim) {
    CTable* script = scripts->AddTableToTail();
    script->AddTable(ID("Body"))->AddSysID(ID("Anim"), bodyAnim);
    return script;
  }

  CTable* m_pAnims = nullptr;
  std::vector<u32> m_GlobalNames;
};
