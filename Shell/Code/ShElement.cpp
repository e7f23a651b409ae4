/*
 * Holds the shell's named pictures, each a rectangle in one image of a texture file, and draws
 * them. An element becomes a picture when Init reads it from a file, or an alias when InitAlias
 * names another element. Drawing follows aliases to the real picture, loads its texture file if
 * needed, builds a quad and passes it to the graphics layer. The list owns its elements and finds
 * them by name ID. Picture elements count themselves in their texture file's linkage count, and
 * aliases do not.
 */
#include "Shell/Code/ShElement.h"

#include "Container/TextFile.h"
#include "Shell/Code/ShDffTextures.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShInfFileLoader.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShTextureFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
// This ID and the alias one below are the values m_eType takes; 0 marks an element not initialised
// or already closed by Exit.
u32 TextureTypeID() {
  static const u32 s_iID = SYSID("Texture");
  return s_iID;
}
u32 AliasTypeID() {
  static const u32 s_iID = SYSID("Alias");
  return s_iID;
}
}  // namespace

CShElement::CShElement()
    : m_iName(0),
      m_bPermanent(0),
      m_Alias(0),
      m_eType(0),
      m_eFormat(FORMAT_IA4),
      m_pTextureFile(nullptr),
      m_iTextureIndex(-1),
      m_fTextureX(0.0f),
      m_fTextureY(0.0f),
      m_fElementW(0.0f),
      m_fElementH(0.0f) {}

CShElement::~CShElement() { Exit(); }

u32 CShElement::GetType() const {
  static const u32 s_iType = SYSID("CShElement");
  return s_iType;
}

// Reads two integers, two floats, the image index, the rectangle as x, y, width and height, and
// the quoted name. Bad input sets the loader's error and returns 0 before the name, rectangle or
// texture file are stored, so no linkage is counted.
u32 CShElement::Init(CTextFile& file) {
  SysAssert(m_eType == 0, "CShElement::Init() - Already initialized!\n");
  CShInfFileLoader* pLoader = CShInfFileLoader::Get();
  int unused = 0;
  int bitsPerPixel = 0;
  f32 fUnused = 0.0f;
  int index = 0;
  f32 aRect[4] = {};
  if (!file.ExpectInt(unused) || !file.ExpectInt(bitsPerPixel)) {
    pLoader->SetError("Expected the element's format");
    return 0;
  }
  switch (bitsPerPixel) {
    case 8:
      m_eFormat = FORMAT_IA4;
      break;
    case 24:
      m_eFormat = FORMAT_RGB24;
      break;
    case 32:
      m_eFormat = FORMAT_RGBA32;
      break;
    default:
      pLoader->SetError("Unknown bits per pixel");
      return 0;
  }
  if (!file.ExpectFloat(fUnused) || !file.ExpectFloat(fUnused) || !file.ExpectInt(index) ||
      !file.ExpectFloat(aRect[0]) || !file.ExpectFloat(aRect[1]) || !file.ExpectFloat(aRect[2]) ||
      !file.ExpectFloat(aRect[3])) {
    pLoader->SetError("Expected the element's rectangle");
    return 0;
  }
  int length = 0;
  const char* pText = nullptr;
  // The token includes its quotes: "OK" has length 4, and the name is the 2 characters after the
  // first quote. A length of 2 is an empty name and is refused.
  if (file.ReadNextToken(length, pText) != TOK_STRING || length <= 2) {
    pLoader->SetError("Expected the element's name");
    return 0;
  }
  m_iName = PStringToID(length - 2, pText + 1);
  m_iTextureIndex = index;
  m_fTextureX = aRect[0];
  m_fTextureY = aRect[1];
  m_fElementW = aRect[2];
  m_fElementH = aRect[3];
  m_pTextureFile = pLoader->m_pTextureFile;
  if (m_pTextureFile != nullptr) {
    ++m_pTextureFile->m_iLinkageCount;
  }
  // Set only on success: a rejected element still has type 0 when its destructor calls Exit, which
  // then lowers no count.
  m_eType = TextureTypeID();
  return m_iName;
}

void CShElement::Init(CTable&) { SysError("Obsolete call to init CShElement from a CTable!\n"); }

