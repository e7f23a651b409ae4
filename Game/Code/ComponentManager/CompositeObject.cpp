/*
 * Keeps an object's components in a linked list and passes Finalize, Update and Render down it in
 * insertion order. The expected order is construct, add components, Finalize, then per-frame calls
 * from the manager, with which the object registers itself.
 */
#include "Game/Code/ComponentManager/CompositeObject.h"

#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "System/Core/SysAssert.h"

CCompositeObject::CCompositeObject(u32 id)
    : m_Pos(0.0f, 0.0f, 0.0f),
      m_Vel(0.0f, 0.0f, 0.0f),
      m_iID(id),
      m_bHasTeleported(0),
      m_bIsFinalize(0),
      m_bIsPause(1),
      m_bIsHidden(1),
      m_bIsVisible(0),
      m_pAbstractComponentList(nullptr),
      m_pNextCompositeObject(nullptr) {
  CCompositeObjectManager::Instance()->AddCompositeObject(this);
}

CCompositeObject::~CCompositeObject() {
  CAbstractComponent* component = m_pAbstractComponentList;
  while (component != nullptr) {
    // The link lives inside the component, so it is read before the delete.
    CAbstractComponent* next = component->GetNextAbstractComponent();
    delete component;
    component = next;
  }
  m_pAbstractComponentList = nullptr;
  // Leaving the manager comes last, so the object can still be found by id while its components
  // are destroyed.
  CCompositeObjectManager::Instance()->RemoveCompositeObject(this);
}

CAbstractComponent* CCompositeObject::GetComponent(u32 type) const {
  for (CAbstractComponent* c = m_pAbstractComponentList; c != nullptr; c = c->GetNextAbstractComponent()) {
    if (c->m_iType == type) {
      return c;
    }
  }
  return nullptr;
}

void CCompositeObject::AddComponent(CAbstractComponent* component) {
  SysAssert(component != nullptr, "CCompositeObject::AddComponent - NULL component!\n");
  component->SetParentObject(this);
  component->SetNextAbstractComponent(nullptr);
  if (m_pAbstractComponentList == nullptr) {
    m_pAbstractComponentList = component;
    return;
  }
  CAbstractComponent* tail = m_pAbstractComponentList;
  // Appending at the tail keeps update and render order equal to the order of adding, and makes
  // GetComponent favour the earliest of two components with one type.
  while (tail->GetNextAbstractComponent() != nullptr) {
    tail = tail->GetNextAbstractComponent();
  }
  tail->SetNextAbstractComponent(component);
}

void CCompositeObject::Finalize() {
  for (CAbstractComponent* c = m_pAbstractComponentList; c != nullptr; c = c->GetNextAbstractComponent()) {
    c->Finalize();
  }
  // The flags change only after the whole list is finalized, so an Update or Render call made from
  // a component's Finalize still returns early the first time.
  m_bIsFinalize = 1;
  m_bIsPause = 0;
  m_bIsHidden = 0;
  m_bIsVisible = 1;
}

void CCompositeObject::Update() {
  if (m_bIsPause) {
    return;
  }
  SysAssert(m_bIsFinalize, "CCompositeObject::Update - object %08X was not finalized!\n", m_iID);
  for (CAbstractComponent* c = m_pAbstractComponentList; c != nullptr; c = c->GetNextAbstractComponent()) {
    if (!c->m_bIsSuspended) {
      c->Update();
    }
  }
  // Cleared after the loop so that components can see the flag during this pass. A paused object
  // returns earlier and keeps it.
  m_bHasTeleported = 0;
}

void CCompositeObject::Render() {
  if (m_bIsHidden) {
    return;
  }
  SysAssert(m_bIsFinalize, "CCompositeObject::Render - object %08X was not finalized!\n", m_iID);
  for (CAbstractComponent* c = m_pAbstractComponentList; c != nullptr; c = c->GetNextAbstractComponent()) {
    c->Render();
  }
  m_bHasTeleported = 0;
}
