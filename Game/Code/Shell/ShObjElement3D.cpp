/*
 * Shows one model and keeps its animation running. Init creates the model object and, if the table
 * names an animation, a controller; both belong to this object until Exit deletes them. Update
 * either steps the controller or, at the end of a clip, attaches and starts the next one, then
 * finishes the model's pose. Draw places the model from the position and angle that Init read and
 * DoMorphStep changes.
 */
#include "Game/Code/Shell/ShObjElement3D.h"

#include "Assets/AnimatableObject.h"
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/Shell/ShObj3D.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/GObject.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const u32 kAnimKey = SYSID("Anim");
const u32 kAnimChainKey = SYSID("AnimChain");

// The chain under "AnimChain", or null; anything but a list there stops the program.
const CTable* AnimChain(const CTable& table) {
  const CTableItem* item = table.GetItemByName(kAnimChainKey);
  if (item == nullptr) {
    return nullptr;
  }
  SysAssert(item->GetType() == CTable::ms_iTypeID && static_cast<const CTable*>(item)->IsArray(),
            "CShObjElement3D - AnimChain must be a list\n");
  return static_cast<const CTable*>(item);
}

// Gives null when there is no object or no geometry, so callers can test a single pointer.
CModel* ModelOf(const CGObject* object) {
  return object != nullptr && object->GetGeom() != nullptr ? static_cast<CModel*>(object->GetGeom()->m_pAsset)
                                                           : nullptr;
}
}  // namespace

CShObjElement3D::CShObjElement3D()
    : m_pModel(nullptr),
      m_pAnim(nullptr),
      m_iAnimIndex(0),
      m_fAnimBlend(0.3f),
      m_fAngle(0.0f),
      m_bPrelit(false),
      m_iTextureToMorph(0) {
  m_bObjectIs3D = 1;
}

CShObjElement3D::~CShObjElement3D() {
  // An object that was never initialised has nothing to free. Exit is named with its class because
  // a destructor does not dispatch to derived overrides.
  if (m_bInitialized) {
    CShObjElement3D::Exit();
  }
}

u32 CShObjElement3D::GetType() const { return SYSID("CShObjElement3D"); }

CShObjElement3D* CShObjElement3D::FromNamedClass(CNamedClass* object) {
  return gShObj3DFromNamedClass<CShObjElement3D>(object, SYSID("CShObjElement3D"));
}

int CShObjElement3D::Init(const CTable& table) {
  const int result = gShObj3DStartInit(*this, table);
  // While the shell manager is initialising, the object gets its base setup but no model; the
  // pointers stay null, which Update and Draw accept.
  if (CShManager::Get() != nullptr && CShManager::Get()->m_eShellState == SHELL_INIT_MANAGER) {
    return result;
  }
  m_pModel = nullptr;
  m_pAnim = nullptr;
  m_iAnimIndex = 0;
  // Replaces the constructor's 0.3, so a table without "BlendPeriod" changes clips with no blend.
  m_fAnimBlend = 0.0f;
  u32 model = 0;
  SysAssert(table.TryToGetSysID(SYSID("Model"), model), "CShObjElement3D - Missing model parameter\n");
  u32 anim = 0;
  // "Anim" takes precedence, and the chain is looked at only without it. If neither yields an id,
  // anim stays 0 and no controller is made.
  if (!table.TryToGetSysID(kAnimKey, anim)) {
    if (const CTable* chain = AnimChain(table)) {
      table.TryToGetInteger(SYSID("AnimStartIndex"), m_iAnimIndex);
      chain->TryToGetSysIDByIndex(m_iAnimIndex, anim);
    }
  }
  table.TryToGetFloat(SYSID("BlendPeriod"), m_fAnimBlend);
  CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(model, false);
  SysAssert(geometry != nullptr, "CShObjElement3D - Couldn't find model '%s'\n", GetStringFromSysID(model));
  m_pModel = new CGObject;
  m_pModel->Init(geometry);
  m_pModel->SetIsPreShell(gShObj3DReadFlag(table, SYSID("PreShell")));
  if (anim != 0) {
    m_pAnim = new CAnimController;
    StartAnim(anim, 0.0f);
  }
  gShObj3DReadPlacement(table, m_vPosition, m_fAngle, m_bPrelit);
  m_iTextureToMorph = 0;
  table.TryToGetSysID(SYSID("TextureToMorph"), m_iTextureToMorph);
  return result;
}