// The target must already be in the list. Its fields are copied as they are now, but drawing does
// not rely on the copies: DrawAt looks the target up again by its ID.
void CShElement::InitAlias(u32 target) {
  CShElement* pTarget = CShManager::Get()->m_cElements.GetElement(target);
  SysAssert(pTarget != nullptr, "Shell element %s was not found in list.\n", GetStringFromSysID(target));
  m_eType = AliasTypeID();
  m_Alias = target;
  m_eFormat = pTarget->m_eFormat;
  m_pTextureFile = pTarget->m_pTextureFile;
  m_iTextureIndex = pTarget->m_iTextureIndex;
  m_fTextureX = pTarget->m_fTextureX;
  m_fTextureY = pTarget->m_fTextureY;
  m_fElementW = pTarget->m_fElementW;
  m_fElementH = pTarget->m_fElementH;
}

void CShElement::Exit() {
  // Only a picture gives back a linkage, since an alias copied the pointer without counting. The
  // type must be tested before it is reset below, and that reset also makes a second Exit harmless
  // to the count.
  if (m_pTextureFile != nullptr && m_eType == TextureTypeID()) {
    --m_pTextureFile->m_iLinkageCount;
  }
  m_pTextureFile = nullptr;
  m_iTextureIndex = -1;
  m_eType = 0;
}

// Follows up to kMaxAliasDepth links, so aliases that point at each other end in null instead of
// an endless loop. An element that is neither picture nor alias also gives null.
CShElement* CShElement::Resolve() {
  CShElement* pElement = this;
  for (int depth = 0; depth <= kMaxAliasDepth && pElement != nullptr; ++depth) {
    if (pElement->m_eType == TextureTypeID()) {
      return pElement;
    }
    if (pElement->m_eType != AliasTypeID()) {
      return nullptr;
    }
    pElement = CShManager::Get()->m_cElements.GetElement(pElement->m_Alias);
  }
  return nullptr;
}

// Works on a real picture whose textures are loaded; an alias gives false, which is why DrawAt
// resolves first.
bool CShElement::BuildQuad(f32 x, f32 y, const Color4& tint, f32 scaleX, f32 scaleY, bool bFront,
                           SShSpriteQuad& quad) const {
  if (m_eType != TextureTypeID() || m_pTextureFile == nullptr || m_pTextureFile->m_pTextures == nullptr) {
    return false;
  }
  const CShDffTextures& set = *m_pTextureFile->m_pTextures;
  SysAssert(m_iTextureIndex >= 0 && m_iTextureIndex < set.m_iNumTextures,
            "CShElement - Texture index %d outside the set of %d!\n", m_iTextureIndex, set.m_iNumTextures);
  const f32 w = set.m_aTextures[m_iTextureIndex].m_fWidth;
  const f32 h = set.m_aTextures[m_iTextureIndex].m_fHeight;
  quad.fX = x;
  quad.fY = y;
  // The scale changes only the size on the screen; the texture coordinates below keep covering the
  // whole rectangle.
  quad.fW = scaleX * m_fElementW;
  quad.fH = scaleY * m_fElementH;
  // Turns pixels into fractions of the image: x 64 and width 32 in an image 256 wide give left
  // 0.25 and right 0.375.
  quad.fLeft = m_fTextureX / w;
  quad.fTop = m_fTextureY / h;
  quad.fRight = (m_fTextureX + m_fElementW) / w;
  quad.fBottom = (m_fTextureY + m_fElementH) / h;
  quad.cTint = tint;
  quad.bFront = bFront;
  return true;
}

int CShElement::DrawAt(f32 x, f32 y, const Color4& tint, f32 scaleX, f32 scaleY, f32 angle, bool bFront) {
  CShElement* pPicture = Resolve();
  if (pPicture == nullptr || pPicture->m_pTextureFile == nullptr) {
    return 0;
  }
  // The texture file is loaded on the first draw that needs it. This must precede BuildQuad, which
  // takes the image's size from the loaded set.
  if (!pPicture->m_pTextureFile->IsLoaded() && !pPicture->m_pTextureFile->LoadFile()) {
    return 0;
  }
  pPicture->m_pTextureFile->SetTexture(pPicture->m_iTextureIndex);
  SShSpriteQuad quad;
  if (!pPicture->BuildQuad(x, y, tint, scaleX, scaleY, bFront, quad)) {
    return 0;
  }
  ShGfxDrawSprite(quad, angle);
  return 1;
}

