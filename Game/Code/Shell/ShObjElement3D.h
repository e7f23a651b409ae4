// The game's shell object of one model, optionally animated (a collector chip, a card
// protector): one animation, or a chain of them played one after the other, drawn in the
// shell's geometry passes at its position and angle.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Shell/Code/ShObject.h"

class CAnimController;
class CAnimationAsset;
class CGObject;
class CNamedClass;
class CTable;

class CShObjElement3D : public CShObject {
 public:
  CShObjElement3D();

  u32 GetType() const override;
  ~CShObjElement3D() override;
  // Morphs "Position" and "Angle"; the shell colour goes to the material m_iTextureToMorph.
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  // A table without "Model" stops the program.
  int Init(const CTable& table) override;
  void Exit() override;
  // Steps the animation, or starts the next one once it has ended.
  int Update() override;
  int Draw() override;

  // A null object or one of another class stops the program.
  static CShObjElement3D* FromNamedClass(CNamedClass* object);

  CGObject* m_pModel;
  CAnimController* m_pAnim;  // null when the object has no animation
  int m_iAnimIndex;          // the entry of "AnimChain" playing
  f32 m_fAnimBlend;
  CVec3f m_vPosition;
  f32 m_fAngle;  // degrees about the vertical axis
  bool m_bPrelit;
  u32 m_iTextureToMorph;  // 0: none

 private:
  // Plays the animation of that id (or the "Default" one) from its start, holding at its end.
  void StartAnim(u32 anim, f32 blend);
  // The animation to follow the one that ended, 0 for none; moves m_iAnimIndex along the chain.
  u32 NextAnim();
};

CShObject* AllocCShObjElement3D(const char* name);
