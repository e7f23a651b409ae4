// Arbitrary bytes as the text of a message box: up to the first NUL its title, then its
// message, parsed with a font of every character, wrapped and laid out. The text state stays
// inside its 32 strings, 4 buttons and 5,144-byte buffer, and every string ends inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Font/FontObject.h"
#include "Shell/Code/ShMessageBox.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// Characters 22 to 127 (the ten digit entries first), each 9 pixels wide, lines of 20.
CFontObject* TestFont() {
  static CFontObject* s_pFont = [] {
    StartToolEngine();
    CFontObject* pFont = new CFontObject;
    pFont->m_cHeader.m_iChr0 = 22;
    pFont->m_cHeader.m_iChrN = 106;
    pFont->m_cHeader.m_fYTop = 14.0f;
    pFont->m_cHeader.m_fYBtm = 4.0f;
    pFont->m_cHeader.m_fYSpc = 2.0f;
    pFont->m_cHeader.m_fYCap = 11.0f;
    pFont->m_pIndexTable = new CFontIndex[106]();
    for (int i = 0; i < 106; ++i) {
      pFont->m_pIndexTable[i].m_fDX = 9.0f;
    }
    pFont->m_bInitialized = true;
    return pFont;
  }();
  return s_pFont;
}

bool EndsInside(const CShMessageBox& box, const CMessageText& text) {
  const char* pBegin = box.m_aStringBuffer;
  const char* pEnd = pBegin + CShMessageBox::kBufferSize;
  return text.m_pStringBuffer >= pBegin && text.m_pStringBuffer < pEnd &&
         std::memchr(text.m_pStringBuffer, '\0', static_cast<size_t>(pEnd - text.m_pStringBuffer)) != nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CShMessageBox* s_pBox = new CShMessageBox;
  CShMessageBox& box = *s_pBox;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  const std::string title = split == std::string::npos ? std::string() : bytes.substr(0, split);
  const std::string text = split == std::string::npos ? bytes : bytes.substr(split + 1);
  box.Init();
  box.SetCurrentGraphics(CShMessageBoxGraphics::GetDefault());
  box.ResetMessage();
  box.m_pFont = TestFont();
  box.ParseMessage(true, title.c_str());
  box.EndOfString();
  box.ParseMessage(false, text.c_str());
  box.EndOfString();
  box.AutoSizeBox();
  if (box.m_iNumStrings < 0 || box.m_iNumStrings > CShMessageBox::kMaxStrings || box.m_iNumButtons < 0 ||
      box.m_iNumButtons > CShMessageBox::kMaxButtons || box.m_iNumTabStops > CShMessageBox::kMaxTabStops ||
      box.m_pStringBuffer - box.m_aStringBuffer > CShMessageBox::kBufferSize ||
      std::memchr(box.m_aFontName, '\0', CShMessageBox::kFontNameSize) == nullptr) {
    std::abort();
  }
  for (int i = 0; i < box.m_iNumStrings; ++i) {
    if (!EndsInside(box, box.m_aString[i])) {
      std::abort();
    }
  }
  for (int i = 0; i < box.m_iNumButtons; ++i) {
    if (!EndsInside(box, box.m_aButton[i])) {
      std::abort();
    }
  }
  return 0;
}
