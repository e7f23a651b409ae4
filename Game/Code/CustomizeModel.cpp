/*
 * Dresses a model from the bound blueprint. SetModelVisualProperties first puts the model back to
 * a bare state, then takes the options in definition order: values show geometry, disable
 * materials and swap textures, colours tint the listed materials, and numeric options pick a
 * colour along a gradient. Conditions in a value's entry are checked against the blueprint through
 * the manager. Because options act one after another on the same model, a later one can overwrite
 * what an earlier one set.
 */
#include <cmath>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GObject.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

using namespace Customize;

namespace {
const u32 kColor = SYSID("Color");
const u32 kAlpha = SYSID("alpha");
const u32 kIndex = SYSID("index");

CModel* ModelOf(const CGObject* object) {
  return object->GetGeom() != nullptr ? static_cast<CModel*>(object->GetGeom()->m_pAsset) : nullptr;
}

template <typename Fn>
void ForEachSysID(const CTable* list, Fn fn) {
  // GetList's result, null included, can be passed straight in; items that are not SysIDs are
  // skipped.
  if (!IsList(list)) {
    return;
  }
  for (const CTableItem* item = list->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() == CTableSysID::ms_iTypeID) {
      fn(static_cast<const CTableSysID*>(item)->m_iValue);
    }
  }
}

template <typename Fn>
void ForEachTable(const CTable* list, Fn fn) {
  if (!IsList(list)) {
    return;
  }
  for (CTableItem* item = list->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() == CTable::ms_iTypeID) {
      fn(static_cast<CTable*>(item));
    }
  }
}

// A key's colour (three floats of a three- or four-float vector) and alpha.
bool KeyColor(const CTable* key, f32 (&rgb)[3]) {
  CVec4f four;
  CVec3f three;
  if (key->TryToGetVec4f(kColor, four)) {
    // The fourth float is ignored, since alpha is read from its own key.
    rgb[0] = four.mAxis[0], rgb[1] = four.mAxis[1], rgb[2] = four.mAxis[2];
    return true;
  }
  if (key->TryToGetVec3f(kColor, three)) {
    rgb[0] = three.mAxis[0], rgb[1] = three.mAxis[1], rgb[2] = three.mAxis[2];
    return true;
  }
  return false;
}

u8 Lerp(f32 from, f32 to, f32 fraction) {
  // With from 100, to 200 and fraction 0.25 this gives 125; the clamp keeps the cast in range.
  const f32 value = from + fraction * (to - from);
  return static_cast<u8>(value < 0.0f ? 0.0f : value > 255.0f ? 255.0f : value);
}

f32 KeyIndex(const CTable* key) {
  f32 index = 0.0f;
  key->TryToGetFloat(kIndex, index);
  return index;
}
}  // namespace

void CCustomizeManager::ProcessTexReplaceEntry(CTable* entry, CGObject* model) {
  u32 src = 0;
  u32 dest = 0;
  // The forms by name change nothing on this platform: only id-to-id swaps take effect.
  if (entry->TryToGetSysID(kSrc, src) && entry->TryToGetSysID(kDest, dest)) {
    model->SetMaterialTexture(src, dest);
  }
}

void CCustomizeManager::ApplyValueEffects(CTable* entry, CGObject* model) {
  CModel* body = ModelOf(model);
  auto show = [model](u32 id) { model->Show(id); };
  auto disable = [body](u32 id) { body->DisableMaterial(id); };
  auto replace = [this, model](CTable* owner) {
    CTable* swaps = nullptr;
    if (!owner->TryToGetTable(kTexReplace, swaps)) {
      return;
    }
    // One swap may stand here directly instead of in a list; a named first item tells the two
    // apart.
    if (!IsList(swaps)) {
      ProcessTexReplaceEntry(swaps, model);
      return;
    }
    ForEachTable(swaps, [this, model](CTable* swap) { ProcessTexReplaceEntry(swap, model); });
  };
  auto holds = [this](CTable* block) {
    CTable* condition = nullptr;
    return block->TryToGetTable(kCondition, condition) && EvaluateOptionConditions(condition);
  };
  ForEachSysID(GetList(entry, kSubGeoms), show);
  ForEachSysID(GetList(entry, kHideMaterials), disable);
  ForEachTable(GetList(entry, kGeomConditions), [&](CTable* block) {
    if (holds(block)) {
      ForEachSysID(GetList(block, kSubGeoms), show);
      ForEachSysID(GetList(block, kHideMaterials), disable);
      replace(block);
    }
  });
  // The entry's own swaps follow those of its geometry conditions and precede those of its texture
  // conditions, so the order matters when two swaps share a source.
  replace(entry);
  ForEachTable(GetList(entry, kTexConditions), [&](CTable* block) {
    if (holds(block)) {
      replace(block);
    }
  });
}

