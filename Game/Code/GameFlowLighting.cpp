// The level's light settings on the table's light set: the ambient colour and, for each of
// the three directional lights, its colour (negative components make a light that darkens),
// the first of its angles in degrees and whether it is switched off.
#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "Math/Vec3f.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"

namespace {
const u32 kTableLightSet = 0xBD09DA3F;
const u32 kAmbientColourKey = 0xBB621328;
const u32 kSwitchedOff = SYSID("off");
const f32 kDegreesToRadians = 0.0174546894f;

struct SLightKeys {
  u32 m_iColour;
  u32 m_iAngle;
  u32 m_iSwitch;
};
// Each row holds the colour, angle and switch keys, in that order; row i drives light i + 1 of the
// set.
const SLightKeys kLightKeys[3] = {
    {0x3982780A, 0xB21A5819, 0x14F9FF2D}, {0xA08B29B0, 0x2B1309A3, 0x8DF0AE97}, {0xD78C1926, 0x5C143935, 0xFAF79E01}};

// The level is named by its id and its display name.
void CheckColour(bool ok, u32 level, const CTable& table, u32 key, const CVec3f& c) {
  // Only reports. The caller goes on and applies the colour all the same.
  if (!ok) {
    const char* name = table.GetString(SYSID("displayName"), false);
    SysError("CGameFlow::SetUpPerLevelLighting - level %s \"%s\": light colour %s <%g, %g, %g> is out of range\n",
             GetStringFromSysID(level), name != nullptr ? name : "", GetStringFromSysID(key), c.mAxis[0], c.mAxis[1],
             c.mAxis[2]);
  }
}

bool InRange(const CVec3f& c, f32 low, f32 high) {
  for (f32 v : c.mAxis) {
    // Written as a negated pass, so a NaN component, which fails every comparison, counts as out
    // of range.
    if (!(v >= low && v <= high)) {
      return false;
    }
  }
  return true;
}

void SetColour(CLight& light, const CVec3f& c) {
  // Fractions are cut off, so 127.9 becomes 127. Negative colours must be negated before they get
  // here.
  light.m_Color = gColor4(255, static_cast<u8>(static_cast<int>(c.mAxis[0])),
                          static_cast<u8>(static_cast<int>(c.mAxis[1])), static_cast<u8>(static_cast<int>(c.mAxis[2])));
}
}  // namespace

void CGameFlow::SetUpPerLevelLighting() {
  CLevel level;
  if (!CLevelManager::Get()->GetCurrentLevel(level)) {
    SysError("Current level was not set in the Level Manager!\n");
  }
  const u32 levelId = CLevelManager::Get()->GetCurrentLevelID();
  const CTable& table = *level.m_pLevelTable;
  CLightManager::SwitchToLightSet(kTableLightSet);
  CLightManager::CLightSet& set = *CLightManager::gs_pCurrentLightSet;

  CVec3f colour;
  CLight& ambient = set.m_aLights[0];
  // A level without this key leaves the light's colour and sign as the set has them.
  if (table.TryToGetVec3f(kAmbientColourKey, colour)) {
    CheckColour(InRange(colour, 0.0f, 255.0f), levelId, table, kAmbientColourKey, colour);
    ambient.m_bNegativeLight = false;
    SetColour(ambient, colour);
  }
  ambient.Suspend(false);

  for (int i = 0; i < 3; ++i) {
    const SLightKeys& keys = kLightKeys[i];
    CLight& light = set.m_aLights[i + 1];
    if (table.TryToGetVec3f(keys.m_iColour, colour)) {
      // All three components must share the sign: <-40, -40, -10> becomes a negative light of <40,
      // 40, 10>, while <10, -5, 0> fits neither range and is reported. Black passes the first test
      // and stays positive.
      const bool negative = !InRange(colour, 0.0f, 255.0f) && InRange(colour, -255.0f, 0.0f);
      CheckColour(InRange(colour, 0.0f, 255.0f) || negative, levelId, table, keys.m_iColour, colour);
      if (negative) {
        colour = -colour;
      }
      light.m_bNegativeLight = negative;
      SetColour(light, colour);
    }
    f32 angle = 0.0f;
    if (table.TryToGetFloat(keys.m_iAngle, angle)) {
      light.m_Angles.mAxis[0] = angle * kDegreesToRadians;
    }
    u32 lightSwitch = 0;
    // A missing switch, or any value but "off", turns the light on. It is set on every call, so a
    // light switched off for an earlier level does not stay off.
    light.Suspend(table.TryToGetSysID(keys.m_iSwitch, lightSwitch) && lightSwitch == kSwitchedOff);
  }
}
