// The graphics system with its cameras, for game-flow tests that need the table camera or
// the shadow camera: Up and Down around the test.
#pragma once

#include "Tests/Graphics/Support/GfxSysFixture.h"

class CGfxHost : public CGfxSysTest {
 public:
  void TestBody() override {}
  void Up() { SetUp(); }
  void Down() { TearDown(); }
};
