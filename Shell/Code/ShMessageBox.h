// A shell message box. Placeholder until the message boxes land: it keeps the description it
// was opened with, its links to the boxes of higher and lower priority, and fades in fully on
// its first drawn frame.
#pragma once

#include "Console/Types.h"
#include "Table/Table.h"

class CShMessageBox {
 public:
  CShMessageBox() : m_bActive(false), m_iFadeAlpha(0), m_uCyclesDrawnFull(0) {}

  void Init() { ExitMessage(); }
  void SetPriorityLinks(CShMessageBox* pHigher, CShMessageBox* pLower) {
    m_pHighPriority = pHigher;
    m_pLowPriority = pLower;
  }
  // One frame of work while active; nothing yet.
  void Update() {}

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
  CShMessageBox* m_pHighPriority = nullptr;
  CShMessageBox* m_pLowPriority = nullptr;
};
