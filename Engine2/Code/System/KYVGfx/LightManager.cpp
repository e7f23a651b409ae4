/*
 * Keeps a fixed table of light sets found by id, fills it from built-in data and tracks which set
 * is current. CreateLights finds or adds a slot for each built-in set, rebuilds its lights and
 * makes it current; SwitchToLightSet then moves the current pointer among the known sets. The
 * table and its count live outside the manager object, so creating a manager adds no sets, and
 * Shutdown has to clear them separately from deleting it.
 */
#include "System/KYVGfx/LightManager.h"

#include "System/Core/SysAssert.h"

CLightManager* CLightManager::g_pLightManager = nullptr;
void (*CLightManager::ms_pfnSetLightsObserver)(bool) = nullptr;
CLightManager::CLightSet* CLightManager::gs_pCurrentLightSet = nullptr;
// The first gs_NumLightSets slots are in use. The array never moves, so a pointer to a slot stays
// valid, although Shutdown empties what it points to.
CLightManager::CLightSet gs_LightSets[CLightManager::kMaxLightSets];
u32 gs_NumLightSets = 0;

namespace {
// One light of a built-in set; colours are alpha, red, green, blue.
struct SBuiltInLight {
  CLight::eLightType eType;
  u8 aColor[4];
  CVec3f vPosition;
  CVec3f vAngles;
  bool bNegative;
  // Whether the direction is computed at creation. If not, the light keeps the direction it had,
  // which is zero in a fresh slot.
  bool bUpdate;
};

struct SBuiltInSet {
  u32 uId;
  SBuiltInLight aLights[CLightManager::kLightsPerSet];
};

const CLight::eLightType kAmbient = CLight::LID_AMBIENT;
const CLight::eLightType kDirectional = CLight::LID_DIRECTIONAL;
// Must stay above the table: globals in one file are initialised in order, and the table copies
// this value.
const CVec3f kFarCorner(15000.0f, 10000.0f, -15000.0f);

// Each set starts with its ambient light, followed by three directional ones. Angles are in
// radians, so 0.7853982 is 45 degrees.
const SBuiltInSet s_aBuiltInSets[] = {
    {0xBD09DA3F,
     {{kAmbient, {255, 20, 25, 30}, CVec3f(), CVec3f(), false, false},
      {kDirectional, {255, 255, 255, 220}, kFarCorner, CVec3f(0.7853982f, 0.0f, 0.0f), false, false},
      {kDirectional, {255, 51, 46, 64}, kFarCorner, CVec3f(-0.4014257f, 3.1415927f, 0.0f), false, false},
      {kDirectional, {255, 64, 64, 55}, kFarCorner, CVec3f(-1.5707964f, 0.0f, 0.0f), true, false}}},
    {0x3CE51D51,
     {{kAmbient, {255, 100, 100, 100}, CVec3f(), CVec3f(), false, false},
      {kDirectional, {255, 255, 255, 255}, CVec3f(), CVec3f(0.7853982f, 0.0f, 0.0f), false, true},
      {kDirectional, {0, 0, 0, 0}, CVec3f(), CVec3f(), false, true},
      {kDirectional, {0, 0, 0, 0}, CVec3f(341.329f, 64.0941f, 184.499f), CVec3f(), false, true}}},
    {0x736F5E49,
     {{kAmbient, {255, 50, 50, 50}, CVec3f(), CVec3f(), false, false},
      {kDirectional, {0, 200, 190, 195}, CVec3f(17.1266f, 85.8439f, 11.4332f), CVec3f(0.75f, 1.91986f, 0.0f), false,
       true},
      {kDirectional, {0, 90, 85, 80}, CVec3f(341.329f, 64.0941f, 184.499f), CVec3f(0.75f, 4.29352f, 0.0f), false,
       true},
      {kDirectional, {0, 51, 51, 38}, CVec3f(438.281f, 64.0941f, 190.224f), CVec3f(-1.5f, 0.0f, 0.0f), true, true}}},
};

CLightManager::CLightSet* FindSet(u32 id) {
  // Stops at the used slots, so an empty slot, whose id is 0, cannot be mistaken for a set with
  // that id.
  for (u32 i = 0; i < gs_NumLightSets; ++i) {
    if (gs_LightSets[i].m_nSysID == id) {
      return &gs_LightSets[i];
    }
  }
  return nullptr;
}

// Reusing the slot of a known id lets CreateLights run again without filling the table with
// duplicates.
CLightManager::CLightSet* FindOrAddSet(u32 id) {
  CLightManager::CLightSet* pSet = FindSet(id);
  if (pSet == nullptr) {
    SysAssert(gs_NumLightSets < CLightManager::kMaxLightSets, "CreateLights: all %u light sets are in use\n",
              CLightManager::kMaxLightSets);
    pSet = &gs_LightSets[gs_NumLightSets++];
    pSet->m_nSysID = id;
  }
  return pSet;
}
}  // namespace

