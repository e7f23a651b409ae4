/*
 * Runs a fixed pool of particles whose dead members wait on a stack. Settings are put in place
 * first, then the pool is made from them and every particle goes on the stack; from there Update
 * pops particles to give them birth, moves the living ones and pushes them back when their life
 * ends. The living count and the top of the stack must change together, so births and deaths each
 * go through one method. Particles can carry emitters of their own, which run on copies of the
 * child settings, so a change to those settings has to be handed down before it shows.
 */
#include "Particles/ParticleEmitter.h"

#include <initializer_list>

#include "Assets/AssetManager.h"
#include "Camera/Camera.h"
#include "Math/Random.h"
#include "Particles/Particle.h"
#include "Particles/ParticleFileKeys.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
// One full turn in radians, at which the spin angle starts again from 0.
const f32 kTwoPi = 6.2831855f;
const f32 kTiny = 0.000001f;

// A draw of 0, 0.01, ..., 1.00.
f32 Unit() { return static_cast<f32>(ParticleRandom.GetRandom(101)) * 0.01f; }

// Compares each axis against a small tolerance, so a vector left near zero by rounding still
// counts as zero. Update uses it to skip rotation and ReincarnateParticle to choose a random
// direction.
bool IsZero(const CVec3f& v) {
  return v.mAxis[0] < kTiny && v.mAxis[0] > -kTiny && v.mAxis[1] < kTiny && v.mAxis[1] > -kTiny &&
         v.mAxis[2] < kTiny && v.mAxis[2] > -kTiny;
}

// The range only adds to the base and the sum is cut to a whole number: base 100, range 50 and a
// draw of 0.5 give 125.
u8 Channel(u8 base, u8 range) { return static_cast<u8>(static_cast<int>(base + range * Unit())); }
}  // namespace

// The other constructors start here, so both pointers are null and both held texture ids 0 before
// anything calls Release or HoldTexture.
CParticleEmitter::CParticleEmitter(SMembersOnly)
    : m_CurrentSpinRate(0.0f),
      m_SpinAngle(0.0f),
      m_pParticleList(nullptr),
      m_pDeadList(nullptr),
      m_EmissionTimer(0.0f),
      m_TimeBetweenEmit(0.0f),
      m_Name(0),
      m_On(1),
      m_NumAlive(0),
      m_DeadEnd(-1),
      m_bIsShellEmitter(0),
      m_bIsShellTexture(0),
      m_pRenderTexture(nullptr),
      m_bHideEmitter(0),
      m_HeldTextureID{0, 0} {
  m_WorldMatrix.SetIdentity();
}

CParticleEmitter::CParticleEmitter() : CParticleEmitter(SMembersOnly()) {
  // Has to come before InitCommon, which may build child emitters from these settings.
  SetChildSettingsDefaults();
  InitCommon();
}

CParticleEmitter::CParticleEmitter(EmitterControls& controls) : CParticleEmitter(SMembersOnly()) {
  m_ParentControls = controls;
  SetChildSettingsDefaults();
  InitCommon();
}

CParticleEmitter::CParticleEmitter(const char* fileName) : CParticleEmitter(SMembersOnly()) {
  // LoadEmitter already makes the pool, so InitCommon, which would make it again, is not used;
  // what follows sets the spin and timer state that loading leaves alone.
  LoadEmitter(fileName);
  RecalcTimeBetweenEmit();
  m_EmissionTimer = 0.0f;
  m_CurrentSpinRate = m_ParentControls.m_SpinRate;
  m_SpinAngle = 0.0f;
  RecalcDirection();
  SetEmitType(m_ParentControls.m_RenderType, false);
  m_On = 1;
}

CParticleEmitter::~CParticleEmitter() {
  // Texture references are given back here and not in Release, because Release also runs whenever
  // the pool is remade while the textures stay in use.
  for (u32& held : m_HeldTextureID) {
    HoldTexture(held, 0);
  }
  Release();
}

