// An object of the table scene: a position, an orientation and a list of components in
// insertion order. It registers itself with the composite-object manager while it lives;
// until Finalize it is paused and hidden, so the manager skips it.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CAbstractComponent;

class CCompositeObject {
 public:
  explicit CCompositeObject(u32 id);
  // Deletes the components in list order, then leaves the manager.
  virtual ~CCompositeObject();
  CCompositeObject(const CCompositeObject&) = delete;
  CCompositeObject& operator=(const CCompositeObject&) = delete;

  // The first component of that type id, or null.
  virtual CAbstractComponent* GetComponent(u32 type) const;

  // Takes ownership; appended at the tail. A null component stops the program.
  void AddComponent(CAbstractComponent* component);
  // Finalizes every component, then the object is live and visible.
  void Finalize();
  // Skipped while paused; updates the components that are not suspended.
  void Update();
  // Skipped while hidden; renders every component.
  void Render();

  CVec3f m_Pos;
  CVec3f m_Vel;
  CMtx4x4f m_Matrix;
  CMtx4x4f m_DisplayMatrix;
  u32 m_iID;
  u8 m_bHasTeleported;
  u8 m_bIsFinalize;
  u8 m_bIsPause;
  u8 m_bIsHidden;
  u8 m_bIsVisible;
  CAbstractComponent* m_pAbstractComponentList;
  CCompositeObject* m_pNextCompositeObject;
};
