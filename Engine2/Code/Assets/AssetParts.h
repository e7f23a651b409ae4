// The parts that models, static worlds and billboard lists share in their lists: the texture
// dictionary (LIST "TEXD"), the material list ("MTLS") and LIST "OBJS" ("num " with the mesh
// count, then one LIST "obj " a mesh, its "info" chunk holding the mesh's name id before the
// mesh's own chunks). Each is searched for from the current position inside its parent.
#pragma once

#include "Console/Types.h"

class CMaterialList;
class CMesh;
class CRiffFile;
class CRiffInfo;
class CTextureDictionary;

// The dictionary, created on heap and read, when parent holds one next; null when it does
// not. ok becomes false for a malformed one.
CTextureDictionary* gReadTextureDictionary(CRiffFile& file, CRiffInfo& parent, u32 heap, bool& ok);
// The material list, created on heap and read with the dictionary given, when parent holds
// one next; null when it does not. ok becomes false for a malformed one or one without a
// dictionary (then null).
CMaterialList* gReadMaterialList(CRiffFile& file, CRiffInfo& parent, CTextureDictionary* pDictionary, u32 heap,
                                 bool& ok);
// The "info" name of a LIST "obj "; false (name left alone) when there is none.
bool gReadMeshName(CRiffFile& file, CRiffInfo& obj, u32& name);
// The "num " count of LIST "OBJS"; false when it is missing or names more lists than the rest
// of the list can hold.
bool gReadMeshCount(CRiffFile& file, CRiffInfo& objs, u32& count);

// Releases and deletes what p points to, when anything; p becomes null.
template <typename T>
void gReleaseAndDelete(T*& p) {
  if (p != nullptr) {
    p->Release();
    delete p;
    p = nullptr;
  }
}
// Releases every mesh of the array and deletes it; the array becomes null and count 0.
void gReleaseMeshes(CMesh*& pList, u32& count);
