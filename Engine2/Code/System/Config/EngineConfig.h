// The engine configuration: platform, territory, language and memory flags.
#pragma once

#include "Console/Types.h"

// Enumerators are the SysIDs of short names, so command-line words compare directly.
enum EMajorPlatform : u32 {
  MAJOR_PLATFORM_WII = 0xD151512A,
  MAJOR_PLATFORM_PS2 = 0x988A3508,
  MAJOR_PLATFORM_PSP = 0x005815B4,
  MAJOR_PLATFORM_X360 = 0xF9D85280,
  MAJOR_PLATFORM_XBOX = 0x87D839B8,
  MAJOR_PLATFORM_WIN32 = 0x4AF45E2E,
};

enum EMinorPlatform : u32 {
  MINOR_PLATFORM_WII = 0xD151512A,
  MINOR_PLATFORM_WII_NDEV = 0x82151F86,
};

enum ETerritoryCode : u32 {
  TERRITORY_AMERICA = 0x58BF727B,
  TERRITORY_EUROPE = 0xB76CA721,
  TERRITORY_JAPAN = 0xEBD88981,
};

enum ELanguageSetting : u32 {
  LANGUAGE_US_ENGLISH = 0xF8D21A51,
  LANGUAGE_UK_ENGLISH = 0xEFCAFA38,
  LANGUAGE_FRENCH = 0x508A31A1,
  LANGUAGE_GERMAN = 0x5DCBBF5E,
  LANGUAGE_SPANISH = 0xCBE70ACB,
  LANGUAGE_ITALIAN = 0xA8469630,
  LANGUAGE_DUTCH = 0x57CF9843,
  LANGUAGE_PORTUGUESE = 0xC47EEF19,
  LANGUAGE_JAPANESE = 0xF568BE91,
};

class CEngineConfig {
 public:
  u8 m_bInitialized;
  EMajorPlatform m_eEffectivePlatform;
  EMajorPlatform m_eMajorPlatform;
  EMinorPlatform m_eMinorPlatform;
  ETerritoryCode m_eTerritory;
  ELanguageSetting m_eLanguage;
  u8 m_bGotExtraMemory;
  u8 m_bRestrictMemory;
  u8 m_bRunFromCD;
  u8 m_bRunFromHD;
  u8 m_bIsPAL;
  u8 m_bIsPAL50;
  u8 m_bHasNetHardware;
  u8 m_bReserved;
  u8 m_bDisablePathOverride;
};

extern CEngineConfig g_cEngineConfig;

// Fills g_cEngineConfig from the system settings and the command-line words.
void InitEngineConfig(int argc, char** argv);
