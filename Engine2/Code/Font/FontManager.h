// The font manager: loads every font of the font list ("Fonts/FontList.vqs", array
// "FontList" of base names, each described by base name + ".inf") at start-up and hands the
// fonts out by name.
#pragma once

#include "Console/Types.h"
#include "Font/FontFileReader.h"

class CFontObject;
class CFontObjectList;

class CFontManager {
 public:
  static constexpr int kDirectorySize = 32;

  static CFontManager* Get();
  virtual ~CFontManager();

  // Every failure stops the program; the argument is not used.
  bool Init(int);
  void Exit();
  // The directory the fonts are read from: at most 31 characters with its "/", which is
  // appended when missing. A name too long or empty leaves no directory (false).
  bool SetFontDirectory(const char* name);
  // Reads directory + fileName into a new font of the list; false for a malformed file.
  bool RegisterFontFile(char* fileName);
  // Null when the name is not loaded or the manager is not initialised.
  CFontObject* GetFont(const char* name);
  CFontObject* GetFont(u32 id);
  CFontObject* GetDefaultFont();

  // How the fonts' texture pages are made: the font client (the shell's texture sets from the
  // disc) registers it; without one no font file loads.
  static PFontPageLoader ms_pfnLoadPages;

  bool m_bInitialized;
  CFontObjectList* m_pObjectList;
  char m_aDirectoryName[kDirectorySize];

 private:
  CFontManager();
};
