// The materials of one model geometry, static world or billboard list: colours and lighting
// values, an enabled flag and one texture stage naming a slot of the owner's texture
// dictionary, read from the "MTLS" chunk. The list keeps its own index from dictionary slot
// to the texture drawn for it, so textures can be swapped and recoloured by name without
// touching the dictionary.
//
// "MTLS": u32 material count, then per material a u32 flags word (bits 0-22 the stage count),
// the optional fields in this order: name (bit 26), diffuse and specular colours, specular
// level and glossiness (bit 29), reflection level (bit 27), self-illumination (bit 25), a
// dropped blend amount (bit 24); then the stage records: u16 slot, u32 map usage (bit 28),
// u8 U and V addressing, f32 U and V offset and tiling (bit 31), u32 colour 0xRRGGBBAA, a
// UV-animation block (bit 30: u32 type, and unless it is 0 three f32 speeds, the angular one
// in degrees). Only the first stage is kept; the last stage's colour is the material colour.
#pragma once

#include "Console/Types.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/Color4.h"

class CHWImage;
class CMtx4x4f;
class CRiffFile;
class CRiffInfo;
class CTextureDictionary;

// Set while permanent and shell assets load: animations read are not attached to textures.
extern bool g_bDisableUVAnims;

struct STextureStage {
  u32 mapUsage;  // name id of the map's use
  u16 index;     // dictionary slot
  u16 texClamp;  // high byte U addressing, low byte V (CHWImage::AddressingType)
  u16 texOffset;  // high byte U offset, low byte V, whole numbers
  u16 texTiling;  // high byte U tiling, low byte V

  // The stage's texture matrix: false when it has none (no offset, tiling 1 and 1).
  bool BuildTextureMatrix(CMtx4x4f& matrix) const;
};

struct SMaterial {
  // Binds apTextures[j] for each kept stage j with its addressing and texture matrix; a null
  // entry leaves that stage unbound.
  void Select(const CHWImage** apTextures) const;

  u8 isEnabled;
  u32 name;
  u32 materialColor;  // 0xRRGGBBAA
  u32 diffuseColor;
  u32 specularColor;
  u16 specularLevel;
  u16 glossiness;
  u16 reflectionLevel;
  u16 usesSelfillum;
  u32 numTextures;  // 0 or 1
  STextureStage stages[1];
};
static_assert(sizeof(SMaterial) == 44, "SMaterial is 44 bytes");

class CMaterialList {
 public:
  static constexpr u32 kDiffuseUsage = SYSID("diffuse");
  static constexpr u32 kUVAnimNone = SYSID("UVANIM_NONE");
  static constexpr u16 kDefaultTiling = 0x0101;

  CMaterialList();
  ~CMaterialList();
  CMaterialList(const CMaterialList&) = delete;
  CMaterialList& operator=(const CMaterialList&) = delete;

  // Reads "MTLS" from the file's position (the caller has descended into chunk). With a
  // dictionary set, animations reach their textures and every stage slot must lie in it.
  // False, with no material kept, for a chunk that is short or names a slot outside the
  // dictionary. Running out of the graphics system's UV animations stops the program.
  bool Read(CRiffFile& file, CRiffInfo* chunk);
  // Binds the dictionary (not owned; one of the same size as any bound before) and resets
  // the index list.
  void SetTextureDictionary(CTextureDictionary* pDictionary);
  // Every slot draws the dictionary's own texture again.
  void ResetTextures();
  // Every slot whose texture is named srcID draws pDestTexture instead.
  void SetMaterialTexture(u32 srcID, CHWImage* pDestTexture);
  // A texture that is not loaded warns and changes nothing.
  void SetMaterialTextureByIndex(u32 srcIndex, CHWImage* pDestTexture);
  // The material colour of every material whose stage uses a texture named srcID.
  void SetMaterialColor(u32 srcID, const Color4* pColor);
  // That of the first such material; all channels 0 when there is none.
  Color4 GetMaterialColor(u32 srcID) const;
  // Binds material index's textures; nothing in the shadow-map pass.
  void Select(u32 index) const;
  // From the texture drawn for the material's stage; false without one.
  bool HasAlpha(u32 index) const;
  bool HasUVAnim(u32 index) const;
  // A new list on the geometry's material heap: the same materials, the same dictionary and
  // a copy of the index list.
  CMaterialList* Clone() const;
  // Deletes the materials and the index list; the dictionary is not touched.
  void Release();
  void EnableAll();
  void DisableByName(u32 name);
  bool IsTextureUsedByMaterial(u32 mat, u32 texIdx) const;
  // The texture drawn for the material's stage; null without an index list, a stage or a
  // slot inside the dictionary.
  CHWImage* StageTexture(u32 index) const;

  u32 m_NumMaterials;
  SMaterial* m_pMaterialList;
  CHWImage** m_pIndexList;  // one per dictionary slot: the texture drawn for it
  CTextureDictionary* m_pTextureDictionary;

 private:
  u32 NumSlots() const;
  void FreeMaterials();
};
