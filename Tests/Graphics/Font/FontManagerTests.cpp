// The font list and manager: loading the list, its limits and faults, look-ups by name, the
// default font, the slot search and the font directory's rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Support/FontDiscTest.h"
#include "System/Core/SysID.h"

namespace {
using CFontManagerTest = CFontDiscTest;

// The names follow the order of the list, so FontN is expected at index N.
std::vector<SFontInf> NumberedFonts(int count) {
  std::vector<SFontInf> fonts;
  for (int i = 0; i < count; ++i) {
    fonts.push_back(MakeTestFont("Font" + std::to_string(i)));
  }
  return fonts;
}

TEST_F(CFontManagerTest, TwelveFontsLoadAndTheFirstIsTheDefault) {
  StartFonts(NumberedFonts(12));
  CFontObjectList* list = CFontObjectList::Get();
  EXPECT_EQ(list->m_iCurNumberOfObjects, 12);
  CFontManager* manager = CFontManager::Get();
  for (int i = 0; i < 12; ++i) {
    CFontObject* font = manager->GetFont(("Font" + std::to_string(i)).c_str());
    ASSERT_NE(font, nullptr) << i;
    EXPECT_EQ(font->m_iObjectIndex, i);
    EXPECT_EQ(font->GetName(), CStringToID(("Font" + std::to_string(i)).c_str()));
  }
  EXPECT_EQ(manager->GetDefaultFont(), manager->GetFont("Font0"));
  EXPECT_EQ(manager->GetFont(CStringToID("Font11")), manager->GetFont("Font11"));
  EXPECT_EQ(manager->GetFont("NoSuchFont"), nullptr);
}

// Twelve is the list's limit. A death test runs its statement in a child process, so the failed
// start leaves this process's manager as it was.
TEST_F(CFontManagerTest, AThirteenthFontStopsTheProgram) {
  EXPECT_DEATH(StartFonts(NumberedFonts(13)), "CFontObjectList::AddFont - List full!\n");
}

// The name FontMain is not on the disc's list at all, yet the look-up succeeds. The default does
// not follow it: that is still the first font listed, FontHud.
TEST_F(CFontManagerTest, FontMainIsAnsweredByFontHelp) {
  StartFonts({MakeTestFont("FontHud"), MakeTestFont("FontHelp")});
  CFontObject* help = CFontManager::Get()->GetFont("FontHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(CFontManager::Get()->GetFont("FontMain"), help);
  EXPECT_EQ(CFontManager::Get()->GetDefaultFont(), CFontManager::Get()->GetFont("FontHud"));
}

TEST_F(CFontManagerTest, StartUpFaultsStopTheProgram) {
  // Each start below dies in a child process, while the disc files are written by the parent. They
  // therefore build up from one step to the next: no list, a listed font with the wrong version,
  // then a list whose array has the wrong name.
  EXPECT_DEATH(CFontManager::Get()->Init(0), "CFontManager::Init\\(\\) - Failed to load FontList.vqs!\n");
  WriteFont(MakeTestFont("Old"), 1);
  WriteFontList({"Old"});
  EXPECT_DEATH(CFontManager::Get()->Init(0), "Old.inf is the wrong version!\n");
  WriteDisc("Fonts/FontList.vqs", "Fonts = [ \"Old\" ];\n");
  EXPECT_DEATH(CFontManager::Get()->Init(0), "\"FontList\" array not found in GlobalTable!\n");
}

TEST_F(CFontManagerTest, ABrokenDescriptionStopsStartUpAndIsRefusedWhenRegistered) {
  // Each variant has pages of its own, since a font's pages are registered once.
  auto writeBroken = [&](int variant, const std::string& from, const std::string& to) {
    SFontInf font = MakeTestFont("Broken");
    font.textureBase = "Broken" + std::to_string(variant);
    WriteFont(font);
    std::string text = FormatFontInf(font);
    // The text to be broken must occur in the formatted description. If it does not, find gives
    // npos and replace throws, so a change of format cannot quietly turn a broken case into a good
    // one.
    text.replace(text.find(from), from.size(), to);
    WriteDisc("Fonts/Broken.inf", text);
  };
  writeBroken(0, "NUM_TEXTURES 1", "NUM_TEXTURES x");
  WriteFontList({"Broken"});
  EXPECT_DEATH(CFontManager::Get()->Init(0), "CFontManager::Init - Failed to register Broken.inf!\n");

  // The same kind of fault ends the program during Init but only makes RegisterFontFile return
  // false, so a good font is needed first to have a running manager.
  StartFonts({MakeTestFont("Good")});
  char name[] = "Broken.inf";
  EXPECT_FALSE(CFontManager::Get()->RegisterFontFile(name));
  // The glyphs' closing braces missing, glyphs before the header, characters beyond 255, and
  // a glyph record cut short.
  const std::vector<std::pair<std::string, std::string>> breaks = {
      {"}\n}\n[FONT_END]", "[FONT_END]"},
      {"[FONT_HEADER]", "[FONT_GLYPHS]\n{\n}\n}\n[FONT_HEADER]"},
      {"0 0 32 96", "0 0 32 300"},
      {"1 -10 8 10 8 0 0 0", "1 -10 8 10 8 0 0 x"},
  };
  for (size_t i = 0; i < breaks.size(); ++i) {
    // Variant 0 was used by the start-up case, so the four breaks take 1 to 4; all of them
    // overwrite the same Broken.inf.
    writeBroken(static_cast<int>(i) + 1, breaks[i].first, breaks[i].second);
    EXPECT_FALSE(CFontManager::Get()->RegisterFontFile(name)) << breaks[i].second;
  }
  SFontInf tooMany = MakeTestFont("Broken");
  // Too many pages is not refused like the other faults: registering the font stops the program.
  tooMany.numPages = 9;
  WriteDisc("Fonts/Broken.inf", FormatFontInf(tooMany));
  EXPECT_DEATH(CFontManager::Get()->RegisterFontFile(name), "m_iNumTextures\n");
}

// std::exit runs the destructors of static objects with the font still loaded, which is the
// situation to check; a crash among them would change the exit code.
TEST_F(CFontManagerTest, AtExitTheManagerEndsBeforeItsList) {
  // The manager's destructor ends the list, so the list must still be there (the sanitizer
  // build reports a destroyed one).
  EXPECT_EXIT(
      {
        StartFonts({MakeTestFont("Last")});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// No fonts are started here, so both look-ups must cope with an empty list.
TEST_F(CFontManagerTest, LookUpsBeforeStartUpGiveNull) {
  EXPECT_EQ(CFontManager::Get()->GetFont("FontHelp"), nullptr);
  EXPECT_EQ(CFontManager::Get()->GetDefaultFont(), nullptr);
}

TEST_F(CFontManagerTest, TheSlotSearchWrapsFromWhereItStopped) {
  CFontObjectList* list = CFontObjectList::Get();
  ASSERT_TRUE(list->Init(3));
  CFontObject a, b, c, d;
  EXPECT_EQ(list->AddFont(&a), 0);
  EXPECT_EQ(list->AddFont(&b), 1);
  EXPECT_EQ(list->AddFont(&c), 2);
  // The result is the number of fonts left, not the slot, which is why removing from the slot
  // already empty gives 2 again.
  EXPECT_EQ(list->RmvFont(0), 2);
  EXPECT_EQ(a.m_iObjectIndex, -1);
  EXPECT_EQ(list->RmvFont(0), 2) << "an empty slot only logs";
  // After slot 2 was filled the search goes round to the start and finds slot 0, the one that a
  // gave up.
  EXPECT_EQ(list->AddFont(&d), 0);
  EXPECT_EQ(list->m_iMaxNumberOfObjects, 3);
  EXPECT_DEATH(list->RmvFont(3), "CFontObjectList::RmvFont - Out of bounds!\n");
  EXPECT_EQ(list->m_iDefaultObjectID, 0u) << "fonts without names leave the default unknown";
  // The fonts are local to this test and the list is shared, so the slots are emptied before the
  // objects go out of scope. Slot 0 holds d by now.
  for (int slot = 0; slot < 3; ++slot) {
    list->RmvFont(slot);
  }
}

TEST_F(CFontManagerTest, TheDirectoryHoldsThirtyOneCharactersWithItsSlash) {
  struct SCase {
    std::string name;
    bool accepted;
    std::string directory;
  };
  // Thirty characters and a slash make the longest name taken, whether the slash is given or
  // added. One more character is refused in both forms.
  const std::string thirty(30, 'd');
  const std::vector<SCase> cases = {
      {"Fonts/", true, "Fonts/"},
      {"Fonts", true, "Fonts/"},
      {thirty, true, thirty + "/"},
      {thirty + "/", true, thirty + "/"},
      {thirty + "d", false, ""},
      {thirty + "d/", false, ""},
      {"", false, ""},
  };
  CFontManager* manager = CFontManager::Get();
  for (const SCase& c : cases) {
    std::string log = gTraced([&] { EXPECT_EQ(manager->SetFontDirectory(c.name.c_str()), c.accepted) << c.name; });
    // A refused name also clears the directory: the refused cases follow accepted ones, and the
    // former name must be gone.
    EXPECT_EQ(std::string(manager->m_aDirectoryName), c.directory) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(log, "CFontManager::SetFontDirectory - Illegal name " + c.name + "!\n");
    }
  }
}
}  // namespace
