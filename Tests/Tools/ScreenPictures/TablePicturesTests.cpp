// The chip and card pictures of the sample disc: every file the game loads, transparent
// outside the chip and the card, suit colours, no two cards alike, and refusal of impossible
// cards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Support/DiscTestEnvironment.h"
#include "Table/Table.h"
#include "Tools/ScreenPictures/ScreenPictures.h"
#include "Tools/TableCompiler/TableCompiler.h"

namespace {
// Paints the chips and cards from their description and inspects the texels. PaintText loads a
// description and returns the painter's verdict, so it serves both the sample disc's file and the
// faulty ones. Find, Texel and Count then look up a picture, one texel and the number of texels in
// a given colour. The helpers assume four bytes per texel in the order red, green, blue, alpha.
class TablePictures : public CDiscTest {};

// A load failure is reported here, while the painter's refusal is left to the caller to judge.
// Faulty descriptions must therefore still be readable as tables.
bool PaintText(const std::string& path, std::vector<SScreenPicture>& pictures) {
  CTable description;
  std::string error;
  EXPECT_TRUE(LoadTableTextFile(path, description, error)) << error;
  return gPaintScreenPictures(description, pictures, error);
}

const SPngPicture* Find(const std::vector<SScreenPicture>& pictures, const std::string& file) {
  for (const SScreenPicture& p : pictures) {
    if (p.file == file) {
      return &p.picture;
    }
  }
  return nullptr;
}

// There is no range check, so x and y must lie inside the picture. In a picture 64 wide, texel
// (32, 48) starts at byte (48 * 64 + 32) * 4 = 12416.
const u8* Texel(const SPngPicture& p, u32 x, u32 y) { return &p.samples[(y * p.width + x) * 4]; }

// Counts the texels of one colour.
int Count(const SPngPicture& p, u8 r, u8 g, u8 b) {
  int n = 0;
  for (u32 i = 0; i + 3 < p.samples.size(); i += 4) {
    // Each match adds 1. Full opacity is required, so half-transparent texels of the same colour
    // are not counted.
    n += p.samples[i] == r && p.samples[i + 1] == g && p.samples[i + 2] == b && p.samples[i + 3] == 255;
  }
  return n;
}

TEST_F(TablePictures, EveryChipAndCardIsPaintedWithItsShapeAndSuitColour) {
  std::vector<SScreenPicture> pictures;
  ASSERT_TRUE(PaintText(VORN_SOURCE_DIR "/Data/Screens/Sources/TablePictures.vqs", pictures));
  for (int value : {50000, 10000, 5000, 1000, 500, 100, 25, 5, 1}) {
    const SPngPicture* chip = Find(pictures, "DATA.PAK/Textures/chip_" + std::to_string(value) + ".png");
    ASSERT_NE(chip, nullptr) << value;
    EXPECT_EQ(Texel(*chip, 0, 0)[3], 255) << value;  // opaque: the 3-D chips' faces
    EXPECT_EQ(Texel(*chip, chip->width / 2, chip->height / 2)[3], 255) << value;
  }
  const std::string suits = "cdhs", ranks = "23456789TJQKA";
  for (char s : suits) {
    for (char r : ranks) {
      const std::string name = std::string(1, r) + s;
      const SPngPicture* card = Find(pictures, "DATA.PAK/Textures/cards/" + name + ".png");
      ASSERT_NE(card, nullptr) << name;
      EXPECT_EQ(Texel(*card, 0, 0)[3], 0) << name;  // the rounded corner
      const bool red = s == 'd' || s == 'h';
      // For black suits the bound is -1, which any count passes. The next line then demands that
      // they have no red at all.
      EXPECT_GT(Count(*card, 200, 24, 32), red ? 50 : -1) << name;
      EXPECT_EQ(Count(*card, 200, 24, 32) > 0, red) << name;
      EXPECT_EQ(Count(*card, 20, 20, 24) > 0, !red) << name;
    }
  }
  // No two cards look alike.
  for (size_t a = 0; a < pictures.size(); ++a) {
    // Starting at a + 1 compares each pair once and never a picture with itself.
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      const bool cards = pictures[a].file.find("/cards/") != std::string::npos &&
                         pictures[b].file.find("/cards/") != std::string::npos &&
                         pictures[a].file.find("joker") == std::string::npos;
      // The texels are compared only when both pictures are cards. A pair whose first picture is a
      // joker is passed over, so the two jokers may look alike.
      EXPECT_FALSE(cards && pictures[a].picture.samples == pictures[b].picture.samples)
          << pictures[a].file << " " << pictures[b].file;
    }
  }
  for (const char* file : {"joker1", "joker2", "back"}) {
    EXPECT_NE(Find(pictures, std::string("DATA.PAK/Textures/cards/") + file + ".png"), nullptr) << file;
  }
}

TEST_F(TablePictures, ImpossibleChipsAndCardsAreRefused) {
  // In turn: a suit of 5, a rank of 15, a card without a rank, and a chip twice as wide as it is
  // high.
  const char* const bad[] = {
      "Pictures = [ { File = \"a.png\"; Kind = \"Card\"; Width = 64; Height = 96; Suit = 5; Rank = 3; } ];",
      "Pictures = [ { File = \"a.png\"; Kind = \"Card\"; Width = 64; Height = 96; Suit = 1; Rank = 15; } ];",
      "Pictures = [ { File = \"a.png\"; Kind = \"Card\"; Width = 64; Height = 96; Suit = 1; } ];",
      "Pictures = [ { File = \"a.png\"; Kind = \"Chip\"; Width = 64; Height = 32; Color = [ 1, 2, 3 ]; } ];",
  };
  for (const char* text : bad) {
    // All the cases share one path, so each text replaces the one before and is removed after its
    // check.
    const std::string path = testing::TempDir() + "tablepictures_bad.vqs";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
    std::vector<SScreenPicture> pictures;
    EXPECT_FALSE(PaintText(path, pictures)) << text;
    std::remove(path.c_str());
  }
}
}  // namespace
