// A scene light set: the ambient colour and the omni and spot lights of a scene, read from a
// light-set file (RIFF form "KYVD", one LIST "LGHT" per set). One set at a time is current.
// Before an object is drawn the set picks the lights that reach the object's bounding sphere
// (at most three omni lights, plus every spot light whose cone touches it) and loads them
// into the graphics processor's hardware lights with a fixed specular light.
#pragma once

#include "Console/Types.h"
#include "Geometry/Sphere.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "System/Core/SysID.h"

class CRiffFile;
class CRiffInfo;

class CSceneLights {
 public:
  struct SLight {
    u8 enabled = 0;
    u32 name = 0;
    u32 type = 0;   // SysID of "Spot" or "Omni"; other types are stored but never lit
    u32 color = 0;  // 0xRRGGBBAA
    f32 intensity = 0.0f;
    CVec3f originalPosition;  // as read
    CVec3f position;          // current
    CVec3f direction;         // spot lights
    f32 hotspot = 0.0f;
    f32 falloff = 0.0f;
    f32 radius = 0.0f;
    SLight* pNext = nullptr;
  };

  static constexpr u32 kTypeSpot = SYSID("Spot");
  static constexpr u32 kTypeOmni = SYSID("Omni");
  // Omni lights that may light one object.
  static constexpr u32 kMaxOmniLights = 3;
  // Hardware lights for the chosen lights; the eighth is the specular light's.
  static constexpr u32 kMaxUploadedLights = 7;
  // A file that claims more lights in one set is refused.
  static constexpr u32 kMaxLights = 1024;

  // Empty, needs upload, not suspended.
  CSceneLights();
  // When this set is current, no set is current afterwards.
  ~CSceneLights();
  CSceneLights(const CSceneLights&) = delete;
  CSceneLights& operator=(const CSceneLights&) = delete;

  // Reads LIST "LGHT" number index on the light-set heap of the calling thread's descriptors.
  // False, with the set left empty, for a file that cannot be opened, a missing list, a
  // malformed "num " or "lite" chunk, or more than kMaxLights lights. Fewer "lite" chunks
  // than the count leave the remaining lights zero (disabled). Reading the set after the one
  // read last from the same file seeks straight to it.
  bool ReadFromFile(const char* fileName, u32 index);
  // Chooses the lights for the current sphere and loads them, the ambient colour and the
  // specular light into the graphics processor; nothing while suspended or when no upload
  // is needed.
  void UploadLights();
  // Marks in m_pEnabledThisFrame the lights that reach m_pCurrentBoundingSphere (none without
  // one): the three nearest omni lights in reach and every spot light whose cone touches it.
  void CalculateClosestLights();
  // Null for i at or beyond m_NumLights.
  SLight* GetLightByIndex(u32 i);
  // The first spot light, or null (also when no set is current).
  SLight* GetShadowCaster();
  // Logs when there is no spot light; the shadow-map camera does nothing on this platform.
  void SetShadowCaster();
  // Every light back at the position it was read with.
  void ResetLights();
  // Debug drawing of the enabled lights: a red box (and a line along the direction) for a
  // spot light, a green box and a magenta box of its falloff for an omni light.
  void RenderLights();

  u32 m_NumLights;
  SLight* m_pLightList;
  u8* m_pEnabledThisFrame;  // per light: chosen for the object being drawn
  u32 m_Name;               // SysID of the file name
  CVec3f m_AmbientColor;    // 0..1
  u8 m_bNeedsUpload;
  u8 m_bIsSuspended;
  CSphere m_BoundingSphere_NeverReadFromThis;
  CMtx4x4f m_InverseWorldspaceMatrix_NeverReadFromThis;
  // The sphere, in the drawn object's space, that lights must reach; null lights nothing.
  const CSphere* m_pCurrentBoundingSphere;
  // Takes light positions and directions into the drawn object's space; null: world space.
  const CMtx4x4f* m_pCurrentInverseWorldspaceMatrix;

  static CSceneLights* m_pCurrentLightSet;
  // The set read last: its file, the index expected next and the file position past it (0:
  // unknown).
  static u32 m_LastFile;
  static u32 m_NextSequentialLightset;
  static u32 m_NextSequentialLightsetOffset;

 private:
  void Release();
  // The "num " and "lite" chunks of the list, the lights on that heap.
  bool ReadSet(CRiffFile& cRiff, CRiffInfo& cList, u32 uHeap);
};

// The specular light: its colour and its direction in world space, and the shininess.
extern u8 g_SpecRed;
extern u8 g_SpecGreen;
extern u8 g_SpecBlue;
extern f32 g_fSpecX;
extern f32 g_fSpecY;
extern f32 g_fSpecZ;
extern f32 g_fShininess;
