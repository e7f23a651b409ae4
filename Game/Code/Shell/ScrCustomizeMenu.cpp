/*
 * Turns the customisation manager's current menu into shell menu items and carries the player's
 * input on them back into the blueprint. Script calls CreateCustomizeMenu first, which binds the
 * manager to a blueprint, its options and a menu structure; the other script functions give up
 * while the manager is unbound. Each input event fetches the current menu afresh and hands it to
 * the choose, up/down, left/right or back handler, which edits the blueprint through a
 * CCustomizeOption and then recolours labels or moves sliders in place. Items are rebuilt only
 * when a submenu is entered or left. One index serves the manager's entries, an option's values
 * and the shell menu's children, so their orders must agree.
 */
#include "Game/Code/Shell/ScrCustomizeMenu.h"

#include <cctype>
#include <cstdio>

#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Colour components move in steps of 10 up to 250, the last multiple of 10 that fits a byte, so
// rounding up in StepComponent cannot wrap past 255.
const int kRGBInc = 10;
const f32 kRGBMax = 250.0f;
const u32 kMessageBoxTag = 0x57ADE35C;
const u32 kRefusedBox = 0x8653A1FF;
const u32 kAnimatingEntry = 0xB4F4BC7A;
const u32 kAnimatingEntryAnim = 0x1D223C48;
const u32 kRoomEditorScreen = 0xED65A534;

CCustomizeManager& Manager() { return *CCustomizeManager::Get(); }

// The manager's current menu into out; false when it is not bound or has none.
bool CurrentMenu(CCustomizeMenu& out) { return Manager().IsInitialized() && Manager().GetCurrentMenu(out) != 0; }

// Null when the name is not found; callers use that to tell an absent table from a present one.
CTable* GlobalTable(u32 name) {
  CTable* table = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(name, table);
  return table;
}

// A tag given as a SysID or an integer; 0 when absent.
u32 TagValue(const CShObject& object, u32 tag) {
  u32 id = 0;
  if (object.m_cTags.TryToGetSysID(tag, id)) {
    return id;
  }
  int value = 0;
  object.m_cTags.TryToGetInteger(tag, value);
  return static_cast<u32>(value);
}

// A missing tag and one set to false read the same.
bool TagFlag(const CShObject& object, u32 tag) {
  bool flag = false;
  return object.m_cTags.TryToGetBoolean(tag, flag) && flag;
}

// An id of 0 means that no hook was given, so a menu may leave out its RefreshFunc.
void RunHook(CShObject* caller, u32 function, CTable* params) {
  if (function != 0) {
    CScriptFunctions::g_pScriptFunctions->CallFunction(function, caller, params, false, false);
  }
}

// The menu's RefreshFunc with its RefreshParams.
void Refresh(CShObjMenu* menu) {
  CTable* params = nullptr;
  menu->m_cTags.TryToGetTable(SYSID("RefreshParams"), params);
  RunHook(menu, TagValue(*menu, SYSID("RefreshFunc")), params);
}

// The call's ActionFunc with its ActionParams.
void RunAction(CShObjMenu* menu, const CTable* params) {
  // Unlike Refresh, the function comes from the input call's own table and not from the menu's
  // tags, so each call can bring a different action.
  u32 function = 0;
  CTable* actionParams = nullptr;
  if (params != nullptr && params->TryToGetSysID(SYSID("ActionFunc"), function)) {
    params->TryToGetTable(SYSID("ActionParams"), actionParams);
    RunHook(menu, function, actionParams);
  }
}

void GreyOut(CShObject* item) { item->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false); }

// Made unfocusable as well as hidden, so that keeping the selection off the item does not rest on
// hiding alone.
void GreyOutAndHide(CShObject* item) {
  GreyOut(item);
  item->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
}

// The label of the entry holding the value takes HiliteColor, the others Color.
void ColourItem(CShObject* item, bool current) {
  CShObject* label = item != nullptr ? item->GetChildObject() : nullptr;
  if (label == nullptr) {
    return;
  }
  Color4 color;
  color.m_uRGBA = 0;
  if (current) {
    color.m_RGBA.alpha = 1;
    // The result is ignored here, so a current label without HiliteColor is still written, while
    // another label without Color is left as it was.
    gShReadColor(label->m_cTags, SYSID("HiliteColor"), color);
  } else if (!gShReadColor(label->m_cTags, SYSID("Color"), color)) {
    return;
  }
  label->m_cColor = label->m_cNormalColor = color;
  label->m_bUpdatedState = 1;
}

