// One part of a level's unmoving scenery, or a menu backdrop: meshes with their textures and
// materials, read from a world file (RIFF form "KYVD" holding one LIST "WRLD" per world, each
// with an optional LIST "TEXD", "MTLS" and LIST "OBJS": "num " then one LIST "obj " a mesh,
// "info" with its name id and the mesh's chunks). Culled once a frame and drawn in an opaque
// and an alpha pass, lit in world space; single meshes are hidden and shown by name.
#pragma once

#include "Console/Types.h"
#include "Container/BitSet.h"

class CMaterialList;
class CMesh;
class CRiffFile;
class CRiffInfo;
class CTextureDictionary;

class CStaticWorld {
 public:
  // A mesh of this name starts hidden.
  static const u32 kHiddenAtStart = 0x1E4FA6F7;

  CStaticWorld();
  // Frees the bit sets and whatever Release has not freed.
  ~CStaticWorld();
  CStaticWorld(const CStaticWorld&) = delete;
  CStaticWorld& operator=(const CStaticWorld&) = delete;

  // World worldIndex of the file. False for a file that cannot be opened, lacks the form or
  // the world, or whose chunks are malformed (what was read stays for Release).
  bool ReadFromFile(const char* fileName, unsigned long worldIndex);
  // Clears the draw bits and sets those of the meshes that are shown and in view.
  void Cull();
  // Draws the meshes that passed the cull and have parts of the pass, in draw order.
  void Render(bool bAlpha);

  // The first mesh of that name, or null.
  CMesh* GetMeshBySysID(unsigned long name) const;
  // The first mesh of that name; nothing when none has it.
  void HideMesh(unsigned long name);
  void ShowMesh(unsigned long name);
  u32 GetNumSubObjects() const { return m_NumSubObjects; }
  // Null, with a log line, for an index outside 0..count-1.
  CMesh* GetSubObject(int index) const;
  // Frees the dictionary, materials, meshes, draw order and bit sets.
  void Release();

  CTextureDictionary* m_pTexDictionary;
  CMaterialList* m_pMaterialList;
  u32 m_NumSubObjects;
  CMesh* m_pSubObjectList;
  u32* m_pMeshOrderList;  // position i draws mesh m_pMeshOrderList[i]
  u32 m_Name;             // SysID of the file name
  // Three bits a draw position i: 3i opaque parts, 3i + 1 alpha parts, 3i + 2 a UV animation.
  CBitSet m_setMeshOpaqueAlphaUvanim;
  CBitSet m_setMeshDraw;  // one bit a mesh: passed the last cull

  // The world read last: its file, the index that would come next and the file offset just
  // past it (0: unknown).
  static u32 m_LastFile;
  static u32 m_NextSequentialWorld;
  static u32 m_NextSequentialWorldOffset;

 private:
  // LIST "OBJS"; false for a malformed count or mesh.
  bool ReadMeshes(CRiffFile& file, CRiffInfo& world);
  // Both bit sets from the meshes' flags.
  void BuildBitSets();
};
