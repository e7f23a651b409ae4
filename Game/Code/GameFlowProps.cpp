// The table's props: the models loaded for them and their composite objects (money stack,
// splatter, seat and pot chip stacks, seat card stacks, chairs, trinkets, the dealer's single
// cards, the level props, the dealer button and the dealer's chair).
#include <cstdio>
#include <initializer_list>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/3DCards.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowProps.h"
#include "Game/Code/LevelManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
const u32 kCardStackSource = 0xA33D5836;
const u32 kDealerCardSource = 0x074D0778;
const u32 kHandCardsGeometry = 0x92D542AB;
const u32 kChairGeometry = 0xF50BDE65;
const u32 kLevelPropGeometry = 0xC2EA39F6;
const u32 kSplatterSource = 0x90D21651;
const u32 kMoneyStack = 0x0CFE5789;  // object and geometry
// UpdatePotStack and GatherPotStack in GameFlowPotStack.cpp find the pot's object by this same id.
const u32 kPotChipStack = 0x6ED99154;
const u32 kHandCardsProp = 0xC4351E8C;
const u32 kLevelProp = 0x13AFCFA9;
const u32 kDealerButton = 0x7269796D;  // object and geometry
const u32 kDealerChair = 0x778A2F04;
const u32 kChairFileKey = 0x5638AE06;
const u32 kLevelPropFileKey = 0x34326592;
// Both rows of the twenty stack models; the seat, bet and pot stacks.
const int kNumInstancedModels = 2 * kMaxChipsPerStack;
const int kNumInstancedObjects = 19;

CAssetManager* Assets() { return CAssetManager::s_pGlobalAssetManager; }
u32 GeometryHeap() { return SYSID("HeapRwGeometry"); }
CModel* LoadedModel(u32 id) { return static_cast<CModel*>(Assets()->GetGeometry(id, false)->m_pAsset); }

void Load(const char* file, u32 id) { Assets()->LoadGeometry(file, id, 0, false, GeometryHeap()); }

// A model the props cannot do without: its file missing or unreadable stops the program.
CModel* LoadRequired(const char* file, u32 id) {
  Load(file, id);
  CModel* model = LoadedModel(id);
  // Checked here because the chip stacks are cloned and instanced straight from this model; the
  // other props go through plain Load.
  if (model == nullptr) {
    SysError("CGameFlow::Load3DProps - %s could not be loaded!\n", file);
  }
  return model;
}

void Release(u32 id) { Assets()->ReleaseGeometry(id); }
void ReleaseAll(const u32* ids, int count) {
  for (int i = 0; i < count; ++i) {
    Release(ids[i]);
  }
}

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }
// Deleting a null lookup does nothing, so ids whose object was not made, such as the optional
// level prop, can be passed.
void Delete(u32 id) { delete Object(id); }
void DeleteAll(const u32* ids, int count) {
  for (int i = 0; i < count; ++i) {
    Delete(ids[i]);
  }
}

CModelComponent* ModelOf(CCompositeObject* object) {
  return static_cast<CModelComponent*>(object->GetComponent(COMPONENT_MODEL));
}

// The flag sits on the model asset, not on the component, so it holds for everything that uses
// that geometry. Clones are assets of their own and are flagged one by one.
void SetArticulated(CModelComponent* model) {
  CGeometryAsset* geometry = model->m_GeomObj.GetGeom();
  if (geometry != nullptr && geometry->m_pAsset != nullptr) {
    static_cast<CModel*>(geometry->m_pAsset)->SetArticulated(true);
  }
}

// A chip-stack object: one chip component skipping that many stack slots.
void CreateChipStack(u32 id, int stacksToSkip) {
  CCompositeObject* object = new CCompositeObject(id);
  object->AddComponent(new C3DChipComponent(stacksToSkip));
  object->Finalize();
}

// The level's file under key, or the fallback.
const char* LevelFile(u32 key, const char* fallback) {
  CLevel level;
  // Stays null when there is no current level or its table lacks the key, and the fallback is then
  // returned. A null fallback lets the caller see that the level names no file.
  const char* file = nullptr;
  if (CLevelManager::Get()->GetCurrentLevel(level)) {
    level.m_pLevelTable->TryToGetString(key, file);
  }
  return file != nullptr ? file : fallback;
}
}  // namespace

