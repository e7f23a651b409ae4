/*
 * Finds the default user's friends list, fills shell menus from tables and raises events for the
 * online scripts. A menu is built in order: the constructor makes a scratch array in the global
 * table, AddItem appends copies of the template to it, and Finish lays the array out in the menu
 * and deletes it. A builder is therefore used up by one Finish call.
 */
#include "Shell/Code/NetScripts/OnlineMenus.h"

#include "OnlineService/COnlineService.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

COnlineFriendsList* OnlineDefaultFriendsList() {
  COnlineService* service = COnlineService::Get();
  if (service == nullptr || service->m_pDefaultUser == nullptr) {
    return nullptr;
  }
  return service->m_pDefaultUser->m_pFriendsList;
}

COnlineMenuBuilder::COnlineMenuBuilder(CShObjMenu* menu, const CTable& itemTemplate)
    : m_pMenu(menu), m_cTemplate(itemTemplate), m_iTempName(AllocUniqueSysID()) {
  m_pItems = CTable::s_pGlobalTable->AddTable(m_iTempName);
}

CTable* COnlineMenuBuilder::AddItem() {
  CTable* item = m_pItems->AddTableToTail();
  item->CopyTable(m_cTemplate);
  return item;
}

void COnlineMenuBuilder::Finish(int selectIndex) {
  // Asked before the old items are cleared, because the menu itself holds the selection that -1 is
  // meant to keep.
  const int selected = selectIndex >= 0 ? selectIndex : m_pMenu->GetSelectionIndex();
  m_pMenu->ClearAllMenuItems();
  if (m_pItems->m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(*m_pItems, m_pMenu, true);
  }
  CTable::s_pGlobalTable->Delete(m_iTempName);
  FreeUniqueSysID(m_iTempName);
  m_pMenu->SelectItemByIndex(selected);
}

void OnlineAddFriendName(CTable* item, const COnlineFriend* entry) {
  char name[COnlineFriend::ms_MaxNameLength + 1];
  entry->GetFriendName(name);
  item->AddString(SYSID("FriendName"), name);
}

bool OnlineRaiseEvent(u32 event, CTable* params, u32* lastTried) {
  *lastTried = event;
  return HandleEventWithDefault(event, params, lastTried);
}
