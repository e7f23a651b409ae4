// The scene's characters: the player blueprints, every table's dealer and every session
// player as objects, the focused table's bodies as partial clones of the base bodies in the
// seats' heaps, and their release. There is no crowd on this console.
#include "Game/Code/GameFlowPlayers.h"

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CharacterBlueprints.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GeometryLists.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Math/Random.h"
#include "Shell/Code/DemoManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Table/Table.h"

// Points into the global table, which holds the array itself. BuildPlayerBlueprints makes the
// array anew and CreatePlayerGeometry looks it up again, so don't keep a copy of this pointer
// across games.
CTable* gpPlayerBlueprints = nullptr;

namespace {
// The same key as kBlueprintArray in GameFlowPlayerLists.cpp, whose mesh and swap lists read this
// array; the two must stay equal.
const u32 kPlayerBlueprints = 0xAD96255F;
const u32 kCustomizeOptions = 0x68250197;
const u32 kRandomOptions = 0xBB16FF60;
const u32 kNetDealerBlueprint = 0x6CB418BC;
const u32 kProfileBlueprint = 0x3F9C649B;
const u32 kRandom = SYSID("Random");
const u32 kProfileFemale = 0xB58B7593;
const u32 kExtras = SYSID("extras");
const u32 kDealerExtras = 0x5C60CB6A;
const u32 kNoExtras = SYSID("none");
const u32 kIdleSequence = 0x23DB4AEA;
const u32 kTwoSidedMeshes[] = {0xBB4473E0, 0x996A5959};
const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kCareerHomeGameEvent = 0x6EED9C44;
// The last of the ten heap slots, 0 to 9; the focused table's dealer is built in it.
const int kDealerSlot = 9;
// Bounds the search for a free dealer in GetRandomDealerBlueprint, which would otherwise never end
// once every entry is taken.
const int kMaxAllocationSteps = 100;
// Dealer blueprint lists: the test demo, multi-table tournaments, the career's home game and
// its other events, the personal room, and every other game.
const u32 kDealersTestDemo = 0xEF472209;
const u32 kDealersMultiTable = 0x25AEC717;
const u32 kDealersHomeGame = 0x8F43A0A9;
const u32 kDealersCareer = 0x732F6C31;
const u32 kDealersPersonalRoom = 0x38B1D0CA;
const u32 kDealersDefault = 0x4490D72B;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

// Takes a null object, so callers can pass a lookup straight in. The cast is unchecked: T must be
// the class, or a base of the class, that was added under this type for that id.
template <typename T>
T* Component(CCompositeObject* object, u32 type) {
  return object != nullptr ? static_cast<T*>(object->GetComponent(type)) : nullptr;
}

// Null both when nothing is registered under id and when the entry holds no asset, so callers test
// one result for either case.
CModel* LoadedModel(u32 id) {
  CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(id, false);
  return geometry != nullptr ? static_cast<CModel*>(geometry->m_pAsset) : nullptr;
}

// The same test as in SlotGetsHeap, which leaves slots 0 and 2 without a heap. If the two differ,
// CreatePlayerGeometry shifts players to slots that don't fit the heaps made.
bool InHomeGameEvent() {
  return gGetCurrentSaveDataType() == SAVED_DATA_VORN_EVENT && gIsDemoMode() == 0 && gInCareerGameArea() &&
         CCareerManager::Get()->m_iCurrentEvent == kCareerHomeGameEvent;
}

// One character object: its character, a voice, an empty model and its channels.
void BuildCharacterObject(u32 id, CAnimatedCharacterComponent* character, const char* voicePrefix) {
  CCompositeObject* object = new CCompositeObject(id);
  object->AddComponent(character);
  object->AddComponent(new CVoiceAnimComponent(voicePrefix));
  // The model starts without geometry; AttachBody sets it later, and only for characters that get
  // a body.
  object->AddComponent(new CModelComponent);
  object->AddComponent(new CAnimControlComponent(false));
  object->Finalize();
}

// The object's body, model geometry and channels let go, then its registered geometries.
void DetachBody(u32 id, u32 headId) {
  CCompositeObject* object = Object(id);
  // The character goes first because its body is the address of the model component's m_GeomObj,
  // which the next step clears. A missing object skips these three steps, but the geometries below
  // are still released.
  if (auto* character = Component<CAnimatedCharacterComponent>(object, COMPONENT_ANIMATED_CHARACTER)) {
    character->SetBody(nullptr);
  }
  if (auto* model = Component<CModelComponent>(object, COMPONENT_MODEL)) {
    model->ClearGeometryPointer();
  }
  if (auto* channels = Component<CAnimControlComponent>(object, COMPONENT_ANIM_CONTROL)) {
    channels->StopAll();
    channels->ClearModelPointers();
  }
  if (CAssetManager* assets = CAssetManager::s_pGlobalAssetManager) {
    assets->ReleaseGeometry(id);
    assets->ReleaseGeometry(headId);
  }
}

}  // namespace

