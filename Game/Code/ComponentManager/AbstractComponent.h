// The base of every component of a composite object: one behaviour (a model, a character,
// a camera, a chip stack) that finds its siblings through its owner by type id.
#pragma once

#include "Console/Types.h"

class CCompositeObject;

class CAbstractComponent {
 public:
  CAbstractComponent() : m_pParentObject(nullptr), m_bIsSuspended(0), m_iType(0), m_pNextAbstractComponent(nullptr) {}
  virtual ~CAbstractComponent() {}
  // Called once the owner has all its components: look siblings up here.
  virtual void Finalize() = 0;
  virtual void Render() {}
  virtual void Update() = 0;

  // The owner; asking before the component was added stops the program.
  CCompositeObject* GetParentObject() const;
  void SetParentObject(CCompositeObject* parent) { m_pParentObject = parent; }
  CAbstractComponent* GetNextAbstractComponent() const { return m_pNextAbstractComponent; }
  void SetNextAbstractComponent(CAbstractComponent* next) { m_pNextAbstractComponent = next; }

  CCompositeObject* m_pParentObject;
  u8 m_bIsSuspended;  // the owner's Update skips it; Render still runs
  u32 m_iType;
  CAbstractComponent* m_pNextAbstractComponent;
};