CLightManager::CLightSet::CLightSet() : m_nSysID(0), m_nNumLights(0), m_bIsLocalSpace(false) {}

CLightManager::~CLightManager() {}

// A second call needs a Shutdown in between.
bool CLightManager::Instantiate() {
  SysAssert(g_pLightManager == nullptr, "CLightManager::Instantiate - already instantiated\n");
  g_pLightManager = new CLightManager;
  return true;
}

void CLightManager::Shutdown() {
  delete g_pLightManager;
  g_pLightManager = nullptr;
  for (CLightSet& set : gs_LightSets) {
    set = CLightSet();
  }
  gs_NumLightSets = 0;
  // The slot it pointed to is now blank, and a kept pointer would make SwitchToLightSet compare
  // against it.
  gs_pCurrentLightSet = nullptr;
}

bool CLightManager::DoesLightSetExist(u32 id) { return FindSet(id) != nullptr; }

void CLightManager::SwitchToLightSet(u32 id) {
  if (gs_pCurrentLightSet != nullptr && gs_pCurrentLightSet->m_nSysID == id) {
    return;
  }
  CLightSet* pSet = FindSet(id);
  // An unknown id keeps the current set.
  if (pSet != nullptr) {
    gs_pCurrentLightSet = pSet;
  }
}

void CreateLights() {
  for (const SBuiltInSet& builtIn : s_aBuiltInSets) {
    CLightManager::CLightSet* pSet = FindOrAddSet(builtIn.uId);
    // Each pass replaces the pointer, so the last set in the table, 0x736F5E49, is current when
    // the function ends.
    CLightManager::gs_pCurrentLightSet = pSet;
    // Restarts the count so that a repeated call overwrites the lights from the first one on.
    pSet->m_nNumLights = 0;
    for (const SBuiltInLight& entry : builtIn.aLights) {
      SysAssert(pSet->m_nNumLights < CLightManager::kLightsPerSet, "CreateLights: light set 0x%08X is full\n",
                builtIn.uId);
      CLight& light = pSet->m_aLights[pSet->m_nNumLights++];
      Color4 color;
      color.m_RGBA.alpha = entry.aColor[0];
      color.m_RGBA.red = entry.aColor[1];
      color.m_RGBA.green = entry.aColor[2];
      color.m_RGBA.blue = entry.aColor[3];
      // Called outside the assertion, so the light is built whatever the assertion does with its
      // arguments.
      const bool bConstructed = light.Construct(color, entry.eType);
      SysAssert(bConstructed, "CreateLights: light of set 0x%08X not constructed\n", builtIn.uId);
      // These follow Construct because it writes default position and angles into a directional
      // light; the table's values, zeros included, must win.
      light.m_Position = entry.vPosition;
      light.m_Angles = entry.vAngles;
      light.m_bNegativeLight = entry.bNegative;
      // Comes last because the direction is computed from the angles just stored.
      if (entry.bUpdate) {
        light.UpdateLight();
      }
    }
  }
}