// The body of a blueprint under id, cloned from its base body with the blueprint's meshes and
// texture swaps into the current allocation set, with its look applied; false when the base
// body is not loaded.
bool gBuildCharacterBody(CTable* blueprint, CTable* options, u32 id) {
  // The base body must already be loaded. The steps run in a fixed order: build the two lists,
  // clone the base body under id, build its display lists, then apply the look. A failure before
  // the look returns false, and callers then attach nothing.
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  const CModel* base = assets != nullptr ? LoadedModel(gGetBaseBodyID(blueprint)) : nullptr;
  if (base == nullptr) {
    return false;
  }
  CTable* global = CTable::s_pGlobalTable;
  // Both lists are single global tables used for one character after another, so the previous
  // character's entries are dropped before they are filled again.
  global->Delete(kBlueprintMeshList);
  global->Delete(kBlueprintTextureSwapList);
  // The swap list reads every option, which gives one the blueprint leaves out its first
  // value: the mesh list then lists that value's meshes too.
  gCreateTextureSwapListFromBlueprint(blueprint);
  gCreateMeshListFromBlueprint(blueprint);
  if (!assets->LoadPartialGeometryFromMemory(base, id, global->GetTable(kBlueprintMeshList, true),
                                                                 global->GetTable(kBlueprintTextureSwapList, true),
                                                                 true)) {
    return false;
  }
  CModel* model = LoadedModel(id);
  if (model == nullptr) {
    return false;
  }
  model->BuildDisplayLists();
  // A custom head is applied as the head a blueprint without one gets.
  u32 head = 0;
  // The head is removed from a copy, so the player's own blueprint keeps its custom head setting.
  const bool customHead = blueprint->TryToGetSysID(kBlueprintHead, head) && head == kCustomHead;
  // Declared outside the branch because the customize manager is given its address and works with
  // it until Exit.
  CTable scratch;
  if (customHead) {
    scratch.CopyTable(*blueprint);
    scratch.Delete(kBlueprintHead);
  }
  CGObject body;
  body.Init(assets->GetGeometry(id, true));
  // One shared manager serves every character, so each Init here is paired with an Exit before the
  // next blueprint is handled.
  CCustomizeManager* customize = CCustomizeManager::Get();
  customize->Init(customHead ? &scratch : blueprint, options, nullptr);
  customize->SetModelVisualProperties(&body);
  customize->Exit();
  // Each key names a table in the options that lists meshes to draw from both sides; null options
  // or an absent table leaves the body as it is.
  for (u32 list : kTwoSidedMeshes) {
    CTable* meshes = nullptr;
    if (options != nullptr && options->TryToGetTable(list, meshes)) {
      gSetGeoms2Sided(id, meshes);
    }
  }
  return true;
}

void gKeepMusicStreaming() {
  if (CMusic::Get()->IsPlaying(E_MUSIC)) {
    CMusic::Get()->Update();
  }
}