void CShObjElement3D::StartAnim(u32 anim, f32 blend) {
  const CAnimationAsset* asset = CAssetManager::s_pGlobalAssetManager->GetAnimation(anim);
  SysAssert(asset != nullptr, "CShObjElement3D - Couldn't find animation '%s'\n", GetStringFromSysID(anim));
  m_pAnim->AttachToObject(ModelOf(m_pModel));
  m_pAnim->PlayAnimation(*asset, blend, LOOPING_HOLD);  // applies the pose at its start
}

// A single "Anim" is returned again and so repeats. A chain wraps after its last entry: with 3
// entries, index 0 leads to 1, 1 to 2 and 2 back to 0. Calling this advances the index, so call it
// just once for each clip that ends.
u32 CShObjElement3D::NextAnim() {
  u32 anim = 0;
  if (m_cTags.TryToGetSysID(kAnimKey, anim)) {
    return anim;
  }
  const CTable* chain = AnimChain(m_cTags);
  if (chain == nullptr || chain->m_iNumItems == 0) {
    return 0;
  }
  m_iAnimIndex = m_iAnimIndex + 1 < chain->m_iNumItems ? m_iAnimIndex + 1 : 0;
  chain->TryToGetSysIDByIndex(m_iAnimIndex, anim);
  return anim;
}

int CShObjElement3D::Update() {
  const int result = CShObject::Update();
  if (m_pAnim == nullptr || m_pModel == nullptr) {
    return result;
  }
  u32 next = 0;
  // With "NoLoop" set, next stays 0 and the controller goes on being updated past the end, where
  // LOOPING_HOLD keeps the last pose.
  if (m_pAnim->m_Time >= m_pAnim->m_Duration && !gShObj3DReadFlag(m_cTags, SYSID("NoLoop"))) {
    next = NextAnim();
  }
  if (next != 0) {
    StartAnim(next, m_fAnimBlend);
  } else {
    m_pAnim->UpdateAnimation(CSystem::s_pCSystem->m_DeltaTime);
  }
  // Runs after both branches, since StartAnim also applies a pose.
  if (CModel* model = ModelOf(m_pModel)) {
    model->FinishAnimation();
  }
  return result;
}

int CShObjElement3D::Draw() {
  if (m_bHidden || m_pModel == nullptr || gShObj3DUnderMessageBox()) {
    return 1;
  }
  m_pModel->SetPos(&m_vPosition);
  m_pModel->Transform(gShObj3DTurn(m_fAngle));
  // The scope object lives until the return, so the lights come back on after IMRender.
  CShObj3DPrelitScope lights(m_bPrelit);
  m_pModel->IMRender();
  return 1;
}

void CShObjElement3D::DoMorphStep(const CTable* pMorph, f32 dt) {
  CShObject::DoMorphStep(pMorph, dt);
  gShObj3DMorphStep(pMorph, m_fMorphTime, dt, m_vPosition, m_fAngle);
  if (m_iTextureToMorph != 0 && m_pModel != nullptr) {
    // On the last step the target colour is used directly, so the material ends exactly on it.
    Color4 color = gShObj3DMorphDone(pMorph, m_fMorphTime) ? m_cTargetColor : m_cColor;
    m_pModel->SetMaterialColor(m_iTextureToMorph, color);
  }
}

void CShObjElement3D::Exit() {
  CShObject::Exit();
  // The controller is attached to the model, so it goes first. Nulling both pointers makes a
  // second Exit harmless here.
  delete m_pAnim;
  m_pAnim = nullptr;
  if (m_pModel != nullptr) {
    m_pModel->RestoreOriginalTextures();
    delete m_pModel;
    m_pModel = nullptr;
  }
}

CShObject* AllocCShObjElement3D(const char*) { return new CShObjElement3D; }
