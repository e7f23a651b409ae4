#include "Shell/Code/ShMessageBox.h"

void CShMessageBox::NewMessage(CTable& description) {
  ExitMessage();
  m_cDescription.CopyTable(description);
  m_bActive = true;
}

void CShMessageBox::ExitMessage() {
  m_cDescription.DeleteAllItems();
  m_bActive = false;
  m_iFadeAlpha = 0;
  m_uCyclesDrawnFull = 0;
}

void CShMessageBox::Draw() {
  if (!m_bActive) {
    return;
  }
  if (m_iFadeAlpha == 255) {
    ++m_uCyclesDrawnFull;
  }
  m_iFadeAlpha = 255;
}
