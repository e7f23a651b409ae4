/*
 * Walks the customisation menus and answers what each entry shows. A menu handle reads its table
 * by type: sub-menus list child tables, options menus take their entries from the option bound in
 * the manager, and custom menus ask script functions through a scratch table. The manager keeps
 * the open menus as a stack whose top is the current one, and runs the menus' script hooks while
 * moving up or down. Several getters also switch the player editor's help, so the order they are
 * called in matters.
 */
#include <cstdio>

#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/ScrEditPlayerMenu.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

using namespace Customize;

namespace {
const u32 kName = SYSID("Name");
const u32 kType = SYSID("Type");
const u32 kTitle = SYSID("Title");
const u32 kSubmenus = SYSID("Submenus");
const u32 kOnChoose = SYSID("OnChoose");
const u32 kChooseParams = SYSID("ChooseParams");
const u32 kOnEnter = SYSID("OnEnter");
const u32 kEnterParams = SYSID("EnterParams");
const u32 kOnExit = SYSID("OnExit");
const u32 kExitParams = SYSID("ExitParams");
const u32 kNumOptionsFunc = SYSID("NumOptionsFunc");
const u32 kNumOptionsFuncParams = SYSID("NumOptionsFuncParams");
const u32 kStringFunc = 0xE42C8295;
const u32 kStringFuncParams = 0xFC8EA3A8;
const u32 kTemporaryParameters = SYSID("Temporary_Parameters");
const u32 kOptionName = SYSID("OptionName");
const u32 kDisabledText = SYSID("DisabledText");
const u32 kIndex = SYSID("index");

// key as text, or as the id of a global string; empty when neither.
const char* Text(const CTable* table, u32 key) {
  const char* text = nullptr;
  u32 id = 0;
  if (table == nullptr) {
    return "";
  }
  if (table->TryToGetString(key, text) ||
      (table->TryToGetSysID(key, id) && CTable::s_pGlobalTable->TryToGetString(id, text))) {
    return text;
  }
  return "";
}

// Calls the menu's function under key with a scratch copy of its parameters (plus extra),
// then the scratch table is dropped; read sees it while the function's result is non-zero.
template <typename Read>
void CallWithScratch(CTable* menu, u32 key, u32 paramsKey, int index, Read read) {
  u32 id = 0;
  const ScriptFunction call = menu->TryToGetSysID(key, id) ? Function(id) : nullptr;
  if (call == nullptr) {
    return;
  }
  // The scratch table lives inside the menu's own table until the Delete below, so no return may
  // be added in between. The function gets this table rather than the stored parameters, and
  // leaves its answer in it.
  CTable* scratch = menu->AddTable(kTemporaryParameters);
  CTable* params = nullptr;
  if (menu->TryToGetTable(paramsKey, params)) {
    scratch->MergeTable(*params);
  }
  // Index -1 means the call is not about one entry, as when GetNumItems asks for the count; 0 is a
  // real entry and is passed.
  if (index >= 0) {
    scratch->AddInteger(kIndex, index);
  }
  if (call(nullptr, scratch) != 0) {
    read(scratch);
  }
  menu->Delete(kTemporaryParameters);
}

u32 SysIDOf(const CTable* table, u32 key) {
  u32 id = 0;
  // Null tables and missing keys both read as 0, which matches no menu type, so callers can chain
  // this without tests.
  if (table != nullptr) {
    table->TryToGetSysID(key, id);
  }
  return id;
}

// The player editor's help for a menu of that type: the options' help for an options menu,
// else the sub-menus'.
void ShowEditorHelpFor(const CTable* menu) { gSetEditPlayerHelp(SysIDOf(menu, kType) == MENU_OPTIONS ? 1 : 0); }
}  // namespace

u32 CCustomizeMenu::GetName() const { return SysIDOf(m_pMenuTable, kName); }
u32 CCustomizeMenu::GetType() const { return SysIDOf(m_pMenuTable, kType); }
const char* CCustomizeMenu::GetTitle() const { return Text(m_pMenuTable, kTitle); }
u32 CCustomizeMenu::GetOptionName() const { return GetType() == MENU_OPTIONS ? SysIDOf(m_pMenuTable, kOption) : 0; }

