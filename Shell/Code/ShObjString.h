// The string object: a text in a font, fixed, from the global string table, or produced each
// frame by a string function; laid out again only when the text's CRC-32 changes, squeezed
// horizontally to "MaxWidth", with an optional shadow.
#pragma once

#include "Font/FontText.h"
#include "Shell/Code/ShObject.h"

class CStringPoolItem;

class CShObjString : public CShObject {
 public:
  static constexpr int kMaxCasedLength = 159;

  ~CShObjString() override;
  u32 GetType() const override;
  int Init(const CTable& table) override;
  void Exit() override;
  int Update() override;
  int Draw() override;
  f32 GetWidth() override;
  f32 GetHeight() override;
  f32 GetBaseline() override { return 0.8f * GetHeight(); }

  // A script function of that name becomes the string function; else the global string of
  // the name (or of the id the global table holds under it) is the fixed text.
  void SetStringByName(u32 name);
  // The text to show now, or null.
  const char* UpdateDisplayText();
  void ReformatFontText(const char* pText);
  // The drawing scale: the current scale, narrowed so the text is at most "MaxWidth" wide.
  void SetDrawScale();

  u32 m_DisplayTextCRC = 0;
  CStringPoolItem* m_StringPoolItem = nullptr;
  CFontText m_FontText;
  const char* m_pStringText = nullptr;
  ScriptFunction m_pStringFunction = nullptr;
  CTable* m_pShowStringParams = nullptr;
  const CTable* m_pCachedShowStringParams = nullptr;
  f32 m_fMaxWidth = 0.0f;
  u32 m_iFontName = 0;
  bool m_bTextShadow = false;
  f32 m_fShadowAdjustX = 3.0f;
  f32 m_fShadowAdjustY = 6.0f;
  bool m_bTextAutoCenter = false;
  bool m_bMonospaceNumbers = false;

 private:
  void FreePoolCopy();
};

CShObject* AllocCShObjString(const char* pName);
