/*
 * Fills the global configuration in layers, each overriding the one before: fixed defaults, the
 * size of the second memory, the console's language, then the command-line words from left to
 * right. Words are compared by their SysIDs, not by their text. A last step adjusts the language
 * to the territory.
 */
#include "System/Config/EngineConfig.h"

#include "Console/OS/OS.h"
#include "Console/SC/SC.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CEngineConfig g_cEngineConfig;

namespace {
// Words known to the engine only by their SysIDs; any word with the id has the effect.
// The words that give them: "europe_ccegf9w", "japan_7carbob", "ps2_15eoqs5",
// "psp_235m27j" and "x360_80rvk0".
const u32 kWordEuropeanEnglish = 0xA9A5B7DB;
const u32 kWordJapan = 0x233A1B13;
const u32 kWordPlatformPS2 = 0x9443E0A4;
const u32 kWordPlatformPSP = 0x0C91C018;
const u32 kWordPlatformX360 = 0x26B47496;

const u32 kWordCD = 0xBA297025;
const u32 kWordRestrictMemory = 0x34264E44;
const u32 kWordUseExtraMemory = 0x060E79A7;

// The console reports a development kit through more than 64 MB of second memory.
const u32 kRetailMem2Size = 0x4000000;

// Language enumerators are themselves SysIDs, so an id that passes here can be cast straight to
// ELanguageSetting.
bool IsLanguageWord(u32 id) {
  switch (id) {
    case LANGUAGE_US_ENGLISH:
    case LANGUAGE_UK_ENGLISH:
    case LANGUAGE_FRENCH:
    case LANGUAGE_GERMAN:
    case LANGUAGE_SPANISH:
    case LANGUAGE_ITALIAN:
    case LANGUAGE_DUTCH:
    case LANGUAGE_PORTUGUESE:
    case LANGUAGE_JAPANESE:
      return true;
    default:
      return false;
  }
}

// Settings without a case, Dutch and Japanese among them, become US English; those languages can
// be had only through a command-line word.
ELanguageSetting LanguageFromConsole(u8 setting) {
  switch (setting) {
    case SC_LANG_GERMAN:
      return LANGUAGE_GERMAN;
    case SC_LANG_FRENCH:
      return LANGUAGE_FRENCH;
    case SC_LANG_SPANISH:
      return LANGUAGE_SPANISH;
    case SC_LANG_ITALIAN:
      return LANGUAGE_ITALIAN;
    default:
      return LANGUAGE_US_ENGLISH;
  }
}
}  // namespace

void InitEngineConfig(int argc, char** argv) {
  CEngineConfig& config = g_cEngineConfig;

  SCInit();
  // The language setting can be read only once the library reports that it is ready; yielding lets
  // other threads run meanwhile.
  while (SCCheckStatus() != SC_STATUS_READY) {
    OSYieldThread();
  }

  config.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  config.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  config.m_eMinorPlatform = MINOR_PLATFORM_WII;
  config.m_eTerritory = TERRITORY_AMERICA;
  config.m_eLanguage = LANGUAGE_US_ENGLISH;
  config.m_bIsPAL = false;
  config.m_bIsPAL50 = false;
  config.m_bHasNetHardware = false;
  config.m_bReserved = false;
  config.m_bDisablePathOverride = false;
  config.m_bGotExtraMemory = false;
  config.m_bRestrictMemory = true;
  config.m_bRunFromCD = true;

  // Exactly 64 MB still counts as retail. Unlike the extra memory word below, this leaves
  // m_bRestrictMemory on.
  if (OSGetConsoleSimulatedMem2Size() > kRetailMem2Size) {
    config.m_bGotExtraMemory = true;
    config.m_eMinorPlatform = MINOR_PLATFORM_WII_NDEV;
  }

  for (int i = 0; i < argc; ++i) {
    SysMessage("argv[%d] = %s\n", i, argv[i]);
  }

  // Read before the words are handled, so that a language word wins over the console's setting.
  config.m_eLanguage = LanguageFromConsole(SCGetLanguage());

  for (int i = 1; i < argc; ++i) {
    u32 id = CStringToID(argv[i]);
    if (IsLanguageWord(id)) {
      config.m_eLanguage = static_cast<ELanguageSetting>(id);
    } else if (id == kWordCD) {
      config.m_bRunFromCD = true;
    } else if (id == kWordRestrictMemory) {
      // On by default, so this matters only after the extra memory word. The two in that order
      // leave both m_bGotExtraMemory and m_bRestrictMemory true.
      config.m_bRestrictMemory = true;
    } else if (id == kWordUseExtraMemory) {
      config.m_bGotExtraMemory = true;
      config.m_bRestrictMemory = false;
      config.m_eMinorPlatform = MINOR_PLATFORM_WII_NDEV;
    } else if (id == kWordEuropeanEnglish) {
      config.m_eLanguage = LANGUAGE_UK_ENGLISH;
      config.m_eTerritory = TERRITORY_EUROPE;
      config.m_bIsPAL = true;
    } else if (id == kWordJapan) {
      config.m_eLanguage = LANGUAGE_JAPANESE;
      config.m_eTerritory = TERRITORY_JAPAN;
      config.m_bIsPAL = false;
    } else if (id == kWordPlatformPS2) {
      // The platform words change the effective platform only; m_eMajorPlatform stays Wii.
      config.m_eEffectivePlatform = MAJOR_PLATFORM_PS2;
    } else if (id == kWordPlatformPSP) {
      config.m_eEffectivePlatform = MAJOR_PLATFORM_PSP;
    } else if (id == kWordPlatformX360) {
      config.m_eEffectivePlatform = MAJOR_PLATFORM_X360;
    }
  }

  // The European word sets UK English itself, so this takes effect when a US English word follows
  // it.
  if (config.m_eTerritory == TERRITORY_EUROPE && config.m_eLanguage == LANGUAGE_US_ENGLISH) {
    config.m_eLanguage = LANGUAGE_UK_ENGLISH;
  }
}
