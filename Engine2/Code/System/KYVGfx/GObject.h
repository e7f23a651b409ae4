// A graphical object: one loaded model (a geometry asset, not owned) placed in the world. It
// positions the model, forwards visibility, material colour and texture changes, and queues
// the model on the graphics system's deferred list for the pass that draws it. Every operation
// that reaches the model does nothing without a geometry or a model in it.
#pragma once

#include "Assets/IndexFile.h"
#include "Camera/CameraFrustum.h"
#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "System/KYVGfx/Color4.h"

class CCamera;
class CGeometryAsset;
class CModel;

class CGObject {
 public:
  CGObject();
  virtual ~CGObject() {}
  CGObject(const CGObject&) = delete;
  CGObject& operator=(const CGObject&) = delete;

  virtual void Init(CGeometryAsset* pGeom) { m_pGeom = pGeom; }
  virtual void Update() {}
  // Queues the model unless culled away; in the shadow pass only a shadow caster.
  virtual void Render();
  // For the shell's 3-D layers: queued in the pre-shell pass when pre-shell, in the post-shell
  // pass when not, in no other pass.
  void IMRender();

  void SetGeom(CGeometryAsset* pGeom) { m_pGeom = pGeom; }
  CGeometryAsset* GetGeom() const { return m_pGeom; }
  // The model's translation; a null position stops the program.
  void SetPos(CVec3f* pPos);
  // The same without the checks: the object must have a model.
  void SetPos(const CVec3f& pos);
  // Rows 0 to 2 of m into the model's world matrix; its translation stays.
  void Transform(const CMtx4x4f& m);
  void Hide(u32 id);
  void Show(u32 id);
  void HideAll();
  void ShowAll();
  void SetMaterialColor(u32 materialId, Color4& color);
  // All bytes 0 without a model.
  Color4 GetMaterialColor(u32 materialId) const;
  // The texture asset of that id when there is one, else the model's own texture of that name.
  void SetMaterialTexture(u32 materialId, u32 textureId);
  // The same on a model itself.
  static void SetModelMaterialTexture(CModel* model, u32 materialId, u32 textureId);
  void RestoreOriginalTextures();
  void SetShadowCasting(bool bShadowCasting) { m_bShadowCasting = bShadowCasting; }
  bool GetShadowCasting() const { return m_bShadowCasting; }
  void SetIsPreShell(bool bIsPreShell) { m_bIsPreShell = bIsPreShell; }
  void SetParentCullResult(CCameraFrustum::CullResult result) { m_eParentCullResult = result; }
  // Passes the parent result down to the model and returns it; the camera is not used.
  CCameraFrustum::CullResult Cull(CCamera* pCamera);

  CIndexFile m_IndexFile;
  bool m_bShadowCasting;
  bool m_bIsPreShell;
  CGeometryAsset* m_pGeom;
  s32 m_NumMtlEntries;
  CCameraFrustum::CullResult m_eParentCullResult;

 private:
  // The geometry's model, or null.
  CModel* Model() const;
};
