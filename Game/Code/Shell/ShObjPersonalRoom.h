// The game's shell object of the player's decorated personal room: the room component of a
// blueprint and a layout, turned about the vertical axis and drawn in the shell's geometry
// passes. The room editor and the change-room screen find it by name.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Shell/Code/ShObject.h"

class CCompositeObject;
class CNamedClass;
class CPersonalRoomComponent;
class CTable;

class CShObjPersonalRoom : public CShObject {
 public:
  CShObjPersonalRoom();

  u32 GetType() const override;
  ~CShObjPersonalRoom() override;
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  // Builds the room only while a screen is being processed; a table without "Blueprint",
  // "Options" or "DefaultModel" stops the program.
  int Init(const CTable& table) override;
  void Exit() override;
  int Update() override;
  int Draw() override;

  // A null object or one of another class stops the program.
  static CShObjPersonalRoom* FromNamedClass(CNamedClass* object);

  // Both stop the program before the room is built.
  CVec3f Get3DPos() const;
  void Set3DPos(const CVec3f& position);

  CCompositeObject* m_pCompObj;
  CPersonalRoomComponent* m_pPersonalRoom;  // owned by m_pCompObj
  f32 m_fAngle;                             // degrees about the vertical axis
  CVec3f m_vPosition;
  bool m_bPrelit;

 private:
  void Release();
};

CShObject* AllocCShObjPersonalRoom(const char* name);
