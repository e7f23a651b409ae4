/*
 * Places one model in the world and queues it for drawing, reaching it through the geometry asset
 * on each call, so a swapped geometry takes effect at once. Render and IMRender compare the
 * current render mode with the object's flags and pass the model to CGfxSys::AddGeometryToScene,
 * which defers the actual drawing. The cull result comes from outside and is handed on to the
 * model before it is queued.
 */
#include "System/KYVGfx/GObject.h"

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

// A new object counts as partly visible, so Render does not drop it before a parent result is set.
CGObject::CGObject()
    : m_bShadowCasting(false),
      m_bIsPreShell(false),
      m_pGeom(nullptr),
      m_NumMtlEntries(0),
      m_eParentCullResult(CCameraFrustum::m_kPartial) {}

CModel* CGObject::Model() const { return m_pGeom != nullptr ? static_cast<CModel*>(m_pGeom->m_pAsset) : nullptr; }

void CGObject::Render() {
  CModel* model = Model();
  if (model == nullptr) {
    return;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  // Cull also hands the result to the model, so it runs before the render mode is tested, even
  // when nothing gets queued.
  if (Cull(gfx->GetCurrentCamera()) == CCameraFrustum::m_kAllOut) {
    return;
  }
  if (gfx->GetRenderMode() != GFX_RM_SHADOWS || m_bShadowCasting) {
    gfx->AddGeometryToScene(model);
  }
}

void CGObject::IMRender() {
  CModel* model = Model();
  if (model == nullptr) {
    return;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  const eRenderMode mode = gfx->GetRenderMode();
  if ((mode == RENDER_PRESHELL_GEOMETRY_SHELLCAM && m_bIsPreShell) || (mode == RENDER_POSTSHELL_GEOMETRY && !m_bIsPreShell)) {
    // Unlike Render, nothing is skipped here on an all-out result; the model just receives it.
    model->SetParentCullResult(m_eParentCullResult);
    gfx->AddGeometryToScene(model);
  }
}

void CGObject::SetPos(CVec3f* pPos) {
  SysAssert(pPos != nullptr, "CGObject::SetPos - NULL position!\n");
  if (Model() != nullptr) {
    SetPos(*pPos);
  }
}

void CGObject::SetPos(const CVec3f& pos) {
  Model()->m_WorldMatrix.mTrans = CVec4f(pos.mAxis[0], pos.mAxis[1], pos.mAxis[2], 1.0f);
}

// The fourth row keeps its x, y and z and only has w set to 1, so a position set earlier by SetPos
// survives and the translation in m is ignored.
void CGObject::Transform(const CMtx4x4f& m) {
  CModel* model = Model();
  if (model == nullptr) {
    return;
  }
  model->m_WorldMatrix.mRight = m.mRight;
  model->m_WorldMatrix.mUp = m.mUp;
  model->m_WorldMatrix.mAt = m.mAt;
  model->m_WorldMatrix.mTrans.mAxis[3] = 1.0f;
}

void CGObject::Hide(u32 id) {
  if (CModel* model = Model()) {
    model->Hide(id);
  }
}

void CGObject::Show(u32 id) {
  if (CModel* model = Model()) {
    model->Show(id);
  }
}

void CGObject::HideAll() {
  if (CModel* model = Model()) {
    model->HideAll();
  }
}

void CGObject::ShowAll() {
  if (CModel* model = Model()) {
    model->ShowAll();
  }
}

void CGObject::SetMaterialColor(u32 materialId, Color4& color) {
  if (CModel* model = Model()) {
    model->SetMaterialColor(materialId, &color);
  }
}

Color4 CGObject::GetMaterialColor(u32 materialId) const {
  if (const CModel* model = Model()) {
    return model->GetMaterialColor(materialId);
  }
  Color4 none;
  none.m_uRGBA = 0;
  return none;
}

void CGObject::SetMaterialTexture(u32 materialId, u32 textureId) {
  SetModelMaterialTexture(Model(), materialId, textureId);
}

void CGObject::SetModelMaterialTexture(CModel* model, u32 materialId, u32 textureId) {
  if (model == nullptr) {
    return;
  }
  CTextureAsset* texture = CAssetManager::s_pGlobalAssetManager->GetTexture(textureId);
  if (texture != nullptr) {
    model->SetMaterialTexture(materialId, texture->GetImage());
  } else {
    // The casts pick the overload that takes two ids instead of an image.
    model->SetMaterialTexture(static_cast<unsigned long>(materialId), static_cast<unsigned long>(textureId));
  }
}

void CGObject::RestoreOriginalTextures() {
  if (CModel* model = Model()) {
    model->ResetTextures();
  }
}

CCameraFrustum::CullResult CGObject::Cull(CCamera*) {
  if (CModel* model = Model()) {
    model->SetParentCullResult(m_eParentCullResult);
  }
  return m_eParentCullResult;
}
