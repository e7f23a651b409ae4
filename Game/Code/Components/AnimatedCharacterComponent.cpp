// Construction, siblings, the sequence state machine, look interpolation and culling.
#include "Game/Code/Components/AnimatedCharacterComponent.h"

#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Camera/Camera.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Math/Mtx4x4f.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "Table/Table.h"

namespace {
const u32 kDefaultBackground = 0x12C1827D;
const f32 kCharacterSphereRadius = 52.0f;
const f32 kCameraDisableDistance = 15.0f;
const u32 kDefaultPose = 2;
}  // namespace

CAnimatedCharacterComponent* CAnimatedCharacterComponent::ms_InstanceArray[kMaxAnimatedCharacters];
bool CAnimatedCharacterComponent::ms_InstanceArrayInitialized = false;

u32 g_animBuffer[kAnimBufferSize];
int g_animBufferIndex = 0;
u32 g_idleBuffer[kIdleBufferSize];
int g_idleBufferIndex = 0;

CAnimatedCharacterComponent::CAnimatedCharacterComponent(CTable* blueprint, CTable* options, bool usesClonedGeom)
    : m_iInstanceIndex(0), m_pScaleParameters(nullptr) {
  // Clear nulls the options, blueprint and face shape pointers, so it must run before any of them
  // is set. It does not touch m_pScaleParameters, which is why the initializer list gives that one
  // its null.
  Clear();
  m_bUsesClonedGeom = usesClonedGeom;
  SetBlueprint(blueprint);
  m_pOptions = options;
  m_iType = COMPONENT_ANIMATED_CHARACTER;
  if (m_bUsesClonedGeom) {
    AddToInstanceArray();
  }
  std::memset(g_animBuffer, 0, sizeof(g_animBuffer));
  g_animBufferIndex = 0;
  std::memset(g_idleBuffer, 0, sizeof(g_idleBuffer));
  g_idleBufferIndex = 0;
  InitTimeStamps();
  const CTable* global = CTable::s_pGlobalTable;
  m_pMaleFaceShapes = global->GetTable(kMaleFaceShapesID, false);
  m_pFemaleFaceShapes = global->GetTable(kFemaleFaceShapesID, false);
  m_pAllCharacterAnims = global->GetTable(kAllCharacterAnimsID, false);
  m_pScaleParameters = global->GetTable(kScaleParametersID, false);
}

CAnimatedCharacterComponent::~CAnimatedCharacterComponent() {
  // The slot is emptied only if it still holds this object. Characters without cloned geometry
  // keep index 0 and never took a slot, so they must not clear one.
  if (m_bUsesClonedGeom && ms_InstanceArray[m_iInstanceIndex] == this) {
    ms_InstanceArray[m_iInstanceIndex] = nullptr;
  }
  Clear();
}

// Takes the lowest empty slot, so a slot freed by a destroyed character is used again. The index
// is kept for the destructor.
void CAnimatedCharacterComponent::AddToInstanceArray() {
  if (!ms_InstanceArrayInitialized) {
    std::memset(ms_InstanceArray, 0, sizeof(ms_InstanceArray));
    ms_InstanceArrayInitialized = true;
  }
  for (int i = 0; i < kMaxAnimatedCharacters; ++i) {
    if (ms_InstanceArray[i] == nullptr) {
      ms_InstanceArray[i] = this;
      m_iInstanceIndex = static_cast<u32>(i);
      return;
    }
  }
  SysError("TOO MANY ANIMATED CHARACTERS WERE ADDED!");
}

