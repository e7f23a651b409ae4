// The screens' picture painter over the sample disc's own description: the kinds and sizes
// the loading screen needs, reproducible bytes, and refusal of a bad description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/DiscTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"
#include "Tools/ScreenPictures/ScreenPictures.h"
#include "Tools/TableCompiler/TableCompiler.h"

// Paints the pictures listed in a text description and checks their format, size and
// repeatability. Paint loads the sample disc's description into a CTable and hands it to
// gPaintScreenPictures, and Find picks a result by its file name. The last test writes faulty
// descriptions to a temporary file and expects the painter to refuse them.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
const char kSource[] = VORN_SOURCE_DIR "/Data/Screens/Sources/ScreenPictures.vqs";
// The loading screen's heap holds one picture's texels and palettes.
const size_t kLoadingHeapSize = 614400;

// The painter reads its description through the file layer.
class ScreenPictures : public CDiscTest {};

// EXPECT is used because a fatal assertion returns without a value, which this function cannot do.
// After a failure the caller gets whatever pictures there are, possibly none.
std::vector<SScreenPicture> Paint() {
  CTable description;
  std::string error;
  std::vector<SScreenPicture> pictures;
  EXPECT_TRUE(LoadTableTextFile(kSource, description, error)) << error;
  EXPECT_TRUE(gPaintScreenPictures(description, pictures, error)) << error;
  return pictures;
}

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged. An unknown name gives null.
const SScreenPicture* Find(const std::vector<SScreenPicture>& pictures, const std::string& file) {
  for (const SScreenPicture& p : pictures) {
    if (p.file == file) {
      return &p;
    }
  }
  return nullptr;
}

TEST_F(ScreenPictures, TheLoadingPicturesAreSmallPalettePictures) {
  const std::vector<SScreenPicture> pictures = Paint();
  for (const char* file :
       {"Screens/Loading00.png", "Screens/Loading00a.png", "Screens/Loading_legal_Gamecube.png"}) {
    const SScreenPicture* p = Find(pictures, file);
    ASSERT_NE(p, nullptr) << file;
    EXPECT_EQ(p->picture.width, 640u) << file;
    EXPECT_EQ(p->picture.height, 512u) << "the screen shows the top 448 rows: " << file;
    EXPECT_EQ(p->picture.colorType, SPngPicture::PALETTE) << file;
    EXPECT_LE(p->picture.palette.size(), 256u) << file;
    // At one byte per texel, 640 by 512 takes 327680 bytes, and with 1024 for the palettes 328704,
    // well under the heap's 614400. Four bytes per texel would need 1310720 and not fit.
    EXPECT_LT(p->picture.samples.size() + 2 * 2 * 256, kLoadingHeapSize) << file;
  }
  for (const char* file : {"Screens/loadbarstart.png", "Screens/loadbarmiddle.png", "Screens/loadbarend.png"}) {
    const SScreenPicture* p = Find(pictures, file);
    ASSERT_NE(p, nullptr) << file;
    ASSERT_EQ(p->picture.colorType, SPngPicture::RGBA) << file;
    const u8 topLeftAlpha = p->picture.samples[3];
    const u8 topRightAlpha = p->picture.samples[(p->picture.width - 1) * 4 + 3];
    // The start piece is clear at its left corner and the end piece at its right. The middle piece
    // is opaque at both, so the joined bar has no gaps inside.
    EXPECT_EQ(topLeftAlpha, std::string(file).find("start") != std::string::npos ? 0 : 255) << file;
    EXPECT_EQ(topRightAlpha, std::string(file).find("end") != std::string::npos ? 0 : 255) << file;
  }
  ASSERT_NE(Find(pictures, "Screens/ScrollBackdrop.png"), nullptr);
}

TEST_F(ScreenPictures, TheSameDescriptionGivesTheSameBytes) {
  const std::vector<SScreenPicture> first = Paint();
  const std::vector<SScreenPicture> second = Paint();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(gEncodePng(first[i].picture), gEncodePng(second[i].picture)) << first[i].file;
  }
  // Different seeds place the chips differently.
  EXPECT_NE(Find(first, "Screens/Loading00.png")->picture.samples, Find(first, "Screens/Loading00a.png")->picture.samples);
}

TEST_F(ScreenPictures, BadDescriptionsAreRefused) {
  // Each text carries its own fault: no Pictures list, the kind Circles, a stripe of zero width, a
  // colour value of 300 and a width of 5000.
  const char* const bad[] = {
      "Kind = \"Backdrop\";",
      "Pictures = [ { File = \"a.png\"; Kind = \"Circles\"; Width = 8; Height = 8; } ];",
      "Pictures = [ { File = \"a.png\"; Kind = \"Stripes\"; Width = 8; Height = 8; Stripe = 0; "
      "Colors = [ [ 1, 2, 3 ], [ 4, 5, 6 ] ]; } ];",
      "Pictures = [ { File = \"a.png\"; Kind = \"BarEnd\"; Width = 8; Height = 8; Color = [ 1, 2, 300 ]; } ];",
      "Pictures = [ { File = \"a.png\"; Kind = \"BarEnd\"; Width = 5000; Height = 8; Color = [ 1, 2, 3 ]; } ];",
  };
  for (const char* text : bad) {
    const std::string path = testing::TempDir() + "screenpictures_bad.vqs";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    // Closing flushes the text to disk before the loader opens the same path.
    std::fclose(f);
    CTable description;
    std::string error;
    std::vector<SScreenPicture> pictures;
    const bool loaded = LoadTableTextFile(path, description, error);
    // The text itself must parse, so that the refusal below comes from the painter and not from
    // the table loader.
    EXPECT_TRUE(loaded) << text;
    EXPECT_FALSE(gPaintScreenPictures(description, pictures, error)) << text;
    EXPECT_FALSE(error.empty());
    std::remove(path.c_str());
  }
}
}  // namespace