// An index that matches no item, such as -1, gives every label its plain Color.
void Recolour(CShObjMenu* menu, int current) {
  int i = 0;
  for (CShObject* item = menu->GetChildObject(); item != nullptr; item = item->m_pNextSiblingObject, ++i) {
    ColourItem(item, i == current);
    // The siblings may form a ring, so the walk also ends when the next one is the first child
    // again; testing for null alone would loop for ever on a ring.
    if (item->m_pNextSiblingObject == menu->GetChildObject()) {
      break;
    }
  }
}

// The slider button of an item at fraction of the travel, its y kept.
void PlaceSlider(CShObjMenu* menu, int index, f32 fraction) {
  int button = 0;
  f32 width = 0.0f;
  SysAssert(menu->m_cTags.TryToGetInteger(SYSID("SliderButtonIndex"), button) &&
                menu->m_cTags.TryToGetFloat(SYSID("SliderWidth"), width),
            "Customize Manager:  Customize menu must have 'SliderButtonIndex' defined in it's tags\n");
  CShObject* item = menu->GetChildByIndex(index);
  CShObject* knob = item != nullptr ? item->GetChildByIndex(button) : nullptr;
  if (knob != nullptr) {
    // With a SliderWidth of 200, a colour component of 125 gives a fraction of 125 / 250 = 0.5 and
    // so an offset of 100.
    knob->m_fOffsetX = width * fraction;
    knob->m_bUpdatedPosition = 1;
  }
}

// Returns a reference, so that a caller can change the component inside its own colour. Items 0, 1
// and 2 are red, green and blue; a higher index would also give blue, so callers check for less
// than 3 first.
u8& Component(Color4& color, int index) {
  return index == 0 ? color.m_RGBA.red : index == 1 ? color.m_RGBA.green : color.m_RGBA.blue;
}

// Where a numeric option's value lies in its range, 0 to 1.
f32 NumericFraction(CCustomizeOption& option) {
  f32 value = 0.0f;
  option.GetBlueprintValue(value);
  const f32 low = option.GetRangeMinimum(), high = option.GetRangeMaximum();
  // In a range of 10 to 30 the value 15 gives 5 / 20 = 0.25. An empty or reversed range gives 0
  // instead of a division by zero.
  return high > low ? (value - low) / (high - low) : 0.0f;
}

// The slider's position in the menu is not fixed, so the items are searched by type, and each
// slider found shows the same value.
void PlaceNumericSlider(CShObjMenu* menu, CCustomizeMenu& current, CCustomizeOption& option) {
  for (int i = 0; i < current.GetNumItems(); ++i) {
    if (current.GetItemType(i) == ITEM_SLIDER) {
      PlaceSlider(menu, i, NumericFraction(option));
    }
  }
}

// The tag's text goes out through name for the assert messages. A type that is neither switch nor
// slider takes the single template.
u32 TemplateTag(MenuItemType type, const char*& name) {
  name = type == ITEM_SWITCH ? "SwitchTemplate" : type == ITEM_SLIDER ? "SliderTemplate" : "SingleTemplate";
  return CStringToID(name);
}

void BuildItems(CShObjMenu* menu, CCustomizeMenu& current) {
  // A scratch list kept in the menu's tags while the layout is made; it is deleted at the end, or
  // each rebuild would leave another one behind.
  CTable* list = menu->m_cTags.AddUniqueTable();
  const int count = current.GetNumItems();
  for (int i = 0; i < count; ++i) {
    const char* tagName = nullptr;
    const u32 tag = TemplateTag(current.GetItemType(i), tagName);
    // Two lookups: the menu's tag gives a template's id, and the global table holds the template
    // under that id.
    const u32 templateId = TagValue(*menu, tag);
    SysAssert(templateId != 0, "CreateCustomizeMenu:  %s not found in object tags\n", tagName);
    const CTable* source = GlobalTable(templateId);
    SysAssert(source != nullptr, "CreateCustomizeMenu:  ChildTemplate %s not found\n", GetStringFromSysID(templateId));
    CTable* item = list->AddTableToTail();
    // Several items can share one template, so the text is set in the item's copy rather than in
    // the global table.
    item->CopyTable(*source);
    CTable* make = item->GetTable(SYSID("MakeFuncParams"), false);
    SysAssert(make != nullptr, "CreateCustomizeMenu:  ChildTemplate is malformed!\n");
    // The template may bring its own ItemString, which has to go before the entry's text is added
    // under the same key.
    make->Delete(SYSID("ItemString"));
    make->AddString(SYSID("ItemString"), current.GetItemString(i));
  }
  if (list->m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(*list, menu, true);
  }
  menu->m_cTags.Delete(list->GetName());
}