// Choosing the set has a lasting effect: later loads use it until another set is chosen, so both
// callers go back to the temporary set right after building the body.
void gSetupSlotLoading(int slot) {
  if (MemHeapExists(CGameFlow::ms_iPlayerHeapGeometryNames[slot])) {
    gSetupPlayerLoading(slot);
  } else {
    gSetupTemporaryAssetLoading();
  }
}

// Fills the given table in one of two ways: a copy of the blueprint the profile names, or a
// generated look. An inactive player's table stays as it was and the result is null; otherwise the
// customisation options are returned.
CTable* CGameFlow::BuildPlayerBlueprint(CTable* blueprint, int sessionIndex) {
  CPokerPlayer* player = gs_Poker.GetSessionPlayer(sessionIndex);
  SysAssert(player != nullptr, "NULL in GetSessionPlayer\n");
  if (!gs_Poker.IsSessionPlayerActive(sessionIndex)) {
    return nullptr;
  }
  // A player without a profile (a game set up without the roster) gets a generated look.
  CTable* profile = player->m_pPlayerProfile;
  CTable* global = CTable::s_pGlobalTable;
  CTable* options = global->GetTable(kCustomizeOptions, false);
  // Starts as Random, so a player with no profile, or whose profile names no blueprint, takes the
  // generated path. So does one whose named table does not exist.
  u32 name = kRandom;
  if (profile != nullptr) {
    profile->TryToGetSysID(kProfileBlueprint, name);
  }
  CTable* named = nullptr;
  if (name != kRandom && global->TryToGetTable(name, named)) {
    blueprint->DeleteAllItems();
    blueprint->CopyTable(*named);
    return options;
  }
  // A generated opponent: the same look every time, from its name.
  blueprint->DeleteAllItems();
  CTable scratch;
  bool female = false;
  if (profile != nullptr) {
    profile->TryToGetBoolean(kProfileFemale, female);
  }
  // The scratch table carries only the gender, handed to the randomizer beside the blueprint being
  // filled.
  scratch.AddSysID(kBlueprintGender, female ? kGenderFemale : kGenderMale);
  CCustomizeManager* customize = CCustomizeManager::Get();
  customize->Init(blueprint, options, nullptr);
  // Seeding from the name makes the choices repeat for that name. The seed must be set directly
  // before the randomizing, with no other draw from this generator in between.
  EngAsyncRandom.SetSeed(static_cast<s32>(CStringToID(player->m_Name)));
  customize->RandomizeBlueprint(global->GetTable(kRandomOptions, false), &scratch);
  u32 voice = 0;
  // Written after the randomizing, so that a voice set in the profile has the last word.
  if (profile != nullptr && profile->TryToGetSysID(kBlueprintVoice, voice)) {
    blueprint->AddSysID(kBlueprintVoice, voice);
  }
  // The generator is shared, so it is seeded from the clock again; otherwise later draws would
  // follow the fixed sequence of this player's name.
  EngAsyncRandom.SetSeed(static_cast<s32>(CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0));
  customize->Exit();
  return options;
}

void CGameFlow::BuildPlayerBlueprints() {
  CTable* global = CTable::s_pGlobalTable;
  global->Delete(kPlayerBlueprints);
  gpPlayerBlueprints = global->AddTable(kPlayerBlueprints);
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    // A table is appended even for an inactive player and then stays empty. That keeps position
    // equal to session index: with player 1 inactive, player 2 is still found at index 2.
    BuildPlayerBlueprint(gpPlayerBlueprints->AddTableToTail(), index);
  }
}

