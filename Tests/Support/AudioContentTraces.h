// TestTraces of Support/AudioContent.h.
#pragma once

#include <gtest/gtest.h>

#include "System/Core/SysAssert.h"

// Tracing gets its earlier setting back afterwards. The capture takes all of stderr, so other
// output of fn is included.
template <class Fn>
std::string TestTraces(Fn fn) {
  const bool was = SysIsTraceEnabled();
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  fn();
  const std::string text = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(was);
  return text;
}