void CParticleEmitter::SetChildSettingsDefaults() {
  m_ChildControls.m_TotalParticles = 10;
  m_ChildControls.m_MaxParticles = 10;
  m_ChildControls.m_RenderType = PT_POINT;
  m_ChildControls.m_BaseDirection = CVec3f(0.0f, 1.0f, 0.0f);
}

// The steps every constructor shares after its settings are in place.
void CParticleEmitter::InitCommon() {
  m_WorldMatrix.SetIdentity();
  m_RotatedDir = CVec3f();
  RecalcTimeBetweenEmit();
  m_EmissionTimer = 0.0f;
  // The pool must exist before SetEmitType below, which attaches child emitters or spin state to
  // its particles.
  AllocateParticles();
  m_CurrentSpinRate = m_ParentControls.m_SpinRate;
  m_SpinAngle = 0.0f;
  RecalcDirection();
  SetEmitType(m_ParentControls.m_RenderType, false);
  m_On = 1;
}

// Swaps the reference recorded in held for id, where 0 means none. The caller takes the new
// reference first, so loading the same texture again does not drop the last one in between.
void CParticleEmitter::HoldTexture(u32& held, u32 id) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  if (held != 0 && assets != nullptr) {
    assets->ReleaseTexture(held);
  }
  held = id;
}

// Leaves the counts of an empty stack but not the settings: m_TotalParticles keeps its value, so
// the other methods test m_pParticleList before they trust that count.
void CParticleEmitter::Release() {
  delete[] m_pParticleList;
  delete[] m_pDeadList;
  m_pParticleList = nullptr;
  m_pDeadList = nullptr;
  m_NumAlive = 0;
  m_DeadEnd = -1;
}

// Sizes the pool from the parent settings, which must be final by now. A total of 0 leaves both
// pointers null, and Update then returns at once.
void CParticleEmitter::AllocateParticles() {
  Release();
  const u32 total = m_ParentControls.m_TotalParticles;
  if (total == 0) {
    return;
  }
  m_pParticleList = new CParticle[total];
  // The entries are unset until ResetEmitter at the end fills them.
  m_pDeadList = new CParticle*[total];
  for (u32 i = 0; i < total; ++i) {
    // Animation and spin state is made just for the settings that need it, which is why PoolFits
    // checks for it before a pool is reused.
    if (m_ParentControls.m_AnimatedTexture != 0) {
      m_pParticleList[i].m_TexAnim = new STexAnim{0, 0, 0.0f};
    }
    if (m_ParentControls.m_RenderType == PT_GEOM) {
      m_pParticleList[i].m_SpinParams = new SSpin{};
    }
  }
  ResetEmitter();
}

void CParticleEmitter::ResetEmitter() {
  const s32 total = static_cast<s32>(m_pParticleList != nullptr ? m_ParentControls.m_TotalParticles : 0);
  for (s32 i = 0; i < total; ++i) {
    // Kept dead, so that the counts below stay true whoever calls.
    m_pParticleList[i].m_TTL = 0.0f;
    m_pDeadList[i] = &m_pParticleList[i];
  }
  m_NumAlive = 0;
  // The index of the top entry, not a count: 10 particles give 9, and no pool gives -1. Births
  // take from the top, so the last particle is born first.
  m_DeadEnd = total - 1;
  m_EmissionTimer = 0.0f;
}

// Draws a new interval around the set rate. With a rate of 20, a deviation of 0.5 and a draw of
// 50, 20 + 5 - 0.25 = 24.75 is cut to 24 and the interval is 1/24 second.
void CParticleEmitter::RecalcTimeBetweenEmit() {
  const EmitterControls& c = m_ParentControls;
  const f32 r = static_cast<f32>(ParticleRandom.GetRandom(101));
  const f32 rate = static_cast<f32>(c.m_EmitPerSecond);
  s32 n = ParticleFileKeys::Truncate(rate + rate * c.m_EmitDeviation * (0.01f * r) - 0.5f * c.m_EmitDeviation);
  // Prevents a division by zero; a rate of 0 therefore still gives an interval of one second.
  if (n == 0) {
    n = 1;
  }
  m_TimeBetweenEmit = 1.0f / static_cast<f32>(n);
}