// Picks an unused dealer from the list that fits the kind of game. Call it for table 0 first,
// since that call clears the allocations of the previous round. A missing or empty list gives
// null.
CTable* CGameFlow::GetRandomDealerBlueprint(int table) {
  if (table == 0) {
    gs_Poker.ClearDealerAllocation();
  }
  const CPokerGame* game = gs_Poker.GetGame();
  u32 listName = kDealersDefault;
  if (gIsDemoMode() == DEMO_MODE_TEST) {
    listName = kDealersTestDemo;
  } else if (game != nullptr && game->m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
    listName = kDealersMultiTable;
  } else if (gGetCurrentSaveDataType() == SAVED_DATA_VORN_EVENT && gIsDemoMode() == 0 && gInCareerGameArea()) {
    // The tests run from special to general: a test demo or a multi-table tournament is settled
    // before the career is asked, and the personal room counts only outside a career event.
    listName = CCareerManager::Get()->m_iCurrentEvent == kCareerHomeGameEvent ? kDealersHomeGame : kDealersCareer;
  } else if (CLevelManager::Get()->GetCurrentLevelID() == kPersonalRoomLevel) {
    listName = kDealersPersonalRoom;
  }
  CTable* list = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(listName, list) || list->m_iNumItems == 0) {
    return nullptr;
  }
  // The smaller of the two sizes keeps the index inside both the list and the allocation array.
  const int count = list->m_iNumItems < CPokerSession::kNumDealerAllocations ? list->m_iNumItems
                                                                             : CPokerSession::kNumDealerAllocations;
  int index = GameRandom.GetRandom(count);
  // Starts at a random entry and walks on to the first free one, wrapping at the end: with three
  // dealers and entry 2 taken, the next tried is (2 + 1) % 3 = 0. With all taken, the walk stops
  // at the step limit and a dealer is used twice.
  for (int step = 0; step < kMaxAllocationSteps && gs_Poker.m_DealerAllocation[index] != 0; ++step) {
    index = (index + 1) % count;
  }
  // Stored as table + 1 because 0 marks a free entry: table 0 is written as 1.
  gs_Poker.m_DealerAllocation[index] = table + 1;
  m_iDealerBPIndex = index;
  u32 name = 0;
  list->TryToGetSysIDByIndex(index, name);
  return CTable::s_pGlobalTable->GetTable(name, false);
}

void CGameFlow::CreateDealerObjects() {
  CTable* options = CTable::s_pGlobalTable->GetTable(kCustomizeOptions, false);
  // A net game gives all its tables this one blueprint instead of drawing a dealer for each.
  CTable* shared = CLevelManager::Get()->IsNetGame() ? CTable::s_pGlobalTable->GetTable(kNetDealerBlueprint, false)
                                                     : nullptr;
  for (int table = 0; table < gs_Poker.GetNumGames(); ++table) {
    CTable* blueprint = CLevelManager::Get()->IsNetGame() ? shared : GetRandomDealerBlueprint(table);
    if (blueprint != nullptr) {
      // This changes the blueprint in the global table, not a copy; DestroyHumanObjects sets the
      // entry back to none.
      blueprint->AddSysID(kExtras, kDealerExtras);
    }
    BuildCharacterObject(gGetDealerID(table), new CPokerDealerComponent(blueprint, options, true, gs_Poker.GetGame(table)),
                         gGetVoicePrefix(options, blueprint));
  }
}

// Only the focused table's dealer gets a body, after the geometry of all dealers is let go.
// CreateDealerObjects must have run first, as the asserts demand an object and a character.
void CGameFlow::CreateDealerGeometry() {
  ReleaseDealersGeometry(false);
  // A session without tables has no dealer to dress.
  if (gs_Poker.GetNumGames() == 0) {
    return;
  }
  const int table = gs_Poker.GetFocusedGameIndex();
  const u32 id = gGetDealerID(table);
  CCompositeObject* object = Object(id);
  SysAssert(object != nullptr, "CGameFlow::CreateDealerGeometry - no dealer object for table %d\n", table);
  auto* character = Component<CAnimatedCharacterComponent>(object, COMPONENT_ANIMATED_CHARACTER);
  SysAssert(character != nullptr, "CGameFlow::CreateDealerGeometry - the dealer of table %d has no character\n", table);
  // A dealer for whom no blueprint was found keeps its object but has no body.
  if (character->m_pBlueprint == nullptr) {
    return;
  }
  gSetupSlotLoading(kDealerSlot);
  const bool built = gBuildCharacterBody(character->m_pBlueprint, character->m_pOptions, id);
  // Restored before the result is tested, so a failed build doesn't leave later loads in the
  // dealer's slot.
  gSetupTemporaryAssetLoading();
  if (!built) {
    return;
  }
  AttachBody(object, id, kDealerSlot);
  character->HideCardsOnHead();
  character->PlayAnimSequence(kIdleSequence);
  object->Update();
}