// Makes count objects, each with its own clone of the source model, so each can be posed
// separately. Callers may pass one array for both id lists, giving geometry and object the same
// id. The last parameter is ignored.
void gCreateArticulatedClonedObjects(u32 sourceGeom, int count, const u32* geomIds, const u32* objectIds, bool) {
  const CModel* source = LoadedModel(sourceGeom);
  SysAssert(source != nullptr, "gCreateArticulatedClonedObjects - geometry %s is not loaded!\n",
            GetStringFromSysID(sourceGeom));
  for (int i = 0; i < count; ++i) {
    const u32 geomId = geomIds[i];
    // Only the clone is allocated from the geometry heap; the pop comes before the object and its
    // components are created.
    MemPushHeap(GeometryHeap());
    CModel* clone = source->CloneModel(false);
    MemPopHeap();
    // The clone must be registered before the model component is made, since the component is
    // given only the id.
    Assets()->AddGeometry(clone, geomId, 0);
    CCompositeObject* object = new CCompositeObject(objectIds[i]);
    object->AddComponent(new CAnimControlComponent(true));
    CModelComponent* model = new CModelComponent(geomId, true);
    object->AddComponent(model);
    SetArticulated(model);
    object->Finalize();
    // Only clones of the dealer's card model lose their shadow; seat card stacks, chairs and
    // splatter keep the default.
    if (sourceGeom == kDealerCardSource) {
      model->m_GeomObj.SetShadowCasting(false);
    }
  }
}

// Registers the models that CreatePropObjects builds on, so it has to run first. The instancing
// manager is sized before any model is added to it.
void CGameFlow::Load3DProps() {
  CInstancedObjectManager::Get()->Initialize(kNumInstancedModels, kNumInstancedObjects);
  Load("Models/A_Model.rws", kCardStackSource);
  Load("Models/K_Model.rws", kDealerCardSource);
  Load("Models/B_Model.rws", kHandCardsGeometry);
  Load(LevelFile(kChairFileKey, "Models/R_Model.rws"), kChairGeometry);
  // The level prop is optional: with no file named by the level, nothing is loaded under its id.
  if (const char* prop = LevelFile(kLevelPropFileKey, nullptr)) {
    Load(prop, kLevelPropGeometry);
  }
  // Heights start at 1, so entry 0 of each name row is unused here. The format pads to two digits:
  // n = 3 loads Models/StackOfChips_03.rws.
  for (int n = 1; n <= kMaxChipsPerStack; ++n) {
    char file[64];
    std::snprintf(file, sizeof(file), "Models/StackOfChips_%2.2d.rws", n);
    // Only the full-height model gets the larger limit; every lower height is limited to 19
    // instances. Both rows use the same limit.
    const u32 maxInstances = n == kMaxChipsPerStack ? 217 : 19;
    CModel* model = LoadRequired(file, gs_ChipStackModelNames[0][n]);
    CInstancedObjectManager::Get()->AddModel(gs_ChipStackModelNames[0][n], model, maxInstances);
    MemPushHeap(GeometryHeap());
    // The second row is a clone under its own name, so the file is read once while the two rows
    // remain separate models.
    CModel* clone = model->CloneModel(false);
    MemPopHeap();
    Assets()->AddGeometry(clone, gs_ChipStackModelNames[1][n], 0);
    CInstancedObjectManager::Get()->AddModel(gs_ChipStackModelNames[1][n], clone, maxInstances);
  }
  Load("Models/moneystack.rws", kMoneyStack);
  Load("Models/dealer_button.rws", kDealerButton);
}

// Also releases the clones that CreatePropObjects registered for splatter, card stacks, dealer
// cards and chairs; DestroyPropObjects deletes only objects.
void CGameFlow::Release3DProps() {
  Release(kMoneyStack);
  Release(kDealerButton);
  for (int row = 0; row < 2; ++row) {
    // Starting at entry 1 matches the loading loop: with twenty heights, entries 1 to 20 of each
    // row are released.
    ReleaseAll(&gs_ChipStackModelNames[row][1], kMaxChipsPerStack);
  }
  ReleaseAll(ms_iSplatterChipStackNames, kMaxSeats);
  Release(kCardStackSource);
  ReleaseAll(ms_iPlayerCardStackNames, kMaxSeats);
  Release(kDealerCardSource);
  ReleaseAll(ms_iDealerCardsNames, kNumDealerCards);
  Release(kChairGeometry);
  ReleaseAll(ms_iPlayerChairNames, kMaxSeats);
  Release(kHandCardsGeometry);
  Release(kLevelPropGeometry);
  CInstancedObjectManager::Get()->Cleanup();
}

