// A character's appearance on the shared rig: bone scaling from the customisation sliders,
// the face fix-up pose, the lights' spheres and the front end's lights, and the cards worn
// on the hat.
#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Math/Mtx4x4f.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"

namespace {
// Fits the shared body model to one character and draws it in the front end. The blueprint holds
// the choices made and the options table says what each choice brings; between them they decide
// the bone matrices, the face fix-up animation and the hat's card meshes. FixUpFace uses channel 0
// for its pose and is called again when PlayAnimationWithinSequence starts an animation, while
// RenderInShell sets up the lights before it draws.
const u32 kMaleFixUpAnim = 0x57F49AE7;
const u32 kFemaleFixUpAnim = 0x74D51DA3;
const u32 kCardsOnHeadListID = 0x02E28305;
const u32 kCardsOnHeadMeshesID = 0x3E50F225;
const f32 kLightSphereRadius = 52.0f;
const f32 kPi = 3.1415927f;
const int kNumHeadAreaOptions = 9;

// options / option / "Values" / value, or null.
CTable* OptionValue(const CTable* options, u32 option, u32 value) {
  const CTable* entry = options->GetTable(option, false);
  const CTable* values = entry != nullptr ? entry->GetTable(SYSID("Values"), false) : nullptr;
  return values != nullptr ? values->GetTable(value, false) : nullptr;
}
}  // namespace

void CAnimatedCharacterComponent::ApplyBoneScaling() {
  CModel* model = GetBodyModel();
  if (!m_bIsShell || m_pBlueprint == nullptr || m_pScaleParameters == nullptr || model == nullptr ||
      model->m_pSkeleton == nullptr) {
    return;
  }
  for (int i = 0; i < m_pScaleParameters->m_iNumItems; ++i) {
    const CTable* entry = m_pScaleParameters->GetTableByIndex(i, false);
    f32 slider = 0.0f;
    if (entry == nullptr || !m_pBlueprint->TryToGetFloat(entry->GetSysID(SYSID("optionName"), false), slider)) {
      continue;
    }
    // Amount and slider combine into one factor. An amount of 0.5 and a slider of 0.4 give k =
    // 0.2, so a scale of 0.5 on x becomes 1.1 and a translation of 3 becomes 0.6; a slider of 0
    // gives the identity matrix.
    const f32 k = entry->GetFloat(SYSID("amountToApply"), false) * slider;
    const CVec3f& scale = entry->GetVec3f(SYSID("scaleVector"), false);
    const CVec3f& offset = entry->GetVec3f(SYSID("translation"), false);
    CMtx4x4f m;
    m.SetIdentity();
    m.mRight.mAxis[0] = 1.0f + scale.mAxis[0] * k;
    m.mUp.mAxis[1] = 1.0f + scale.mAxis[1] * k;
    m.mAt.mAxis[2] = 1.0f + scale.mAxis[2] * k;
    m.mTrans = CVec4f(offset.mAxis[0] * k, offset.mAxis[1] * k, offset.mAxis[2] * k, 1.0f);
    model->m_pSkeleton->TransformBone(static_cast<unsigned long>(entry->GetInteger(SYSID("boneIndex"), false)),
                                      m, false);
  }
}

void CAnimatedCharacterComponent::FixUpFace() {
  if (!m_bAllowAutoFaceAnims || m_pAnimControl == nullptr) {
    return;
  }
  // The gender's default stands unless the option value names another; generated characters look
  // theirs up by background, the others by head.
  m_iBoneFixUpAnim = m_iGender == kGenderMale ? kMaleFixUpAnim : kFemaleFixUpAnim;
  if (m_pBlueprint != nullptr && m_pOptions != nullptr) {
    const bool generated = m_iIsPro == SYSID("no");
    const CTable* value = generated ? OptionValue(m_pOptions, SYSID("background"), m_iBackground)
                                    : OptionValue(m_pOptions, SYSID("head"), m_iHead);
    if (value != nullptr) {
      value->TryToGetSysID(SYSID("BoneFixUpAnim"), m_iBoneFixUpAnim);
    }
  }
  CAnimController& channel = m_pAnimControl->m_AnimChannels[0];
  CAnimationAsset* anim = CAssetManager::s_pGlobalAssetManager->GetAnimation(m_iBoneFixUpAnim);
  // The id is compared as well as the pointer, so an asset returned under another id is not
  // played, and the channel stops instead of keeping an earlier pose.
  if (anim == nullptr || anim->m_Id != m_iBoneFixUpAnim) {
    channel.StopAnimation();
    return;
  }
  channel.m_BlendMode = ANIM_BLEND_REPLACE;
  m_pAnimControl->PlayAnimOnChannel(0, anim, 0.0f, LOOPING_HOLD);
}

void CAnimatedCharacterComponent::UpdateBoundingSphereInfoForLights() {
  CModel* model = GetBodyModel();
  if (model == nullptr) {
    return;
  }
  const CMtx4x4f bone = model->CalculateOSMatrixOfBone(1, true, true);
  // Each mesh gets the same sphere around bone 1, placed where the bone is at the time of the
  // call, so it goes stale once the bone moves.
  const CSphere sphere(CVec3f(bone.mTrans), kLightSphereRadius);
  for (u32 i = 0; i < model->m_NumSubGeoms; ++i) {
    model->GetMesh(i)->m_BoundingSphere = sphere;
  }
}