// Pointers are dropped, not freed. m_bUsesClonedGeom and m_iInstanceIndex are left alone as well,
// so a cleared character still knows which slot to give back.
void CAnimatedCharacterComponent::Clear() {
  const CVec3f forward(0.0f, 0.0f, 1.0f);
  m_pBodyGeom = nullptr;
  m_pCurrentAnim = nullptr;
  m_pCheckBuffer = nullptr;
  m_iLastAnimType = 0;
  m_iAnimType = 0;
  m_iNextAnimType = 0;
  m_iNextAnimIndex = -1;
  m_fDelayTime = 0.0f;
  m_pAnimControl = nullptr;
  m_pKeyFrames = nullptr;
  m_pNextKeyFrame = nullptr;
  m_fNextKeyFrameTime = 0.0f;
  m_fLookAtStartTime = 0.0f;
  m_fLookAtEndTime = 0.0f;
  m_fLookInterpDuration = 0.0f;
  m_fLookAtAngle = 0.0f;
  m_CurrentLookVector = forward;
  m_StartLookVector = forward;
  m_TargetLookVector = forward;
  m_bDoLook = false;
  m_bNeedsReset = true;
  m_bIsShell = false;
  m_pOptions = nullptr;
  m_pBlueprint = nullptr;
  m_bCameraCanDisableObject = false;
  m_iGender = kGenderMale;
  m_iHat = SYSID("none");
  m_iHair = m_iHat;
  m_iHead = m_iHat;
  m_iGlasses = m_iHat;
  m_iBackground = kDefaultBackground;
  m_iIsPro = SYSID("no");
  m_iBoneFixUpAnim = 0;
  m_bCardsOnHead = false;
  m_BreatheCycles = 1;
  m_pVoiceAnimComponent = nullptr;
  m_lightSetID = 0;
  m_lightAngle = CVec3f(1.0f, 0.0f, 0.0f);
  m_uAnimPose = kDefaultPose;
  m_bIsSeated = true;
  m_iAnimSeqState = 0;
  m_iAnimSubSeqState = 0;
  m_AnimIsImportant = 0;
  m_bSequenceIsInitialized = false;
  m_bSubSequenceIsInitialized = false;
  m_iAnimSequenceID = 0;
  m_iAnimSubSequenceID = 0;
  m_SequenceTimer.m_fTimer = 0.0f;
  m_bHasFinishedAnimationThisFrame = false;
  m_bAllowAutoFaceAnims = false;
  m_BoundingSphere = CSphere();
  m_pMaleFaceShapes = nullptr;
  m_pFemaleFaceShapes = nullptr;
  m_pAllCharacterAnims = nullptr;
}

void CAnimatedCharacterComponent::SetBlueprint(CTable* blueprint) {
  const u32 oldHead = m_iHead;
  m_pBlueprint = blueprint;
  const u32 none = SYSID("none");
  // Everything is set to its default before the table is read, so nothing of the previous
  // blueprint carries over, and a null blueprint yields a plain male character.
  m_iGender = kGenderMale;
  m_iHat = m_iHair = m_iHead = m_iGlasses = none;
  m_iBackground = kDefaultBackground;
  m_iIsPro = SYSID("no");
  if (blueprint != nullptr) {
    // Gender has to be read first because it picks the names of the later entries: "male_hat" for
    // a male, "female_hat" for any other value.
    blueprint->TryToGetSysID(SYSID("gender"), m_iGender);
    const bool male = m_iGender == kGenderMale;
    blueprint->TryToGetSysID(CStringToID(male ? "male_hat" : "female_hat"), m_iHat);
    blueprint->TryToGetSysID(CStringToID(male ? "male_hair" : "female_hair"), m_iHair);
    blueprint->TryToGetSysID(SYSID("head"), m_iHead);
    blueprint->TryToGetSysID(SYSID("background"), m_iBackground);
    blueprint->TryToGetSysID(SYSID("IsPro"), m_iIsPro);
    blueprint->TryToGetSysID(CStringToID(male ? "male_glasses" : "female_glasses"), m_iGlasses);
  }
  // The face is fixed up only for a different head; a new hat or hair alone skips it.
  if (m_iHead != oldHead) {
    FixUpFace();
  }
}

// Follows object, geometry and asset, any of which may be null while no model is loaded, so
// callers must test the result.
CModel* CAnimatedCharacterComponent::GetBodyModel() const {
  if (m_pBodyGeom == nullptr || m_pBodyGeom->GetGeom() == nullptr) {
    return nullptr;
  }
  return static_cast<CModel*>(m_pBodyGeom->GetGeom()->m_pAsset);
}

void CAnimatedCharacterComponent::SetBody(CGObject* body) {
  m_pBodyGeom = body;
  // The light set is stored on the model rather than the object, so a new body has to be given it
  // again.
  if (CModel* model = GetBodyModel()) {
    model->m_LightSetID = m_lightSetID;
    UpdateBoundingSphereInfoForLights();
  }
  m_bNeedsReset = true;
}

