#include "Game/Code/Shell/ShObjElement3D.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

u32 CShObjElement3D::GetType() const { return SYSID("CShObjElement3D"); }

CShObjElement3D* CShObjElement3D::FromNamedClass(CNamedClass* object) {
  SysAssert(object != nullptr, "FromNamedClass() - NULL object!");
  SysAssert(object->GetType() == SYSID("CShObjElement3D"), "FromNamedClass() - Wrong object type!");
  return static_cast<CShObjElement3D*>(object);
}