void CAnimatedCharacterComponent::SetUpLight() {
  if (!m_bIsShell) {
    return;
  }
  // This comes first because gs_pCurrentLightSet, read below, is taken to be the set just chosen.
  CLightManager::SwitchToLightSet(m_lightSetID);
  CModel* model = GetBodyModel();
  CLightManager::CLightSet* set = CLightManager::gs_pCurrentLightSet;
  if (model == nullptr || set == nullptr) {
    return;
  }
  const CVec3f forward(model->m_WorldMatrix.mAt);
  const f32 angle = CVec3f(0.0f, 0.0f, 1.0f).GetAngleAbout(forward * -1.0f, CVec3f(0.0f, 1.0f, 0.0f));
  // Lights 1 and 3 share the angle and light 2 is turned half a circle from them: 0.5 gives 0.5,
  // 3.64 and 0.5. Light 0 and the other two angles of each light are left as they were.
  const f32 yAngles[3] = {angle, angle + kPi, angle};
  for (int i = 1; i <= 3; ++i) {
    CLight& light = set->m_aLights[i];
    light.m_Angles.mAxis[1] = yAngles[i - 1];
    m_lightAngle = light.m_Angles;
    light.UpdateLight();
  }
}

void CAnimatedCharacterComponent::RenderInShell() {
  // Nothing is drawn until PlayAnimationWithinSequence has started an animation and cleared
  // m_bNeedsReset.
  if (m_bNeedsReset || !m_bIsShell) {
    return;
  }
  SetUpLight();
  if (GetBodyModel() != nullptr) {
    m_pBodyGeom->SetParentCullResult(CCameraFrustum::m_kPartial);
    m_pBodyGeom->IMRender();
  }
}

// Follows the chosen hat's value in the options table to the first entry of its card list. Null
// means a step was missing, which SetMeshesShown accepts as nothing to do.
CTable* CAnimatedCharacterComponent::GetCardsOnHeadNames() {
  if (m_pBlueprint == nullptr || m_pOptions == nullptr) {
    return nullptr;
  }
  const u32 hatKey = CStringToID(m_iGender == kGenderFemale ? "female_hat" : "male_hat");
  const CTable* hat = OptionValue(m_pOptions, hatKey, m_pBlueprint->GetSysID(hatKey, false));
  const CTable* list = hat != nullptr ? hat->GetTable(kCardsOnHeadListID, false) : nullptr;
  if (list == nullptr || !list->IsArray()) {
    return nullptr;
  }
  const CTable* first = list->GetTableByIndex(0, false);
  return first != nullptr ? first->GetTable(kCardsOnHeadMeshesID, false) : nullptr;
}

namespace {
// Hides or shows each mesh of the list on the body.
void SetMeshesShown(CModel* model, const CTable* meshes, bool shown) {
  if (model == nullptr || meshes == nullptr || !meshes->IsArray()) {
    return;
  }
  for (int i = 0; i < meshes->m_iNumItems; ++i) {
    const u32 mesh = meshes->GetSysIDByIndex(i, false);
    if (shown) {
      model->Show(mesh);
    } else {
      model->Hide(mesh);
    }
  }
}
}  // namespace

void CAnimatedCharacterComponent::HideCardsOnHead() {
  // The flag records the request even when the hat has no card meshes.
  m_bCardsOnHead = false;
  SetMeshesShown(GetBodyModel(), GetCardsOnHeadNames(), false);
}

void CAnimatedCharacterComponent::ShowCardsOnHead() {
  m_bCardsOnHead = true;
  SetMeshesShown(GetBodyModel(), GetCardsOnHeadNames(), true);
}

void CAnimatedCharacterComponent::GetHeadAreaOptionNames(u32* names, int max) {
  if (names == nullptr) {
    return;
  }
  const bool male = m_iGender == kGenderMale;
  // The slot order is the same for both genders; the beard slot holds 0 unless the character is
  // male, so callers must expect an id of 0.
  const u32 table[kNumHeadAreaOptions] = {
      CStringToID(male ? "male_hat" : "female_hat"),
      CStringToID(male ? "male_hair" : "female_hair"),
      SYSID("head"),
      male ? 0xADA6331Du : 0x245371D0u,
      male ? SYSID("male_beard") : 0u,
      CStringToID(male ? "male_glasses" : "female_glasses"),
      CStringToID(male ? "male_eyebrows" : "female_eyebrows"),
      male ? 0x9DE1FA37u : 0xE352A7BCu,
      male ? 0x6A38EBCDu : 0x148BB646u,
  };
  // A max below nine cuts the list short, and with a larger one the slots past nine are left
  // unwritten.
  for (int i = 0; i < max && i < kNumHeadAreaOptions; ++i) {
    names[i] = table[i];
  }
}
