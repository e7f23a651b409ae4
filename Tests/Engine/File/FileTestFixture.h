// A fresh file layer per test: a heap ("HeapTest", with "HeapTemp" as an alias), the engine
// configuration of the console (Wii, running from the disc, overrides on), and a disc
// directory of the test's own, and a system clock. TearDown checks that the test left no file or cache block
// open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/Types.h"
#include "System/OS/System.h"
#include "Tools/PakPacker/PakWriter.h"

class CFileTest : public ::testing::Test {
 protected:
  static constexpr u32 kHeapSize = 32u << 20;

  void SetUp() override;
  void TearDown() override;

  // Writes a file under the disc (making its directories).
  void WriteDisc(const std::string& path, const std::vector<u8>& bytes);
  void WriteDisc(const std::string& path, const std::string& text);
  void WritePak(const std::string& path, const CPakWriter& writer);

  // n bytes that tell their positions apart; compressible ones repeat short words.
  static std::vector<u8> Pattern(u32 n, u32 seed);
  static std::vector<u8> Text(u32 n, u32 seed);
  static std::vector<u8> Bytes(const std::string& text) { return std::vector<u8>(text.begin(), text.end()); }

  std::string m_sRoot;
  // The clock the loading screen's pump ticks once per call (no graphics: it presents nothing).
  CSystem m_System;

 private:
  void* m_pHeapBlock = nullptr;
};
