// The menu styles: script functions that fill the calling object with entries built from
// templates of the global table, one entry with one or two text columns, one per element of
// a list (blueprints, series, unlockable items, professionals), or a child that exists only
// when an unlockable is owned.
#include <initializer_list>

#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// Turns templates of the global table into menu entries under the calling object. Each script
// function looks up its template by the name in the parameters, writes texts and ids into it, and
// has CShManager create the objects. All but Add2ColumnMenuItem fill a copy; that one writes into
// the global template itself, so its values last until the next call. A missing template or list
// ends a function with 0 before anything is created, while a list element that cannot be used is
// skipped and the loop goes on.
const u32 kTemplate = SYSID("template");
const u32 kList = SYSID("list");
const u32 kItemString = SYSID("ItemString");
const u32 kItemStringParams = SYSID("ItemStringParams");
const u32 kShowString = SYSID("ShowString");
const u32 kShowStringParams = SYSID("ShowStringParams");
const u32 kMakeFuncParams = SYSID("MakeFuncParams");
const u32 kProBlueprint = SYSID("ProBlueprint");
const u32 kGender = SYSID("Gender");
const u32 kDisplayName = SYSID("displayName");
// The names of the two global booleans that GenderAdmitted reads.
const u32 kAllowMales = 0xD05D6B27;
const u32 kAllowFemales = 0xC1C9E723;
// The global table that BuildProPlayerMenu searches by player id.
const u32 kProfiles = 0x2CCE935E;
const u32 kProBlueprintKey = 0x3F9C649B;
// A player id that BuildProPlayerMenu leaves out of the menu, just as it does 0.
const u32 kExcludedPlayer = 0x070561C2;
const u32 kBackgroundIndex = 0x971CEC9C;
const u32 kHighlightIndex = 0xAD060692;
const u32 kHighlightDivisor = 0xA4CF471D;

CTable* Global() { return CTable::s_pGlobalTable; }

// Gives null for an unknown name, so callers can treat an absent parameter and a name without a
// table alike.
CTable* GlobalTable(u32 name) {
  CTable* table = nullptr;
  Global()->TryToGetTable(name, table);
  return table;
}

// States the precondition of the script functions below, which use the parameters without testing
// them again.
void Check(CNamedClass* caller, CTable* params) {
  SysAssert(caller != nullptr, "No object!\n");
  SysAssert(params != nullptr, "No params!\n");
}

// The global table named by the parameter key, or null with the message.
CTable* NamedTable(const CTable& params, u32 key, const char* missing) {
  u32 name = 0;
  // The same message covers both cases: the parameter is absent, or it names no global table.
  CTable* table = params.TryToGetSysID(key, name) ? GlobalTable(name) : nullptr;
  if (table == nullptr) {
    SysMessage(missing);
  }
  return table;
}

// The same, which must be an array.
CTable* NamedArray(const CTable& params, u32 key, const char* missing, const char* notArray) {
  CTable* table = NamedTable(params, key, missing);
  if (table != nullptr && !table->IsArray()) {
    SysMessage(notArray, GetStringFromSysID(table->GetName()));
    // Null here too, so callers need a single test for a missing list and for one of the wrong
    // shape.
    return nullptr;
  }
  return table;
}

// Adds an empty sub-table when there is none, so a template need not carry one for the values
// written into it.
CTable* SubTable(CTable& table, u32 key) {
  CTable* sub = table.GetTable(key, false);
  return sub != nullptr ? sub : table.AddTable(key);
}

// The Put functions delete before they add, so the key ends up with just the new value even if the
// template held another one, perhaps of another type. This also lets a loop write the same key
// again for each entry.
void PutSysID(CTable& table, u32 key, u32 value) {
  table.Delete(key);
  table.AddSysID(key, value);
}

void PutString(CTable& table, u32 key, const char* value) {
  table.Delete(key);
  table.AddString(key, value);
}

void PutFloat(CTable& table, u32 key, f32 value) {
  table.Delete(key);
  table.AddFloat(key, value);
}