CTable* CCustomizeMenu::GetItemTable(int index) const {
  const CTable* entries = GetType() == MENU_SUBMENU ? GetList(m_pMenuTable, kSubmenus) : nullptr;
  // Negative indexes are stopped here and an entry that is not a table becomes null, so the
  // callers below need only a null test.
  CTableItem* item = entries != nullptr && index >= 0 ? entries->GetItemByIndex(index) : nullptr;
  return item != nullptr && item->GetType() == CTable::ms_iTypeID ? static_cast<CTable*>(item) : nullptr;
}

int CCustomizeMenu::GetNumItems() {
  switch (GetType()) {
    case MENU_SUBMENU: {
      const CTable* entries = GetList(m_pMenuTable, kSubmenus);
      return entries != nullptr ? entries->m_iNumItems : 0;
    }
    case MENU_OPTIONS: {
      CCustomizeOption option;
      if (CCustomizeManager::Get()->GetOption(GetOptionName(), option) == 0) {
        return 0;
      }
      switch (option.GetType()) {
        case OPTION_VALUE: {
          CTable* values = nullptr;
          return option.m_pOptionDef->TryToGetTable(kValues, values) ? values->m_iNumItems : 0;
        }
        case OPTION_COLOR:
          return 3;
        case OPTION_NUMERIC:
          // Entry 0 is the slider; the second, which restores the default, exists only when there
          // is a default to restore.
          return option.m_pOptionDef->GetItemByName(kDefault) != nullptr ? 2 : 1;
        default:
          return 0;
      }
    }
    case MENU_CUSTOMOPTIONS: {
      // Stays 0 when the menu names no function, the function returns 0, or it leaves no integer
      // under kValue.
      int count = 0;
      CallWithScratch(m_pMenuTable, kNumOptionsFunc, kNumOptionsFuncParams, -1,
                      [&count](CTable* scratch) { scratch->TryToGetInteger(kValue, count); });
      return count;
    }
    default:
      return 0;
  }
}

const char* CCustomizeMenu::GetItemString(int index) {
  switch (GetType()) {
    case MENU_OPTIONS: {
      CCustomizeOption option;
      if (CCustomizeManager::Get()->GetOption(GetOptionName(), option) == 0) {
        return "";
      }
      switch (option.GetType()) {
        case OPTION_VALUE: {
          CTable* values = nullptr;
          CTable* entry = nullptr;
          return option.m_pOptionDef->TryToGetTable(kValues, values) &&
                         values->TryToGetTable(option.GetValueByIndex(index), entry)
                     ? Text(entry, kDisplayName)
                     : "";
        }
        case OPTION_COLOR: {
          static const char* const kChannels[] = {"Red", "Green", "Blue"};
          return index >= 0 && index < 3 ? kChannels[index] : "";
        }
        case OPTION_NUMERIC:
          if (index != 0) {
            return "Restore Default";
          }
          if (!option.IsEnabled() && option.m_pOptionDef->GetItemByName(kDisabledText) != nullptr) {
            return Text(option.m_pOptionDef, kDisabledText);
          }
          return Text(option.m_pOptionDef, kOptionName);
        default:
          return "";
      }
    }
    case MENU_SUBMENU:
      // Asking for an entry's text also sets the editor help for that entry, so a caller that
      // reads strings in a loop leaves the help of the last one read.
      ShowEditorHelpFor(GetItemTable(index));
      return Text(GetItemTable(index), kTitle);
    case MENU_CUSTOMOPTIONS: {
      // The text outlives the scratch table until the next entry's.
      static char s_aText[256];
      // Cleared first, so a missing function or a zero result gives an empty string rather than
      // the previous entry's text.
      s_aText[0] = '\0';
      CallWithScratch(m_pMenuTable, kStringFunc, kStringFuncParams, index, [](CTable* scratch) {
        const char* value = nullptr;
        if (scratch->TryToGetString(kValue, value)) {
          // Copied out because value may point into the scratch table, which is deleted after this
          // returns; text beyond 255 characters is cut.
          std::snprintf(s_aText, sizeof(s_aText), "%s", value);
        }
      });
      return s_aText;
    }
    default:
      return "";
  }
}

MenuItemType CCustomizeMenu::GetItemType(int index) const {
  CCustomizeOption option;
  if (GetType() != MENU_OPTIONS || CCustomizeManager::Get()->GetOption(GetOptionName(), option) == 0) {
    return ITEM_SINGLE;
  }
  switch (option.GetType()) {
    case OPTION_VALUE:
      return ITEM_SWITCH;
    case OPTION_COLOR:
      return index >= 0 && index < 3 ? ITEM_SLIDER : ITEM_SINGLE;
    case OPTION_NUMERIC:
      return index == 0 ? ITEM_SLIDER : ITEM_SINGLE;
    default:
      return ITEM_SINGLE;
  }
}

