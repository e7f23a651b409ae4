// Bakes a blueprint into a geometry asset of its own: the blueprint is applied to a shared
// base model, and only the meshes it left visible are cloned, with their materials.
#pragma once

#include "Console/Types.h"

class CTable;

class CCustomObjLoader {
 public:
  static CCustomObjLoader* Get();
  // Registers under newGeomId a clone of baseGeomId's model dressed by the blueprint over its
  // options; the base model gets its textures back. unusedId is not read.
  void CreateAllPartialClonesForCharacter(unsigned long baseGeomId, unsigned long newGeomId, unsigned long unusedId,
                                          CTable* blueprint, CTable* optionDefs, bool cloneHiddenGeoms);
};
