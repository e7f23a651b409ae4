// What the online script functions share: the default user's friends list, menus built from
// a template per entry, and events raised with the "Default" fallback.
#pragma once

#include "Console/Types.h"

class CNamedClass;
class COnlineFriend;
class COnlineFriendsList;
class CShObjMenu;
class CTable;

// The default user's friends list, or null without a service, default user or list.
COnlineFriendsList* OnlineDefaultFriendsList();

// Menu items are built in a temporary array of the global table, then made the menu's.
class COnlineMenuBuilder {
 public:
  COnlineMenuBuilder(CShObjMenu* menu, const CTable& itemTemplate);
  // A new item: a copy of the template, to which the caller adds the entry's fields.
  CTable* AddItem();
  // Replaces the menu's items with the new ones and selects index (-1: the one selected
  // before).
  void Finish(int selectIndex);

 private:
  CShObjMenu* m_pMenu;
  const CTable& m_cTemplate;
  u32 m_iTempName;
  CTable* m_pItems;
};

// The friend's name, as the menus write it.
void OnlineAddFriendName(CTable* item, const COnlineFriend* entry);

// Raises the event (or its "Default"); false when no handler ran, with the last one tried.
bool OnlineRaiseEvent(u32 event, CTable* params, u32* lastTried);
