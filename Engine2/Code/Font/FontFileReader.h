// The reader of a font's description file (".inf", version 2): sections "[NAME]" with a block
// each, read by the engine's token reader. It fills a font object: its name, header, glyph
// table and texture pages (loaded through the given page loader when the glyphs start).
#pragma once

#include "Console/Types.h"

#include "Font/FontPages.h"

class CFontObject;
class CTextFile;

enum EFontFileResult {
  FONTFILE_OK = 0,
  FONTFILE_MALFORMED = 1,  // a token out of place or a value out of range
  FONTFILE_FATAL = 2,      // a fault the font manager stops the program for (see the message)
};

class CFontFileReader {
 public:
  static constexpr int kMaxPages = 8;
  static constexpr int kMaxPath = 255;

  // directory is the font directory (ending in "/"); fileName names the file for messages.
  CFontFileReader(CTextFile& file, const char* directory, const char* fileName, PFontPageLoader pfnLoadPages);

  EFontFileResult Read(CFontObject& font);
  // The message of a FONTFILE_FATAL result.
  const char* GetFatalMessage() const { return m_aFatalMessage; }

 private:
  EFontFileResult ReadBegin();
  EFontFileResult ReadHeader(CFontObject& font);
  EFontFileResult ReadGlyphs(CFontObject& font);
  void MakeMonospacedDigits(CFontObject& font);
  // The next token is the given character, name or quoted string; the string's text without
  // its quotes is copied to dest (at most size - 1 characters, else false).
  bool ExpectChar(int character);
  bool ExpectName(const char* name);
  bool ExpectString(char* dest, int size);
  // An integer with an optional minus sign.
  bool ReadInt(int& value);
  EFontFileResult Fatal(const char* format, ...) CONSOLE_PRINTF(2, 3);

  CTextFile& m_rFile;
  const char* m_pDirectory;
  const char* m_pFileName;
  PFontPageLoader m_pfnLoadPages;
  bool m_bHeaderRead;
  int m_iNumPages;
  char m_aTextureBase[kMaxPath + 1];
  char m_aFatalMessage[kMaxPath + 64];
};
