/*
 * Gives a component its owner, which CCompositeObject::AddComponent sets, and asserts that there
 * is one.
 */
#include "Game/Code/ComponentManager/AbstractComponent.h"

#include "System/Core/SysAssert.h"

CCompositeObject* CAbstractComponent::GetParentObject() const {
  SysAssert(m_pParentObject != nullptr, "CAbstractComponent::GetParentObject - component has no parent object!\n");
  return m_pParentObject;
}
