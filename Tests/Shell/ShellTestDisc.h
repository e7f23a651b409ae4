// A disc of a shell test's own with the start-up files the shell manager reads (strings,
// globals with two screens, variables, the loading screen), and a fresh manager on it. The
// base is the disc test (or a fixture built on it, as the fonts' one).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Shell/Code/ShManager.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tools/TableCompiler/TableCompiler.h"

inline const char* const kShellTestGlobals =
    "ShellScreens = { ScrA = { File = \"Shell/ScrA.vqs\"; }; ScrB = { File = \"Shell/ScrB.vqs\"; }; };\n"
    "ShellPermanentGraphics = [ ];\nShellTemporaryGraphics = [ ];\n";
inline const char* const kShellTestNoAliases = "ShellButtonAliases = [ ];\n";

template <class TBase>
class CShellTestOn : public TBase {
 protected:
  using TBase::HostPath;
  using TBase::WriteDisc;

  void SetUp() override {
    TBase::SetUp();
    for (const char* pHeap : {"HeapRwDriverData", "HeapShellPools"}) {
      if (!MemHeapExists(CStringToID(pHeap))) {
        MemAliasHeap(CStringToID(pHeap), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    if (CSystem::s_pCSystem == nullptr) {
      CSystem::s_pCSystem = new CSystem;
    }
    CSystem::s_pCSystem->m_DeltaTime = 1.0f / 30.0f;
    g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
    g_cEngineConfig.m_eTerritory = TERRITORY_AMERICA;
    g_cEngineConfig.m_eLanguage = LANGUAGE_US_ENGLISH;
    WriteDisc("Shell/Strings_TableBased.vqs", "Hello = \"Hello\";\n");
    WriteDisc("Shell/Strings_Individual.vqs", "Bye = \"Bye\";\n");
    WriteGlobals(std::string(kShellTestGlobals) + kShellTestNoAliases);
    WriteDisc("Shell/Vars.vqs", "VarCount = { Type = VAR_INT; Default = 3; Maximum = 10; };\n");
    WriteDisc("Loading/ScrLoadingScreen.vqs", "ScreenLayout = { Type = CShObjScreen; Name = LoadingScreen; };\n");
    WriteScreen("ScrA", "Type = CShObjWindow; Name = WinA;");
    WriteScreen("ScrB", "Type = CShObjWindow; Name = WinB;");
  }

  void TearDown() override {
    delete CShManager::Get();
    CTable::s_pGlobalTable->DeleteAllItems();
    TBase::TearDown();
  }

  // Shell/ShellGlobals.vqb compiled from table text.
  void WriteGlobals(const std::string& text) {
    const std::string source = HostPath("globals-source.vqs");
    std::ofstream(source) << text;
    std::filesystem::create_directories(HostPath("Shell"));
    std::string error;
    ASSERT_TRUE(CompileTableFile(source, HostPath("Shell/ShellGlobals.vqb"), error)) << error;
  }

  // A screen whose layout is a CShObjScreen with one child object given by its keys.
  void WriteScreen(const std::string& name, const std::string& childKeys) {
    WriteDisc("Shell/" + name + ".vqs", "ScreenLayout = { Type = CShObjScreen; Name = " + name +
                                            "Root; Children = [ { " + childKeys + " } ]; };\n");
  }

  // A new, initialised manager on this disc, with the loading screen taken down.
  CShManager& StartShell() {
    delete CShManager::Get();
    CTable::s_pGlobalTable->DeleteAllItems();
    CShManager* pShell = CShManager::Instantiate();
    EXPECT_EQ(1, pShell->Init());
    pShell->DisableLoadingScreen();
    return *pShell;
  }

  // One frame: the update, then a render.
  static void Frame(CShManager& shell) {
    shell.Update();
    shell.Render();
  }
};

using CShellTest = CShellTestOn<CDiscTest>;
