// The keys of blueprints, option definitions and customisation menus, and the small helpers
// the customisation manager's files share.
#pragma once

#include "Console/Types.h"
#include "Math/Vec4f.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/Color4.h"

class CTable;

namespace Customize {
const u32 kOptionType = SYSID("OptionType");
const u32 kValues = SYSID("Values");
const u32 kRange = SYSID("range");
const u32 kStep = SYSID("Step");
const u32 kDefault = SYSID("Default");
const u32 kDefaultConditions = SYSID("DefaultConditions");
const u32 kCondition = SYSID("Condition");
const u32 kHidden = SYSID("Hidden");
const u32 kEnabled = SYSID("Enabled");
const u32 kDisabledValue = SYSID("DisabledValue");
const u32 kHideWhen = SYSID("HideWhen");
const u32 kHideWhenParams = SYSID("HideWhenParams");
const u32 kShowWhen = SYSID("ShowWhen");
const u32 kShowWhenParams = SYSID("ShowWhenParams");
const u32 kEnableWhen = SYSID("EnableWhen");
const u32 kEnableWhenParams = SYSID("EnableWhenParams");
const u32 kDisableWhen = SYSID("DisableWhen");
const u32 kDisableWhenParams = SYSID("DisableWhenParams");
const u32 kAvailableWhen = SYSID("AvailableWhen");
const u32 kAvailableWhenParams = SYSID("AvailableWhenParams");
const u32 kNotAvailable = SYSID("NotAvailable");
const u32 kOnSelect = SYSID("OnSelect");
const u32 kSelectParams = SYSID("SelectParams");
const u32 kOptionMods = SYSID("OptionMods");
const u32 kOption = SYSID("Option");
const u32 kValue = SYSID("value");
const u32 kDisplayName = SYSID("DisplayName");
const u32 kMaterials = SYSID("Materials");
const u32 kColorType = SYSID("ColorType");
const u32 kColorRangeOption = SYSID("ColorRangeOption");
const u32 kColorTexturesOption = SYSID("ColorTexturesOption");
const u32 kColorRange = SYSID("ColorRange");
const u32 kColorTextures = SYSID("ColorTextures");
const u32 kSubGeoms = SYSID("SubGeoms");
const u32 kHideMaterials = SYSID("HideMaterials");
const u32 kTexReplace = SYSID("TexReplace");
const u32 kGeomConditions = SYSID("GeomConditions");
const u32 kTexConditions = SYSID("TexConditions");
const u32 kSrc = SYSID("src");
const u32 kDest = SYSID("dest");
const u32 kWeight = 0xD31362DF;
const float kDefaultWeight = 0.5f;
const u32 kCustomizeOptions = SYSID("Customize_Options");

// The script function of that id, or null (looked up quietly).
ScriptFunction Function(u32 id);
// The script function a SysID under key names, called with a null caller and the table's
// parameters under paramsKey; known is false (and the result 0) when it names none.
int CallHook(CTable* table, u32 key, u32 paramsKey, bool& known);
// A table whose first item is unnamed (an empty one too).
bool IsList(const CTable* table);
// The list under key, or null when absent or not a list.
CTable* GetList(const CTable* table, u32 key);
// A four- or three-float vector (alpha 255) under key, or the vector a SysID there names in
// the global table.
bool GetColorVector(const CTable* table, u32 key, CVec4f& out);
// The global table's vector of that name.
bool GetNamedColor(u32 name, CVec4f& out);
// Each component clamped to [0, 255] and truncated toward zero.
Color4 ToColor4(const CVec4f& vector);
}  // namespace Customize
