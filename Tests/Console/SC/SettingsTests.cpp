// System settings come from the host options, with a US console's defaults.
#include <gtest/gtest.h>

#include "Console/Host/Options.h"
#include "Console/SC/SC.h"

namespace {
// Checks that the SC getters translate the host options, first with the defaults and then with
// changed values. The options are shared by the whole program, so the test needs them untouched at
// its start.
TEST(Settings, FollowTheHostOptions) {
  SCInit();
  EXPECT_EQ(SCCheckStatus(), static_cast<u32>(SC_STATUS_READY));
  EXPECT_EQ(SCGetLanguage(), SC_LANG_ENGLISH);
  EXPECT_EQ(SCGetAspectRatio(), SC_ASPECT_RATIO_4x3);
  EXPECT_EQ(SCGetVideoMode(), SC_VIDEO_MODE_NTSC);
  EXPECT_EQ(SCGetEuRgb60Mode(), SC_EURGB60_MODE_OFF);
  EXPECT_EQ(SCGetProgressiveMode(), SC_PROGRESSIVE_MODE_OFF);
  EXPECT_EQ(SCGetProductArea(), SC_AREA_USA);

  // A reference to the live options: the getters follow each change without another SCInit.
  HostOptions& options = HostGetOptions();
  options.language = SC_LANG_ITALIAN;
  options.aspect = SC_ASPECT_RATIO_16x9;
  options.area = SC_AREA_EUR;
  options.video = HostVideo::EuRgb60;
  EXPECT_EQ(SCGetLanguage(), SC_LANG_ITALIAN);
  EXPECT_EQ(SCGetAspectRatio(), SC_ASPECT_RATIO_16x9);
  EXPECT_EQ(SCGetProductArea(), SC_AREA_EUR);
  EXPECT_EQ(SCGetVideoMode(), SC_VIDEO_MODE_PAL) << "EuRGB60 is a PAL console at 60 Hz";
  EXPECT_EQ(SCGetEuRgb60Mode(), SC_EURGB60_MODE_ON);
  options.video = HostVideo::Pal;
  EXPECT_EQ(SCGetVideoMode(), SC_VIDEO_MODE_PAL);
  EXPECT_EQ(SCGetEuRgb60Mode(), SC_EURGB60_MODE_OFF);
  // Puts the defaults back for the tests that follow.
  options = HostOptions();
}
}  // namespace