// Sums the forces in use once, so that Update can pass a single vector for every particle. It must
// run again after a force or their number changes.
void CParticleEmitter::RecalcMainForce(bool bChild) {
  EmitterControls& c = Controls(bChild);
  c.m_MainForce = CVec3f();
  for (u32 i = 0; i < c.m_NumForces && i < EmitterControls::kNumForces; ++i) {
    c.m_MainForce = c.m_MainForce + c.m_pForces[i];
  }
}

// Must follow a change of the base direction or of the spin matrix, since the result is stored.
void CParticleEmitter::RecalcDirection() {
  m_RotatedDir = gNormalizeIfLong(m_WorldMatrix.RotateVector(m_ParentControls.m_BaseDirection));
}

// Turns the texture grid into the width and height of one cell: 4 columns give 0.25. Settings
// without a texture or grid keep their old intervals, so textures must be loaded first.
void CParticleEmitter::RecalcUVIntervals() {
  for (bool child : {false, true}) {
    EmitterControls& c = Controls(child);
    if (c.m_Texture != nullptr && c.m_NumCols != 0 && c.m_NumRows != 0) {
      c.m_UVXInterval = 1.0f / static_cast<f32>(c.m_NumCols);
      c.m_UVYInterval = 1.0f / static_cast<f32>(c.m_NumRows);
    }
  }
  // The child emitters hold copies, so the new intervals have to be handed down.
  UpdateChildControls();
}

