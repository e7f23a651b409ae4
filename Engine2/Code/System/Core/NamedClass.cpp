/*
 * Supplies the defaults of the named base classes: both queries answer false unless overridden,
 * and an object's name starts as 0.
 */
#include "System/Core/NamedClass.h"
#include "System/Core/SysID.h"

bool CNamedClass::IsCShObject() const { return false; }

bool CNamedClass::IsCShObjMenu() const { return false; }

CNamedObject::CNamedObject() : m_iName(0) {}

CNamedObject::~CNamedObject() {}

u32 CNamedObject::GetType() const { return SYSID("CNamedObject"); }

u32 CNamedObject::GetName() const { return m_iName; }

void CNamedObject::SetName(u32 name) { m_iName = name; }