void CCustomizeManager::ApplyColorGradient(CCustomizeOption& option, CGObject* model) {
  u32 rangeOption = 0;
  u32 texturesOption = 0;
  if (!option.m_pOptionDef->TryToGetSysID(kColorRangeOption, rangeOption) ||
      !option.m_pOptionDef->TryToGetSysID(kColorTexturesOption, texturesOption)) {
    return;
  }
  // The list under key in the named option's definition, its chosen value's entry, or the
  // first of that entry's conditional blocks that holds and has one.
  auto find = [this](u32 optionId, u32 key) -> CTable* {
    CTable* definition = nullptr;
    if (!m_pOptionDefTable->TryToGetTable(optionId, definition)) {
      return nullptr;
    }
    if (CTable* list = GetList(definition, key)) {
      return list;
    }
    CTable* values = nullptr;
    CTable* entry = nullptr;
    u32 chosen = 0;
    // A value option stores its choice as a SysID under its own id in the blueprint, so that id
    // leads to the entry.
    if (!m_pBlueprintTable->TryToGetSysID(optionId, chosen) || !definition->TryToGetTable(kValues, values) ||
        !values->TryToGetTable(chosen, entry)) {
      return nullptr;
    }
    if (CTable* list = GetList(entry, key)) {
      return list;
    }
    CTable* found = nullptr;
    ForEachTable(GetList(entry, kGeomConditions), [this, key, &found](CTable* block) {
      CTable* condition = nullptr;
      // The first match wins: once found is set, the test stops before any later condition is
      // evaluated.
      if (found == nullptr && GetList(block, key) != nullptr && block->TryToGetTable(kCondition, condition) &&
          EvaluateOptionConditions(condition)) {
        found = GetList(block, key);
      }
    });
    return found;
  };
  const CTable* range = find(rangeOption, kColorRange);
  const CTable* materials = find(texturesOption, kColorTextures);
  // Empty lists leave here, so the last-item index below cannot become -1.
  if (range == nullptr || range->m_iNumItems == 0 || materials == nullptr || materials->m_iNumItems == 0) {
    return;
  }
  float t = 0.0f;
  option.GetBlueprintValue(t);
  // The end keys are the starting answer for a t outside the range. Keys must ascend by index, as
  // the walk stops at the first one above t. With keys at 0, 50 and 100, a t of 75 ends with 50
  // and 100; a t of 120 ends with 100 twice.
  CTable* prev = range->GetTableByIndex(0, false);
  CTable* next = range->GetTableByIndex(range->m_iNumItems - 1, false);
  ForEachTable(range, [t, &prev, &next, done = false](CTable* key) mutable {
    if (done) {
      return;
    }
    if (KeyIndex(key) <= t) {
      prev = key;
    } else {
      next = key;
      done = true;
    }
  });
  if (prev == nullptr || next == nullptr) {
    SysError("CCustomizeManager::SetModelVisualProperties() - ColorRange table has %d items, but pPrevKey(%d) or "
             "pNextKey(%d) is NULL.\n",
             range->m_iNumItems, prev != nullptr ? 1 : 0, next != nullptr ? 1 : 0);
  }
  const f32 span = KeyIndex(next) - KeyIndex(prev);
  // When both ends are the same key the span is 0 and there is nothing to divide by, so the first
  // colour is used unblended. For 75 between 50 and 100 the fraction is 25 / 50 = 0.5.
  const f32 fraction = std::fabs(span) < 0.000001f ? 0.0f : (t - KeyIndex(prev)) / span;
  f32 from[3] = {};
  f32 to[3] = {};
  f32 alphaFrom = 0.0f;
  f32 alphaTo = 0.0f;
  // Both keys must carry a part for it to be blended; otherwise the material keeps its own.
  const bool color = KeyColor(prev, from) && KeyColor(next, to);
  const bool alpha = prev->TryToGetFloat(kAlpha, alphaFrom) && next->TryToGetFloat(kAlpha, alphaTo);
  ForEachSysID(materials, [&](u32 material) {
    Color4 value = color && alpha ? gColor4(0, 0, 0, 0) : model->GetMaterialColor(material);
    if (color) {
      value.m_RGBA.red = Lerp(from[0], to[0], fraction);
      value.m_RGBA.green = Lerp(from[1], to[1], fraction);
      value.m_RGBA.blue = Lerp(from[2], to[2], fraction);
    }
    if (alpha) {
      value.m_RGBA.alpha = Lerp(alphaFrom, alphaTo, fraction);
    }
    // Alpha never goes out as 0: a blend from 0 to 10 at 0.05 gives 0.5, truncates to 0 and is
    // raised to 1.
    if (value.m_RGBA.alpha == 0) {
      value.m_RGBA.alpha = 1;
    }
    model->SetMaterialColor(material, value);
  });
}

void CCustomizeManager::SetModelVisualProperties(CGObject* model) {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  SysAssert(model != nullptr, "SetModelVisualProperties - no model object given\n");
  CModel* body = ModelOf(model);
  if (body == nullptr) {
    SysMessage("Trying to SetModelVisualProperties on a NULL model.\n");
    return;
  }
  // The value effects below never hide geometry or enable a material, so anything left from an
  // earlier dressing would stay without this reset.
  model->HideAll();
  body->EnableAllMaterials();
  const int count = GetNumOptions();
  for (int index = 0; index < count; ++index) {
    CCustomizeOption option;
    if (GetOptionByIndex(index, option) == 0) {
      continue;
    }
    switch (option.GetType()) {
      case OPTION_VALUE: {
        unsigned long value = 0;
        option.GetBlueprintValue(value);
        u32 id = static_cast<u32>(value);
        // A disabled option is drawn with its DisabledValue instead of the stored id, and adds
        // nothing when it has none.
        if (!option.IsEnabled() && !option.m_pOptionDef->TryToGetSysID(kDisabledValue, id)) {
          break;
        }
        CTable* values = nullptr;
        CTable* entry = nullptr;
        if (option.m_pOptionDef->TryToGetTable(kValues, values) && values->TryToGetTable(id, entry) &&
            IsOptionValueValid(option.GetName(), id)) {
          ApplyValueEffects(entry, model);
        }
        break;
      }
      case OPTION_COLOR: {
        Color4 color;
        option.GetBlueprintValue(color);
        ForEachSysID(GetList(option.m_pOptionDef, kMaterials),
                     [model, &color](u32 material) { model->SetMaterialColor(material, color); });
        break;
      }
      case OPTION_NUMERIC:
        ApplyColorGradient(option, model);
        break;
      default:
        break;
    }
  }
}