// Copies the contents into a new sub-table, so the object's table does not share the one in the
// script's parameters.
void PutTable(CTable& table, u32 key, const CTable& value) {
  table.Delete(key);
  table.AddTable(key)->CopyTable(value);
}

// Scripts may write a number as 32 or 32.0. The float is tried first, then the integer, and the
// fallback remains if neither is there.
f32 ReadNumber(const CTable& table, u32 key, f32 fallback) {
  f32 value = fallback;
  int whole = 0;
  if (!table.TryToGetFloat(key, value) && table.TryToGetInteger(key, whole)) {
    value = static_cast<f32>(whole);
  }
  return value;
}

// The entry's text from "ItemString" (a string, or a SysID of the string tables with its
// "ItemStringParams") as the object's "ShowString".
void WriteShowString(CTable& object, const CTable& params) {
  const char* text = nullptr;
  u32 id = 0;
  // A literal string takes precedence; the SysID is looked at only when "ItemString" is not a
  // string.
  if (params.TryToGetString(kItemString, text)) {
    PutString(object, kShowString, text);
  } else if (params.TryToGetSysID(kItemString, id)) {
    PutSysID(object, kShowString, id);
    CTable* args = nullptr;
    // Without "ItemStringParams" any "ShowStringParams" already in the object stay.
    // Add2ColumnMenuItem deletes them beforehand for that reason.
    if (params.TryToGetTable(kItemStringParams, args)) {
      PutTable(object, kShowStringParams, *args);
    }
  }
}

// An entry of a list style: the copy of the template with its text, under the caller.
void CreateEntry(CTable& entry, const char* text, CNamedClass* caller) {
  // The text travels in the entry's "MakeFuncParams" under "ItemString", the same key that
  // WriteShowString reads from its parameters.
  PutString(*SubTable(entry, kMakeFuncParams), kItemString, text);
  CShManager::Get()->CreateObjectFromTable(entry, CShObject::CastToCShObject(caller), true);
}

// The blueprint passes the gender filter of the two global booleans.
bool GenderAdmitted(const CTable& blueprint) {
  // A blueprint with no gender, or one other than these two, is refused. A global boolean that is
  // not set refuses its gender as well.
  const u32 gender = blueprint.GetSysID(kGender, false);
  bool allowed = false;
  if (gender == SYSID("male")) {
    return Global()->TryToGetBoolean(kAllowMales, allowed) && allowed;
  }
  if (gender == SYSID("female")) {
    return Global()->TryToGetBoolean(kAllowFemales, allowed) && allowed;
  }
  return false;
}

int AddBillboardMenuItem(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  u32 name = 0;
  const CTable* source = params->TryToGetSysID(kTemplate, name) ? GlobalTable(name) : nullptr;
  if (source == nullptr) {
    SysMessage("Add1ColumnMenuItem is missing a \"template\" parameter!\n");
    return 0;
  }
  if (!source->IsArray()) {
    SysMessage("Add1ColumnMenuItem : Template \"%s\" is not an array!\n", GetStringFromSysID(name));
    return 0;
  }
  // The copy lives in the global table under a unique name, so filling it leaves the shared
  // template untouched.
  CTable* copy = Global()->AddUniqueTable();
  copy->CopyTable(*source);
  // Elements 2 and 3 both receive the same text. A template without one of them is accepted and
  // that element is passed over.
  for (int index : {2, 3}) {
    if (CTable* element = copy->GetTableByIndex(index, false)) {
      WriteShowString(*element, *params);
    }
  }
  int pro = 0;
  CTable* first = copy->GetTableByIndex(1, false);
  // The index goes to element 1, and only when the script supplies "ProIndex"; otherwise the
  // template's own value stays.
  if (first != nullptr && params->TryToGetInteger(SYSID("ProIndex"), pro)) {
    first->Delete(SYSID("ProIndex"));
    first->AddInteger(SYSID("ProIndex"), pro);
  }
  CShManager::Get()->CreateLayoutFromArray(*copy, CShObject::CastToCShObject(caller), true);
  // Must follow the creation of the layout, which reads the copy. Without it every call would
  // leave another table in the global table.
  Global()->Delete(copy->GetName());
  return 1;
}