// An options menu's item i; the index of the entry holding the value, else -1.
int DecorateOptionItem(CShObjMenu* menu, const CCustomizeMenu& current, CCustomizeOption& option, int i,
                       CShObject* item) {
  if (option.GetType() == OPTION_VALUE) {
    unsigned long value = 0;
    option.GetBlueprintValue(value);
    const u32 entry = option.GetValueByIndex(i);
    // Tested before the hidden and valid checks, so the entry in use stays visible and selectable
    // even when the manager would hide or refuse it.
    if (entry == value) {
      ColourItem(item, true);
      return i;
    }
    if (Manager().IsOptionValueHidden(option.GetName(), entry)) {
      GreyOutAndHide(item);
    } else if (!Manager().IsOptionValueValid(option.GetName(), entry)) {
      GreyOut(item);
    }
  } else if (option.GetType() == OPTION_COLOR && i < 3) {
    // The first three items of a colour menu are its component sliders; later items need no
    // decoration.
    Color4 color;
    option.GetBlueprintValue(color);
    PlaceSlider(menu, i, Component(color, i) / kRGBMax);
  } else if (option.GetType() == OPTION_NUMERIC && current.GetItemType(i) == ITEM_SLIDER) {
    PlaceSlider(menu, i, NumericFraction(option));
  }
  return -1;
}

void DecorateSubMenuItem(const CCustomizeMenu& current, int i, CShObject* item) {
  // An entry tied to an option follows that option's state alone; its own HideWhen and DisableWhen
  // hooks are consulted only when it names no option.
  const u32 optionId = current.GetItemOption(i);
  if (optionId != 0) {
    CCustomizeOption option;
    // An option the manager does not know is treated like a hidden one.
    if (Manager().GetOption(optionId, option) == 0 || option.IsHidden()) {
      GreyOutAndHide(item);
    } else if (!option.IsEnabled()) {
      GreyOut(item);
    }
    return;
  }
  CTable* entry = current.GetItemTable(i);
  bool known = false;
  // Hiding wins: DisableWhen is evaluated only when HideWhen did not hold.
  if (entry != nullptr && Manager().EvaluateHook(entry, SYSID("HideWhen"), SYSID("HideWhenParams"), known)) {
    GreyOutAndHide(item);
  } else if (entry != nullptr &&
             Manager().EvaluateHook(entry, SYSID("DisableWhen"), SYSID("DisableWhenParams"), known)) {
    GreyOut(item);
  }
}

// The menu rebuilt for the manager's current menu, the entry at index selected.
void Rebuild(CShObjMenu* menu, int index, bool useValueIndex) {
  // The selection is dropped before the items it refers to are removed, and set again only once
  // the new ones exist.
  menu->ClearSelection();
  menu->ClearAllMenuItems();
  const int valueIndex = PopulateCustomizeMenuItems(menu);
  // With useValueIndex, index is ignored and an options menu opens on the entry that holds the
  // blueprint's value.
  menu->SelectItemByIndex(useValueIndex ? valueIndex : index);
  PlayShellSound("MenuSelect");
}

// Applies to two entries only, and refuses them when the player blueprint names an option set
// other than CustomPlayerOptions. A blueprint that names none is let through.
bool RefusedByOtherOptions(u32 entryName) {
  if (entryName != SYSID("Customize_Menu") && entryName != SYSID("Eyetoy_Menu")) {
    return false;
  }
  const CTable* blueprint = GlobalTable(SYSID("CustomPlayerBlueprint"));
  u32 options = 0;
  if (blueprint == nullptr || !blueprint->TryToGetSysID(SYSID("Customize_Options"), options) ||
      options == SYSID("CustomPlayerOptions")) {
    return false;
  }
  // The refusal stands even when there is no message box to show.
  if (CTable* box = GlobalTable(kRefusedBox)) {
    CShManager::Get()->m_cScreenMessageBox.NewMessage(*box);
  }
  PlayShellSound("MenuSelect");
  return true;
}