// The two unnamed floats are accepted and ignored. The picture is shifted by 0.125 on both axes,
// which DrawShadow does not do.
int CShElement::Draw(f32 x, f32 y, const Color4* pTint, f32 scaleX, f32 scaleY, f32 angle, f32, f32, bool bFront) {
  Color4 white;
  white.m_uRGBA = 0xFFFFFFFF;
  return DrawAt(x + 0.125f, y + 0.125f, pTint != nullptr ? *pTint : white, scaleX, scaleY, angle, bFront);
}

int CShElement::DrawShadow(f32 x, f32 y, const Color4* pTint, f32 scaleX, f32 scaleY, f32 angle, f32, f32,
                           bool bFront) {
  Color4 shadow;
  // Without a tint the shadow is black at about half opacity, 127 of 255.
  shadow.m_RGBA.alpha = 127;
  shadow.m_RGBA.red = 0;
  shadow.m_RGBA.green = 0;
  shadow.m_RGBA.blue = 0;
  return DrawAt(x, y, pTint != nullptr ? *pTint : shadow, scaleX, scaleY, angle, bFront);
}

CShElementList::CShElementList() { InitHashTable(128, nullptr); }

CShElementList::~CShElementList() { DeleteAllElements(); }

CShElement* CShElementList::GetElement(u32 name) { return static_cast<CShElement*>(GetItem(name)); }

// Returns the existing element if the name is taken. A new one has type 0 and draws nothing until
// it is initialised.
CShElement* CShElementList::AddElement(u32 name) {
  CShElement* pElement = GetElement(name);
  if (pElement == nullptr) {
    pElement = new CShElement;
    pElement->m_iName = name;
    AddItem(name, pElement);
  }
  return pElement;
}

// Null means the text could not be read. For a duplicate name the caller gets the element already
// held; the new one is deleted, and its Exit takes back the linkage that Init had counted.
CShElement* CShElementList::NewElement(CTextFile& file) {
  CShElement* pElement = new CShElement;
  SysAssert(pElement != nullptr, "CShElementList::NewElement() - Cannot allocate new element!\n");
  const u32 name = pElement->Init(file);
  if (name == 0) {
    delete pElement;
    return nullptr;
  }
  CShElement* pExisting = GetElement(name);
  if (pExisting != nullptr) {
    SysMessage("Trying to add same ID(%s) twice to CShElementList! 2nd element NOT added\n", GetStringFromSysID(name));
    delete pElement;
    return pExisting;
  }
  AddItem(name, pElement);
  return pElement;
}

void CShElementList::DeleteElement(u32 name) { delete static_cast<CShElement*>(RemoveItem(name)); }

// Marks only the elements held now; those added later start as temporary again.
void CShElementList::SetAllPermanent() {
  u32 key = 0;
  for (void* p = IterateFirst(&key); p != nullptr; p = IterateNext(&key)) {
    static_cast<CShElement*>(p)->m_bPermanent = 1;
  }
}

void CShElementList::DeleteAllTemporaryElements() {
  u32 key = 0;
  for (void* p = IterateFirst(&key); p != nullptr; p = IterateNext(&key)) {
    if (!static_cast<CShElement*>(p)->m_bPermanent) {
      // Taken out of the table before it is deleted, so the table never holds a dead pointer. The
      // loop then goes on from the removed key, so IterateNext must cope with a key that is no
      // longer there.
      RemoveItem(key);
      delete static_cast<CShElement*>(p);
    }
  }
}

// Deletes permanent elements too, with the same order of removal and deletion as above.
void CShElementList::DeleteAllElements() {
  u32 key = 0;
  for (void* p = IterateFirst(&key); p != nullptr; p = IterateNext(&key)) {
    RemoveItem(key);
    delete static_cast<CShElement*>(p);
  }
}