int BuildMenuEntriesFromList(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  const CTable* source = NamedTable(*params, kTemplate, "BuildMenuEntriesFromList() is missing a \"template\" parameter!\n");
  const CTable* list =
      NamedArray(*params, kList, "BuildMenuEntriesFromList() is missing a \"list\" parameter!\n",
                 "BuildMenuEntriesFromList() : List \"%s\" is not an array!\n");
  // Tested after both lookups, so a script that lacks both parameters gets both messages in one
  // run.
  if (source == nullptr || list == nullptr) {
    return 0;
  }
  // One copy serves the whole loop. That works because each created entry first has its blueprint
  // id and its text overwritten; a further value set for only some entries would carry over to the
  // next ones.
  CTable entry;
  entry.CopyTable(*source);
  for (int i = 0; i < list->m_iNumItems; ++i) {
    const u32 id = list->GetSysIDByIndex(i, false);
    const CTable* blueprint = GlobalTable(id);
    const char* label = nullptr;
    if (blueprint == nullptr || !GenderAdmitted(*blueprint)) {
      continue;
    }
    PutSysID(entry, kProBlueprint, id);
    // A blueprint without "BPName" gets no entry. The id just written does no harm, as the next
    // admitted blueprint replaces it.
    if (blueprint->TryToGetString(SYSID("BPName"), label)) {
      CreateEntry(entry, label, caller);
    }
  }
  return 1;
}

int BuildSeriesMenuEntriesFromList(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  const CTable* source =
      NamedTable(*params, kTemplate, "BuildSeriesMenuEntriesFromList() is missing a \"template\" parameter!\n");
  // The list need not be an array: the name of each element serves as the series id, so named
  // sub-tables are what this function expects.
  const CTable* list = NamedTable(*params, kList, "BuildSeriesMenuEntriesFromList() is missing a \"list\" parameter!\n");
  if (source == nullptr || list == nullptr) {
    return 0;
  }
  for (int i = 0; i < list->m_iNumItems; ++i) {
    const CTableItem* item = list->GetItemByIndex(i);
    const char* name = nullptr;
    // The type test must come before the cast, since the list may hold items that are not tables.
    // Tables without a display name are skipped too.
    if (item->GetType() != CTable::ms_iTypeID || !static_cast<const CTable*>(item)->TryToGetString(kDisplayName, name)) {
      continue;
    }
    // A fresh copy for each series, so nothing written into the nested event table carries over to
    // the next entry.
    CTable entry;
    entry.CopyTable(*source);
    PutSysID(entry, SYSID("Series"), item->GetName());
    CTable* events = entry.GetTable(SYSID("Events"), false);
    CTable* first = events != nullptr ? events->GetTableByIndex(0, false) : nullptr;
    // The series id is also given to the handler of the first event, when the template has one.
    // Later events are left as the template has them.
    if (first != nullptr) {
      PutSysID(*SubTable(*first, SYSID("HandlerParams")), SYSID("Series"), item->GetName());
    }
    CreateEntry(entry, name, caller);
  }
  return 1;
}

