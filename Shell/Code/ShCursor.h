// A pad cursor of the shell. Placeholder until the cursors land: the state the shell
// objects' cursor test reads (its picture and position), in the default state.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/Color4.h"

class CShElement;

class CShCursor {
 public:
  CShCursor() { m_cColor.m_uRGBA = 0xFFFFFFFF; }

  // One frame of cursor work; nothing yet.
  void Update() {}
  // Takes the picture away.
  void Disable() { m_pElement = nullptr; }

  CShElement* m_pElement = nullptr;  // null: the cursor shows nothing
  f32 m_fPosX = 0.0f;
  f32 m_fPosY = 0.0f;
  f32 m_fHotspotX = 0.0f;
  f32 m_fHotspotY = 0.0f;
  f32 m_fScale = 1.0f;
  Color4 m_cColor;
  bool m_bShadow = false;
};