// Entry s of an options menu taken: a value entry becomes the blueprint's value (when values
// apply), a number's second entry ("Restore Default") restores its default.
void TakeEntry(CShObjMenu* menu, CCustomizeMenu& current, int s, bool values) {
  CCustomizeOption option;
  if (Manager().GetOption(current.GetOptionName(), option) == 0) {
    return;
  }
  if (values && option.GetType() == OPTION_VALUE) {
    // The blueprint is written before Refresh, so the script hook sees the new value. The entries
    // themselves stay the same, so recolouring is enough and nothing is rebuilt.
    option.SetBlueprintValue(static_cast<unsigned long>(option.GetValueByIndex(s)));
    Refresh(menu);
    Recolour(menu, s);
  } else if (option.GetType() == OPTION_NUMERIC && s == 1) {
    option.RestoreDefaultValue();
    Refresh(menu);
    // The slider is placed from the value read back after the restore, so it shows the default.
    PlaceNumericSlider(menu, current, option);
  }
}

void Choose(CShObjMenu* menu, CCustomizeMenu& current, int s, const CTable* params) {
  const bool autoSelect = TagFlag(*menu, SYSID("AutoSelect"));
  if (current.GetType() == MENU_SUBMENU) {
    const CTable* entry = current.GetItemTable(s);
    const u32 name = entry != nullptr ? entry->GetSysID(SYSID("Name"), false) : 0;
    // This entry plays an animation on the head model and stays in the menu; there is no submenu
    // behind it.
    if (name == kAnimatingEntry) {
      CShObjPokerPlayer::FromNamedClass(CShManager::GetShObject(SYSID("Head_Test"), false))
          ->SetAnim(kAnimatingEntryAnim, 0);
      return;
    }
    if (RefusedByOtherOptions(name)) {
      return;
    }
    // A successful move changes the manager's current menu, so current is out of date from here on
    // and Rebuild fetches it again.
    if (Manager().GoToSubMenu(s) != 0) {
      Rebuild(menu, 0, true);
    }
    return;
  }
  RunAction(menu, params);
  // With AutoSelect, UpDown has already applied the value as the selection moved, so choosing only
  // runs the action.
  if (autoSelect) {
    return;
  }
  if (current.GetType() == MENU_CUSTOMOPTIONS) {
    Refresh(menu);
    return;
  }
  TakeEntry(menu, current, s, true);
}

void UpDown(CShObjMenu* menu, CCustomizeMenu& current, int s, const CTable* params) {
  const bool autoSelect = TagFlag(*menu, SYSID("AutoSelect"));
  if (current.GetType() == MENU_CUSTOMOPTIONS) {
    RunAction(menu, params);
    if (autoSelect) {
      Refresh(menu);
    }
    return;
  }
  // Submenus have nothing to apply while the selection moves, so not even the action runs for
  // them.
  if (current.GetType() != MENU_OPTIONS) {
    return;
  }
  RunAction(menu, params);
  // Without AutoSelect, moving over a value entry leaves the blueprint alone until Choose takes
  // it.
  TakeEntry(menu, current, s, autoSelect);
}

// Right: up to the next multiple of kRGBInc while below kRGBMax; Left: down to the one below.
bool StepComponent(u8& component, bool right) {
  if (right) {
    if (component >= kRGBMax) {
      return false;
    }
    // 123 becomes (12 + 1) * 10 = 130, and an exact 120 also becomes 130.
    component = static_cast<u8>((component / kRGBInc + 1) * kRGBInc);
    return true;
  }
  if (component == 0) {
    return false;
  }
  // One is taken off before the division so that an exact multiple moves a whole step: 120 gives
  // 119 / 10 * 10 = 110, while 123 gives 120.
  component = static_cast<u8>((component - 1) / kRGBInc * kRGBInc);
  return true;
}

