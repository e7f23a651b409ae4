// The drawing buffer (EFB: a 640x528 colour and 24-bit depth framebuffer object, its top
// line first), the copies out of it, and drawing a display copy as a picture.
#pragma once

#include "Console/GX/GXGL.h"
#include "Console/GX/GXState.h"

#define GX_EFB_WIDTH 640
#define GX_EFB_HEIGHT 528

class GXGLFrameBuffers {
 public:
  void Create();

  void BindDrawingBuffer();

  // Copies the texture-copy source rectangle (box-filtered with mipmap) into texture, width x
  // height texels, converted as the copy format reads back.
  void CopyToTexture(const GXState& state, GLuint texture, u32 width, u32 height);
  // Copies the display-copy source rectangle into texture, width x lines texels, scaled
  // vertically, through the vertical filter and the gamma.
  void CopyToDisplay(const GXState& state, GLuint texture, u32 width, u32 lines);
  // The copy clear of rect, through the colour, alpha and depth update masks.
  void Clear(const GXState& state, const GXCmdRect& rect);

  // Draws texture into (x, y, width, height) of the bound framebuffer, stretched; flip puts
  // the texture's first line at the framebuffer's top (a window's framebuffer is bottom up).
  void DrawPicture(GLuint texture, int x, int y, int width, int height, bool flip);

 private:
  // One of the copy programs and its uniforms (-1 where it has none).
  struct CopyProgram {
    GLuint program = 0;
    GLint src = -1, dst = -1, box = -1, filter = -1, clamp = -1, gamma = -1, noAlpha = -1, mode = -1;
  };
  static CopyProgram MakeCopyProgram(const char* defines, const char* what);
  void CopyInto(GLuint texture, u32 width, u32 height);

  GLuint m_efb = 0;
  GLuint m_efbColor = 0;
  GLuint m_efbDepth = 0;
  GLuint m_copyFbo = 0;
  GLuint m_emptyVao = 0;
  CopyProgram m_textureCopy;
  CopyProgram m_displayCopies[2][2];  // [filtered][with gamma]
  GLuint m_pictureProgram = 0;
  GLint m_uFlip = -1;
  bool m_bFillTextures = false;  // textures can be filled in place (OpenGL 4.4)
};

// True when the drawing buffer's pixel format keeps alpha.
bool GXGLHasAlpha(const GXState& state);
