// What the start-up leaves behind once AppInit returns, in a program started as the real one
// is (headless, virtual time, the sample disc): the flow objects, the first screen, the
// permanent textures, the asset indices and the AI tables.
#include <gtest/gtest.h>

#include "Assets/AssetIndex.h"
#include "Assets/AssetManager.h"
#include "Flow/FlowManager.h"
#include "Game/Code/AI/HoleStrengthTables.h"
#include "Game/Code/CameraControlFlow.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/FlowPointers.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Shell/Code/ShFlowObject.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/IO/KeyboardFlow.h"
#include "System/Platform/HomeButtonManager.h"
#include "Table/Table.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
// Compares the global objects and tables that start-up filled with fixed expectations. The fixture
// brings the program up, and the tests then read the flow manager's list, the asset manager, the
// stored asset indices and the global table, without running any frames themselves. Lookups whose
// result is used further are mostly asserted first, so that a missing object ends the test with a
// message and not with a crash.
class StartUpState : public testing::Test {
 protected:
  void SetUp() override { gStartLikeTheProgram(); }
};
}  // namespace

TEST_F(StartUpState, TheFlowsInOrderAndTheFrontEndNext) {
  const CFlowManager& flows = CFlowManager::Get();
  // Guards the fixed indices 0 to 4 below; more flows may follow them, so the count is a lower
  // bound.
  ASSERT_GE(flows.m_FlowObjectIndex, 5u);
  EXPECT_EQ(flows.m_FlowObjects[0], CMasterFlow::Get());
  // The list holds base class pointers, so the expected objects are cast to the same type before
  // the addresses are compared.
  EXPECT_EQ(flows.m_FlowObjects[1], static_cast<CFlowObject*>(gs_pShell));
  EXPECT_EQ(flows.m_FlowObjects[2], static_cast<CFlowObject*>(gs_CameraControl));
  EXPECT_EQ(flows.m_FlowObjects[3], static_cast<CFlowObject*>(&CGameFlow::Get()));
  EXPECT_EQ(flows.m_FlowObjects[4], static_cast<CFlowObject*>(CKeyboardFlow::g_pKeyboardFlow));
  EXPECT_EQ(flows.m_FlowObjects[2]->GetType(), CStringToID("CCameraControlFlow"));
  // The front end is the state the master flow is in, while the next check names the card check as
  // the screen stored for it.
  EXPECT_EQ(CMasterFlow::Get()->GetState(), CStringToID("MasterState_InitFrontend"));
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x6F2BBC50, false), CStringToID("ScrCardCheck"));
  EXPECT_EQ(CShManager::Get()->m_ControlAllOverride, CONTROL_PAD0);
  EXPECT_TRUE(CHomeButtonManager::Get()->m_bIsEnabled) << "back on once the legal screen is down";
  EXPECT_TRUE(gs_CameraControl->m_bIsUpdateEnabled && CGameFlow::Get().m_bCastsShadows);
  EXPECT_FALSE(CKeyboardFlow::g_pKeyboardFlow->m_bIsRenderingEnabled);
}

TEST_F(StartUpState, ChipsCardsAndTheCustomPlayersStayLoaded) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  for (int i = 0; i < kNumChipDenoms; ++i) {
    const CTextureAsset* chip = assets->GetTexture(gGetDenomTexture(i));
    // Must come before the permanence check, which dereferences the texture; the message gives the
    // chip's value, not its index.
    ASSERT_NE(chip, nullptr) << gs_ChipDenomValues[i];
    EXPECT_TRUE(chip->m_bPermanent);
  }
  // Every card's large picture, which the 3-D cards show, and the back.
  for (int card = 0; card <= NUM_CARD_IMAGES; ++card) {
    // The loop runs one step past the last card: at card == NUM_CARD_IMAGES there is no face left,
    // and the back takes that turn, so both go through the same checks.
    const u32 id = card < NUM_CARD_IMAGES ? gCardToImageID(static_cast<CCard::eCardIndex>(card), LARGE_CARD)
                                          : gCardBackImageID(LARGE_CARD);
    const CTextureAsset* texture = assets->GetTexture(id);
    ASSERT_NE(texture, nullptr) << card << " " << GetStringFromSysID(id);
    EXPECT_EQ(texture->GetWidth(), 64u) << card;
    EXPECT_TRUE(texture->m_bPermanent) << card;
  }
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(0x4D5AF91E, false)) << "cards loaded";
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(0xC6904EF7, false)) << "camera animations";
  // The four custom-player bodies with their asset indices, and the characters' tables.
  for (u32 slot = 0; slot < CAssetIndex::kNumStoredIndices; ++slot) {
    // Each slot is asserted to exist before its loaded flag is read through the same lookup.
    ASSERT_NE(CAssetIndex::GetStoredIndices(slot), nullptr) << slot;
    EXPECT_TRUE(CAssetIndex::GetStoredIndices(slot)->m_bIsLoaded) << slot;
  }
  for (const char* body : {"Custom_Player", "Custom_Player_F", "Custom_Player_Pros", "Custom_Player_Pros_F"}) {
    EXPECT_NE(assets->GetGeometry(CStringToID(body), false)->m_pAsset, nullptr) << body;
  }
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(0xD05D6B27, false));
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(0xF1518506, false));
  for (const char* table : {"AllCharacterAnims", "CustomPlayerOptions", "ScaleParameters"}) {
    EXPECT_NE(CTable::s_pGlobalTable->GetTable(CStringToID(table), false), nullptr) << table;
  }
}

TEST_F(StartUpState, TheComputerPlayersTablesAreInTheGlobalTable) {
  // Filled by the lookups below; the assertions make sure that neither is still null when it is
  // dereferenced.
  CTable* defaults = nullptr;
  CTable* profiles = nullptr;
  ASSERT_TRUE(CTable::s_pGlobalTable->TryToGetTable(CStringToID("ai_defaults"), defaults));
  ASSERT_TRUE(CTable::s_pGlobalTable->TryToGetTable(CStringToID("character_profiles"), profiles));
  EXPECT_EQ(defaults->GetSysID(CStringToID("ai_scorer"), false), CStringToID("CAIScorerZQ"));
  CTable* rock = nullptr;
  // Profiles are nested: the character's table is found inside character_profiles, not in the
  // global table itself.
  ASSERT_TRUE(profiles->TryToGetTable(CStringToID("ZQ_Rock"), rock));
  EXPECT_EQ(rock->GetInteger(CStringToID("Tightness"), false), 97);
  CTable* holes = nullptr;
  ASSERT_TRUE(CTable::s_pGlobalTable->TryToGetTable(CStringToID("hole_hs_2p_always_call"), holes));
  // Beyond the presence of one table, the loader itself must accept what the global table holds.
  EXPECT_TRUE(gLoadHoleStrengthTables(*CTable::s_pGlobalTable));
}
