// The sprite object: draws one shell element, fixed, chosen each frame by a script function,
// or animated through a list of element names, with an optional shadow and a rotation.
#pragma once

#include "Shell/Code/ShObject.h"

class CShElement;

class CShObjSprite : public CShObject {
 public:
  u32 GetType() const override;
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  int Init(const CTable& table) override;
  int Update() override;
  int Draw() override;
  f32 GetWidth() override;
  f32 GetHeight() override;
  f32 GetBaseline() override { return GetHeight(); }
  virtual void SetAngle(f32 angle) { m_fAngle = angle; }
  virtual f32 GetAngle() { return m_fAngle; }

  // The element of that name (null when unknown or 0); 1.
  int SetSprite(u32 name);

  ScriptFunction m_pFuncShow = nullptr;
  CShElement* m_pElement = nullptr;
  int m_eAlphaBlendMode = 0;
  const CTable* m_pAnimSpriteArray = nullptr;
  f32 m_fAnimSpriteDelay = 0.0f;
  f32 m_fAnimSpriteTimer = 0.0f;
  int m_iAnimSpriteIndex = 0;
  int m_iLoopsRemaining = -1;
  bool m_bSpriteShadow = false;
  f32 m_fShadowAdjustX = 3.0f;
  f32 m_fShadowAdjustY = 6.0f;
  f32 m_fAngle = 0.0f;

 private:
  void StepAnimation();
};

// Whether an object draws in the pass now running: front objects only in the front pass.
bool ShIsDrawnInThisPass(const CShObject& object);
// "ShadowOffset" (x, y of three floats), else 3, 6.
void gShReadShadowOffset(const CTable& table, f32& x, f32& y);
// The shadow tint for an object colour: black at alpha 127 scaled by the colour's alpha.
Color4 ShShadowTint(const Color4& color);

CShObject* AllocCShObjSprite(const char* pName);
