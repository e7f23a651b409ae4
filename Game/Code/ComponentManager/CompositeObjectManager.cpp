/*
 * Holds the scene's objects in an intrusive list, linked through the objects themselves, and walks
 * it for updating, rendering and lookup by id. Objects add and remove themselves from their
 * constructor and destructor; the manager does not delete them.
 */
#include "Game/Code/ComponentManager/CompositeObjectManager.h"

#include "Game/Code/ComponentManager/CompositeObject.h"
#include "System/Core/SysAssert.h"

CCompositeObjectManager* CCompositeObjectManager::Instance() {
  static CCompositeObjectManager s_cManager;
  return &s_cManager;
}

void CCompositeObjectManager::AddCompositeObject(CCompositeObject* object) {
  // Walking the address of each link lets an empty list and a tail append share one path. The same
  // walk checks for duplicates by pointer, so two objects with equal ids are both accepted.
  CCompositeObject** link = &m_pCompositeObjectList;
  while (*link != nullptr) {
    SysAssert(*link != object, "CCompositeObjectManager::AddCompositeObject - object %08X added twice!\n",
              object->m_iID);
    link = &(*link)->m_pNextCompositeObject;
  }
  object->m_pNextCompositeObject = nullptr;
  *link = object;
}

void CCompositeObjectManager::RemoveCompositeObject(CCompositeObject* object) {
  SysAssert(object != nullptr, "CCompositeObjectManager::RemoveCompositeObject - NULL object!\n");
  for (CCompositeObject** link = &m_pCompositeObjectList; *link != nullptr; link = &(*link)->m_pNextCompositeObject) {
    if ((*link)->m_iID == object->m_iID) {
      CCompositeObject* found = *link;
      *link = found->m_pNextCompositeObject;
      found->m_pNextCompositeObject = nullptr;
      return;
    }
  }
  SysError("CCompositeObjectManager::RemoveCompositeObject - object %08X is not registered!\n", object->m_iID);
}

CCompositeObject* CCompositeObjectManager::GetCompositeObjectByID(u32 id) const {
  // With equal ids the object constructed first is returned.
  for (CCompositeObject* o = m_pCompositeObjectList; o != nullptr; o = o->m_pNextCompositeObject) {
    if (o->m_iID == id) {
      return o;
    }
  }
  return nullptr;
}

void CCompositeObjectManager::Update() {
  CCompositeObject* object = m_pCompositeObjectList;
  while (object != nullptr) {
    // If this is the last object, next is already null, so an object it adds waits for the
    // following pass; one added by an earlier object is still reached in this pass.
    CCompositeObject* next = object->m_pNextCompositeObject;
    object->Update();
    object = next;
  }
}

void CCompositeObjectManager::Render() {
  CCompositeObject* object = m_pCompositeObjectList;
  while (object != nullptr) {
    CCompositeObject* next = object->m_pNextCompositeObject;
    object->Render();
    object = next;
  }
}
