/*
 * Puts an animation into an idle state, from which Update produces an identity transform.
 */
#include "System/KYVGfx/UVAnim.h"

// m_Transform starts as the identity.
CUVAnim::CUVAnim() { Reset(); }

void CUVAnim::Reset() {
  m_Type = 0;
  m_Pos = CVec3f(0.0f, 0.0f, 0.0f);
  m_Angle = 0.0f;
  m_HSpeed = 0.0f;
  m_VSpeed = 0.0f;
  m_ASpeed = 0.0f;
  m_CrowdFreq = 0.0f;
  m_CrowdFreqStep = 0.1f;
  m_pTexture = nullptr;
}