void CParticleEmitter::Update(f32 dt) {
  if (m_pParticleList == nullptr) {
    return;
  }
  EmitterControls& c = m_ParentControls;
  if (c.m_CameraLock != 0) {
    if (CCamera* camera = CSystem::GetGfxDevice()->GetCamera(0)) {
      // Overwrites the position in the settings, so a locked emitter ignores one set by
      // SetBasePosition.
      c.m_EmitterPosition = camera->GetPosition();
    }
  }
  RecalcTimeBetweenEmit();
  // An emitter that is off gives no births and its spin stands still, but the particles it has are
  // still moved below.
  if (m_On != 0) {
    m_EmissionTimer += dt;
    m_CurrentSpinRate += c.m_SpinDelta * dt;
    m_SpinAngle += m_CurrentSpinRate * dt;
    if (m_SpinAngle > kTwoPi) {
      m_SpinAngle = 0.0f;
    }
    // A zero axis gives no direction to turn about, so the matrix stays unrotated.
    if (IsZero(c.m_Axis)) {
      m_WorldMatrix.SetIdentity();
    } else {
      m_WorldMatrix.SetRotation(c.m_Axis, m_SpinAngle);
    }
    // Written after the rotation is set and before any birth, because ReincarnateParticle reads
    // the origin from this row.
    m_WorldMatrix.mTrans = CVec4f(c.m_EmitterPosition.mAxis[0], c.m_EmitterPosition.mAxis[1],
                                  c.m_EmitterPosition.mAxis[2], 1.0f);
    RecalcDirection();
    if (m_NumAlive < static_cast<s32>(c.m_MaxParticles)) {
      // Whole births due, limited by the dead particles at hand and by room under the maximum. A
      // timer of 0.25 with an interval of 0.1 gives 2, but with 9 alive of at most 10 just 1.
      s32 count = ParticleFileKeys::Truncate(m_EmissionTimer / m_TimeBetweenEmit);
      if (count > m_DeadEnd + 1) {
        count = m_DeadEnd + 1;
      }
      if (count > static_cast<s32>(c.m_MaxParticles) - m_NumAlive) {
        count = static_cast<s32>(c.m_MaxParticles) - m_NumAlive;
      }
      for (s32 i = 0; i < count; ++i) {
        // Each call moves m_DeadEnd, so the same expression names a new top on the next turn.
        ReincarnateParticle(m_pDeadList[m_DeadEnd]);
      }
    }
  }
  // Also cleared when the limits held births back, so a full emitter does not save them up for a
  // later burst.
  if (m_EmissionTimer >= m_TimeBetweenEmit) {
    m_EmissionTimer = 0.0f;
  }

  // Taken before the loop because KillParticle lowers m_NumAlive; testing the changing count would
  // end the loop before the last living particles were moved.
  const s32 alive = m_NumAlive;
  const f32 baseAlpha = static_cast<f32>(c.m_BaseColor.m_RGBA.alpha) / 255.0f;
  s32 visited = 0;
  for (u32 i = 0; i < c.m_TotalParticles && visited < alive; ++i) {
    CParticle* p = &m_pParticleList[i];
    // Written as a negation so that a NaN life counts as dead.
    if (!(p->m_TTL > 0.0f)) {
      continue;
    }
    f32 alphaRate = 0.2f * c.m_ColorADelta;
    if (c.m_bFadeInOut != 0) {
      // Rises while the time alive is below the time left and falls afterwards. For the two adding
      // up to 2 seconds and a base alpha of 0.5 the rate is 4 / 2 * 0.5 = 1, then -1.
      alphaRate = 4.0f / (p->m_TimeAlive + p->m_TTL) * baseAlpha;
      if (p->m_TimeAlive >= p->m_TTL) {
        alphaRate = -alphaRate;
      }
    }
    // The growth itself changes with age: a delta of 1 and a change of 0.5 give 2 at an age of 2
    // seconds.
    const f32 sizeRate = c.m_SizeDelta + c.m_SizeDeltaChange * p->m_TimeAlive;
    p->Update(dt, sizeRate, c.m_SpeedDelta, c.m_ColorRDelta, c.m_ColorGDelta, c.m_ColorBDelta, alphaRate, c.m_MainForce,
              c.m_AngleDelta, c.m_FollowDir != 0);
    // The fade rate would carry alpha past the base value, so it is held there until the fall
    // begins.
    if (c.m_bFadeInOut != 0 && 255.0f * p->m_CurrentAlpha > c.m_BaseColor.m_RGBA.alpha) {
      p->m_CurrentAlpha = baseAlpha;
    }
    if (c.m_AnimatedTexture != 0 && p->m_TexAnim != nullptr && p->m_TexAnim->m_AnimTime >= c.m_AnimTime) {
      STexAnim& anim = *p->m_TexAnim;
      anim.m_AnimTime = 0.0f;
      // A grid without rows or columns does not animate.
      if (c.m_NumCols != 0 && c.m_NumRows != 0) {
        // Steps along the columns, and on each wrap to column 0 goes one row down, from row 0 to
        // the last. With 4 columns and 2 rows, column 3 of row 0 is followed by column 0 of row 1.
        anim.m_TexCol = static_cast<u8>((anim.m_TexCol + 1) % c.m_NumCols);
        if (anim.m_TexCol == 0) {
          anim.m_TexRow = anim.m_TexRow == 0 ? static_cast<u8>(c.m_NumRows - 1) : static_cast<u8>(anim.m_TexRow - 1);
        }
      }
    }
    // Comes after the particle's own update and before the checks for death, so a life that has
    // just run out is renewed in time.
    if (c.m_Immortal != 0) {
      p->m_TTL = 100.0f;
    }
    ++visited;
    if (c.m_RenderType == PT_EMITTER) {
      // Lives are kept at or above 0, so this is the end of one (a NaN life ends too).
      if (!(p->m_TTL > 0.0f)) {
        // A particle with an emitter ends in two stages. The first end switches the emitter off
        // and lends the particle the longest life a child particle can draw, 1.5 seconds for a
        // base of 1 and a range of 0.5; at the second end the emitter is already off and the
        // particle dies.
        if (p->m_pEmitter != nullptr && p->m_pEmitter->m_On != 0) {
          // It lives on while its emitter's last particles finish.
          p->m_pEmitter->m_On = 0;
          const EmitterControls& child = p->m_pEmitter->m_ParentControls;
          p->m_TTL = child.m_BaseTTL + child.m_TTLRange;
          if (!(p->m_TTL > 0.0f)) {
            KillParticle(p);
          }
        } else {
          KillParticle(p);
        }
      }
    } else if (!(p->m_TTL > 0.0f)) {
      KillParticle(p);
    }
  }
  SysAssert(visited >= m_NumAlive, "CParticleEmitter::Update - visited %d of %d live particles!\n", visited,
            m_NumAlive);
}

