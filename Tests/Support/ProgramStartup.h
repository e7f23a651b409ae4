// The engine started as the program starts it (headless, virtual time, software GL), once
// per test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Console/Host/Options.h"
#include "System/Platform/Main.h"
#include "Tests/Console/GX/GXTestSupport.h"

inline void gStartLikeTheProgram() {
  static bool s_bStarted = false;
  if (s_bStarted) {
    return;
  }
  gxtest::UseHeadlessGL();
  static char program[] = VORN_BIN_DIR "/vorn2";
  static char fast[] = "--fast";
  static char headless[] = "--headless";
  static char skipIntro[] = "--skip-intro";
  char* argv[] = {program, fast, headless, skipIntro, nullptr};
  int argc = 4;
  std::string error;
  ASSERT_TRUE(HostParseOptions(argc, argv, error)) << error;
  EngineStartUp(argc, argv);
  s_bStarted = true;
}