u32 CCustomizeMenu::GetItemOption(int index) const {
  const CTable* entry = GetItemTable(index);
  ShowEditorHelpFor(entry);
  return SysIDOf(entry, kType) == MENU_OPTIONS ? SysIDOf(entry, kOption) : 0;
}

bool CCustomizeMenu::CheckItemPlatformAllowed(int index) const {
  switch (GetType()) {
    case MENU_SUBMENU: {
      CTable* entry = GetItemTable(index);
      return entry == nullptr || CheckPlatformAllowed(*entry);
    }
    case MENU_OPTIONS:
    case MENU_CUSTOMOPTIONS:
      return CheckPlatformAllowed(*m_pMenuTable);
    default:
      return true;
  }
}

void CCustomizeManager::ClearMenuStack() {
  for (int level = 0; level < kMaxMenuLevels; ++level) {
    m_pMenuStack[level] = nullptr;
    m_uSelectionStack[level] = 0;
  }
}

int CCustomizeManager::GetMenuDepth() const {
  int depth = 0;
  // Depth is not stored: the first null slot marks it, so with slots 0 and 1 filled the depth is
  // 2. Whoever pops must null the slot, and levels may not have gaps.
  while (depth < kMaxMenuLevels && m_pMenuStack[depth] != nullptr) {
    ++depth;
  }
  return depth;
}

void CCustomizeManager::PushMenu(CTable* menu, u32 selection) {
  const int depth = GetMenuDepth();
  if (depth == kMaxMenuLevels) {
    SysError("Too many nested levels for customize menu - menu %s", GetStringFromSysID(SysIDOf(menu, kName)));
  }
  m_pMenuStack[depth] = menu;
  m_uSelectionStack[depth] = selection;
}

int CCustomizeManager::GetCurrentMenu(CCustomizeMenu& out) const {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  const int depth = GetMenuDepth();
  if (depth == 0) {
    return 0;
  }
  out.m_pMenuTable = m_pMenuStack[depth - 1];
  ShowEditorHelpFor(out.m_pMenuTable);
  return 1;
}

u32 CCustomizeManager::GetSubMenuName(int index) const {
  CCustomizeMenu menu;
  return GetCurrentMenu(menu) != 0 ? SysIDOf(menu.GetItemTable(index), kName) : 0;
}

int CCustomizeManager::GoToSubMenu(int index) {
  CCustomizeMenu menu;
  CTable* entry = GetCurrentMenu(menu) != 0 ? menu.GetItemTable(index) : nullptr;
  if (entry == nullptr) {
    return 0;
  }
  bool known = false;
  // A choose function replaces navigation: once it has run, the result is 1 whatever it returned,
  // and nothing is pushed here.
  CallHook(entry, kOnChoose, kChooseParams, known);
  if (known) {
    return 1;
  }
  // CallHook also returns 0 when there is no hook, so known is what separates a refusal from an
  // absent hook. The current menu is asked first, then the one being entered, and only then is the
  // entry pushed.
  if (CallHook(menu.m_pMenuTable, kOnExit, kExitParams, known) == 0 && known) {
    return 0;
  }
  if (CallHook(entry, kOnEnter, kEnterParams, known) == 0 && known) {
    return 0;
  }
  PushMenu(entry, static_cast<u32>(index));
  return 1;
}

int CCustomizeManager::GoToPreviousMenu(unsigned long& selection) {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  const int depth = GetMenuDepth();
  if (depth < 2) {
    return 0;
  }
  const int top = depth - 1;
  // The index stored at this level is the entry chosen in the parent, so the caller can select it
  // again. It is read before the slot is cleared.
  selection = m_uSelectionStack[top];
  bool known = false;
  if (CallHook(m_pMenuStack[top], kOnExit, kExitParams, known) == 0 && known) {
    return 0;
  }
  m_pMenuStack[top] = nullptr;
  m_uSelectionStack[top] = 0;
  // The pop comes first, so a hook that asks for the current menu finds the parent. An absent hook
  // counts as success.
  const int entered = CallHook(m_pMenuStack[top - 1], kOnEnter, kEnterParams, known);
  return !known || entered != 0 ? 1 : 0;
}
