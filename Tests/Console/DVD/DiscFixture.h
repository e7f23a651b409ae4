// A disc directory of the test's own, mounted as the drive's disc.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Console/Types.h"

class CDiscTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file under the disc (making its directories).
  void Write(const std::string& path, const std::string& bytes);
  // Mounts m_sRoot as the disc.
  void Remount();

  std::string m_sBase;     // holds the two below
  std::string m_sRoot;     // the disc directory
  std::string m_sOutside;  // a directory beside it, outside the disc
};