void LeftRight(CShObjMenu* menu, CCustomizeMenu& current, int s, bool right) {
  CCustomizeOption option;
  if (current.GetType() != MENU_OPTIONS || Manager().GetOption(current.GetOptionName(), option) == 0) {
    return;
  }
  if (option.GetType() == OPTION_NUMERIC) {
    if (right) {
      option.IncBlueprintValue();
    } else {
      option.DecBlueprintValue();
    }
    Refresh(menu);
    PlaceNumericSlider(menu, current, option);
  } else if (option.GetType() == OPTION_COLOR && s >= 0 && s < 3) {
    Color4 color;
    option.GetBlueprintValue(color);
    // At the end of the travel only the error sound plays; the blueprint stays untouched and the
    // hook does not run.
    if (!StepComponent(Component(color, s), right)) {
      PlayShellSound("MenuError");
      return;
    }
    PlayShellSound("MenuLeftRight");
    PlaceSlider(menu, s, Component(color, s) / kRGBMax);
    // The whole colour is written back, which keeps the two components that were read but not
    // stepped.
    option.SetBlueprintValue(color);
    Refresh(menu);
  }
}

void Back(CShObjMenu* menu) {
  unsigned long selection = 0;
  // One level up, with the entry that was selected there; the code below runs only when there is
  // no menu to go back to.
  if (Manager().GoToPreviousMenu(selection) != 0) {
    Rebuild(menu, static_cast<int>(selection), false);
    return;
  }
  CShManager* shell = CShManager::Get();
  // At the top of the room editor's menu Back does not leave the screen but jumps to the last
  // item. An empty or one-item menu gives index 0.
  if (shell->m_eCurrentScreen == kRoomEditorScreen) {
    int last = 0;
    while (menu->GetChildByIndex(last + 1) != nullptr) {
      ++last;
    }
    menu->SelectItemByIndex(last);
    return;
  }
  // A message box named by the menu takes the place of the direct way out.
  if (CTable* box = GlobalTable(TagValue(*menu, kMessageBoxTag))) {
    shell->m_cScreenMessageBox.NewMessage(*box);
    return;
  }
  u32 screen = TagValue(*menu, SYSID("BackToScreen"));
  // BackToScreen may name a global entry that holds the real screen; when there is no such entry
  // the tag's own value is used.
  CTable::s_pGlobalTable->TryToGetSysID(screen, screen);
  shell->BackwardToShellScreen(screen);
}

// The global table named under key of params, stopping with the messages when absent.
CTable* RequiredTable(const CTable* params, const char* key, const char* missing, const char* notFound) {
  // The key arrives as text and is hashed here; params gives a name under it, and that name is
  // looked up in the global table.
  u32 name = 0;
  SysAssert(params != nullptr && params->TryToGetSysID(CStringToID(key), name), missing);
  CTable* table = GlobalTable(name);
  SysAssert(table != nullptr, notFound, GetStringFromSysID(name));
  return table;
}

int CreateCustomizeMenu(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  SysAssert(menu != nullptr, "CreateCustomizeMenu:  This function can only create a menu type\n");
  CTable* structure = RequiredTable(params, "MenuStructure", "CreateCustomizeMenu:  MenuStructure not found\n",
                                    "CreateCustomizeMenu: Menustructure %s not found\n");
  CTable* blueprint = RequiredTable(params, "Blueprint", "CreateCustomizeMenu:  Blueprint not found\n",
                                    "CreateCustomizeMenu:  Blueprint table %s not found\n");
  CTable* options = RequiredTable(params, "Options", "CreateCustomizeMenu:  Options not found\n",
                                  "CreateCustomizeMenu:  Options table %s not found\n");
  // A blueprint with its own option definitions overrides the Options parameter, which must still
  // be present and valid.
  if (blueprint->ContainsSysID(SYSID("Customize_Options"))) {
    if (CTable* own = CCustomizeManager::GetOptionDefsOf(blueprint)) {
      options = own;
    }
  }
  // Init has to come first: populating adds nothing while the manager is unbound.
  Manager().Init(blueprint, options, structure);
  PopulateCustomizeMenuItems(menu);
  return 1;
}

int CustomizeMenuInputEvent(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  // The event can come from an object that is not a menu; the screen's CustomizeMenu then stands
  // in.
  if (menu == nullptr) {
    menu = CShManager::GetShObjMenu(SYSID("CustomizeMenu"), false);
  }
  CCustomizeMenu current;
  if (menu == nullptr || params == nullptr || !CurrentMenu(current)) {
    return 0;
  }
  const u32 action = params->GetSysID(SYSID("Action"), false);
  const int s = menu->GetSelectionIndex();
  if (action == SYSID("Choose")) {
    Choose(menu, current, s, params);
  } else if (action == SYSID("Up") || action == SYSID("Down")) {
    UpDown(menu, current, s, params);
  } else if (action == SYSID("Left") || action == SYSID("Right")) {
    LeftRight(menu, current, s, action == SYSID("Right"));
  } else if (action == SYSID("Back")) {
    Back(menu);
  }
  return 0;
}

