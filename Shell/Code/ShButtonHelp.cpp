/*
 * Turns a parameter table into a temporary array of string and sprite definitions, which the shell
 * manager lays out in the container. One style, read once from the parameters, is shared by the
 * whole strip. Each definition after the first hangs on the left edge of the one made before it,
 * so the order of the array decides the places on the screen. An entry's text is made before its
 * pictures, which puts the pictures to its left.
 */
#include "Shell/Code/ShButtonHelp.h"

#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjContainer.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

// A colour key as four floats (default opaque white).
CVec4f ColorOf(const CTable& params, const char* pKey) {
  // The channels are passed on as they are, not scaled to 0..1, so the default comes out as (255,
  // 255, 255, 255).
  Color4 color;
  color.m_uRGBA = 0xFFFFFFFF;
  gShReadColor(params, ID(pKey), color);
  return CVec4f(color.m_RGBA.red, color.m_RGBA.green, color.m_RGBA.blue, color.m_RGBA.alpha);
}

// A scale key as three floats, one float s meaning (s, s, 0); default (1, 1, 0).
CVec3f ScaleOf(const CTable& params, const char* pKey) {
  CVec3f scale(1.0f, 1.0f, 0.0f);
  f32 s = 0.0f;
  if (!params.TryToGetVec3f(ID(pKey), scale) && params.TryToGetFloat(ID(pKey), s)) {
    scale = CVec3f(s, s, 0.0f);
  }
  return scale;
}

// Adds an array of two IDs, the horizontal one first. The vertical one is fixed at CENTER, which
// keeps texts and pictures of different heights on one middle line.
void AddAlign(CTable& definition, const char* pKey, const char* pX) {
  CTable* pAlign = definition.AddTable(ID(pKey));
  pAlign->AddSysIDToTail(ID(pX));
  pAlign->AddSysIDToTail(ID("CENTER"));
}

struct SHelpStyle {
  CVec4f textColor, spriteColor;
  CVec3f textScale, spriteScale;
  u32 font;
  f32 spacing;
  bool bFront;
};

void AddText(CTable& defs, const CTable& entry, const SHelpStyle& style, bool bFirstMade) {
  CTable* pDef = defs.AddTableToTail();
  pDef->AddSysID(ID("Type"), ID("CShObjString"));
  AddAlign(*pDef, "Align", "right");
  pDef->AddSysID(ID("TextFont"), style.font);
  pDef->AddVec4f(ID("Color"), style.textColor);
  pDef->AddVec3f(ID("Scale"), style.textScale);
  pDef->AddBoolean(ID("Front"), style.bFront);
  // The first text made is the rightmost and has nothing to hang on. A later one puts its right
  // edge left of the previous object's left edge by the spacing: the default of 5 gives a Position
  // of -5.
  if (!bFirstMade) {
    pDef->AddSysID(ID("OriginObject"), ID("previous"));
    pDef->AddVec3f(ID("Position"), -style.spacing, 0.0f, 0.0f);
    AddAlign(*pDef, "OriginAlign", "left");
  }
  const char* pText = nullptr;
  u32 textName = 0;
  CTable* pTextParams = nullptr;
  // A literal string is tried before a string ID, and TextParams are read only with an ID. With
  // neither, the object is still made, just without ShowString.
  if (entry.TryToGetString(ID("Text"), pText)) {
    pDef->AddString(ID("ShowString"), pText);
  } else if (entry.TryToGetSysID(ID("Text"), textName)) {
    pDef->AddSysID(ID("ShowString"), textName);
    if (entry.TryToGetTable(ID("TextParams"), pTextParams)) {
      pDef->AddTable(ID("ShowStringParams"))->CopyTable(*pTextParams);
    }
  }
  f32 maxWidth = 0.0f;
  if (entry.TryToGetFloat(ID("MaxWidth"), maxWidth)) {
    pDef->AddFloat(ID("MaxWidth"), maxWidth);
  }
}

