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
  void CopyInto(GLuint texture, u32 width, u32 height);

  GLuint m_efb = 0;
  GLuint m_efbColor = 0;
  GLuint m_efbDepth = 0;
  GLuint m_copyFbo = 0;
  GLuint m_emptyVao = 0;
  GLuint m_copyProgram = 0;
  GLuint m_pictureProgram = 0;
  GLint m_uSrc = -1, m_uDst = -1, m_uDisplay = -1, m_uBox = -1, m_uFilter = -1, m_uClamp = -1, m_uGamma = -1,
        m_uNoAlpha = -1, m_uMode = -1, m_uFlip = -1;
};

// True when the drawing buffer's pixel format keeps alpha.
bool GXGLHasAlpha(const GXState& state);
