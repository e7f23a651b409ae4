/*
 * Turns a display copy into a window frame, a PNG file or a hash. The file and the hash share an
 * off-screen path that draws the picture at its displayed size and reads it back; the window path
 * draws straight into the window's framebuffer and skips the work while id, generation and window
 * size stay the same. Both paths keep the picture's height in m_lines, so a later black frame has
 * the last size. Drawing needs a current GL context and leaves framebuffer, viewport and program
 * changed.
 */
#include "Console/GX/GXGLDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Console/Host/GLContext.h"
#include "Console/Host/Screenshot.h"
#include "Console/SC/SC.h"

// The copy's own width plays no part: 480 lines give 640 at 4:3 and 853 (853.33 rounded) at 16:9.
u32 GXGLDisplay::Width() const {
  const f32 aspect = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? 16.0f / 9.0f : 4.0f / 3.0f;
  return static_cast<u32>(std::lround(static_cast<f32>(m_lines) * aspect));
}

std::vector<u8> GXGLDisplay::ReadPicture(GXGLFrameBuffers& frameBuffers, const GXGLTexture* picture, u32& width,
                                         u32& height) {
  if (picture != nullptr) {
    m_lines = picture->height;
  }
  width = Width();
  height = m_lines;
  if (m_shotFbo == 0) {
    glGenFramebuffers(1, &m_shotFbo);
    glGenTextures(1, &m_shot.name);
  }
  if (m_shot.width != width || m_shot.height != height) {
    glActiveTexture(GX_GL_UPLOAD_UNIT);
    glBindTexture(GL_TEXTURE_2D, m_shot.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    m_shot.width = width;
    m_shot.height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_shotFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_shot.name, 0);
  if (picture != nullptr) {
    frameBuffers.DrawPicture(picture->name, 0, 0, static_cast<int>(width), static_cast<int>(height), false);
  } else {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  std::vector<u8> rgba(static_cast<size_t>(width) * height * 4);
  // Four bytes a pixel fit GL's default row alignment, so rows follow without gaps. Unflipped
  // drawing puts the picture's first line lowest, and GL reads the lowest row first.
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The screen shows no alpha: the copy's is dropped.
  for (size_t i = 3; i < rgba.size(); i += 4) {
    rgba[i] = 0xFF;
  }
  return rgba;
}

bool GXGLDisplay::WriteScreenshot(GXGLFrameBuffers& frameBuffers, const GXGLTexture* picture,
                                  const std::string& path) {
  u32 width = 0;
  u32 height = 0;
  const std::vector<u8> rgba = ReadPicture(frameBuffers, picture, width, height);
  if (!HostWritePng(path, rgba.data(), width, height)) {
    std::fprintf(stderr, "screenshot %s could not be written\n", path.c_str());
    return false;
  }
  return true;
}

// Only the pixels are hashed, at displayed size, so the aspect ratio setting can change the result
// while the picture's alpha cannot.
u64 GXGLDisplay::HashPicture(GXGLFrameBuffers& frameBuffers, const GXGLTexture* picture) {
  u32 width = 0;
  u32 height = 0;
  const std::vector<u8> rgba = ReadPicture(frameBuffers, picture, width, height);
  // FNV-1a.
  u64 hash = 0xCBF29CE484222325ull;
  for (u8 byte : rgba) {
    hash = (hash ^ byte) * 0x100000001B3ull;
  }
  return hash;
}

bool GXGLDisplay::Show(GXGLFrameBuffers& frameBuffers, u32 id, const GXGLTexture* picture, u64 generation) {
  if (picture != nullptr) {
    m_lines = picture->height;
  }
  const u32 height = m_lines;
  const u32 width = Width();
  bool touched = false;
  if (!HostGLIsHeadless()) {
    int drawableWidth = 0;
    int drawableHeight = 0;
    HostGLDrawableSize(drawableWidth, drawableHeight);
    // The generation catches a copy rewritten under the same id, the drawable size a resized
    // window.
    if (id != m_shownId || generation != m_shownGeneration || drawableWidth != m_shownWidth ||
        drawableHeight != m_shownHeight) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // A clear obeys scissor and colour mask, so both are opened first or the bars could keep old
      // pixels.
      glDisable(GL_SCISSOR_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glViewport(0, 0, drawableWidth, drawableHeight);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      if (picture != nullptr) {
        // The smaller ratio lets the whole picture fit: 640x480 in a 1920x1080 window takes min(3,
        // 2.25), giving 1440x1080 with bars of 240 at each side.
        const f32 scale = std::min(static_cast<f32>(drawableWidth) / static_cast<f32>(width),
                                   static_cast<f32>(drawableHeight) / static_cast<f32>(height));
        const int w = static_cast<int>(std::lround(static_cast<f32>(width) * scale));
        const int h = static_cast<int>(std::lround(static_cast<f32>(height) * scale));
        frameBuffers.DrawPicture(picture->name, (drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h, true);
      }
      HostGLSwap();
      m_shownId = id;
      m_shownGeneration = generation;
      m_shownWidth = drawableWidth;
      m_shownHeight = drawableHeight;
      touched = true;
    }
  }
  return touched;
}