// Joins a built body to its object: geometry into the model component, that component's object to
// the character, then the channels to the new model. The geometry must already be registered under
// geometryId.
void CGameFlow::AttachBody(CCompositeObject* object, u32 geometryId, int slot) {
  const bool heap = MemHeapExists(ms_iPlayerHeapGeometryNames[slot]);
  if (heap) {
    // While SetGeom runs, the slot's heap is the current one. The flag read above decides both
    // push and pop, so they stay balanced.
    MemPushHeap(ms_iPlayerHeapGeometryNames[slot]);
  }
  auto* model = Component<CModelComponent>(object, COMPONENT_MODEL);
  model->SetGeom(geometryId, true);
  if (heap) {
    MemPopHeap();
  }
  auto* character = Component<CAnimatedCharacterComponent>(object, COMPONENT_ANIMATED_CHARACTER);
  character->SetBody(&model->m_GeomObj);
  if (auto* channels = Component<CAnimControlComponent>(object, COMPONENT_ANIM_CONTROL)) {
    channels->UpdateModel();
  }
}

void CGameFlow::CreatePlayerObjects() {
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    CTable* blueprint = gpPlayerBlueprints != nullptr ? gpPlayerBlueprints->GetTableByIndex(index, false) : nullptr;
    // An empty blueprint marks an inactive session player; it gets no options, just like a missing
    // one.
    CTable* options = blueprint != nullptr && blueprint->m_iNumItems > 0
                          ? CTable::s_pGlobalTable->GetTable(kCustomizeOptions, false)
                          : nullptr;
    BuildCharacterObject(gGetPlayerID(index),
                         new CPokerPlayerComponent(blueprint, options, true, gs_Poker.GetSessionPlayer(index)),
                         gGetVoicePrefix(options, blueprint));
  }
}

// Gives the focused table's active players their bodies, then places and binds all characters. The
// objects from CreatePlayerObjects must exist. Without a blueprint array it returns before
// anything is released.
void CGameFlow::CreatePlayerGeometry() {
  // Looked up again for each level: the table is made anew with every game.
  gpPlayerBlueprints = CTable::s_pGlobalTable->GetTable(kPlayerBlueprints, false);
  if (gpPlayerBlueprints == nullptr) {
    return;
  }
  // The old bodies go before new ones are built, because the new clones are registered under the
  // same ids.
  ReleasePlayersGeometry(true);
  CreateMasterMeshList();
  CreateTextureLists();
  const CPokerGame* focused = gs_Poker.GetGame();
  const bool homeGame = InHomeGameEvent();
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    const CPokerPlayer* player = gs_Poker.IsSessionPlayerActive(index) ? gs_Poker.GetSessionPlayer(index) : nullptr;
    // Players at other tables keep their objects but get no body here.
    if (player == nullptr || focused == nullptr || player->m_pGame != focused) {
      continue;
    }
    CTable* blueprint = gpPlayerBlueprints->GetTableByIndex(player->m_SessionPlayerIndex, false);
    if (blueprint == nullptr) {
      continue;
    }
    const u32 id = gGetPlayerID(player->m_SessionPlayerIndex);
    CPokerPlayerComponent* character = gGetPokerPlayerComponent(player->m_SessionPlayerIndex);
    // In the home game slots 0 and 2 have no heap, so seats move up by three: seat 0 builds in
    // slot 3 and seat 2 in slot 5.
    const int slot = homeGame ? player->m_PlayerIndex + 3 : player->m_PlayerIndex;
    gSetupSlotLoading(slot);
    const bool built = gBuildCharacterBody(blueprint, character->m_pOptions, id);
    gSetupTemporaryAssetLoading();
    gKeepMusicStreaming();
    if (!built) {
      continue;
    }
    CCompositeObject* object = character->GetParentObject();
    AttachBody(object, id, slot < 10 ? slot : player->m_PlayerIndex);
    FinalizeGraphicalPlayer(player->m_SessionPlayerIndex, blueprint, character->m_pOptions);
    character->m_bNeedsReset = true;
    object->Update();
    // The flag belongs to the character and outlives its body, so the cards are shown again on the
    // newly attached one.
    if (character->m_bCardsOnHead) {
      character->ShowCardsOnHead();
    }
    gKeepMusicStreaming();
  }
  RespotAllPlayers();
  BindCharactersToSession();
  // Runs over every session player, including those at other tables who were given no body above.
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    auto* character = Component<CPokerPlayerComponent>(Object(gGetPlayerID(index)), COMPONENT_ANIMATED_CHARACTER);
    if (character != nullptr) {
      character->m_bIsSeated = true;
      character->m_bNeedsReset = true;
      character->PlayAnimSequence(kIdleSequence);
    }
  }
}