int BuildItemMenuEntriesFromList(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  const CTable* source =
      NamedTable(*params, kTemplate, "BuildItemMenuEntriesFromList() is missing a \"template\" parameter!\n");
  const CTable* list =
      NamedArray(*params, kList, "BuildItemMenuEntriesFromList() is missing a \"list\" parameter!\n",
                 "BuildItemMenuEntriesFromList() : List \"%s\" is not an array!\n");
  if (source == nullptr || list == nullptr) {
    return 0;
  }
  for (int i = 0; i < list->m_iNumItems; ++i) {
    CUnlockable item;
    // Ids that the manager cannot resolve are skipped, so the menu may have fewer entries than the
    // list has elements.
    if (!CUnlockablesManager::Get().GetUnlockable(list->GetSysIDByIndex(i, false), item, -1)) {
      continue;
    }
    CTable entry;
    entry.CopyTable(*source);
    // The item's id and model go to the focus function's parameters, apart from the text, which
    // CreateEntry puts into the make function's parameters.
    CTable* focus = SubTable(entry, SYSID("FocusFuncParams"));
    PutSysID(*focus, SYSID("ItemID"), item.GetName());
    PutSysID(*focus, SYSID("Model"), item.GetModelName());
    CreateEntry(entry, item.GetDisplayName(), caller);
  }
  return 1;
}

int AddChildrenBasedOnCondition(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  u32 name = 0, unlockable = 0;
  const CTable* source = params->TryToGetSysID(SYSID("ChildTemplate"), name) ? GlobalTable(name) : nullptr;
  // Not owning the unlockable is a normal outcome, so this returns 0 without a message. A count of
  // 0 or less is taken as not owned.
  if (source == nullptr || !params->TryToGetSysID(SYSID("Unlockable"), unlockable) ||
      CUnlockablesManager::Get().DoesUserHaveUnlockable(unlockable, -1) <= 0) {
    return 0;
  }
  CTable child;
  child.CopyTable(*source);
  CShManager::Get()->CreateObjectFromTable(child, CShObject::CastToCShObject(caller), true);
  return 1;
}

int BuildProPlayerMenu(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  const CTable* source = NamedTable(*params, kTemplate, "BuildProPlayerMenu() is missing a \"template\" parameter!\n");
  const CTable* list = NamedArray(*params, kList, "BuildProPlayerMenu() is missing a \"list\" parameter!\n",
                                  "BuildProPlayerMenu() : List \"%s\" is not an array!\n");
  // Unlike the template and the list, a missing profile table ends the function without a message.
  const CTable* pros = GlobalTable(kProfiles);
  if (source == nullptr || list == nullptr || pros == nullptr) {
    return 0;
  }
  CTable entry;
  entry.CopyTable(*source);
  for (int i = 0; i < list->m_iNumItems; ++i) {
    const u32 player = list->GetSysIDByIndex(i, false);
    // Each element is followed in steps: player id to profile, profile to blueprint name,
    // blueprint name to global table. A break at any step leaves the blueprint null, and the
    // player is skipped below.
    const CTable* pro = player != 0 && player != kExcludedPlayer ? pros->GetTable(player, false) : nullptr;
    u32 blueprintId = 0;
    const CTable* blueprint =
        pro != nullptr && pro->TryToGetSysID(kProBlueprintKey, blueprintId) ? GlobalTable(blueprintId) : nullptr;
    const char* name = nullptr;
    if (blueprint == nullptr || !GenderAdmitted(*blueprint)) {
      continue;
    }
    PutSysID(entry, SYSID("PlayerID"), player);
    PutSysID(entry, kProBlueprint, blueprintId);
    // The label is the profile's display name, not the blueprint's "BPName" that
    // BuildMenuEntriesFromList uses.
    if (pro->TryToGetString(kDisplayName, name)) {
      CreateEntry(entry, name, caller);
    }
  }
  return 1;
}