// Pushes p on the dead stack. It must be counted as living: a second call for the same death would
// list it twice and lower the count too far.
void CParticleEmitter::KillParticle(CParticle* p) {
  ++m_DeadEnd;
  SysAssert(m_DeadEnd < static_cast<s32>(m_ParentControls.m_TotalParticles) && m_pDeadList[m_DeadEnd] == nullptr,
            "CParticleEmitter - dead list entry already taken!\n");
  m_pDeadList[m_DeadEnd] = p;
  p->m_Size = 0.0f;
  p->m_TTL = 0.0f;
  --m_NumAlive;
}

void CParticleEmitter::SimulateTime(f32 seconds) {
  // The frame's own step: a pre-run does not move the game clock.
  const f32 step = CSystem::s_pCSystem->m_DeltaTime;
  // A step of 0 would never bring t up to seconds.
  if (step <= 0.0f) {
    return;
  }
  // Runs whole steps, so it may overshoot: 1 second in steps of 0.3 takes 4 updates.
  for (f32 t = 0.0f; t < seconds; t += step) {
    Update(step);
  }
}

// Gives the particle on top of the dead stack a new life, drawn from the parent settings around
// the origin and rotation in m_WorldMatrix, which must be current.
void CParticleEmitter::ReincarnateParticle(CParticle* p) {
  SysAssert(m_DeadEnd >= 0, "CParticleEmitter::ReincarnateParticle - no dead particle!\n");
  SysAssert(p != nullptr && p == m_pDeadList[m_DeadEnd],
            "CParticleEmitter::ReincarnateParticle - not the top of the dead list!\n");
  const EmitterControls& c = m_ParentControls;
  const CVec4f& origin = m_WorldMatrix.mTrans;
  // Position ranges are full widths centred on the origin: a range of 4 reaches 2 to either side.
  p->m_Position.mAxis[2] = origin.mAxis[2] + c.m_PositionZRange * (Unit() - 0.5f);
  p->m_Position.mAxis[1] = origin.mAxis[1] + c.m_PositionYRange * (Unit() - 0.5f);
  p->m_Position.mAxis[0] = origin.mAxis[0] + c.m_PositionXRange * (Unit() - 0.5f);

  CVec3f d;
  // Without a base direction each axis is drawn from -0.5 to 0.5, and the emitter's rotation is
  // not applied.
  if (IsZero(c.m_BaseDirection)) {
    for (int axis = 2; axis >= 0; --axis) {
      d.mAxis[axis] = static_cast<f32>(ParticleRandom.GetRandom(1001)) * 0.001f - 0.5f;
    }
    d = gNormalizeIfLong(d);
  } else {
    const f32 ranges[3] = {c.m_DirectionXRange, c.m_DirectionYRange, c.m_DirectionZRange};
    for (int axis = 2; axis >= 0; --axis) {
      const f32 base = c.m_BaseDirection.mAxis[axis];
      // The spread is centred on half the base: a base of 1 with a range of 0.5 gives 0.25 to
      // 0.75.
      d.mAxis[axis] = base + ranges[axis] * Unit() - 0.5f * (ranges[axis] + base);
    }
    // Normalised after the draw, so the spread changes the direction and leaves the speed to the
    // settings.
    d = gNormalizeIfLong(m_WorldMatrix.RotateVector(d));
  }
  p->m_Angle = c.m_BaseAngle + c.m_AngleRange * (Unit() - 0.5f);
  p->m_BaseRed = Channel(c.m_BaseColor.m_RGBA.red, c.m_ColorRRange);
  p->m_BaseGreen = Channel(c.m_BaseColor.m_RGBA.green, c.m_ColorGRange);
  p->m_BaseBlue = Channel(c.m_BaseColor.m_RGBA.blue, c.m_ColorBRange);
  p->m_BaseAlpha = Channel(c.m_BaseColor.m_RGBA.alpha, c.m_ColorARange);
  // A fading particle starts invisible and Update raises its alpha.
  p->m_CurrentAlpha = c.m_bFadeInOut != 0 ? 0.0f : static_cast<f32>(p->m_BaseAlpha) / 255.0f;
  // Speed, size and life vary upwards from their base, unlike position and angle: a base of 2 with
  // a range of 1 gives 2 to 3.
  const f32 speed = c.m_BaseSpeed + c.m_SpeedRange * Unit();
  p->m_Size = c.m_BaseSize + c.m_SizeRange * Unit();
  p->m_TTL = c.m_BaseTTL + c.m_TTLRange * Unit();
  p->m_Velocity = d * speed;
  if (c.m_AnimatedTexture != 0 && p->m_TexAnim != nullptr) {
    p->m_TexAnim->m_AnimTime = 0.0f;
    // A random first cell keeps particles born together from showing the same frame; an empty grid
    // uses cell 0.
    p->m_TexAnim->m_TexRow = static_cast<u8>(c.m_NumRows != 0 ? ParticleRandom.GetRandom(c.m_NumRows) : 0);
    p->m_TexAnim->m_TexCol = static_cast<u8>(c.m_NumCols != 0 ? ParticleRandom.GetRandom(c.m_NumCols) : 0);
  }
  if (c.m_RenderType == PT_GEOM && p->m_SpinParams != nullptr) {
    SSpin& spin = *p->m_SpinParams;
    // One draw per axis serves as both the starting angle and the rate below.
    spin.m_SpinX = c.m_GeomSpinX + c.m_GeomSpinDevX * (Unit() - 0.5f);
    spin.m_SpinY = c.m_GeomSpinY + c.m_GeomSpinDevY * (Unit() - 0.5f);
    spin.m_SpinZ = c.m_GeomSpinZ + c.m_GeomSpinDevZ * (Unit() - 0.5f);
    spin.m_SpinXRate = spin.m_SpinX;
    spin.m_SpinYRate = spin.m_SpinY;
    spin.m_SpinZRate = spin.m_SpinZ;
  }
  p->m_TimeAlive = 0.0f;
  // The pop is finished before the life is checked, because KillParticle expects a null entry
  // above the top and p among the living.
  ++m_NumAlive;
  m_pDeadList[m_DeadEnd] = nullptr;
  --m_DeadEnd;
  // Update switched it off when the particle's previous life ended.
  if (p->m_pEmitter != nullptr) {
    p->m_pEmitter->m_On = 1;
  }
  // A life of none is over at once.
  if (!(p->m_TTL > 0.0f)) {
    KillParticle(p);
  }
}

