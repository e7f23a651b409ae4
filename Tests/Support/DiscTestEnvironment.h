// A disc of the test's own: a fresh temporary directory mounted as the console's disc for
// each test, with the configuration of the console running from it and "HeapTemp" (an alias
// of "HeapTest") for the file layer. Death tests run in a new process, since the drive has a
// thread of its own; such a process makes its disc inside the one of the test that started it.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CDiscTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file under the disc, making its directories (the block cache forgets what it
  // read before).
  void WriteDisc(const std::string& path, const std::string& bytes);
  std::string ReadDisc(const std::string& path) const;
  // The host path of a disc path.
  std::string HostPath(const std::string& path) const;

  std::string m_sRoot;

 private:
  bool m_bSavedRunFromCD = false;
};
