// What draws the library's record stream: the OpenGL back end (the default) or the recorder
// that tests inspect.
#pragma once

#include <string>
#include <vector>

#include "Console/Types.h"

class GXBackend {
 public:
  virtual ~GXBackend() = default;

  // Takes a buffer of records (GXStream.h) and carries them out in order, now or later.
  virtual void Submit(std::vector<u8>&& records) = 0;
  // An empty buffer to write the next records into.
  virtual std::vector<u8> TakeBuffer() = 0;
  // Returns once every record submitted so far has been carried out.
  virtual void Finish() = 0;
  // Shows display copy xfbId (0: a black picture) once the records submitted so far are
  // carried out.
  virtual void Present(u32 xfbId) = 0;
  // Writes the last picture shown that was not black to the PNG file path, once the records
  // submitted so far are carried out; returns when it is written, false when it could not
  // be.
  virtual bool WriteScreenshot(const std::string& path) = 0;
};

// The back end of the library from the next GXInit on; null selects OpenGL.
void GXHostSetBackend(GXBackend* backend);
