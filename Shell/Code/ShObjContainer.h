// The simple shell object classes: the root of each of the manager's trees, the screen (the
// top of a screen layout, covering the whole screen), the window (a plain group) and the
// container, which can lay its visible children out in a row or column.
#pragma once

#include "Shell/Code/ShObject.h"

class CShObjRoot : public CShObject {
 public:
  u32 GetType() const override;
  int Update() override { return 1; }
};

class CShObjScreen : public CShObject {
 public:
  u32 GetType() const override;
  // Publishes "Link" and pins the screen to the top-left corner.
  int Init(const CTable& table) override;
  f32 GetWidth() override;
  f32 GetHeight() override;
  f32 GetBaseline() override;
};

class CShObjWindow : public CShObject {
 public:
  u32 GetType() const override;
};

class CShObjContainer : public CShObject {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  int Update() override;
  f32 GetWidth() override { return m_fWidth * m_fCurScaleX; }
  f32 GetHeight() override { return m_fHeight * m_fCurScaleY; }
  f32 GetBaseline() override { return GetHeight(); }
  void UpdateChildPositions();

  f32 m_fWidth = 0.0f;
  f32 m_fHeight = 0.0f;
  u8 m_bOverrideOffsets = 0;
  f32 m_fChildOffsX = 0.0f;
  f32 m_fChildOffsY = 0.0f;
  f32 m_fChildSpcX = 0.0f;
  f32 m_fChildSpcY = 0.0f;
  int m_iChildrenParameterIndex = -1;
};

CShObject* AllocCShObjRoot(const char* pName);
CShObject* AllocCShObjScreen(const char* pName);
CShObject* AllocCShObjWindow(const char* pName);
CShObject* AllocCShObjContainer(const char* pName);
