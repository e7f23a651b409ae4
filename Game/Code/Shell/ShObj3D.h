// What the game's 3-D shell objects (a model, a poker player, the personal room) share:
// reading their place from a screen table, turning about the vertical axis, moving by a
// morph and drawing with the lights off when prelit.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "System/Core/NamedClass.h"
#include "System/Core/SysAssert.h"

class CShObject;
class CTable;

// The object as the class of that type id; a null object or one of another class stops the
// program.
template <typename TObject>
TObject* gShObj3DFromNamedClass(CNamedClass* object, u32 type) {
  SysAssert(object != nullptr, "FromNamedClass() - NULL object!");
  SysAssert(object->GetType() == type, "FromNamedClass() - Wrong object type!");
  return static_cast<TObject*>(object);
}
// The start of each Init: an object initialised already exits first, then the base Init runs;
// its result.
int gShObj3DStartInit(CShObject& object, const CTable& table);
// Whether a scene object may be built now: not while the shell manager is idle.
bool gShObj3DMayBuildScene();

// "Position", "Angle" (degrees) and "Prelit" of an object's table; absent keys give 0 and false.
void gShObj3DReadPlacement(const CTable& table, CVec3f& position, f32& angle, bool& prelit);
// The boolean under key, false when absent.
bool gShObj3DReadFlag(const CTable& table, u32 key);
// The identity turned about the vertical axis by degrees.
CMtx4x4f gShObj3DTurn(f32 degrees);
// One step of a morph of a 3-D object whose morph time is morphTime after dt more seconds:
// moves position and angle toward the morph's "Position" and "Angle", onto them once the
// time reaches its "Time". A morph without "Time" stops the program.
void gShObj3DMorphStep(const CTable* morph, f32 morphTime, f32 dt, CVec3f& position, f32& angle);
// True when the morph is over (its "Time" reached).
bool gShObj3DMorphDone(const CTable* morph, f32 morphTime);
// In the post-shell geometry pass while any of the shell's message boxes is up.
bool gShObj3DUnderMessageBox();

// Switches the light manager's lights off for the scope of a prelit draw.
class CShObj3DPrelitScope {
 public:
  explicit CShObj3DPrelitScope(bool prelit);
  ~CShObj3DPrelitScope();
  CShObj3DPrelitScope(const CShObj3DPrelitScope&) = delete;
  CShObj3DPrelitScope& operator=(const CShObj3DPrelitScope&) = delete;

 private:
  bool m_bPrelit;
};
