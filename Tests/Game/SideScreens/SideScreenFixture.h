// A started shell on the test's own disc for the text-entry and side-game screens: shell
// objects laid out from table text under the shell's root, global tables from table text,
// and script functions called by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "Shell/ShellTestDisc.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

class CSideScreenTest : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartTestAudio();
    for (const char* alias : {"HeapPerm", "HeapLogicalGame"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    StartShell();
    ASSERT_NE(Shell().m_pRootOfShell, nullptr);
    m_pRoot = Shell().CreateObjectFromTable(*Table("Type = CShObjContainer; Name = TestRoot;"), Shell().m_pRootOfShell, true);
    ASSERT_NE(m_pRoot, nullptr);
    TakeShellSounds();
  }

  static CShManager& Shell() { return *CShManager::Get(); }
  static CTable& Global() { return *CTable::s_pGlobalTable; }
  static u32 ID(const char* name) { return CStringToID(name); }
  static CShObject* Object(const char* name) { return CShManager::GetShObject(ID(name), false); }

  // Table text loaded into the global table.
  void LoadGlobals(const std::string& text) {
    WriteDisc("Shell/TestGlobals.vqs", text);
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("Shell/TestGlobals.vqs", Global(), false));
  }
  // The keys of one table, as a table of its own.
  CTable* Table(const std::string& keys) {
    WriteDisc("Shell/TestTable.vqs", "TestTable = { " + keys + " };\n");
    m_cScratch.DeleteAllItems();
    EXPECT_TRUE(CTableTextLoader().LoadFromFile("Shell/TestTable.vqs", m_cScratch, false));
    return m_cScratch.GetTable(ID("TestTable"), false);
  }
  // One object, from its keys, under the root (or a parent).
  CShObject* Make(const std::string& keys, CShObject* parent = nullptr) {
    return Shell().CreateObjectFromTable(*Table(keys), parent != nullptr ? parent : m_pRoot, true);
  }
  static int Call(const char* function, CNamedClass* caller, CTable* params) {
    ScriptFunction f = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(function), true);
    EXPECT_NE(f, nullptr) << function;
    return f != nullptr ? f(caller, params) : -1;
  }
  static std::string Value(const CTable& params) {
    const char* text = nullptr;
    return params.TryToGetString(ID("value"), text) ? text : "<none>";
  }
  static bool Played(const char* clip) {
    for (u32 id : TakeShellSounds()) {
      if (id == ShInterfaceSoundID(clip)) {
        return true;
      }
    }
    return false;
  }

  CShObject* m_pRoot = nullptr;
  CTable m_cScratch;
};
