// The fixed-size list of loaded fonts. A new font goes into the first empty slot from where
// the last search stopped, wrapping at the end; the first font with a name becomes the
// default.
#pragma once

#include "Console/Types.h"

class CFontObject;

// The number of font slots.
extern int g_iDefaultMaxFonts;

class CFontObjectList {
 public:
  class CFontObjectListMember {
   public:
    CFontObjectListMember() : m_pObject(nullptr) {}
    CFontObject* m_pObject;
  };

  static CFontObjectList* Get();
  virtual ~CFontObjectList();

  bool Init(int slots);
  // Frees the slots; the fonts themselves stay.
  void Exit();
  // A font made, linked into the list and initialised.
  CFontObject* NewFont();
  // The slot taken.
  int AddFont(CFontObject* font);
  // The number of fonts left.
  int RmvFont(int slot);
  bool DeleteFont(CFontObject* font);
  // "FontMain" is answered with "FontHelp"; null for a name not loaded.
  CFontObject* GetFont(u32 id);
  CFontObject* GetDefaultFont();

  bool m_bInitialized;
  CFontObjectListMember* m_pObjectList;
  int m_iObjectListSize;
  int m_iCurNumberOfObjects;
  int m_iMaxNumberOfObjects;
  int m_iCurObjectIndex;
  u32 m_iDefaultObjectID;

 private:
  CFontObjectList();
};
