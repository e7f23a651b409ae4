/*
 * Loads start-up assets in a fixed order, and most loaders only warn when something is missing, so
 * that the rest still loads. The asset manager's allocation settings are shared state: the camera
 * animations and the custom players change them, and the permanent settings are put back
 * afterwards. The tables come first because later steps look things up in the global table, where
 * finished steps also leave flags. The custom-player models can be loaded and released again on
 * their own.
 */
#include "Game/Code/PermanentAssets.h"

#include <cstdio>

#include "Assets/AssetIndex.h"
#include "Assets/AssetManager.h"
#include "Game/Code/AnimLoader.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/GeometryLists.h"
#include "Game/Code/VoiceAnim.h"
#include "Script/ScriptFile.h"
#include "System/Config/ConfigFile.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Assets/MaterialList.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

const u32 kCardFolder = 0xFD93FA44;
const u32 kCardExtension = 0xAADFC9B2;
const u32 kCardsLoaded = 0x4D5AF91E;
const u32 kCameraAnimsLoaded = 0xC6904EF7;
const u32 kPermanentModels = SYSID("ModelsPermanentAllPlatforms");
const u32 kOptionLipSyncFromSource = 0x33E66BCE;

struct SCustomPlayer {
  const char* pIndexFile;
  const char* pModelFile;
  const char* pModelName;
  u32 iLoadedFlag;
};
// The row number is the slot under which LoadAssetIndices stores an index, and MarkTwoSidedMeshes
// takes rows 0 and 2 as male. Reordering the rows changes both.
const SCustomPlayer kCustomPlayers[4] = {
    {"Players/Custom_Player.idx", "Players/Custom_Player.vqd", "Custom_Player", 0xD05D6B27},
    {"Players/Custom_Player_F.idx", "Players/Custom_Player_F.vqd", "Custom_Player_F", 0xC1C9E723},
    {"Players/Custom_Player_Pros.idx", "Players/Custom_Player_Pros.vqd", "Custom_Player_Pros", 0xE9819F59},
    {"Players/Custom_Player_Pros_F.idx", "Players/Custom_Player_Pros_F.vqd", "Custom_Player_Pros_F", 0xF1518506},
};

CAssetManager* Assets() { return CAssetManager::s_pGlobalAssetManager; }

// Binary table files into the global table on the heap; a file that cannot be loaded is warned of.
template <size_t N>
void LoadTableFiles(const char* const (&files)[N], u32 heap, const char* who) {
  for (const char* file : files) {
    // A failure is reported and the loop goes on, so one missing file does not cost the others.
    if (!LoadScriptBinary(file, heap)) {
      SysWarning("%s - WARNING! %s could not be loaded.\n", who, file);
    }
  }
}

// The characters' animation types and idle pool, their animation list, the customisable
// players' options, sliders and the hosts' blueprints, the dealers, and the commentators'
// phrase tables, the scripted table events and the personal room editor's tables.
void LoadCharacterTables() {
  const char* const files[] = {"Characters/CharacterAnims.vqb", "Characters/CharacterAnimSets.vqb",
                               "Characters/CustomPlayers.vqb", "Characters/Dealers.vqb",
                               "Commentary/Commentary.vqb",     "Commentary/ScriptedEvents.vqb",
                               "PersonalRoom/RoomEditor.vqb"};
  LoadTableFiles(files, SYSID("HeapRwDriverData"), "LoadPermanentAssets");
}

void AddPermanentTexture(const char* file, u32 name) {
  SysMessage("LoadPermanentAssets - texture %s\n", file);
  if (Assets()->AddTextureFromFile(file, name, true) == nullptr) {
    SysWarning("LoadPermanentAssets - WARNING! %s could not be loaded.\n", file);
  }
}

