// A pad cursor of the shell: a picture from a "ShellCursors" definition that follows the
// pointer movement of the pads valid for its control source, clamped to the screen.
#pragma once

#include "Console/Types.h"
#include "Shell/Code/ShControlSource.h"
#include "System/KYVGfx/Color4.h"

class CShElement;
class CShVariable;

class CShCursor {
 public:
  CShCursor();
  virtual ~CShCursor() = default;

  // 1, or 0 when the definition or its picture is missing, or for CONTROL_VARIABLE without a
  // variable (the picture is then kept, but no pad's pointer feed is switched on).
  int Enable(u32 name, EShControlSource source, CShVariable* pVariable);
  void Disable();
  void Update();
  void Draw();
  void ClampToScreenCoords();
  void SetPosition(f32 x, f32 y);

  u32 m_iID = 0;                     // the definition in use; 0 while disabled
  CShElement* m_pElement = nullptr;  // null: the cursor shows nothing
  int m_eBlendMode = 0;
  EShControlSource m_eControlSource = CONTROL_NONE;
  CShVariable* m_pControlVar = nullptr;
  f32 m_fPosX = 0.0f;
  f32 m_fPosY = 0.0f;
  f32 m_fUnclampedPosX = 0.0f;
  f32 m_fUnclampedPosY = 0.0f;
  f32 m_fScaleX = 1.0f;
  f32 m_fScaleY = 1.0f;
  f32 m_fHotspotX = 0.0f;
  f32 m_fHotspotY = 0.0f;
  bool m_bDrawShadow = false;
  f32 m_fShadowOffsX = 3.0f;
  f32 m_fShadowOffsY = 6.0f;
  Color4 m_cColor;
  bool m_bMovedThisFrame = false;

 private:
  // Sets or clears the pointer feed of every pad valid for the source.
  void SetPadsEmulateMouse(bool bOn);
};
