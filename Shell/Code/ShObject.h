// Shell objects. Placeholder until the shell lands: a named object with tags that the
// shell can find by name while it lives, and the menu with its selected item.
#pragma once

#include "Console/Types.h"
#include "System/Core/NamedObjectWithTags.h"

class CShObject : public CNamedObjectWithTags {
 public:
  explicit CShObject(u32 iName);
  ~CShObject() override;
  u32 GetType() const override;
  bool IsCShObject() const override { return true; }

  CShObject* m_pNextLive;  // the live objects, newest first

  CShObject(const CShObject&) = delete;
  CShObject& operator=(const CShObject&) = delete;
};

class CShObjMenu : public CShObject {
 public:
  explicit CShObjMenu(u32 iName) : CShObject(iName), m_pSelection(nullptr) {}
  u32 GetType() const override;
  bool IsCShObjMenu() const override { return true; }

  CShObject* m_pSelection;  // the selected item, null when none
};

class CShObjectList {
 public:
  // The live shell object of that name, or null.
  static CShObject* GetShObject(u32 iName);
};
