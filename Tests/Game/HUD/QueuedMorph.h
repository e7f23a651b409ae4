// What the last morph queued on a HUD object does to its colour.
#pragma once

#include "Math/Vec4f.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// The alpha the last queued morph moves the object to; -1 for none.
inline int gQueuedMorphAlpha(const CShObject* object) {
  const CTable* queue = object->m_pMorphQueue;
  CVec4f color;
  if (queue == nullptr || queue->m_iNumItems == 0 ||
      !queue->GetTableByIndex(queue->m_iNumItems - 1, true)->TryToGetVec4f(CStringToID("Color"), color)) {
    return -1;
  }
  return static_cast<int>(color.mAxis[3]);
}
