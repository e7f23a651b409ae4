// The "Model" component: one placed geometry object that follows its owner's position and
// orientation and draws while the owner is shown.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "System/KYVGfx/GObject.h"

class CModelComponent : public CAbstractComponent {
 public:
  // Bound to no geometry.
  CModelComponent();
  CModelComponent(u32 geometryId, bool castsShadow);

  void Finalize() override {}
  // Places the object at the owner.
  void Update() override;
  // Nothing while the owner is hidden or not visible, or without geometry.
  void Render() override;

  // Binds the object to the registered geometry of that id when it has a model, else to
  // nothing.
  void SetGeom(u32 geometryId, bool castsShadow);
  // Binds the object to nothing, before its geometry is released.
  void ClearGeometryPointer();

  CGObject m_GeomObj;
};
