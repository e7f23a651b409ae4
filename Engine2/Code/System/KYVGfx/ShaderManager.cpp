/*
 * Selects pixel shading through a table that maps each shader name to a set-up function, which
 * SetShader calls. Instantiate comes first, then Initialize, which fills the table and at once
 * runs the standard set-up.
 */
#include "System/KYVGfx/ShaderManager.h"

#include "System/KYVGfx/wii/ShaderSetups.h"

CShaderManager* CShaderManager::m_pShaderManager = nullptr;

CShaderManager::CShaderManager()
    : m_currentPSName(PSHADER_MAIN),
      m_currentVSName(VSHADER_PRELIT_UNSKINNED),
      m_pVertexShaderIDs(),
      m_pPixelShaderIDs(),
      m_CurrentVertexShader(0),
      m_CurrentPixelShader(0) {}

bool CShaderManager::Instantiate() {
  if (m_pShaderManager == nullptr) {
    m_pShaderManager = new CShaderManager;
  }
  return m_pShaderManager != nullptr;
}

bool CShaderManager::Initialize() {
  for (ShaderSetupFunc& setup : m_pVertexShaderIDs) {
    setup = nullptr;
  }
  for (ShaderSetupFunc& setup : m_pPixelShaderIDs) {
    setup = nullptr;
  }
  // Names other than these two keep a null entry, so SetShader treats them as unknown.
  m_pPixelShaderIDs[PSHADER_STANDARD] = SetupStandardRendering;
  m_pPixelShaderIDs[PSHADER_MAIN] = SetupHomeButtonRendering;
  SetShader(PSHADER_STANDARD, true);
  return true;
}

void CShaderManager::SetShader(PixelShaderName name, bool force) {
  // The range test comes first, so PSHADER_NOOVERRIDE (-1) never indexes the table.
  const bool known = name >= 0 && name < NUM_PSHADERS && m_pPixelShaderIDs[name] != nullptr;
  if (!known) {
    if (!force) {
      return;
    }
    name = PSHADER_STANDARD;
    if (m_pPixelShaderIDs[name] == nullptr) {
      return;  // before Initialize
    }
  }
  // Records the shader actually run: a forced PSHADER_SPRITE leaves PSHADER_STANDARD here.
  m_currentPSName = name;
  m_pPixelShaderIDs[name]();
}
