// The SysID-named base classes.
#pragma once

#include "Console/Types.h"

// The root of every named class; script functions receive their caller as one.
class CNamedClass {
 public:
  // The SysID of the class name.
  virtual u32 GetType() const = 0;
  virtual bool IsCShObject() const;
  virtual bool IsCShObjMenu() const;

 protected:
  // Not virtual: a named class is never deleted through this base.
  ~CNamedClass() = default;
};

class CNamedObject : public CNamedClass {
 public:
  CNamedObject();
  u32 GetType() const override;
  virtual ~CNamedObject();
  virtual u32 GetName() const;
  virtual void SetName(u32 name);

  u32 m_iName;
};
