// Every picture of the built sample disc's Textures/Test/ decoded, built as a hardware
// texture and drawn side by side on Mesa's software renderer, against the reference picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/KYVGfx/wii/ScreenQuads.h"
#include "System/Memory/Memory.h"
#include "Tests/Graphics/Support/HeadlessGfx.h"
#include "Tools/TableCompiler/ToolEngine.h"

// Takes real picture files through the whole path from disc to screen: each is read into a CImage,
// turned into a CHWImage and drawn in a grid whose capture is compared with a stored picture. It
// needs the sample disc to have been built beforehand and stops with the command for that when the
// folder is missing. Graphics and heaps must be up before the first image is read.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/texture-sheet.png";
const char kDisc[] = VORN_BIN_DIR "/../disc";

TEST(TextureSheetPictureTest, EveryTestTextureOfTheDiscDraws) {
  const std::string folder = std::string(kDisc) + "/Textures/Test";
  ASSERT_TRUE(std::filesystem::is_directory(folder))
      << "no sample disc: bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, and a picture's place on the sheet follows from its index, so
  // the names are sorted to keep the sheet the same on each machine.
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 9u);

  CHeadlessGfx gfx;
  ASSERT_TRUE(gfx.Start());
  // Both heap names are pointed at the test heap, so allocations made under them while reading
  // pictures have somewhere to go.
  MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_PERM, CStringToID("HeapTest"));
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
  ASSERT_TRUE(MountHostDirectory(kDisc));

  // Declared after gfx, so the textures are destroyed while the graphics system still exists.
  std::vector<std::unique_ptr<CHWImage>> textures;
  for (const std::string& name : names) {
    CImage image;
    ASSERT_TRUE(image.ReadFromFile(("Textures/Test/" + name).c_str())) << name;
    textures.push_back(std::make_unique<CHWImage>());
    ASSERT_TRUE(textures.back()->CreateFromImage(&image, 1, false)) << name;
    // The decoded picture can go at once because the texture has its own tiled copy of the texels.
    image.Unload();
  }
  const gxtest::Picture shown = CHeadlessGfx::Capture([&] {
    gBeginScreen2D(640.0f, 480.0f);
    gRenderScreenRect(0.0f, 0.0f, 640.0f, 480.0f, 0x305070FF);  // a ground that shows transparency
    for (size_t i = 0; i < textures.size(); ++i) {
      // Five pictures to a row: number 7 is in column 2 of row 1, at x = 20 + 2 * 124 = 268 and y
      // = 60 + 190 = 250.
      const f32 x = 20.0f + static_cast<f32>(i % 5) * 124.0f;
      const f32 y = 60.0f + static_cast<f32>(i / 5) * 190.0f;
      const CHWImage& t = *textures[i];
      // The width is fixed at 112 and the height follows the picture's proportions, so 64 x 32
      // would be drawn 56 high.
      gRenderScreenPicture(x, y, 112.0f, 112.0f * static_cast<f32>(t.m_Height) / static_cast<f32>(t.m_Width),
                           *textures[i]);
    }
    CPlatformGfx::EndFrame();
  });
  gxtest::ExpectMatchesReference(shown, kReference);
}
}  // namespace
