// The game's 3-D shell objects without a disc: fake animations, bare models registered as the
// chip and the four player bodies, a graphics system (kept for the process) whose queued
// models the tests count, an instantiated shell manager in screen processing, and the light
// switches a draw makes.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Assets/Model.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Support/FakeAnimationAssets.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"

inline u32 ID(const char* name) { return CStringToID(name); }

inline const u32 kChip = 0x5C41D0A1;

// The light switches a draw made, each with the number of models queued by then.
inline std::vector<std::pair<bool, u32>> g_Switches;
inline void RecordSwitch(bool on) { g_Switches.push_back({on, CSystem::GetGfxDevice()->m_NumDeferredRenderModels}); }

class CShellObjects3DTest : public CFakeAnimationAssets {
 protected:
  void SetUp() override {
    CFakeAnimationAssets::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (CSystem::s_pCGfxSys == nullptr) {
      CSystem::s_pCGfxSys = new CGfxSys;  // kept for the process: its managers are made once
    }
    CSystem::GetGfxDevice()->m_NumDeferredRenderModels = 0;
    CShManager::Instantiate()->m_eShellState = SHELL_PROC_SCREEN;
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    for (u32 geometry : {kChip, ID("Custom_Player"), ID("Custom_Player_F"), ID("Custom_Player_Pros"),
                         ID("Custom_Player_Pros_F")}) {
      CAssetManager::s_pGlobalAssetManager->AddGeometry(new CModel, geometry, 0);
    }
    CLightManager::ms_pfnSetLightsObserver = RecordSwitch;
    g_Switches.clear();
  }
  void TearDown() override {
    CLightManager::ms_pfnSetLightsObserver = nullptr;
    for (CShObject* object : m_Objects) {
      object->Exit();
      delete object;
    }
    m_Objects.clear();
    for (CShObject* object : m_Named) {
      CShObjectList::Get()->DeleteObject(object);
    }
    m_Named.clear();
    for (u32 type : m_Types) {
      CTable::s_pGlobalTable->Delete(type);
    }
    delete CShManager::Get();
    CShManager::s_pGlobalShellManager = nullptr;
    CFakeAnimationAssets::TearDown();
  }

  // An object of the class as a screen makes it: its table is also its tags.
  template <typename TObject>
  TObject& Make(const CTable& table) {
    TObject* object = new TObject;
    object->m_cTags.CopyTable(table);
    object->Init(table);
    m_Objects.push_back(object);
    return *object;
  }
  // The same, registered under its name for the code that finds it so.
  template <typename TObject>
  TObject& Named(const char* name, const CTable& table) {
    TObject* object = new TObject;
    object->SetName(ID(name));
    CShObjectList::Get()->AddObject(object);
    object->m_cTags.CopyTable(table);
    object->Init(table);
    m_Named.push_back(object);
    return *object;
  }
  // An animation type of male scripts playing these bodies.
  void AddType(u32 type, const std::vector<u32>& bodies) {
    CTable* male = CTable::s_pGlobalTable->AddTable(type)->AddTable(kGenderMale);
    for (u32 body : bodies) {
      male->AddTableToTail()->AddTable(ID("Body"))->AddSysID(ID("Anim"), body);
    }
    m_Types.push_back(type);
  }
  static u32 Queued() { return CSystem::GetGfxDevice()->m_NumDeferredRenderModels; }

  std::vector<CShObject*> m_Objects;
  std::vector<CShObject*> m_Named;
  std::vector<u32> m_Types;
};

