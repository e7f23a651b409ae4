// The game's shell object of a whole poker-player character built from a blueprint: posed by
// an animation type of the global table, turned about the vertical axis and drawn in the
// shell's geometry passes. The player editor and the browsers find it by name.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Shell/Code/ShObject.h"

class CCompositeObject;
class CNamedClass;
class CPokerPlayerComponent;
class CTable;

class CShObjPokerPlayer : public CShObject {
 public:
  CShObjPokerPlayer();

  u32 GetType() const override;
  ~CShObjPokerPlayer() override;
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  // Builds the character only while a screen is being processed.
  int Init(const CTable& table) override;
  void Exit() override;
  int Update() override;
  int Draw() override;

  // A null object or one of another class stops the program.
  static CShObjPokerPlayer* FromNamedClass(CNamedClass* object);

  // Plays the type's script at step; a type missing from the global table changes nothing.
  void SetAnim(u32 animType, int step);
  // The character in the blueprint's looks: the body for its gender and "IsPro", the
  // animation channels on it, the current animation type again from step 0 and the
  // object's "PreShell" tag. Nothing before the character is built.
  void Dress(CTable* blueprint);
  // Both stop the program before the character is built.
  CVec3f Get3DPos() const;
  void Set3DPos(const CVec3f& position);

  CCompositeObject* m_pCompObj;
  CPokerPlayerComponent* m_pPokerPlayer;  // owned by m_pCompObj
  f32 m_fAngle;                           // degrees about the vertical axis
  u32 m_iAnimID;
  int m_iAnimStep;
  int m_iMaxNumAnimsOfThisType;
  bool m_bDontAnim;
  bool m_bLoopAnim;
  bool m_bPrelit;
  CVec3f m_BasePos;  // the screen's position; the editors raise the model above it

 private:
  void Release();
};

CShObject* AllocCShObjPokerPlayer(const char* name);

// The body geometry of a blueprint: "Custom_Player" for a male, "Custom_Player_F" otherwise,
// the "_Pros" ones when "IsPro" is "yes".
u32 gShellPlayerBodyGeometry(const CTable& blueprint);