// Changes what the particles are and restarts the emitter, so living particles vanish. State for
// the previous type stays attached for later use.
void CParticleEmitter::SetEmitType(eParticleType type, bool bChild) {
  if (bChild) {
    // A child that is itself an emitter is refused, which keeps nesting to one level.
    if (type == PT_EMITTER) {
      return;
    }
    m_ChildControls.m_RenderType = type;
    UpdateChildControls();
  } else {
    const u32 total = m_pParticleList != nullptr ? m_ParentControls.m_TotalParticles : 0;
    for (u32 i = 0; i < total; ++i) {
      CParticle& p = m_pParticleList[i];
      if (type == PT_EMITTER) {
        if (p.m_pEmitter != nullptr) {
          // Releasing first makes PoolFits fail, so CopyEmitter builds the child a fresh pool.
          p.m_pEmitter->Release();
          p.m_pEmitter->CopyEmitter(m_ChildControls, false);
        } else {
          p.m_pEmitter = new CParticleEmitter(m_ChildControls);
        }
        p.m_pEmitter->m_On = 1;
      } else if (type == PT_GEOM && p.m_SpinParams == nullptr) {
        p.m_SpinParams = new SSpin{};
      }
    }
    m_ParentControls.m_RenderType = type;
  }
  // Must follow the new type, since UpdateChildControls does nothing unless the parent's type is
  // PT_EMITTER.
  RecalcUVIntervals();
  ResetEmitter();
}