void LoadChipTextures() {
  const char* extension = g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_X360 ? "dds" : "png";
  for (int i = 0; i < kNumChipDenoms; ++i) {
    char file[128];
    // The file is named by the chip's value but registered under the ID for its index: a value of
    // 100 reads chip_100.dds on the X360 and chip_100.png elsewhere.
    std::snprintf(file, sizeof file, "Textures/chip_%d.%s", gs_ChipDenomValues[i], extension);
    AddPermanentTexture(file, gGetDenomTexture(i));
  }
}

void LoadCardTextures() {
  CTable& global = *CTable::s_pGlobalTable;
  const char* folder = "Textures/cards/";
  const char* extension = ".png";
  // The folder and extension set above are defaults which the global table may replace. This
  // extension carries its own dot, unlike the one for the chips.
  global.TryToGetString(kCardFolder, folder);
  global.TryToGetString(kCardExtension, extension);
  CTable* list = nullptr;
  SysAssert(global.TryToGetTable(SYSID("CardTextureList"), list), "The table %s is missing!\n",
            "CardTextureList");
  // Each item's name becomes the ID of its texture, so the list needs named items.
  SysAssert(list->IsStruct(), "Table %s MUST be a struct!\n", "CardTextureList");
  for (int i = 0; i < list->m_iNumItems; ++i) {
    const CTableItem* item = list->GetItemByIndex(i);
    SysAssert(item->GetType() == CTableString::ms_iTypeID, "CardTextureList - %s is not a string!\n",
              GetStringFromSysID(item->GetName()));
    char file[256];
    // With the defaults, an item whose text is "back" reads Textures/cards/back.png.
    std::snprintf(file, sizeof file, "%s%s%s", folder, static_cast<const CTableString*>(item)->GetString(), extension);
    AddPermanentTexture(file, item->GetName());
  }
  global.AddBoolean(kCardsLoaded, true);
}

void LoadCameraAnimations() {
  const u32 heap = SYSID("HeapPermAnimFast");
  // The current settings are read, changed and written back, so only the two animation heaps move
  // and the other geometry heaps stay as they were.
  SGeometryAssetAllocDesc geometry = Assets()->GetGeometryAllocDesc();
  geometry.heapAnimation = geometry.heapGPUAnimation = heap;
  Assets()->SetGeometryAllocDesc(geometry);
  Assets()->SetAnimationAllocDesc({heap, heap});
  CAnimLoader::LoadFromTable(SYSID("DefaultCameraAnimations"), "Animations/Camera/", "DefaultCameraAnimations",
                             true);
  CTable::s_pGlobalTable->AddBoolean(kCameraAnimsLoaded, true);
  // Undoes the heap change above; without it, later loads would go on using the camera animations'
  // heap.
  gSetupPermanentAssetLoading();
}

void LoadPermanentModels() {
  // UV animations are off only while these models load. The flag ends as false whatever it was
  // before.
  g_bDisableUVAnims = true;
  const u32 start = CSystem::s_pCSystem->GetTime();
  gLoadGeometryViaTable(kPermanentModels, "ModelsPermanentAllPlatforms", false);
  SysMessage("Time spent loading permanent geometry: %i.\n", CSystem::s_pCSystem->ElapsedTime(start));
  g_bDisableUVAnims = false;
}

void LoadAssetIndices() {
  for (u32 slot = 0; slot < 4; ++slot) {
    CAssetIndex* index = new CAssetIndex;
    // On success SetStoredIndices takes the index over and it must not be deleted here. On failure
    // it is deleted and nothing is stored for the slot.
    if (index->ReadFromFile(kCustomPlayers[slot].pIndexFile) && index->m_bIsLoaded) {
      CAssetIndex::SetStoredIndices(slot, index);
    } else {
      SysMessage("LoadPermanentAssets - no asset index %s\n", kCustomPlayers[slot].pIndexFile);
      delete index;
    }
  }
}