void AddSprite(CTable& defs, u32 element, const CTable* pSpriteParams, const SHelpStyle& style) {
  CTable* pDef = defs.AddTableToTail();
  pDef->AddSysID(ID("Type"), ID("CShObjSprite"));
  pDef->AddSysID(ID("OriginObject"), ID("previous"));
  // The gap between a picture and its neighbour is fixed at 2; ItemSpacing applies between entries
  // only.
  pDef->AddVec3f(ID("Position"), -2.0f, 0.0f, 0.0f);
  AddAlign(*pDef, "OriginAlign", "left");
  AddAlign(*pDef, "Align", "right");
  pDef->AddVec4f(ID("Color"), style.spriteColor);
  pDef->AddVec3f(ID("Scale"), style.spriteScale);
  pDef->AddSysID(ID("ShowSprite"), element);
  pDef->AddBoolean(ID("Front"), style.bFront);
  if (pSpriteParams != nullptr) {
    pDef->MergeTable(*pSpriteParams);
  }
}
}  // namespace

int CreateButtonHelp(CShObjContainer* pContainer, CTable* pParams) {
  CTable* pButtons = nullptr;
  if (pParams == nullptr || !pParams->TryToGetTable(ID("Buttons"), pButtons)) {
    return 0;
  }
  SysAssert(pButtons->IsArray(), "CreateButtonHelp - Expected 'Buttons' to be an array\n");
  SHelpStyle style;
  style.textColor = ColorOf(*pParams, "TextColor");
  style.spriteColor = ColorOf(*pParams, "SpriteColor");
  style.textScale = ScaleOf(*pParams, "TextScale");
  style.spriteScale = ScaleOf(*pParams, "SpriteScale");
  // Defaults are stored before each read and the results are ignored, which relies on a failed
  // TryToGet leaving its output alone.
  style.font = ID("FontHelp");
  pParams->TryToGetSysID(ID("TextFont"), style.font);
  style.spacing = 5.0f;
  pParams->TryToGetFloat(ID("ItemSpacing"), style.spacing);
  style.bFront = pContainer->m_bInFront != 0;

  CTable* pDefs = CTable::s_pGlobalTable->AddUniqueTable();
  bool bFirstMade = true;
  // Runs backwards because the strip grows to the left. For Buttons {A, B} the definitions are B's
  // text, B's pictures, A's text, A's pictures, which reads A, B from left to right.
  for (int i = pButtons->m_iNumItems - 1; i >= 0; --i) {
    CTableItem* pItem = pButtons->GetItemByIndex(i);
    // Items that are not tables are skipped without clearing bFirstMade, so the first text really
    // made is still the one without an origin.
    if (pItem->GetType() != CTable::ms_iTypeID) {
      continue;
    }
    const CTable& entry = *static_cast<CTable*>(pItem);
    AddText(*pDefs, entry, style, bFirstMade);
    bFirstMade = false;
    CTable* pSpriteParams = nullptr;
    entry.TryToGetTable(ID("SpriteParams"), pSpriteParams);
    CTable* pSprites = nullptr;
    u32 element = 0;
    if (entry.TryToGetTable(ID("Sprites"), pSprites)) {
      // Backwards for the same reason: Sprites {X, Y} appear as X, Y. When this table is present,
      // a single "Sprite" key is not looked at.
      for (int j = pSprites->m_iNumItems - 1; j >= 0; --j) {
        if (pSprites->TryToGetSysIDByIndex(j, element)) {
          AddSprite(*pDefs, element, pSpriteParams, style);
        }
      }
    } else if (entry.TryToGetSysID(ID("Sprite"), element)) {
      AddSprite(*pDefs, element, pSpriteParams, style);
    }
  }
  CShManager::Get()->CreateLayoutFromArray(*pDefs, pContainer, true);
  CTable::s_pGlobalTable->DeleteItemSafely(pDefs);
  return 1;
}
