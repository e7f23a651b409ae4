/*
 * Wraps a composite object with a single room component as a shell object. Init looks up the
 * tables, builds and finalises the composite, then places it. The position is held both here and
 * in the composite, and Set3DPos writes the two together. The angle is held here alone and becomes
 * the composite's matrix in Update, so a morph's turn shows after the next Update.
 */
#include "Game/Code/Shell/ShObjPersonalRoom.h"

#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/Shell/ShObj3D.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// The global table named under key, or null.
CTable* NamedGlobalTable(const CTable& table, const char* key) {
  u32 name = 0;
  CTable* found = nullptr;
  if (table.TryToGetSysID(CStringToID(key), name)) {
    CTable::s_pGlobalTable->TryToGetTable(name, found);
  }
  return found;
}
}  // namespace

CShObjPersonalRoom::CShObjPersonalRoom()
    : m_pCompObj(nullptr), m_pPersonalRoom(nullptr), m_fAngle(0.0f), m_bPrelit(false) {
  m_bObjectIs3D = 1;
}

CShObjPersonalRoom::~CShObjPersonalRoom() { Release(); }

u32 CShObjPersonalRoom::GetType() const { return SYSID("CShObjPersonalRoom"); }

CShObjPersonalRoom* CShObjPersonalRoom::FromNamedClass(CNamedClass* object) {
  return gShObj3DFromNamedClass<CShObjPersonalRoom>(object, SYSID("CShObjPersonalRoom"));
}

int CShObjPersonalRoom::Init(const CTable& table) {
  const int result = gShObj3DStartInit(*this, table);
  // Returning here leaves both pointers null; Update then does the base work alone and Draw
  // renders nothing, but a morph would stop in Get3DPos.
  if (!gShObj3DMayBuildScene()) {
    return result;
  }
  CTable* blueprint = NamedGlobalTable(table, "Blueprint");
  SysAssert(blueprint != nullptr, "Error: No Blueprint specified in CShObjPersonalRoom\n");
  CTable* options = NamedGlobalTable(table, "Options");
  SysAssert(options != nullptr, "Error: No Options specified in CShObjPersonalRoom\n");
  u32 model = 0;
  SysAssert(table.TryToGetSysID(SYSID("DefaultModel"), model), "Error: No Model specified in CShObjPersonalRoom\n");
  m_pCompObj = new CCompositeObject(GetName());
  m_pPersonalRoom = new CPersonalRoomComponent(model, blueprint, options, PPR_LAYOUT);
  // The component must be in the composite before Finalize, and the geometry is made from the
  // layout after it.
  m_pCompObj->AddComponent(m_pPersonalRoom);
  m_pCompObj->Finalize();
  if (gShObj3DReadFlag(table, SYSID("CreateGeometry"))) {
    m_pPersonalRoom->CreateGeometryFromLayout();
  }
  m_pPersonalRoom->m_bIsShell = 1;
  gShObj3DReadPlacement(table, m_vPosition, m_fAngle, m_bPrelit);
  m_pCompObj->m_Pos = m_vPosition;
  return result;
}

int CShObjPersonalRoom::Update() {
  const int result = CShObject::Update();
  if (m_pCompObj != nullptr) {
    m_pCompObj->m_Matrix = gShObj3DTurn(m_fAngle);
    m_pCompObj->Update();
  }
  return result;
}

int CShObjPersonalRoom::Draw() {
  if (m_bHidden || m_pPersonalRoom == nullptr || gShObj3DUnderMessageBox()) {
    return 1;
  }
  CShObj3DPrelitScope lights(m_bPrelit);
  m_pPersonalRoom->RenderInShell();
  return 1;
}

CVec3f CShObjPersonalRoom::Get3DPos() const {
  SysAssert(m_bInitialized && m_pCompObj != nullptr, "CShObjPersonalRoom Not initialized!!!\n");
  return m_vPosition;
}

void CShObjPersonalRoom::Set3DPos(const CVec3f& position) {
  SysAssert(m_bInitialized && m_pCompObj != nullptr, "CShObjPersonalRoom Not initialized!!!\n");
  m_vPosition = position;
  // Update does not copy m_vPosition across, so a direct write to that field would not move the
  // room.
  m_pCompObj->m_Pos = position;
}

void CShObjPersonalRoom::DoMorphStep(const CTable* pMorph, f32 dt) {
  CShObject::DoMorphStep(pMorph, dt);
  // Works on a copy and hands it back through Set3DPos, so both stored positions change. The angle
  // is changed in place.
  CVec3f position = Get3DPos();
  gShObj3DMorphStep(pMorph, m_fMorphTime, dt, position, m_fAngle);
  Set3DPos(position);
}

void CShObjPersonalRoom::Exit() {
  CShObject::Exit();
  Release();
}

// Deleting the composite frees the room component too, so that pointer is just cleared. Both Exit
// and the destructor come here; the second call deletes null, which does nothing.
void CShObjPersonalRoom::Release() {
  delete m_pCompObj;
  m_pCompObj = nullptr;
  m_pPersonalRoom = nullptr;
}

CShObject* AllocCShObjPersonalRoom(const char*) { return new CShObjPersonalRoom; }
