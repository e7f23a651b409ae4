/*
 * Turns a character's blueprint, a table of option names and chosen values, into global lists of
 * meshes and texture swaps, a base body id and a voice prefix. A choice is resolved through the
 * options table: the option, then its values, then the chosen value. Conditions are evaluated by
 * the one shared customisation manager, so the two builders that take a blueprint, and the head
 * hiding, open a CBlueprintSession before they test any. The body id and the voice prefix are
 * plain lookups with defaults and need no session.
 */
#include "Game/Code/CharacterBlueprints.h"

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kOptionValues = SYSID("Values");
const u32 kValueMeshes = 0x3E50F225;
const u32 kValueVariants = 0x02E28305;
const u32 kVariantConditions = 0x422977BC;
const u32 kValueSwaps = 0x1B67079E;
const u32 kValueConditionalSwaps = 0x693A661E;
const u32 kOptionNoMeshesWhen = 0xBC8960F6;
const u32 kOptionMeshesOnlyWhen = 0xC24691B5;
const u32 kOptionDefault = 0xB6B09961;
const u32 kSwapSource = SYSID("src");
const u32 kSwapDest = 0x7799D66C;
const u32 kVoicePrefix = 0x6C4E7971;
const u32 kIsPro = 0x40801D41;
const u32 kYes = 0x8A18CA56;
const int kMaxHeadAreaOptions = 25;

CTable* GlobalList(u32 name) {
  CTable* list = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(name, list)) {
    list = CTable::s_pGlobalTable->AddTable(name);
  }
  return list;
}

// The table of the value an option has in a blueprint, or null.
CTable* ValueTable(const CTable* options, u32 option, u32 value) {
  CTable* entry = nullptr;
  CTable* values = nullptr;
  CTable* chosen = nullptr;
  // Each lookup reads the table filled by the one before it, so the order of the tests matters and
  // the first miss ends the chain with null.
  return options->TryToGetTable(option, entry) && entry->TryToGetTable(kOptionValues, values) &&
                 values->TryToGetTable(value, chosen)
             ? chosen
             : nullptr;
}

// Whether the conditions at key of a table exist and hold in the bound blueprint.
bool ConditionsHold(const CTable* table, u32 key) {
  CTable* conditions = nullptr;
  // A missing condition table counts as not holding: a variant without conditions is skipped, and
  // an option without a "no meshes" entry is not blocked. The manager must already be bound to the
  // blueprint, so call this only while a CBlueprintSession is open.
  return table->TryToGetTable(key, conditions) && CCustomizeManager::Get()->EvaluateOptionConditions(conditions);
}

// Calls fn with each table of an array, or with the table itself when it is one record.
template <typename Fn>
void ForEachRecord(CTable* tables, Fn fn) {
  if (!tables->IsArray()) {
    fn(tables);
    return;
  }
  for (CTableItem* item = tables->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    // Entries of an array that are not tables are passed over, which keeps the cast below valid.
    if (item->GetType() == CTable::ms_iTypeID) {
      fn(static_cast<CTable*>(item));
    }
  }
}

// Calls fn with each SysID of a value's mesh array and of its variants whose conditions hold.
template <typename Fn>
void ForEachValueMesh(const CTable* value, Fn fn) {
  // Shared by the value and its variants, since both keep their meshes under the same key. A table
  // without that key simply adds nothing.
  auto meshesOf = [&fn](const CTable* table) {
    CTable* meshes = nullptr;
    if (!table->TryToGetTable(kValueMeshes, meshes)) {
      return;
    }
    for (CTableItem* mesh = meshes->GetItemByIndex(0); mesh != nullptr; mesh = mesh->GetNextItem()) {
      if (mesh->GetType() == CTableSysID::ms_iTypeID) {
        fn(static_cast<CTableSysID*>(mesh)->m_iValue);
      }
    }
  };
  // The value's own meshes come first and unconditionally; variants add to them and do not replace
  // them. A mesh named by both reaches fn twice, so a caller that needs it once must check for
  // itself.
  meshesOf(value);
  CTable* variants = nullptr;
  if (value->TryToGetTable(kValueVariants, variants)) {
    ForEachRecord(variants, [&meshesOf](CTable* variant) {
      if (ConditionsHold(variant, kVariantConditions)) {
        meshesOf(variant);
      }
    });
  }
}