// The sibling pointers are looked up once and kept, so the siblings must already be on the parent
// and must outlive their use here. m_pBodyGeom points into the model component itself. The light
// set is chosen first because the body receives it a few lines later.
void CAnimatedCharacterComponent::Finalize() {
  m_lightSetID = kCharacterLightSetID;
  CCompositeObject* parent = GetParentObject();
  m_pVoiceAnimComponent = static_cast<CVoiceAnimComponent*>(parent->GetComponent(COMPONENT_VOICE_ANIM));
  CModelComponent* model = static_cast<CModelComponent*>(parent->GetComponent(COMPONENT_MODEL));
  m_pAnimControl = static_cast<CAnimControlComponent*>(parent->GetComponent(COMPONENT_ANIM_CONTROL));
  m_pBodyGeom = model != nullptr ? &model->m_GeomObj : nullptr;
  if (CModel* body = GetBodyModel()) {
    body->m_LightSetID = m_lightSetID;
    UpdateBoundingSphereInfoForLights();
  }
  m_bNeedsReset = true;
  const CVec3f forward = gNormalizeIfLong(CVec3f(0.0f, 0.0f, 1.0f));
  m_CurrentLookVector = m_StartLookVector = m_TargetLookVector = forward;
  m_fLookAtStartTime = m_fLookAtEndTime = m_fLookInterpDuration = 0.0f;
}

// The old behaviour gets one last step in state -1 to wind itself up. The base version answers by
// going back to "idle", so the new id and state must be written after that call or they would be
// lost. The sub-sequence is ended first, while its sequence is still the current one. An id of 0
// leaves no sequence running.
void CAnimatedCharacterComponent::PlayAnimSequence(u32 id) {
  PlayAnimSubSequence(0);
  if (m_iAnimSequenceID != 0) {
    m_iAnimSeqState = -1;
    UpdateAnimSequence();
  }
  m_iAnimSequenceID = id;
  m_iAnimSeqState = 0;
  m_bSequenceIsInitialized = false;
}

// Ends the running sub-sequence with one step in state -1, then writes the new id; the order
// matters because the base step sets the id to 0.
void CAnimatedCharacterComponent::PlayAnimSubSequence(u32 id) {
  if (m_iAnimSubSequenceID != 0) {
    m_iAnimSubSeqState = -1;
    UpdateAnimSubSequence();
  }
  m_iAnimSubSequenceID = id;
  m_iAnimSubSeqState = 0;
  m_bSubSequenceIsInitialized = false;
}

void CAnimatedCharacterComponent::PlayScriptedAnimation(u32 animType, int index) {
  // With sequence 0 UpdateAnimSequence returns at once, so "idle" cannot replace the scripted
  // animation when it ends.
  PlayAnimSequence(0);
  PlayAnimationWithinSequence(animType, index, false);
}

void CAnimatedCharacterComponent::UpdateAnimSequence() {
  if (m_iAnimSequenceID == 0) {
    return;
  }
  // The base knows only "idle". Any other id that reaches it is turned into "idle" at state 0,
  // which starts playing at the next update.
  if (m_iAnimSequenceID != kAnimSeqIdle) {
    DoAnimSequenceDone();
    return;
  }
  switch (m_iAnimSeqState) {
    case -1:
      DoAnimSequenceDone();
      return;
    // State 0 is a fresh start and clears the importance; state 1 picks another random idle
    // without doing so. Both end in state 2, which waits for the body animation.
    case 0:
      m_AnimIsImportant = 0;
      [[fallthrough]];
    case 1:
      PlayAnimationWithinSequence(kAnimTypeIdle, -1, false);
      m_iAnimSeqState = 2;
      break;
    default:
      break;
  }
  // Goes back to state 1, so the next update plays a new idle. A running sub-sequence holds this
  // off, since it may be using the body channel.
  if (IsAnimationFinished() && m_iAnimSubSequenceID == 0) {
    m_iAnimSeqState = 1;
  }
}

void CAnimatedCharacterComponent::UpdateAnimSubSequence() { m_iAnimSubSequenceID = 0; }

// Falls back to "idle" rather than to 0, so a character whose behaviour has ended keeps moving.
void CAnimatedCharacterComponent::DoAnimSequenceDone() {
  m_iAnimSequenceID = kAnimSeqIdle;
  m_iAnimSeqState = 0;
  m_AnimIsImportant = 0;
  m_bSequenceIsInitialized = false;
  m_iAnimSubSequenceID = 0;
  m_iAnimSubSeqState = 0;
}