int GetCurrentCustMenuTitle(CNamedClass*, CTable* params) {
  CCustomizeMenu current;
  if (params == nullptr || !CurrentMenu(current)) {
    return 0;
  }
  char title[256];
  // Copied so that capitalising leaves the manager's string alone; a title longer than 255
  // characters is cut.
  std::snprintf(title, sizeof(title), "%s", current.GetTitle());
  bool allCaps = false;
  if (params->TryToGetBoolean(SYSID("All_Caps"), allCaps) && allCaps) {
    for (char* c = title; *c != '\0'; ++c) {
      *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
  }
  // The answer goes back in the caller's table, so the value of an earlier call is removed first.
  params->Delete(SYSID("value"));
  params->AddString(SYSID("value"), title);
  return 1;
}

int RestoreOne(u32 optionId) {
  CCustomizeOption option;
  if (Manager().GetOption(optionId, option) == 0) {
    SysMessage("RestoreCustomizeOptionDefault - Option %s doesn't exist!\n", GetStringFromSysID(optionId));
    return 0;
  }
  return option.RestoreDefaultValue();
}

int RestoreCustomizeOptionDefault(CNamedClass*, CTable* params) {
  if (!Manager().IsInitialized()) {
    SysMessage("RestoreCustomizeOptionDefault - Customize Manager not initialized!\n");
    return 0;
  }
  u32 optionId = 0;
  CTable* list = nullptr;
  // A single Option takes precedence over an Options list in the same table.
  if (params != nullptr && params->TryToGetSysID(SYSID("Option"), optionId)) {
    return RestoreOne(optionId);
  }
  if (params != nullptr && params->TryToGetTable(SYSID("Options"), list)) {
    // An unknown option in the list is reported and skipped, and the call still returns 1.
    for (int i = 0; i < list->m_iNumItems; ++i) {
      RestoreOne(list->GetSysIDByIndex(i, false));
    }
    return 1;
  }
  return 0;
}

CScriptFuncEntry s_aFuncScrCustomizeMenu[] = {
    {"CreateCustomizeMenu", CreateCustomizeMenu},
    {"CustomizeMenuInputEvent", CustomizeMenuInputEvent},
    {"GetCurrentCustMenuTitle", GetCurrentCustMenuTitle},
    {"RestoreCustomizeOptionDefault", RestoreCustomizeOptionDefault},
    {nullptr, nullptr},
};
// Only the array is passed, without a count, so the closing null pair marks its end.
CScriptFuncTable s_cFuncScrCustomizeMenu(s_aFuncScrCustomizeMenu);
}  // namespace

int PopulateCustomizeMenuItems(CShObjMenu* menu) {
  CCustomizeMenu current;
  if (menu == nullptr || !CurrentMenu(current)) {
    return 0;
  }
  // The menu must have no children yet, because entry i is looked up below as child i.
  BuildItems(menu, current);
  int result = 0;
  CCustomizeOption option;
  const bool optionsMenu = current.GetType() == MENU_OPTIONS;
  const bool known = optionsMenu && Manager().GetOption(current.GetOptionName(), option) != 0;
  for (int i = 0; i < current.GetNumItems(); ++i) {
    CShObject* item = menu->GetChildByIndex(i);
    if (item == nullptr || !current.CheckItemPlatformAllowed(i)) {
      continue;
    }
    // When the menu's option cannot be found there is no value to show, so its items are hidden.
    if (optionsMenu && !known) {
      GreyOutAndHide(item);
    } else if (optionsMenu) {
      const int holding = DecorateOptionItem(menu, current, option, i, item);
      // The -1 of entries that do not hold the value is ignored, which leaves 0, the first item,
      // when none does.
      result = holding >= 0 ? holding : result;
    } else if (current.GetType() == MENU_SUBMENU) {
      DecorateSubMenuItem(current, i, item);
    }
  }
  return result;
}