// A customisation session over the blueprint and its options for the scope; ends one left
// open. Bound only when both tables exist.
class CBlueprintSession {
 public:
  explicit CBlueprintSession(CTable* blueprint)
      : m_pOptions(blueprint != nullptr ? gGetCustomizeOptionsFromBlueprint(blueprint) : nullptr) {
    CCustomizeManager* manager = CCustomizeManager::Get();
    // The manager holds one session at a time, so an open one is ended even when this blueprint
    // turns out to be null. It is not reopened when the scope ends.
    if (manager->IsInitialized()) {
      manager->Exit();
    }
    if (m_pOptions != nullptr) {
      manager->Init(blueprint, m_pOptions, nullptr);
    }
  }
  ~CBlueprintSession() {
    // The options pointer also records that Init was called here, so an unbound session does not
    // end one it never began.
    if (m_pOptions != nullptr) {
      CCustomizeManager::Get()->Exit();
    }
  }
  // A copy would carry the same pointer and call Exit a second time.
  CBlueprintSession(const CBlueprintSession&) = delete;
  CBlueprintSession& operator=(const CBlueprintSession&) = delete;
  CTable* Options() const { return m_pOptions; }

 private:
  CTable* m_pOptions;
};
}  // namespace

void gCreateMeshListFromBlueprint(CTable* blueprint) {
  // Fetched before the session is tested, so the global list exists afterwards even when there is
  // nothing to add.
  CTable* list = GlobalList(kBlueprintMeshList);
  CBlueprintSession session(blueprint);
  const CTable* options = session.Options();
  if (options == nullptr) {
    return;
  }
  // Each SysID entry of the blueprint is one choice: its name is the option and its value the
  // chosen value. Entries of other types, or with names the options table lacks, give no meshes.
  for (CTableItem* item = blueprint->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    CTable* option = nullptr;
    if (item->GetType() != CTableSysID::ms_iTypeID || !options->TryToGetTable(item->GetName(), option)) {
      continue;
    }
    CTable* onlyWhen = nullptr;
    // The two gates treat a missing table differently from each other. ConditionsHold would report
    // a missing "only when" table as false and so drop the option, which is why that one is looked
    // up here and blocks only when it exists and fails.
    if (ConditionsHold(option, kOptionNoMeshesWhen) ||
        (option->TryToGetTable(kOptionMeshesOnlyWhen, onlyWhen) &&
         !CCustomizeManager::Get()->EvaluateOptionConditions(onlyWhen))) {
      continue;
    }
    const CTable* value = ValueTable(options, item->GetName(), static_cast<CTableSysID*>(item)->m_iValue);
    if (value == nullptr) {
      continue;
    }
    ForEachValueMesh(value, [list](u32 mesh) {
      // Different options may name the same mesh, so membership is tested before adding.
      if (!list->ContainsInteger(mesh)) {
        list->AddInteger(mesh, 0);
      }
    });
  }
}

void gCreateTextureSwapListFromBlueprint(CTable* blueprint) {
  CTable* list = GlobalList(kBlueprintTextureSwapList);
  CBlueprintSession session(blueprint);
  if (session.Options() == nullptr) {
    return;
  }
  CCustomizeManager* manager = CCustomizeManager::Get();
  const int count = manager->GetNumOptions();
  // Walks the manager's options and not the blueprint's entries, because a disabled option can
  // still contribute through its default.
  for (int index = 0; index < count; ++index) {
    CCustomizeOption option;
    if (manager->GetOptionByIndex(index, option) == 0 || option.GetType() != OPTION_VALUE) {
      continue;
    }
    unsigned long value = 0;
    if (!option.IsEnabled()) {
      u32 fallback = 0;
      if (!option.m_pOptionDef->TryToGetSysID(kOptionDefault, fallback)) {
        continue;
      }
      value = fallback;
    } else {
      option.GetBlueprintValue(value);
    }
    CTable* entry = ValueTable(session.Options(), option.GetName(), static_cast<u32>(value));
    // Being present in the options table is not enough: the manager must also accept the value for
    // the bound blueprint.
    if (entry == nullptr || !manager->IsOptionValueValid(option.GetName(), static_cast<u32>(value))) {
      continue;
    }
    CTable* sets = nullptr;
    // Serves both the variants and the conditional sets, which share one layout: conditions beside
    // a swap table. A set without swaps passes null on, which the append function ignores.
    auto swapsOfSetsThatHold = [list](CTable* set) {
      if (ConditionsHold(set, kVariantConditions)) {
        CTable* swaps = nullptr;
        set->TryToGetTable(kValueSwaps, swaps);
        gCreateTextureSwapListFromArray(list, swaps);
      }
    };
    if (entry->TryToGetTable(kValueVariants, sets)) {
      ForEachRecord(sets, swapsOfSetsThatHold);
    }
    // Starts as null so that a value without swaps of its own needs no test here; the append
    // function returns on null.
    CTable* own = nullptr;
    entry->TryToGetTable(kValueSwaps, own);
    gCreateTextureSwapListFromArray(list, own);
    if (entry->TryToGetTable(kValueConditionalSwaps, sets)) {
      ForEachRecord(sets, swapsOfSetsThatHold);
    }
  }
}

