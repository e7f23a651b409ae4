// The PC's camera service: a capture device found by scanning /dev/video* (or the one named
// with --camera; none with --no-camera), streamed through memory-mapped buffers without
// waiting, frames converted to RGB. Tests put a scripted device in its place.
#pragma once

#include "Console/Types.h"

// One RGB frame (3 bytes a pixel, rows top to bottom), valid until the next TakeFrame.
struct CAMFrame {
  const u8* rgb;
  u32 width;
  u32 height;
};

class CAMDevice {
 public:
  virtual ~CAMDevice() = default;
  // Whether a capture-capable device is there now (opens nothing that stays open).
  virtual bool Scan() = 0;
  // Opens the device and starts streaming; false when it cannot.
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // A frame captured since the last call, without waiting; false when there is none.
  virtual bool TakeFrame(CAMFrame& frame) = 0;
  // Whether the started device has gone (unplugged or failing).
  virtual bool Lost() const = 0;
};

// The device in use: the V4L2 device unless one has been installed (tests; null restores).
CAMDevice* CAMGetDevice();
void CAMInstallDevice(CAMDevice* device);