// Needs the models from Load3DProps. Props that move separately get cloned models, chip stacks get
// a chip component, and the single props use their loaded geometry directly.
void CGameFlow::CreatePropObjects() {
  CCompositeObject* money = new CCompositeObject(kMoneyStack);
  money->AddComponent(new CModelComponent(kMoneyStack, true));
  money->Finalize();
  gCreateArticulatedClonedObjects(kSplatterSource, kMaxSeats, ms_iSplatterChipStackNames, ms_iSplatterChipStackNames,
                                  false);
  for (u32 id : ms_iPlayerChipStackNames) {
    // Seat stacks skip one stack slot, while the pot's stack below skips none.
    CreateChipStack(id, 1);
  }
  CreateChipStack(kPotChipStack, 0);
  gCreateArticulatedClonedObjects(kCardStackSource, kMaxSeats, ms_iPlayerCardStackNames, ms_iPlayerCardStackNames,
                                  false);
  gCreateArticulatedClonedObjects(kChairGeometry, kMaxSeats, ms_iPlayerChairNames, ms_iPlayerChairNames, false);
  for (u32 id : ms_iPlayerTrinketNames) {
    CCompositeObject* trinket = new CCompositeObject(id);
    trinket->AddComponent(new CAnimControlComponent(false));
    // Trinkets begin with an empty model component and no geometry of their own.
    trinket->AddComponent(new CModelComponent());
    trinket->Finalize();
  }
  gCreateArticulatedClonedObjects(kDealerCardSource, kNumDealerCards, ms_iDealerCardsNames, ms_iDealerCardsNames,
                                  false);
  C3DCards& cards = *C3DCards::Get();
  for (int i = 0; i < kNumDealerCards; ++i) {
    // C3DCards keeps plain pointers to components owned by these objects, so DestroyPropObjects
    // must clear them when the objects go.
    cards.m_pCardObjects[i] = ModelOf(Object(ms_iDealerCardsNames[i]));
  }
  cards.m_iCardCount = kNumDealerCards;

  // The hand-held cards follow their bones, which the lifting clip moves.
  CCompositeObject* handCards = new CCompositeObject(kHandCardsProp);
  CModelComponent* handModel = new CModelComponent(kHandCardsGeometry, true);
  handCards->AddComponent(handModel);
  SetArticulated(handModel);
  handCards->AddComponent(new CAnimControlComponent(true));
  handCards->Finalize();
  if (LoadedModel(kLevelPropGeometry) != nullptr) {
    CCompositeObject* prop = new CCompositeObject(kLevelProp);
    CModelComponent* model = new CModelComponent(kLevelPropGeometry, true);
    prop->AddComponent(model);
    SetArticulated(model);
    prop->AddComponent(new CAnimControlComponent(true));
    prop->Finalize();
  }
  CCompositeObject* button = new CCompositeObject(kDealerButton);
  button->AddComponent(new CModelComponent(kDealerButton, true));
  button->Finalize();
  // The button starts out hidden.
  button->m_bIsHidden = 1;
  CCompositeObject* chair = new CCompositeObject(kDealerChair);
  chair->AddComponent(new CAnimControlComponent(true));
  // The dealer's chair shows the loaded chair model itself, while each seat has a clone. Flagging
  // it articulated therefore marks the source, after the seats' clones were made.
  CModelComponent* chairModel = new CModelComponent(kChairGeometry, true);
  chair->AddComponent(chairModel);
  SetArticulated(chairModel);
  chair->Finalize();
}

// Deletes the props' objects and empties the card table's pointers; models stay registered until
// Release3DProps.
void CGameFlow::DestroyPropObjects() {
  for (u32 id : {kHandCardsProp, kLevelProp, kDealerButton, kDealerChair}) {
    Delete(id);
  }
  C3DCards& cards = *C3DCards::Get();
  // Taken by reference, so that setting card to null clears the array entry itself. The array
  // holds components, hence the object to delete is fetched through the parent.
  for (CAbstractComponent*& card : cards.m_pCardObjects) {
    if (card != nullptr) {
      delete card->GetParentObject();
      card = nullptr;
    }
  }
  cards.m_iCardCount = 0;
  DeleteAll(ms_iDealerCardsNames, kNumDealerCards);
  DeleteAll(ms_iPlayerTrinketNames, kMaxSeats);
  DeleteAll(ms_iPlayerChairNames, kMaxSeats);
  DeleteAll(ms_iPlayerCardStackNames, kMaxSeats);
  // The bet stacks are not made in CreatePropObjects, but they are deleted here with the other
  // table props.
  DeleteAll(ms_iBetChipStackNames, kMaxSeats);
  DeleteAll(ms_iPlayerChipStackNames, kMaxSeats);
  DeleteAll(ms_iSplatterChipStackNames, kMaxSeats);
  Delete(kPotChipStack);
  Delete(kMoneyStack);
}