// Covers every slot, not just those in use: characters beyond the session's players and dealers
// beyond its tables get null, so none keeps a pointer from an earlier session.
void CGameFlow::BindCharactersToSession() {
  for (int index = 0; index < NUM_PLAYER_SLOTS; ++index) {
    if (auto* character = Component<CPokerPlayerComponent>(Object(gGetPlayerID(index)), COMPONENT_ANIMATED_CHARACTER)) {
      character->m_pPlayer = index < gs_Poker.GetMaxSessionPlayers() ? gs_Poker.GetSessionPlayer(index) : nullptr;
    }
  }
  for (int table = 0; table < NUM_DEALERS; ++table) {
    if (auto* dealer = Component<CPokerDealerComponent>(Object(gGetDealerID(table)), COMPONENT_ANIMATED_CHARACTER)) {
      dealer->m_pGame = table < gs_Poker.GetNumGames() ? gs_Poker.GetGame(table) : nullptr;
    }
  }
}

void CGameFlow::CreateNPCObjects() {
  m_NumNonPlayers = 0;
  // Background characters only where the platform has the power for them: never here.
  SysAssert(!gOkForCrowdNPCs(), "CGameFlow::CreateNPCObjects - no crowd is built on this console\n");
}

void CGameFlow::ReleasePlayersGeometry(bool keepMusicRunning) {
  for (int index = 0; index < NUM_PLAYER_SLOTS; ++index) {
    if (keepMusicRunning) {
      gKeepMusicStreaming();
    }
    // Done for all slots whether or not they hold a player, since DetachBody copes with an id that
    // has no object.
    DetachBody(gGetPlayerID(index), gGetPlayerHeadID(index));
  }
}

// The flag is ignored: unlike the players' release, this one never services the music.
void CGameFlow::ReleaseDealersGeometry(bool) {
  for (int table = 0; table < NUM_DEALERS; ++table) {
    DetachBody(gGetDealerID(table), gGetDealerHeadID(table));
  }
}

void CGameFlow::DestroyHumanObjects() {
  for (int table = 0; table < NUM_DEALERS; ++table) {
    CCompositeObject* object = Object(gGetDealerID(table));
    auto* dealer = Component<CAnimatedCharacterComponent>(object, COMPONENT_ANIMATED_CHARACTER);
    if (dealer != nullptr && dealer->m_pBlueprint != nullptr) {
      // Must come before the delete, because the blueprint is reached through the dealer's
      // component. The blueprint lives on in the global table and would otherwise keep the
      // dealer's extras.
      dealer->m_pBlueprint->AddSysID(kExtras, kNoExtras);
    }
    delete object;
  }
  for (int index = 0; index < NUM_PLAYER_SLOTS; ++index) {
    delete Object(gGetPlayerID(index));
  }
  delete Object(gGetHostsObjectID());
  m_pHostComponent = nullptr;
}
