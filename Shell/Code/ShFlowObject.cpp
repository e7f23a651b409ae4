/*
 * Connects the flow system to the shell manager by passing each update, render and close on to it.
 * Construction already runs Init, which fetches the manager and starts it if nobody has. Close
 * shuts the manager down and clears the flag that lets Update and Render through.
 */
#include "Shell/Code/ShFlowObject.h"

#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CShFlowObject::CShFlowObject() : m_bInitialized(false), m_pShManager(nullptr) { Init(); }

// After an explicit Close the flag is false, so the manager is not exited a second time.
CShFlowObject::~CShFlowObject() {
  if (m_bInitialized) {
    Close();
  }
}

u32 CShFlowObject::GetType() const {
  static const u32 s_iType = SYSID("CShFlowObject");
  return s_iType;
}

bool CShFlowObject::Init() {
  SysAssert(!m_bInitialized, "CShFlowObject::Init - Already initialized!\n");
  CFlowObject::Init();
  m_bIsUpdateEnabled = 1;
  m_bIsRenderingEnabled = 1;
  m_uRendered2D = 1;
  m_uRenderedShell3D = 1;
  m_pShManager = CShManager::Get();
  SysAssert(m_pShManager != nullptr, "CShFlowObject::Init - Cannot create a CShManager!\n");
  if (!m_pShManager->m_bInitialized) {
    // The manager is started inside the assertion's condition, so that condition has to be
    // evaluated.
    SysAssert(m_pShManager->Init() != 0, "CShFlowObject::Init - Cannot initialize the CShManager!\n");
  }
  m_bInitialized = true;
  return true;
}

bool CShFlowObject::Update(f32) {
  if (m_bInitialized) {
    m_pShManager->Update();
  }
  return true;
}

bool CShFlowObject::Render() {
  if (m_bInitialized) {
    m_pShManager->Render();
  }
  return true;
}

bool CShFlowObject::Close() {
  if (m_pShManager != nullptr) {
    m_pShManager->Exit();
  }
  m_pShManager = nullptr;
  m_bInitialized = false;
  return true;
}
