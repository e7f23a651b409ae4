// The built-in light sets: up to eight sets of one ambient and three directional lights, known
// by name id, one of them current. The 3-D set-up programs the current set whenever no scene
// light set is current. CreateLights builds the engine's three sets.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/Light.h"

class CLightManager {
 public:
  static constexpr u32 kMaxLightSets = 8;
  static constexpr u32 kLightsPerSet = 4;

  // By convention light 0 is the ambient light and lights 1 to 3 are directional.
  class CLightSet {
   public:
    CLightSet();

    u32 m_nSysID;
    u32 m_nNumLights;  // 0 to 4
    bool m_bIsLocalSpace;
    CLight m_aLights[kLightsPerSet];
  };

  virtual ~CLightManager();

  // Creates the manager; a second call stops the program. True.
  static bool Instantiate();
  // For tests: deletes the manager and puts every set back as static initialisation left it,
  // with no set in use and none current.
  static void Shutdown();

  static bool DoesLightSetExist(u32 id);
  // The first set in use with that id becomes current; an id no set has changes nothing.
  static void SwitchToLightSet(u32 id);
  // Nothing on this platform but telling the observer, when one is set (tests record the
  // switches around a draw).
  static bool SetLights(bool on) {
    if (ms_pfnSetLightsObserver != nullptr) {
      ms_pfnSetLightsObserver(on);
    }
    return true;
  }
  static void (*ms_pfnSetLightsObserver)(bool on);
  static void PrintLightValues(u32) {}

  static CLightManager* g_pLightManager;
  // Null before CreateLights.
  static CLightSet* gs_pCurrentLightSet;

 private:
  CLightManager() = default;
};

extern CLightManager::CLightSet gs_LightSets[CLightManager::kMaxLightSets];
// The sets in use: the first gs_NumLightSets of gs_LightSets.
extern u32 gs_NumLightSets;

// Builds (or rebuilds) the built-in sets 0xBD09DA3F, 0x3CE51D51 and 0x736F5E49; the last one
// is current afterwards.
void CreateLights();
