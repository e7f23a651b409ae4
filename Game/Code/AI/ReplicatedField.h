// The one way a replicated field changes: stored, and its group marked, only when the
// value differs.
#pragma once

#include "NetStateEngine/NetStateObject.h"

template <class T>
inline bool gSetReplicated(CNetStateObject& object, T& field, T value, u32 group) {
  if (field == value) {
    return false;
  }
  field = value;
  object.MarkUpdated(group);
  return true;
}
