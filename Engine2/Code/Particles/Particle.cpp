/*
 * Moves and ages one particle by a time step and draws the emitter it may carry. The caller passes
 * in the rates, while the particle keeps its own position, colour, size and remaining life. A
 * carried emitter is moved, updated and drawn along with its particle, and is deleted with it.
 */
#include "Particles/Particle.h"

#include "Camera/Camera.h"
#include "Particles/ParticleEmitter.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
const f32 kPi = 3.14159265f;

// Worked out afresh from the base colour, so rounding does not build up. A delta of 1 adds 51 a
// second: base 100 after 2 seconds gives 202, and base 250 stops at 255.
u8 ChannelAt(u8 base, f32 timeAlive, f32 delta) {
  f32 value = static_cast<f32>(base) + 0.2f * 255.0f * timeAlive * delta;
  value = !(value > 0.0f) ? 0.0f : (value > 255.0f ? 255.0f : value);
  return static_cast<u8>(value);
}
}  // namespace

CParticle::CParticle()
    : m_pEmitter(nullptr),
      m_Velocity(0.0f, 1.0f, 0.0f),
      m_SpinParams(nullptr),
      m_TexAnim(nullptr),
      m_Size(0.0f),
      m_Angle(0.0f),
      m_BaseRed(0),
      m_BaseGreen(0),
      m_BaseBlue(0),
      m_BaseAlpha(0),
      m_CurrentRed(0),
      m_CurrentGreen(0),
      m_CurrentBlue(0),
      m_CurrentAlpha(0.0f),
      m_TimeAlive(0.0f),
      m_TTL(0.0f) {}

CParticle::~CParticle() {
  delete m_pEmitter;
  delete m_TexAnim;
  delete m_SpinParams;
}

void CParticle::Update(f32 dt, f32 sizeRate, f32 speedDelta, f32 redDelta, f32 greenDelta, f32 blueDelta,
                       f32 alphaRate, CVec3f& force, f32 angleDelta, bool followDir) {
  if (!followDir) {
    m_Angle += angleDelta * dt;
  }
  if (m_SpinParams != nullptr) {
    m_SpinParams->m_SpinX += m_SpinParams->m_SpinXRate * dt;
    m_SpinParams->m_SpinY += m_SpinParams->m_SpinYRate * dt;
    m_SpinParams->m_SpinZ += m_SpinParams->m_SpinZRate * dt;
  }
  m_Velocity = m_Velocity + m_Velocity * speedDelta + force;
  m_Position = m_Position + m_Velocity * dt;
  // Comes after the velocity change, so the angle fits this step's motion.
  if (followDir) {
    CCamera* camera = CSystem::GetGfxDevice()->GetCamera(0);
    const CVec3f at = camera != nullptr ? camera->GetAt() : g_vAt;
    m_Angle = kPi + CVec3f(0.0f, -1.0f, 0.0f).GetAngleAbout(m_Velocity, at);
  }
  if (m_TexAnim != nullptr) {
    m_TexAnim->m_AnimTime += dt;
  }
  m_TTL -= dt;
  if (m_TTL < 0.0f) {
    m_TTL = 0.0f;
  }
  m_Size += 0.2f * sizeRate * dt;
  m_TimeAlive += dt;
  m_CurrentRed = ChannelAt(m_BaseRed, m_TimeAlive, redDelta);
  m_CurrentGreen = ChannelAt(m_BaseGreen, m_TimeAlive, greenDelta);
  m_CurrentBlue = ChannelAt(m_BaseBlue, m_TimeAlive, blueDelta);
  m_CurrentAlpha += alphaRate * dt;
  if (m_pEmitter != nullptr) {
    // The position is set first, so that the emitter's own step starts from where the particle is
    // now.
    m_pEmitter->SetBasePosition(m_Position, false);
    m_pEmitter->Update(dt);
  }
}

void CParticle::Render(eParticleType type) {
  if (type == PT_EMITTER && m_pEmitter != nullptr) {
    m_pEmitter->Render();
  }
}