bool CAnimatedCharacterComponent::IsAnimFiltered(CTable* script) {
  (void)script;
  return false;
}

// Looks at channel 1, the body. A character without an anim control counts as finished, so a
// sequence that waits for the end is not stuck.
bool CAnimatedCharacterComponent::IsAnimationFinished() {
  return m_pAnimControl == nullptr || m_pAnimControl->IsFinished(1);
}

// While the owner is hidden nothing advances, the sequence timer included, and behaviour resumes
// where it stopped. The sequences run before UpdateAnimations so that an animation they choose is
// already in place when it is called.
void CAnimatedCharacterComponent::Update() {
  const CCompositeObject* parent = GetParentObject();
  if (parent->m_bIsHidden || !parent->m_bIsVisible) {
    return;
  }
  // Lets Render finish the pose once more for this frame.
  m_bHasFinishedAnimationThisFrame = false;
  // By the frame's step, as the channels: a frame's clock time (a load's wait) must not
  // move a pose.
  m_SequenceTimer.m_fTimer += CSystem::s_pCSystem->m_DeltaTime;
  UpdateAnimSequence();
  UpdateAnimSubSequence();
  UpdateAnimations();
  ApplyBoneScaling();
  InterpolateLook();
  if (m_bNeedsReset && m_pVoiceAnimComponent != nullptr) {
    m_pVoiceAnimComponent->StopVoiceAnim();
  }
}

void CAnimatedCharacterComponent::InterpolateLook() {
  const f32 elapsed = static_cast<f32>(CSystem::s_pCSystem->ElapsedTime(static_cast<u32>(m_fLookAtStartTime)));
  // At the end the look snaps to the target exactly. A duration of zero also ends here, which
  // keeps it out of the division below.
  if (elapsed >= m_fLookInterpDuration) {
    m_CurrentLookVector = m_StartLookVector = m_TargetLookVector;
    m_fLookAtAngle = m_fLookAtStartTime = m_fLookAtEndTime = m_fLookInterpDuration = 0.0f;
    return;
  }
  CMtx4x4f turn;
  turn.SetIdentity();
  turn.mAt = CVec4f(m_StartLookVector.mAxis[0], m_StartLookVector.mAxis[1], m_StartLookVector.mAxis[2], 0.0f);
  // Turns the start vector about the vertical axis in proportion to time, leaving its height
  // unchanged: with an angle of 60, a duration of 500 and 125 elapsed, the turn is 15. Starting
  // from the fixed start vector each time keeps rounding from adding up.
  turn.PostRotateY(m_fLookAtAngle * elapsed / m_fLookInterpDuration);
  m_CurrentLookVector = CVec3f(turn.mAt);
}

// Works only in the two cull modes and returns in every other pass. The sphere follows bone 1
// instead of the object's origin, so it stays with an animated body.
void CAnimatedCharacterComponent::Render() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  const eRenderMode mode = gfx->GetRenderMode();
  CModel* body = GetBodyModel();
  if ((mode != RENDER_CULL && mode != RENDER_CULL_STATIC) || body == nullptr) {
    return;
  }
  const CCamera* camera = gfx->GetCamera(0);
  if (camera == nullptr) {
    return;
  }
  m_BoundingSphere = CSphere(body->CalculateWSPositionOfBone(1), kCharacterSphereRadius);
  CCameraFrustum::CullResult result = camera->m_Frustum.TestSphere(m_BoundingSphere);
  // When allowed, a body closer to the camera than the limit is treated as out of view, so it does
  // not fill the picture. The distance is worked out only for a body that passed the frustum test.
  if (result != CCameraFrustum::m_kAllOut && m_bCameraCanDisableObject &&
      camera->CalculateDistanceLOD(m_BoundingSphere.m_vecCenter) < kCameraDisableDistance) {
    result = CCameraFrustum::m_kAllOut;
  }
  m_pBodyGeom->SetParentCullResult(result);
  // A culled body skips the cost of finishing its pose and only refreshes its light sphere. The
  // flag keeps a second cull pass in the same frame from finishing the pose again.
  if (result == CCameraFrustum::m_kAllOut) {
    UpdateBoundingSphereInfoForLights();
  } else if (!m_bHasFinishedAnimationThisFrame) {
    body->FinishAnimation();
    m_bHasFinishedAnimationThisFrame = true;
  }
}
