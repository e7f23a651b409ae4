// Every live composite object in one list, in construction order, updated and rendered
// once per frame by the game flow. Game code finds objects by id here each time.
#pragma once

#include "Console/Types.h"

class CCompositeObject;

class CCompositeObjectManager {
 public:
  static CCompositeObjectManager* Instance();
  virtual ~CCompositeObjectManager() {}

  // Appends at the tail; an object already in the list stops the program.
  void AddCompositeObject(CCompositeObject* object);
  // Unlinks the first object with the argument's id; a null object or an id not in the
  // list stops the program.
  void RemoveCompositeObject(CCompositeObject* object);
  CCompositeObject* GetCompositeObjectByID(u32 id) const;
  // The next object is taken before each update, so an update may delete the object it
  // runs on.
  void Update();
  void Render();

  CCompositeObject* m_pCompositeObjectList;
  u16 m_iNbOfCompositeObject;  // never counted

 private:
  CCompositeObjectManager() : m_pCompositeObjectList(nullptr), m_iNbOfCompositeObject(0) {}
};
