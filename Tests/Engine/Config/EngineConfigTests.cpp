/*
 * Checks how the engine's configuration follows from the command line and from the console's
 * language. Configure puts a language into the host options and hands the words to
 * InitEngineConfig, which fills the global g_cEngineConfig that the tests then read. Both the
 * options and the configuration are shared by the whole process, so each call has to replace what
 * the call before it left. A separate table ties the hash of the words to the enumerators and
 * literal ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/Host/Options.h"
#include "Console/SC/SC.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"

namespace {
// The words are taken by value so that argv can point at writable characters that live until
// InitEngineConfig returns. No null pointer ends argv here; the count alone marks its end. The
// first word stands in the program name's place.
void Configure(std::vector<std::string> words, u8 consoleLanguage = SC_LANG_ENGLISH) {
  // The language must be stored before InitEngineConfig runs, because the expected configuration
  // depends on it.
  HostGetOptions().language = consoleLanguage;
  std::vector<char*> argv;
  for (std::string& w : words) {
    argv.push_back(w.data());
  }
  InitEngineConfig(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(EngineConfig, DefaultsOfARetailConsole) {
  Configure({"prog"});
  const CEngineConfig& c = g_cEngineConfig;
  EXPECT_EQ(c.m_eEffectivePlatform, MAJOR_PLATFORM_WII);
  EXPECT_EQ(c.m_eMinorPlatform, MINOR_PLATFORM_WII);
  EXPECT_EQ(c.m_eTerritory, TERRITORY_AMERICA);
  EXPECT_EQ(c.m_eLanguage, LANGUAGE_US_ENGLISH);
  EXPECT_FALSE(c.m_bGotExtraMemory);
  EXPECT_TRUE(c.m_bRestrictMemory);
  EXPECT_TRUE(c.m_bRunFromCD);
  EXPECT_FALSE(c.m_bIsPAL);
}

// Hashes each word at run time and compares it with its enumerator, or with a literal id where the
// table has no enumerator. Changing the hash, the spelling of a word or an enumerator alone breaks
// the match.
TEST(EngineConfig, EnumeratorsAreTheSysIDsOfTheirWords) {
  const struct {
    const char* word;
    u32 id;
  } cases[] = {
      {"US_English", LANGUAGE_US_ENGLISH}, {"UK_English", LANGUAGE_UK_ENGLISH}, {"French", LANGUAGE_FRENCH},
      {"German", LANGUAGE_GERMAN},         {"Spanish", LANGUAGE_SPANISH},       {"Italian", LANGUAGE_ITALIAN},
      {"Dutch", LANGUAGE_DUTCH},           {"Portuguese", LANGUAGE_PORTUGUESE}, {"Japanese", LANGUAGE_JAPANESE},
      {"CD", 0xBA297025},                  {"RestrictMemory", 0x34264E44},      {"UseExtraMemory", 0x060E79A7},
      {"europe_ccegf9w", 0xA9A5B7DB},      {"japan_7carbob", 0x233A1B13},       {"ps2_15eoqs5", 0x9443E0A4},
      {"psp_235m27j", 0x0C91C018},         {"x360_80rvk0", 0x26B47496},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CStringToID(c.word), c.id) << c.word;
  }
}

// The rows run one after another in one process, so they also show that nothing carries over: the
// row after UseExtraMemory expects restricted memory and no extra memory again.
TEST(EngineConfig, CommandLineWords) {
  const struct {
    // The first entry is not read as an option: UK_English alone in the list leaves the language
    // at US English.
    std::vector<std::string> words;
    // German, French, Spanish and Italian are taken over from the console. Dutch and Japanese fall
    // back to US English, although the word Dutch selects that language, even on a German console.
    u8 consoleLanguage;
    // The Europe word turns US English into UK English, even when US_English follows it, but
    // leaves a later French alone.
    ELanguageSetting language;
    ETerritoryCode territory;
    // Words act in order. UseExtraMemory lifts the restriction and a later RestrictMemory puts it
    // back, so the two orders give true and false for restrict, while extra is true in both. The
    // PAL flag follows the last territory: Europe and then Japan gives false.
    bool extra, restrict, pal;
    // The last platform word wins: the PSP word followed by the X360 word gives X360.
    EMajorPlatform effective;
  } cases[] = {
      {{"prog", "UK_English"}, SC_LANG_ENGLISH, LANGUAGE_UK_ENGLISH, TERRITORY_AMERICA, false, true, false,
       MAJOR_PLATFORM_WII},
      {{"UK_English"}, SC_LANG_ENGLISH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, false, true, false,
       MAJOR_PLATFORM_WII},
      {{"prog", "UseExtraMemory", "RestrictMemory"}, SC_LANG_ENGLISH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, true,
       true, false, MAJOR_PLATFORM_WII},
      {{"prog", "RestrictMemory", "UseExtraMemory"}, SC_LANG_ENGLISH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, true,
       false, false, MAJOR_PLATFORM_WII},
      {{"prog"}, SC_LANG_GERMAN, LANGUAGE_GERMAN, TERRITORY_AMERICA, false, true, false, MAJOR_PLATFORM_WII},
      {{"prog"}, SC_LANG_FRENCH, LANGUAGE_FRENCH, TERRITORY_AMERICA, false, true, false, MAJOR_PLATFORM_WII},
      {{"prog"}, SC_LANG_SPANISH, LANGUAGE_SPANISH, TERRITORY_AMERICA, false, true, false, MAJOR_PLATFORM_WII},
      {{"prog"}, SC_LANG_ITALIAN, LANGUAGE_ITALIAN, TERRITORY_AMERICA, false, true, false, MAJOR_PLATFORM_WII},
      {{"prog"}, SC_LANG_DUTCH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, false, true, false, MAJOR_PLATFORM_WII},
      {{"prog"}, SC_LANG_JAPANESE, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, false, true, false, MAJOR_PLATFORM_WII},
      {{"prog", "Dutch"}, SC_LANG_GERMAN, LANGUAGE_DUTCH, TERRITORY_AMERICA, false, true, false,
       MAJOR_PLATFORM_WII},
      {{"prog", "europe_ccegf9w"}, SC_LANG_ENGLISH, LANGUAGE_UK_ENGLISH, TERRITORY_EUROPE, false, true, true,
       MAJOR_PLATFORM_WII},
      {{"prog", "europe_ccegf9w", "US_English"}, SC_LANG_ENGLISH, LANGUAGE_UK_ENGLISH, TERRITORY_EUROPE, false,
       true, true, MAJOR_PLATFORM_WII},
      {{"prog", "europe_ccegf9w", "French"}, SC_LANG_ENGLISH, LANGUAGE_FRENCH, TERRITORY_EUROPE, false, true, true,
       MAJOR_PLATFORM_WII},
      {{"prog", "europe_ccegf9w", "japan_7carbob"}, SC_LANG_ENGLISH, LANGUAGE_JAPANESE, TERRITORY_JAPAN, false,
       true, false, MAJOR_PLATFORM_WII},
      {{"prog", "ps2_15eoqs5"}, SC_LANG_ENGLISH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, false, true, false,
       MAJOR_PLATFORM_PS2},
      {{"prog", "psp_235m27j", "x360_80rvk0"}, SC_LANG_ENGLISH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, false,
       true, false, MAJOR_PLATFORM_X360},
      {{"prog", "unknown", "words"}, SC_LANG_ENGLISH, LANGUAGE_US_ENGLISH, TERRITORY_AMERICA, false, true, false,
       MAJOR_PLATFORM_WII},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& w : c.words) {
      label += w + " ";
    }
    Configure(c.words, c.consoleLanguage);
    const CEngineConfig& e = g_cEngineConfig;
    EXPECT_EQ(e.m_eLanguage, c.language) << label;
    EXPECT_EQ(e.m_eTerritory, c.territory) << label;
    EXPECT_EQ(static_cast<bool>(e.m_bGotExtraMemory), c.extra) << label;
    EXPECT_EQ(static_cast<bool>(e.m_bRestrictMemory), c.restrict) << label;
    EXPECT_EQ(static_cast<bool>(e.m_bIsPAL), c.pal) << label;
    EXPECT_EQ(e.m_eEffectivePlatform, c.effective) << label;
    // The minor platform has no column of its own, as it follows from extra memory alone.
    EXPECT_EQ(e.m_eMinorPlatform, c.extra ? MINOR_PLATFORM_WII_NDEV : MINOR_PLATFORM_WII) << label;
  }
  // Puts English back whatever the last row used, for tests that read the host options without
  // calling Configure.
  HostGetOptions().language = SC_LANG_ENGLISH;
}