// Leaves the temporary allocation settings in force, so a caller that goes on to load permanent
// assets must set those up again.
void LoadCustomPlayers(void (*pBetween)()) {
  gSetupTemporaryAssetLoading();
  const u32 heap = SYSID("HeapRwGeometry");
  for (const SCustomPlayer& player : kCustomPlayers) {
    // pBetween runs before rows 1 and 2 only, which is twice in all: not before the first model
    // and not before the last.
    if (pBetween != nullptr && &player != &kCustomPlayers[0] && &player != &kCustomPlayers[3]) {
      pBetween();
    }
    Assets()->LoadGeometry(player.pModelFile, CStringToID(player.pModelName), 0, false, heap);
    CTable::s_pGlobalTable->AddBoolean(player.iLoadedFlag, true);
  }
}

// Hair meshes of the male models (0 and 2) and the female ones (1 and 3), heads of all four.
void MarkTwoSidedMeshes() {
  CTable* options = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(SYSID("CustomPlayerOptions"), options)) {
    return;
  }
  const struct {
    const char* pOptions;
    bool bMale;
    bool bFemale;
  } groups[] = {{"Male_Hair", true, false}, {"Female_Hair", false, true}, {"head", true, true}};
  for (const auto& group : groups) {
    CTable* table = nullptr;
    if (!options->TryToGetTable(CStringToID(group.pOptions), table)) {
      continue;
    }
    for (int slot = 0; slot < 4; ++slot) {
      const bool bMale = slot == 0 || slot == 2;
      // Slot 1, a female model, skips "Male_Hair" and takes "Female_Hair" and "head"; slot 2 takes
      // "Male_Hair" and "head".
      if (bMale ? group.bMale : group.bFemale) {
        gSetGeoms2Sided(CStringToID(kCustomPlayers[slot].pModelName), table);
      }
    }
  }
}

}  // namespace

void LoadPermanentAssets() {
  gSetupPermanentAssetLoading();
  LoadCharacterTables();
  LoadChipTextures();
  LoadCardTextures();
  CAnimLoader::LoadFromTable(SYSID("PlayerShellAnims"), "Animations/", "PlayerShellAnims", true);
  LoadCameraAnimations();
  LoadPermanentModels();
  // The binary scripts are the default; the source is read only when the option is set to
  // something other than 0. A failure is logged and start-up goes on.
  const bool lipSync = CConfigFile::GetInteger(kOptionLipSyncFromSource, 0) != 0 ? LoadVoiceAnimScriptsFromSource()
                                                                                  : LoadVoiceAnimScriptsFromBinary();
  if (!lipSync) {
    SysMessage("Failed to load voice anim scripts!\n");
  }
  LoadAssetIndices();
  // Needs the "CustomPlayerOptions" table in the global table by now; without it no mesh is made
  // two-sided.
  gLoadCustomPlayerModels(nullptr);
  // The custom players were loaded with temporary settings, so the permanent ones are put back for
  // whatever loads next.
  gSetupPermanentAssetLoading();
}

void gLoadAITables() {
  const char* const files[] = {"AI/AIDefaults.vqb", "AI/CharacterProfiles.vqb", "AI/HoleStrengths.vqb",
                               "AI/PokerTexts.vqb", "AI/CareerTables.vqb", "AI/SavedGameTables.vqb",
                               "AI/CareerSave.vqb", "AI/UnlockConditions.vqb", "AI/Roster.vqb"};
  LoadTableFiles(files, SYSID("HeapKYVAI"), "gLoadAITables");
}

void gLoadCustomPlayerModels(void (*pBetween)()) {
  LoadCustomPlayers(pBetween);
  MarkTwoSidedMeshes();
}

// Looks the models up by the same name IDs under which they were loaded. The stored asset indices
// are not touched.
void gReleaseCustomPlayerModels() {
  for (const SCustomPlayer& player : kCustomPlayers) {
    Assets()->ReleaseGeometry(CStringToID(player.pModelName));
  }
}
