// Shell elements: the named pictures of the shell, each a rectangle of a numbered texture of
// a texture file (read from a sprite-sheet entry), or an alias standing for another element.
// They come from a pool on "HeapShellPools".
#pragma once

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"
#include "System/Core/NamedClass.h"
#include "System/KYVGfx/Color4.h"
#include "System/Memory/MemoryPool.h"

class CShTextureFile;
class CTable;
class CTextFile;

enum EFormatType { FORMAT_IA4 = 0, FORMAT_RGB24 = 1, FORMAT_RGBA32 = 2 };

// One sprite quad as the element draws it: top-left, size, texture corners, tint, layer.
struct SShSpriteQuad {
  f32 fX, fY, fW, fH;
  f32 fLeft, fTop, fRight, fBottom;
  Color4 cTint;
  bool bFront;
};

class CShElement final : public CNamedClass {
  POOLABLE_CLASS(CShElement)
  static constexpr int kMaxAliasDepth = 8;

  CShElement();
  ~CShElement();
  u32 GetType() const override;

  // One sprite entry of a sprite sheet: the name id, or 0 when malformed (which marks the
  // sheet loader's error).
  u32 Init(CTextFile& file);
  // Obsolete; fatal.
  void Init(CTable& table);
  void InitAlias(u32 target);
  void Exit();

  // 1 when drawn. An alias draws the element it names, down to kMaxAliasDepth links.
  int Draw(f32 x, f32 y, const Color4* pTint, f32 scaleX, f32 scaleY, f32 angle, f32, f32, bool bFront);
  // Without the 0.125 offset and with a default tint of black at alpha 127; aliases too.
  int DrawShadow(f32 x, f32 y, const Color4* pTint, f32 scaleX, f32 scaleY, f32 angle, f32, f32, bool bFront);
  // The quad of a picture element at a place: false for any other kind.
  bool BuildQuad(f32 x, f32 y, const Color4& tint, f32 scaleX, f32 scaleY, bool bFront, SShSpriteQuad& quad) const;
  // The picture element at the end of the alias chain, or null (a broken or too long chain).
  CShElement* Resolve();

  u32 m_iName;
  u8 m_bPermanent;
  u32 m_Alias;
  u32 m_eType;
  EFormatType m_eFormat;
  CShTextureFile* m_pTextureFile;
  int m_iTextureIndex;
  f32 m_fTextureX;
  f32 m_fTextureY;
  f32 m_fElementW;
  f32 m_fElementH;

 private:
  int DrawAt(f32 x, f32 y, const Color4& tint, f32 scaleX, f32 scaleY, f32 angle, bool bFront);
};

// Elements by name id (128 buckets).
class CShElementList : public CCoreHashTable {
 public:
  CShElementList();
  ~CShElementList() override;
  CShElement* GetElement(u32 name);
  // The existing element of that name, or a new empty one.
  CShElement* AddElement(u32 name);
  // Reads one sprite entry; an element of that name already there is kept and returned.
  CShElement* NewElement(CTextFile& file);
  void DeleteElement(u32 name);
  void SetAllPermanent();
  void DeleteAllTemporaryElements();
  void DeleteAllElements();
};
