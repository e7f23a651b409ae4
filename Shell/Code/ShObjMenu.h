// Menus: a container whose children are its items. It keeps one selected item, moves it with
// directional input (vertically in CShObjMenuV, horizontally in CShObjMenuH), lets cursors
// hover and click items, can wrap, and can show only a scrolling window of its items with
// two arrow objects that morph to show whether more items lie before or after the window.
#pragma once

#include "Shell/Code/ShObjContainer.h"

class CShObjMenu : public CShObjContainer {
 public:
  // The integer tag of an item that replaces its position as its index.
  static constexpr u32 kItemIndexTag = 0x049B45B7;
  // The message that scrolls a scrolling menu by minus its integer parameter.
  static constexpr u32 kCursorScrollMessage = 0x76A9D901;

  bool IsCShObjMenu() const override { return true; }
  int Init(const CTable& table) override;
  int Focus() override;
  int Unfocus() override;
  int ProcMessage(EMessage& msg) override;
  virtual void OnSelectionChanged(int previousIndex, bool bRecentre);

  static CShObjMenu* CastToCShObjMenu(CNamedClass* pClass);
  int SelectNextItem(CShObject* pFrom);
  int SelectPreviousItem(CShObject* pFrom);
  int ChangeSelectedItem(CShObject* pItem, bool bRecentre);
  int SelectItemByIndex(int index);
  int SelectItemByName(u32 name);
  int GetSelectionIndex() const;
  void ClearSelection();
  // Removes every item (and the selection).
  void ClearAllMenuItems();
  int ScrollByOffset(int n);
  void MorphScrollArrows(CShObject* pFirst, CShObject* pLast, int moved);

  CShObject* m_pSelection = nullptr;  // the selected item, null when none
  u8 m_bWrapAround = 0;
  u8 m_bScrollable = 0;
  int m_iNumDisplayed = 0;
  int m_iDisplayRangeStart = -1;
  u32 m_iPrevArrow = 0;
  u32 m_iNextArrow = 0;
  u32 m_iSelectionSFX = 0;
  ScriptFunction m_pSelectionChangedFunc = nullptr;

 protected:
  // Init for a direction: the spacing of "ChildSpacing" goes on the menu's own axis.
  int InitMenu(const CTable& table, bool bVertical);
  // Moves on the next/previous events, then the menu's own handlers; their answer.
  int HandleDirection(u32 event, u32 nextEvent, u32 previousEvent);

 private:
  // The start of a walk: the item, else the selection; null for none.
  CShObject* WalkStart(CShObject* pFrom) const;
  // The item SelectItemByIndex would take, or null.
  CShObject* FindItemByIndex(int index) const;
  // Writes the selection tags and their global mirrors; deletes both tags for null.
  void WriteSelectionTags(CShObject* pItem, int index);
  void RedisplayWindow(CShObject* pFirst, CShObject* pLast);
  void UpdateArrow(u32 arrow, bool bAtEnd, bool bScrolled);
};

class CShObjMenuV : public CShObjMenu {
 public:
  u32 GetType() const override;
  int HandleInputEvent(u32 event) override;
  int Init(const CTable& table) override { return InitMenu(table, true); }
};

class CShObjMenuH : public CShObjMenu {
 public:
  u32 GetType() const override;
  int HandleInputEvent(u32 event) override;
  int Init(const CTable& table) override { return InitMenu(table, false); }
};

CShObject* AllocCShObjMenuV(const char* pName);
CShObject* AllocCShObjMenuH(const char* pName);
