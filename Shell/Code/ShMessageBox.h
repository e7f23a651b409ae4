// The shell's screen message box. Placeholder until the shell lands: it keeps the
// description it was opened with and fades in fully on its first drawn frame.
#pragma once

#include "Console/Types.h"
#include "Table/Table.h"

class CShMessageBox {
 public:
  CShMessageBox() : m_bActive(false), m_iFadeAlpha(0), m_uCyclesDrawnFull(0) {}

  // Opens the box from a description (an open box is closed first).
  void NewMessage(CTable& description);
  void ExitMessage();
  // One frame of drawing.
  void Draw();
  bool IsActive() const { return m_bActive; }

  bool m_bActive;
  CTable m_cDescription;
  int m_iFadeAlpha;             // 0 to 255; 255 when fully faded in
  unsigned m_uCyclesDrawnFull;  // frames drawn at full opacity since it appeared
};
