// A test fixture that starts the graphics library on the recording back end and reads back
// the state commands the engine's graphics code sent.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"

class CGfxRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GXHostSetBackend(&Recorder());
    GXInit(nullptr, 0);
    GXDrawDone();
    Recorder().Clear();
  }
  void TearDown() override { GXDrawDone(); }

  // The commands sent since the last call.
  std::vector<GXCommand> Commands() {
    GXDrawDone();
    std::vector<GXCommand> commands = Recorder().commands;
    Recorder().Clear();
    return commands;
  }
  std::vector<GXOp> Ops() {
    std::vector<GXOp> ops;
    for (const GXCommand& command : Commands()) {
      ops.push_back(command.op);
    }
    return ops;
  }

  static GXRecorder& Recorder() {
    static GXRecorder s_recorder;
    return s_recorder;
  }
};
