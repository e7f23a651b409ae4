/*
 * Binds a graphics object to a registered geometry, places it at the owner in Update and draws it
 * in Render, so a move of the owner shows only after the next Update.
 */
#include "Game/Code/Components/ModelComponent.h"

#include "Assets/AssetManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"

CModelComponent::CModelComponent() { m_iType = COMPONENT_MODEL; }

CModelComponent::CModelComponent(u32 geometryId, bool castsShadow) : CModelComponent() {
  SetGeom(geometryId, castsShadow);
}

void CModelComponent::SetGeom(u32 geometryId, bool castsShadow) {
  CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(geometryId, true);
  // Without a model the object is unbound, which also drops any geometry it had before; Render
  // then draws nothing.
  if (geometry->m_pAsset == nullptr) {
    ClearGeometryPointer();
    return;
  }
  m_GeomObj.Init(geometry);
  m_GeomObj.SetShadowCasting(castsShadow);
}

void CModelComponent::ClearGeometryPointer() { m_GeomObj.Init(nullptr); }

void CModelComponent::Update() {
  CCompositeObject* parent = GetParentObject();
  m_GeomObj.SetPos(&parent->m_Pos);
  m_GeomObj.Transform(parent->m_Matrix);
}

void CModelComponent::Render() {
  const CCompositeObject* parent = GetParentObject();
  if (parent->m_bIsHidden || !parent->m_bIsVisible || m_GeomObj.GetGeom() == nullptr) {
    return;
  }
  m_GeomObj.Render();
}
