// Showing display copies: in the window (scaled into it at the display's aspect ratio, 4:3
// or 16:9 by the system settings, with black bars) and as PNG files of the last picture shown
// (the copy's lines high, the aspect ratio's width wide).
#pragma once

#include <string>
#include <vector>

#include "Console/GX/GXGLFrameBuffers.h"
#include "Console/GX/GXGLTextures.h"

class GXGLDisplay {
 public:
  // Shows picture (null: black) as display copy id in its generation-th version; only a
  // changed picture or window is drawn again. True when GL state was changed.
  bool Show(GXGLFrameBuffers& frameBuffers, u32 id, const GXGLTexture* picture, u64 generation);
  // Writes picture (null: black) to the PNG file path; false, said once, when it cannot.
  bool WriteScreenshot(GXGLFrameBuffers& frameBuffers, const GXGLTexture* picture, const std::string& path);
  // The hash of the picture as the screen shows it (null: black).
  u64 HashPicture(GXGLFrameBuffers& frameBuffers, const GXGLTexture* picture);

 private:
  // The picture as the screen shows it, RGBA rows bottom up, alpha opaque.
  std::vector<u8> ReadPicture(GXGLFrameBuffers& frameBuffers, const GXGLTexture* picture, u32& width, u32& height);
  // The displayed width of a picture of m_lines lines.
  u32 Width() const;

  u32 m_shownId = ~0u;
  u64 m_shownGeneration = 0;
  int m_shownWidth = 0;
  int m_shownHeight = 0;
  u32 m_lines = 480;
  GLuint m_shotFbo = 0;
  GXGLTexture m_shot = {0, 0, 0};
};
