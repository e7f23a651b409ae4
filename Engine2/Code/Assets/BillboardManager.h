// The billboards of the level: flat textured quads facing the camera, read from the level
// file (RIFF form "KYVD", one LIST "BBRD" per list) and drawn unlit in additive blending.
//
// LIST "BBRD", each part optional, in this order: LIST "TEXD" (the textures), "MTLS" (the
// materials), "info" (u32 billboard count, u32 not used), "brds" (24-byte records: f32
// position x, y, z, f32 width, f32 height, u32 material index). Every billboard of the file
// is drawn in the colour White with its material's first texture.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "System/KYVGfx/Color4.h"

class CHWImage;
class CMaterialList;
class CRiffFile;
class CRiffInfo;
class CTextureDictionary;
struct SPolyT4;

struct SBillboard {
  SBillboard() : position(0.0f, 0.0f, 0.0f) {}

  CVec3f position;  // centre, world space
  f32 width;
  f32 height;
  // A billboard of the file: the index of its material; a dynamic one: the name id of a
  // registered texture asset.
  u32 materialIndex;
  Color4 color;
  u8 m_bHidden;  // dynamic billboards only
};

class CBillboardList {
 public:
  // A list that claims more billboards is refused.
  static constexpr u32 kMaxBillboards = 4096;
  static constexpr u32 kRecordSize = 24;

  // Empty.
  CBillboardList();
  ~CBillboardList();
  CBillboardList(const CBillboardList&) = delete;
  CBillboardList& operator=(const CBillboardList&) = delete;

  // Reads list listIndex of the file, after releasing what the list held; heapId must not be
  // 0 and is not otherwise used. The dictionary and materials go on the calling thread's
  // texture-dictionary heap, the records on its geometry heap. False for a file that cannot
  // be opened (nothing made), and for a missing form or list, a malformed part, a count
  // above kMaxBillboards or more than "brds" holds (the dictionary and material list stay
  // until Release). Without "info" the count is 0; without "brds" the records are zero and
  // draw nothing. Reading the list after the one read last from the same file seeks
  // straight to it.
  bool ReadFromFile(const char* fileName, unsigned long listIndex, unsigned long heapId);
  // Draws every billboard, then sets the blend mode back to 0; nothing (and the blend mode
  // untouched) when there are none. A billboard whose material names no texture, or a
  // dynamic one whose name id names no texture asset, is skipped.
  void Render();
  // Frees the dictionary, the materials and the records; the dynamic list stays.
  void Release();

  u32 m_NumBillboards;
  SBillboard* m_pBillboards;
  u32 m_MaxDynamicBillboards;
  u32 m_NumDynamicBillboards;
  SBillboard* m_pDynamicBillboards;
  CTextureDictionary* m_pTextureDictionary;
  CMaterialList* m_pMaterialList;
  u32 m_Name;  // SysID of the file name

  // The list read last: its file, the index expected next and the file position past it (0:
  // unknown).
  static u32 m_LastFile;
  static u32 m_NextSequentialBillboardList;
  static u32 m_NextSequentialBillboardListOffset;
  // Alpha 250, red, green and blue 255: a very slightly translucent white.
  static constexpr Color4 White = {{250, 255, 255, 255}};

 private:
  // The parts of the list the file stands in, the records on that heap.
  bool ReadList(CRiffFile& file, CRiffInfo& list, u32 heapRecords);
  // Draws one billboard with the image; nothing without one.
  static void Draw(const SBillboard& billboard, CHWImage* image, SPolyT4& uv);
};

class CBillboardManager {
 public:
  // Creates the one manager on the first call; whether it exists.
  static bool Instantiate();

  CBillboardList m_BillboardList;
  u8 m_bIsLoaded;  // false; nothing reads it

  static CBillboardManager* m_pBillboardManager;

 private:
  CBillboardManager() : m_bIsLoaded(0) {}
};