// Tells whether the present pool can serve new settings. The counts must be equal; animation or
// spin state that is not needed does no harm.
bool CParticleEmitter::PoolFits(const EmitterControls& controls) const {
  if (m_pParticleList == nullptr || m_ParentControls.m_TotalParticles != controls.m_TotalParticles) {
    return false;
  }
  for (u32 i = 0; i < controls.m_TotalParticles; ++i) {
    const CParticle& p = m_pParticleList[i];
    if ((controls.m_AnimatedTexture != 0 && p.m_TexAnim == nullptr) ||
        (controls.m_RenderType == PT_GEOM && p.m_SpinParams == nullptr)) {
      return false;
    }
  }
  return true;
}

// Replaces one whole set of settings. When the pool fits, living particles carry on under the new
// parent settings, while spin and emission start over.
void CParticleEmitter::CopyEmitter(EmitterControls controls, bool bChild) {
  if (bChild) {
    if (controls.m_RenderType == PT_EMITTER) {
      return;
    }
    m_ChildControls = controls;
    UpdateChildControls();
    return;
  }
  // The pool is remade unless it holds exactly the new count with the state it needs; the
  // count it was made for is the old settings', so it is checked before they are replaced.
  const bool fits = PoolFits(controls);
  m_ParentControls = controls;
  if (!fits) {
    AllocateParticles();
  }
  // The copied texture pointers come without a reference, so this emitter takes its own. It must
  // happen before RecalcUVIntervals, which skips settings without a texture.
  LoadTexture(m_ParentControls.m_TextureName, false);
  LoadTexture(m_ChildControls.m_TextureName, true);
  RecalcDirection();
  RecalcUVIntervals();
  m_CurrentSpinRate = m_ParentControls.m_SpinRate;
  m_SpinAngle = 0.0f;
  RecalcTimeBetweenEmit();
  m_EmissionTimer = 0.0f;
}

// Copies all the child settings into each particle's emitter, which also restarts their spin and
// emission timers.
void CParticleEmitter::UpdateChildControls() {
  if (m_ParentControls.m_RenderType != PT_EMITTER || m_pParticleList == nullptr) {
    return;
  }
  for (u32 i = 0; i < m_ParentControls.m_TotalParticles; ++i) {
    if (CParticleEmitter* emitter = m_pParticleList[i].m_pEmitter) {
      emitter->CopyEmitter(m_ChildControls, false);
    }
  }
}

// A parent position reaches the matrix at the next Update. A child position is stored but not
// handed down here, unlike in the setters below.
void CParticleEmitter::SetBasePosition(const CVec3f& position, bool bChild) { Controls(bChild).m_EmitterPosition = position; }

// Velocity is fixed at birth, so a new parent speed shows in particles born later.
void CParticleEmitter::SetBaseSpeed(f32 speed, bool bChild) {
  Controls(bChild).m_BaseSpeed = speed;
  if (bChild) {
    UpdateChildControls();
  }
}

void CParticleEmitter::SetBaseAlpha(unsigned char alpha, bool bChild) {
  Controls(bChild).m_BaseColor.m_RGBA.alpha = alpha;
  if (bChild) {
    UpdateChildControls();
  }
}

// Update passes this delta to every living particle, so a change also reaches those already born.
void CParticleEmitter::SetSizeDelta(f32 delta, bool bChild) {
  Controls(bChild).m_SizeDelta = delta;
  if (bChild) {
    UpdateChildControls();
  }
}

void CParticleEmitter::SetAngleDelta(f32 delta, bool bChild) {
  Controls(bChild).m_AngleDelta = delta;
  if (bChild) {
    UpdateChildControls();
  }
}

void CParticleEmitter::SetEmitPerSecond(unsigned long rate, bool bChild) {
  Controls(bChild).m_EmitPerSecond = static_cast<u32>(rate);
  if (bChild) {
    UpdateChildControls();
  } else {
    // Child emitters get their new interval through CopyEmitter instead.
    RecalcTimeBetweenEmit();
  }
}
