// The fixture of the interface tests: a started shell on its own disc, silenced audio, and
// tables read from table text.
#pragma once

#include <string>

#include "Shell/ShellTestDisc.h"
#include "ShellSounds.h"
#include "Table/TableTextLoader.h"

class CShellUiTest : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartShell();
    ClearShellSounds();
  }
  // The table of table text.
  void Parse(const std::string& text, CTable& table) {
    static int s_iFile = 0;
    const std::string name = "ui" + std::to_string(s_iFile++) + ".vqs";
    WriteDisc(name, text);
    ASSERT_TRUE(CTableTextLoader().LoadFromFile(name.c_str(), table, false)) << text;
  }
  // The screen a layout text builds under the shell root.
  CShObject* Load(const std::string& text) {
    WriteDisc("Shell/Built.vqs", text);
    CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/Built.vqs");
    return CShManager::Get()->m_pRootOfShell->GetChildByIndex(-1);
  }
  static CShObject* Find(const char* pName) { return CShManager::GetShObject(CStringToID(pName), false); }
};