void gCreateTextureSwapListFromArray(CTable* outList, CTable* swaps) {
  if (outList == nullptr || swaps == nullptr) {
    return;
  }
  ForEachRecord(swaps, [outList](CTable* swap) {
    u32 source = 0;
    u32 dest = 0;
    if (!swap->TryToGetSysID(kSwapSource, source) || !swap->TryToGetSysID(kSwapDest, dest) || dest == source) {
      return;
    }
    // Unlike the mesh list, nothing is compared with earlier entries, so the same swap reached
    // through two options is listed twice.
    CTable* entry = outList->AddTableToTail();
    entry->AddSysID(kSwapSource, source);
    entry->AddSysID(kSwapDest, dest);
  });
}

void gSetHiddenPlayerHeadGeoms(bool hide, unsigned long objectId) {
  CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(static_cast<u32>(objectId));
  auto* character = object != nullptr ? static_cast<CAnimatedCharacterComponent*>(
                                            object->GetComponent(COMPONENT_ANIMATED_CHARACTER))
                                      : nullptr;
  // These tests come before the session is opened, so a call that has nothing to do leaves the
  // manager's current session alone.
  if (character == nullptr || character->m_iHead == kCustomHead) {
    return;
  }
  CModel* model = character->GetBodyModel();
  CTable* blueprint = character->m_pBlueprint;
  if (model == nullptr || blueprint == nullptr || character->m_pOptions == nullptr) {
    return;
  }
  // Zeroed so that slots left unfilled can be told apart by name 0 in the loop below.
  u32 names[kMaxHeadAreaOptions] = {};
  character->GetHeadAreaOptionNames(names, kMaxHeadAreaOptions);
  // Variant conditions are evaluated while walking the meshes, so the session must stay open
  // through the loop, although the values themselves are looked up in the character's own options.
  CBlueprintSession session(blueprint);
  for (u32 name : names) {
    u32 value = 0;
    const CTable* entry = name != 0 && blueprint->TryToGetSysID(name, value)
                              ? ValueTable(character->m_pOptions, name, value)
                              : nullptr;
    if (entry != nullptr) {
      ForEachValueMesh(entry, [model, hide](u32 mesh) { hide ? model->Hide(mesh) : model->Show(mesh); });
    }
  }
}

u32 gGetBaseBodyID(const CTable* blueprint) {
  u32 gender = 0;
  u32 pro = 0;
  // The results of both lookups are ignored. Any gender other than kGenderFemale gives a male
  // body, and any choice other than kYes the plain one. The blueprint itself must not be null
  // here, unlike in gGetVoicePrefix.
  blueprint->TryToGetSysID(kBlueprintGender, gender);
  blueprint->TryToGetSysID(kIsPro, pro);
  if (gender == kGenderFemale) {
    return pro == kYes ? kBaseBodyFemalePro : kBaseBodyFemale;
  }
  return pro == kYes ? kBaseBodyMalePro : kBaseBodyMale;
}

const char* gGetVoicePrefix(CTable* options, CTable* blueprint) {
  u32 gender = 0;
  if (blueprint != nullptr) {
    blueprint->TryToGetSysID(kBlueprintGender, gender);
  }
  // The default is set first and then handed to the string lookup as its output, so it is what
  // gets returned whenever the chain of lookups below stops early.
  const char* prefix = gender == kGenderFemale ? "VF1" : "VM1";
  u32 voice = 0;
  const bool chosen = blueprint != nullptr && blueprint->TryToGetSysID(kBlueprintVoice, voice);
  const CTable* entry = chosen && options != nullptr ? ValueTable(options, kBlueprintVoice, voice) : nullptr;
  if (entry != nullptr) {
    entry->TryToGetString(kVoicePrefix, prefix);
  }
  return prefix;
}