int Add2ColumnMenuItem(CNamedClass* caller, CTable* params) {
  Check(caller, params);
  u32 name = 0;
  CTable* layout = params->TryToGetSysID(kTemplate, name) ? GlobalTable(name) : nullptr;
  if (layout == nullptr) {
    SysMessage("Add2ColumnMenuItem is missing a \"template\" parameter!\n");
    return 0;
  }
  if (!layout->IsArray()) {
    SysMessage("Add2ColumnMenuItem : Template \"%s\" is not an array!\n", GetStringFromSysID(name));
    return 0;
  }
  // Positions used when the script gives none: text at 3 with its shadow always right after it, at
  // 4, background at 0 and option text at 6.
  int textIndex = 3, backgroundIndex = 0, optionIndex = 6;
  params->TryToGetInteger(SYSID("ItemStringIndex"), textIndex);
  params->TryToGetInteger(kBackgroundIndex, backgroundIndex);
  params->TryToGetInteger(SYSID("OptionTextIndex"), optionIndex);
  CTable* text = layout->GetTableByIndex(textIndex, false);
  CTable* shadow = layout->GetTableByIndex(textIndex + 1, false);
  CTable* background = layout->GetTableByIndex(backgroundIndex, false);
  CTable* option = layout->GetTableByIndex(optionIndex, false);
  // All four elements are checked before the first write, so a malformed template is reported with
  // its contents unchanged.
  if (text == nullptr || shadow == nullptr || background == nullptr || option == nullptr) {
    SysMessage("Template \"%s\" is malformed for the indices given!\n", GetStringFromSysID(name));
    return 0;
  }
  int highlightIndex = -1;
  CTable* highlight = nullptr;
  // The highlight is optional. It is a child of the background, and without the index or the child
  // the scaling below is left out.
  if (params->TryToGetInteger(kHighlightIndex, highlightIndex)) {
    CTable* children = background->GetTable(SYSID("Children"), false);
    highlight = children != nullptr ? children->GetTableByIndex(highlightIndex, false) : nullptr;
  }
  const f32 divisor = ReadNumber(*params, kHighlightDivisor, 32.0f);
  const f32 width = ReadNumber(*params, SYSID("Width"), 0.0f);
  const f32 optionWidth = ReadNumber(*params, SYSID("OptionWidth"), 0.0f);
  for (CTable* column : {text, shadow}) {
    PutFloat(*column, SYSID("MaxWidth"), width);
    // The layout is the global template, so the parameters of an earlier call are still in it.
    // Deleting them keeps them from being applied to a new text that brings none.
    column->Delete(kShowStringParams);
    WriteShowString(*column, *params);
  }
  PutFloat(*option, SYSID("MaxWidth"), optionWidth);
  u32 shown = 0;
  if (params->TryToGetSysID(SYSID("ShowOption"), shown)) {
    PutSysID(*option, kShowString, shown);
  }
  CTable* optionParams = nullptr;
  if (params->TryToGetTable(SYSID("ShowOptionParams"), optionParams)) {
    PutTable(*option, kShowStringParams, *optionParams);
  }
  CVec3f size;
  // Read first so that only the width changes and the template's other two values are written
  // back.
  background->TryToGetVec3f(SYSID("Size"), size);
  size.mAxis[0] = optionWidth;
  background->Delete(SYSID("Size"));
  background->AddVec3f(SYSID("Size"), size);
  if (highlight != nullptr) {
    highlight->Delete(SYSID("Scale"));
    // The scale is the option width measured in units of the divisor: a width of 160 with the
    // default 32 gives 160 / 32 = 5.
    highlight->AddVec3f(SYSID("Scale"), optionWidth / divisor, 1.0f, 0.0f);
  }
  CShManager::Get()->CreateLayoutFromArray(*layout, CShObject::CastToCShObject(caller), true);
  return 1;
}

// Each row ties a script name to its function, and the null row closes the list, so new rows go
// above it.
CScriptFuncEntry s_aFuncMenuStyles[] = {
    {"AddBillboardMenuItem", AddBillboardMenuItem},
    {"BuildMenuEntriesFromList", BuildMenuEntriesFromList},
    {"BuildSeriesMenuEntriesFromList", BuildSeriesMenuEntriesFromList},
    {"BuildItemMenuEntriesFromList", BuildItemMenuEntriesFromList},
    {"AddChildrenBasedOnCondition", AddChildrenBasedOnCondition},
    {"BuildProPlayerMenu", BuildProPlayerMenu},
    {"Add2ColumnMenuItem", Add2ColumnMenuItem},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncMenuStyles(s_aFuncMenuStyles);
}  // namespace
