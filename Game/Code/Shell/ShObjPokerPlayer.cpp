/*
 * Assembles a character from player, model, animation and voice components in one composite object
 * and runs it as a shell object. Init builds the composite, registers a face map under the
 * object's name, reads the placement and starts the first script. Update then turns the composite
 * and picks the next script when one finishes. Dress swaps the looks on the same composite, and
 * Release undoes both the build and the registration. The live position is the composite's, while
 * m_BasePos keeps the one from the screen table.
 */
#include "Game/Code/Shell/ShObjPokerPlayer.h"

#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/FaceMapManager.h"
#include "Game/Code/Shell/ShObj3D.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "Table/Table.h"

namespace {
CTable* GlobalTable(u32 name) {
  CTable* table = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(name, table);
  return table;
}

// The fallback is loaded first and stays when the key is absent, so Init works with a table that
// names no blueprint, options or animation.
u32 ReadSysID(const CTable& table, const char* key, u32 fallback) {
  u32 value = fallback;
  table.TryToGetSysID(CStringToID(key), value);
  return value;
}
}  // namespace

CShObjPokerPlayer::CShObjPokerPlayer()
    : m_pCompObj(nullptr),
      m_pPokerPlayer(nullptr),
      m_fAngle(0.0f),
      m_iAnimID(0),
      m_iAnimStep(0),
      m_iMaxNumAnimsOfThisType(0),
      m_bDontAnim(false),
      m_bLoopAnim(false),
      m_bPrelit(false) {
  m_bObjectIs3D = 1;
}

CShObjPokerPlayer::~CShObjPokerPlayer() { Release(); }

u32 CShObjPokerPlayer::GetType() const { return SYSID("CShObjPokerPlayer"); }

CShObjPokerPlayer* CShObjPokerPlayer::FromNamedClass(CNamedClass* object) {
  return gShObj3DFromNamedClass<CShObjPokerPlayer>(object, SYSID("CShObjPokerPlayer"));
}

int CShObjPokerPlayer::Init(const CTable& table) {
  const int result = gShObj3DStartInit(*this, table);
  if (!gShObj3DMayBuildScene()) {
    return result;
  }
  CTable* blueprint = GlobalTable(ReadSysID(table, "Blueprint", SYSID("CustomPlayerBlueprint")));
  CTable* options = GlobalTable(ReadSysID(table, "PlayerOptions", SYSID("CustomPlayerOptions")));
  m_pCompObj = new CCompositeObject(GetName());
  m_pPokerPlayer = new CPokerPlayerComponent(blueprint, options, false, nullptr);
  m_pCompObj->AddComponent(m_pPokerPlayer);
  // The null test lets a missing blueprint fall through to the "Custom_Player" body.
  const bool female = blueprint != nullptr && blueprint->GetSysID(SYSID("Gender"), false) == kGenderFemale;
  m_pCompObj->AddComponent(new CModelComponent(female ? SYSID("Custom_Player_F") : SYSID("Custom_Player"), true));
  m_pCompObj->AddComponent(new CAnimControlComponent(false));
  m_pCompObj->AddComponent(new CVoiceAnimComponent());
  // Finalize comes after the four components are added; the body geometry is used only from here
  // on.
  m_pCompObj->Finalize();
  if (CFaceMapManager::g_pFaceMapManager != nullptr) {
    CFaceMapManager::g_pFaceMapManager->RegisterPlayerFaceMap(GetName(), true);
  }
  if (m_pPokerPlayer->m_pBodyGeom != nullptr) {
    m_pPokerPlayer->m_pBodyGeom->SetIsPreShell(gShObj3DReadFlag(table, SYSID("PreShell")));
  }
  m_pPokerPlayer->m_bIsShell = true;
  bool prelit = false;
  gShObj3DReadPlacement(table, m_BasePos, m_fAngle, prelit);
  m_pCompObj->m_Pos = m_BasePos;
  m_iAnimID = ReadSysID(table, "AnimID", SYSID("Anim_Player_Shell"));
  m_iAnimStep = 0;
  // Must be set before SetAnim below, which reads it to decide whether to stop the channels.
  m_bDontAnim = gShObj3DReadFlag(table, SYSID("DontAnim"));
  // Looping is the default: an absent "LoopAnim" leaves this true.
  m_bLoopAnim = true;
  table.TryToGetBoolean(SYSID("LoopAnim"), m_bLoopAnim);
  SetAnim(m_iAnimID, 0);
  m_bPrelit = prelit;
  // Gives the composite its matrix and a first update before anything is drawn.
  Update();
  return result;
}

void CShObjPokerPlayer::SetAnim(u32 animType, int step) {
  if (m_pPokerPlayer == nullptr) {
    return;
  }
  CTable* type = GlobalTable(animType);
  if (type == nullptr) {
    SysMessage("CShObjPokerPlayer::SetAnim - Couldn't find animation type '%s'\n", GetStringFromSysID(animType));
    return;
  }
  // Scripts are grouped by gender within a type. Their number is the limit at which Update wraps
  // the step; it is 0 when the gender has no list.
  const CTable* scripts = type->GetTable(m_pPokerPlayer->m_iGender, false);
  m_iMaxNumAnimsOfThisType = scripts != nullptr ? scripts->m_iNumItems : 0;
  m_iAnimID = animType;
  m_iAnimStep = step;
  m_pPokerPlayer->PlayScriptedAnimation(animType, step);
  // The script is started and then stopped at once, so the character takes its pose without moving
  // on.
  if (m_bDontAnim) {
    if (auto* control = static_cast<CAnimControlComponent*>(m_pCompObj->GetComponent(COMPONENT_ANIM_CONTROL))) {
      control->StopAll();
    }
  }
}

