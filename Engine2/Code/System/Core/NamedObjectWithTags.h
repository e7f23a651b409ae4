// A named object with a table of free-form tags.
#pragma once

#include "System/Core/NamedClass.h"
#include "Table/Table.h"

class CNamedObjectWithTags : public CNamedObject {
 public:
  CNamedObjectWithTags();
  u32 GetType() const override;

  // Named "Tags"; destroyed with the object.
  CTable m_cTags;
};
