/*
 * Fills the manager's blueprint with random option values. RandomizeBlueprint starts from an empty
 * table or a copy of a base, draws one colour combination row, then walks the options and gives
 * each one the base does not set a weighted choice, a colour or a number on a step. The results
 * are stored through the option's own setters, so their type checks and clamping apply here too.
 */
#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

using namespace Customize;

namespace {
// Weights are fractions turned into whole numbers on this scale, so 0.25 becomes 2500.
const u32 kWeightScale = 10000;

u32 Draw(s32 n) { return static_cast<u32>(EngAsyncRandom.GetRandom(n)); }

CVec4f NamedColor(u32 name) {
  CVec4f color;
  if (!GetNamedColor(name, color)) {
    SysError("Color %s not found!\n", GetStringFromSysID(name));
  }
  return color;
}
}  // namespace

void CCustomizeManager::RandomizeValue(CCustomizeOption& option) {
  if (CountAvailableValues(option.GetName()) == 0) {
    // The ul suffix picks the id overload of the setter; 0 means no value.
    option.SetBlueprintValue(0ul);
    return;
  }
  u32 r = Draw(kWeightScale);
  // The first value is the fallback when no valid entry has a weight above zero.
  u32 pick = option.GetValueByIndex(0);
  CTable* values = nullptr;
  option.m_pOptionDef->TryToGetTable(kValues, values);
  for (CTableItem* item = values->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() != CTable::ms_iTypeID || !IsOptionValueValid(option.GetName(), item->GetName())) {
      continue;
    }
    float weight = kDefaultWeight;
    static_cast<CTable*>(item)->TryToGetFloat(kWeight, weight);
    const u32 scaled = static_cast<u32>(weight * static_cast<float>(kWeightScale));
    if (scaled == 0) {
      continue;
    }
    // pick is set before the test, so the last weighted entry wins if the weights run out first.
    // With weights 0.25 and 0.75, a draw of 3000 exceeds 2500, leaves 500, and the second entry is
    // taken.
    pick = item->GetName();
    if (r <= scaled) {
      break;
    }
    r -= scaled;
  }
  option.SetBlueprintValue(static_cast<unsigned long>(pick));
}

void CCustomizeManager::RandomizeColor(CCustomizeOption& option, CTable* comboRow) {
  // Separate statements fix the order of the draws; as constructor arguments they could be
  // evaluated in any order.
  const u32 blue = Draw(256);
  const u32 green = Draw(256);
  const u32 red = Draw(256);
  CVec4f color(static_cast<f32>(red), static_cast<f32>(green), static_cast<f32>(blue), 255.0f);
  u32 colorType = 0;
  if (comboRow != nullptr && option.m_pOptionDef->TryToGetSysID(kColorType, colorType)) {
    // This second random colour is what remains when the row has no usable entry for the colour
    // type. The entry may be a colour, a list of names to draw from, or a single name.
    const f32 x = static_cast<f32>(Draw(256));
    const f32 y = static_cast<f32>(Draw(256));
    const f32 z = static_cast<f32>(Draw(256));
    color = CVec4f(x, y, z, 255.0f);
    CTable* names = nullptr;
    u32 name = 0;
    if (comboRow->TryToGetVec4f(colorType, color)) {
      // A colour of its own.
    } else if (comboRow->TryToGetTable(colorType, names)) {
      if (!IsList(names)) {
        SysMessage("Customize Manager: The following color combination is invalid:\n");
        comboRow->PrintItemData(nullptr, 0);
        SysMessage("%s can not resolve to a valid color\n", GetStringFromSysID(colorType));
      } else if (names->m_iNumItems > 0 &&
                 names->TryToGetSysIDByIndex(static_cast<int>(Draw(names->m_iNumItems)), name)) {
        color = NamedColor(name);
      }
    } else if (comboRow->TryToGetSysID(colorType, name)) {
      color = NamedColor(name);
    }
  }
  if (option.IsEnabled()) {
    option.SetBlueprintValue(ToColor4(color));
  }
}

void CCustomizeManager::RandomizeBlueprint(CTable* colorCombos, CTable* baseBlueprint) {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  // The table is emptied before the copy, so baseBlueprint must not be the manager's own table.
  m_pBlueprintTable->DeleteAllItems();
  if (baseBlueprint != nullptr) {
    m_pBlueprintTable->CopyTable(*baseBlueprint);
  }
  CTable* comboRow = nullptr;
  if (colorCombos != nullptr && colorCombos->m_iNumItems > 0) {
    // One row serves the whole blueprint, so options that take their colour from a combination
    // match each other.
    comboRow = colorCombos->GetTableByIndex(static_cast<int>(Draw(colorCombos->m_iNumItems)), false);
  }
  const int count = GetNumOptions();
  for (int index = 0; index < count; ++index) {
    CCustomizeOption option;
    // An option already present in the base keeps the base's value.
    if (GetOptionByIndex(index, option) == 0 ||
        (baseBlueprint != nullptr && baseBlueprint->GetItemByName(option.GetName()) != nullptr)) {
      continue;
    }
    switch (option.GetType()) {
      case OPTION_VALUE:
        RandomizeValue(option);
        break;
      case OPTION_COLOR:
        RandomizeColor(option, comboRow);
        break;
      case OPTION_NUMERIC: {
        const float minimum = option.GetRangeMinimum();
        const float step = option.GetStepAmount();
        // The number lands on a whole step: a range of 0 to 10 with step 2 gives 5 steps, and a
        // draw of 3 stores 6. The test on step avoids dividing by zero, and with no full step the
        // minimum is used.
        const u32 steps = step > 0.0f ? static_cast<u32>((option.GetRangeMaximum() - minimum) / step) : 0;
        option.SetBlueprintValue(minimum + step * static_cast<float>(steps > 0 ? Draw(static_cast<s32>(steps)) : 0));
        break;
      }
      default:
        break;
    }
  }
}