int CShObjPokerPlayer::Update() {
  const int result = CShObject::Update();
  if (m_pCompObj == nullptr) {
    return result;
  }
  // The matrix is rebuilt from the angle on each update, which is how a morph or an outside change
  // to m_fAngle takes effect. It is set before the composite's own update below.
  m_pCompObj->m_Matrix = gShObj3DTurn(m_fAngle);
  if (m_bLoopAnim && m_pPokerPlayer->IsAnimationFinished()) {
    // The step is checked before it is used. With 3 scripts, playing step 2 leaves m_iAnimStep at
    // 3, so the next finish wraps to 0. With m_bDontAnim the step is not advanced and the same
    // script is chosen again.
    if (m_iAnimStep >= m_iMaxNumAnimsOfThisType) {
      m_iAnimStep = 0;
    }
    m_pPokerPlayer->PlayScriptedAnimation(m_iAnimID, m_iAnimStep);
    if (!m_bDontAnim) {
      ++m_iAnimStep;
    }
  }
  m_pCompObj->Update();
  return result;
}

int CShObjPokerPlayer::Draw() {
  if (m_bHidden || m_pPokerPlayer == nullptr) {
    return 1;
  }
  CShObj3DPrelitScope lights(m_bPrelit);
  m_pPokerPlayer->RenderInShell();
  return 1;
}

void CShObjPokerPlayer::Dress(CTable* blueprint) {
  if (m_pCompObj == nullptr || blueprint == nullptr) {
    return;
  }
  auto* model = static_cast<CModelComponent*>(m_pCompObj->GetComponent(COMPONENT_MODEL));
  auto* control = static_cast<CAnimControlComponent*>(m_pCompObj->GetComponent(COMPONENT_ANIM_CONTROL));
  // The order matters: the model gets its new geometry, the player is pointed at that body, and
  // the animation control is then refreshed for it. SetAnim picks its scripts by the player's
  // gender, so it follows SetBlueprint.
  model->SetGeom(gShellPlayerBodyGeometry(*blueprint), true);
  m_pPokerPlayer->SetBody(&model->m_GeomObj);
  control->UpdateModel();
  m_pPokerPlayer->SetBlueprint(blueprint);
  SetAnim(m_iAnimID, 0);
  // Sets the flag again from the stored tags, because the geometry under it has just been
  // replaced.
  model->m_GeomObj.SetIsPreShell(gShObj3DReadFlag(m_cTags, SYSID("PreShell")));
}

u32 gShellPlayerBodyGeometry(const CTable& blueprint) {
  const bool male = blueprint.GetSysID(SYSID("Gender"), false) == kGenderMale;
  // "IsPro" is compared as an id with "yes", not read as a boolean. A male with "yes" gets
  // "Custom_Player_Pros"; one with another value gets "Custom_Player".
  const bool pro = blueprint.GetSysID(SYSID("IsPro"), false) == SYSID("yes");
  if (male) {
    return pro ? SYSID("Custom_Player_Pros") : SYSID("Custom_Player");
  }
  return pro ? SYSID("Custom_Player_Pros_F") : SYSID("Custom_Player_F");
}

CVec3f CShObjPokerPlayer::Get3DPos() const {
  SysAssert(m_bInitialized && m_pCompObj != nullptr, "CShObjPokerPlayer Not initialized!!!\n");
  // Reads the composite, not m_BasePos, so the result includes moves made since Init.
  return m_pCompObj->m_Pos;
}

void CShObjPokerPlayer::Set3DPos(const CVec3f& position) {
  SysAssert(m_bInitialized && m_pCompObj != nullptr, "CShObjPokerPlayer Not initialized!!!\n");
  m_pCompObj->m_Pos = position;
}

void CShObjPokerPlayer::DoMorphStep(const CTable* pMorph, f32 dt) {
  CShObject::DoMorphStep(pMorph, dt);
  // The shared step needs a variable to change, so the position goes out and back through the
  // accessors. m_BasePos is left alone.
  CVec3f position = Get3DPos();
  gShObj3DMorphStep(pMorph, m_fMorphTime, dt, position, m_fAngle);
  Set3DPos(position);
}

void CShObjPokerPlayer::Exit() {
  CShObject::Exit();
  Release();
}

void CShObjPokerPlayer::Release() {
  // Also guards the unregistering below, so it runs once for each character built, even when the
  // destructor follows Exit.
  if (m_pCompObj == nullptr) {
    return;
  }
  if (m_pPokerPlayer->m_pBodyGeom != nullptr) {
    // Must come before the delete, since the body geometry is reached through the player component
    // that the composite owns.
    m_pPokerPlayer->m_pBodyGeom->RestoreOriginalTextures();
  }
  delete m_pCompObj;
  m_pCompObj = nullptr;
  m_pPokerPlayer = nullptr;
  if (CFaceMapManager::g_pFaceMapManager != nullptr) {
    CFaceMapManager::g_pFaceMapManager->UnRegisterPlayerFaceMap(GetName());
  }
}

CShObject* AllocCShObjPokerPlayer(const char*) { return new CShObjPokerPlayer; }
