// 3-D set-up of one object: its matrices, the frustum in its space and its lights.
#include "Assets/SceneLights.h"
#include "Camera/Camera.h"
#include "Console/GX/GX.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/wii/MatrixLayout.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"

namespace {
// The current camera's frustum in the space of the object last prepared.
CCameraFrustum gs_oLocalFrustum;

const u32 kNumBuiltInLights = 3;
// Directional lights sit this far away against their direction.
const f32 kFarLightDistance = 100000.0f;

GXColor OpaqueColor(const Color4& color) {
  return {color.m_RGBA.red, color.m_RGBA.green, color.m_RGBA.blue, 255};
}

// The current built-in set: ambient from its light 0, its lights 1-3 as directional lights
// in the object's space (the directions turned by the transpose of the model matrix).
void LoadBuiltInLights(const CMtx4x4f& model) {
  const CLightManager::CLightSet* set = CLightManager::gs_pCurrentLightSet;
  if (set != nullptr) {
    GXSetChanAmbColor(GX_COLOR0A0, OpaqueColor(set->m_aLights[0].GetColor()));
    for (u32 i = 0; i < kNumBuiltInLights; ++i) {
      const CLight& light = set->m_aLights[i + 1];
      const CVec3f& d = light.m_Direction;
      const CVec3f local(gDot(d, model.mRight), gDot(d, model.mUp), gDot(d, model.mAt));
      const CVec3f position = local * -kFarLightDistance;
      GXLightObj obj;
      GXInitLightPos(&obj, position.mAxis[0], position.mAxis[1], position.mAxis[2]);
      GXInitLightColor(&obj, OpaqueColor(light.GetColor()));
      GXLoadLightObjImm(&obj, static_cast<GXLightID>(GX_LIGHT0 << i));
    }
  }
  GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT0 | GX_LIGHT1 | GX_LIGHT2, GX_DF_CLAMP,
                GX_AF_NONE);
}
}  // namespace

void CPlatformGfx::Begin3D(const CMtx4x4f* pModelMatrix, bool unlit, bool, bool, bool) {
  GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);

  const CGfxSys* gfx = CSystem::GetGfxDevice();
  const CCamera* camera = gfx != nullptr ? gfx->GetCurrentCamera() : nullptr;
  if (camera != nullptr) {
    gs_oLocalFrustum = camera->m_Frustum;
  }

  CMtx4x4f inverse;
  if (pModelMatrix != nullptr) {
    inverse.Invert(*pModelMatrix);
    gs_oLocalFrustum.Transform(inverse);
    Mtx object, position, normal;
    gToProcessorMatrix(*pModelMatrix, object);
    PSMTXConcat(gs_CurrentViewMatrix, object, position);
    PSMTXInvXpose(position, normal);
    GXLoadPosMtxImm(position, GX_PNMTX0);
    GXLoadNrmMtxImm(normal, GX_PNMTX0);
  } else {
    GXLoadPosMtxImm(gs_CurrentViewMatrix, GX_PNMTX0);
  }

  if (unlit) {
    GXSetNumTevStages(3);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
  } else {
    GXSetNumTevStages(4);
    CSceneLights* scene = CSceneLights::m_pCurrentLightSet;
    if (scene != nullptr) {
      scene->m_InverseWorldspaceMatrix_NeverReadFromThis = inverse;
      scene->m_pCurrentInverseWorldspaceMatrix = &scene->m_InverseWorldspaceMatrix_NeverReadFromThis;
      scene->m_bNeedsUpload = true;
      scene->UploadLights();
    } else {
      LoadBuiltInLights(pModelMatrix != nullptr ? *pModelMatrix : CMtx4x4f());
    }
  }
  SetVertexDesc(VERT_3D);
}

CCameraFrustum::CullResult CPlatformGfx::TestSphereLocal(const CSphere& sphere) {
  return gs_oLocalFrustum.TestSphere(sphere);
}
