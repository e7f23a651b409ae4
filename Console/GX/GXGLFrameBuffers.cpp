/*
 * Keeps the drawing buffer as a colour and a depth texture and gets pictures out of it by drawing
 * with small shader programs. Create has to run first, with a GL context current. CopyToTexture
 * and CopyToDisplay choose a program, set its uniforms and hand over to CopyInto, which binds
 * target and sources and draws. Clear works on the drawing buffer alone, while DrawPicture draws
 * into the framebuffer its caller bound. Copies leave another framebuffer bound and the fixed
 * state plain, so BindDrawingBuffer and the raster state must follow before primitives are drawn
 * again.
 */
#include "Console/GX/GXGLFrameBuffers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Console/GX/GXEnum.h"

namespace {
// Vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole
// viewport without a vertex buffer. What sticks out is clipped, so vPos runs from 0 to 1 over the
// visible part.
const char kFullScreenVertex[] = R"(#version 330 core
out vec2 vPos;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
  vPos = (p + 1.0) * 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The copies' fragment shader, without its version line: the display copy (DISPLAY, with
// FILTER for a vertical filter and GAMMA for a gamma other than 1) and the texture copies
// are separate programs, since a software rasteriser shades every branch for every pixel.
// vPos runs over the target with its first line at y = 0 (framebuffer objects here keep
// their top line first).
const char kCopyFragment[] = R"(
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec4 uSrc;
uniform vec2 uDst;
uniform int uBox;
uniform vec3 uFilter;
uniform vec2 uClamp;
uniform float uGamma;
uniform int uNoAlpha;
uniform int uMode;
in vec2 vPos;
out vec4 oColor;
const vec2 kEfb = vec2(640.0, 528.0);

vec4 Color(vec2 texel) {
  vec4 c = texture(uColor, texel / kEfb);
  if (uNoAlpha != 0) c.a = 1.0;
  return c;
}
#if defined(DISPLAY)
void main() {
  vec2 dst = floor(vPos * uDst);
  vec2 s = uSrc.xy + (dst + 0.5) * (uSrc.zw / uDst);
#if defined(FILTER)
  vec4 c = uFilter.x * Color(vec2(s.x, clamp(s.y - 1.0, uClamp.x, uClamp.y))) +
           uFilter.y * Color(vec2(s.x, clamp(s.y, uClamp.x, uClamp.y))) +
           uFilter.z * Color(vec2(s.x, clamp(s.y + 1.0, uClamp.x, uClamp.y)));
#else
  vec4 c = Color(vec2(s.x, clamp(s.y, uClamp.x, uClamp.y)));
#endif
  c.rgb = clamp(c.rgb, 0.0, 1.0);
#if defined(GAMMA)
  c.rgb = pow(c.rgb, vec3(1.0 / uGamma));
#endif
  oColor = vec4(c.rgb, 1.0);
}
#else
uint Depth(vec2 texel) { return uint(clamp(texture(uDepth, texel / kEfb).r, 0.0, 1.0) * 16777215.0 + 0.5); }
float Byte(uint v) { return float(v & 255u) / 255.0; }
float Bits(float v, float levels) { return floor(clamp(v, 0.0, 1.0) * levels + 0.5) / levels; }
float Luma(vec4 c) { return clamp(0.257 * c.r + 0.504 * c.g + 0.098 * c.b + 16.0 / 255.0, 0.0, 1.0); }

// The texels as the copy format reads back.
vec4 Convert(vec4 c, uint d) {
  float i;
  switch (uMode) {
    case 0x0: i = Bits(Luma(c), 15.0); return vec4(i);
    case 0x1: i = Luma(c); return vec4(i);
    case 0x2: i = Bits(Luma(c), 15.0); return vec4(vec3(i), Bits(c.a, 15.0));
    case 0x3: return vec4(vec3(Luma(c)), c.a);
    case 0x4: return vec4(Bits(c.r, 31.0), Bits(c.g, 63.0), Bits(c.b, 31.0), 1.0);
    case 0x5:
      if (c.a >= 224.0 / 255.0) return vec4(Bits(c.r, 31.0), Bits(c.g, 31.0), Bits(c.b, 31.0), 1.0);
      return vec4(Bits(c.r, 15.0), Bits(c.g, 15.0), Bits(c.b, 15.0), Bits(c.a, 7.0));
    case 0x11: return vec4(Byte(d >> 16));
    case 0x13: return vec4(vec3(Byte(d >> 8)), Byte(d >> 16));
    case 0x16: return vec4(Byte(d >> 16), Byte(d >> 8), Byte(d), 1.0);
    case 0x20: return vec4(Bits(c.r, 15.0));
    case 0x22: return vec4(vec3(Bits(c.r, 15.0)), Bits(c.a, 15.0));
    case 0x23: return vec4(vec3(c.r), c.a);
    case 0x27: return vec4(c.a);
    case 0x28: return vec4(c.r);
    case 0x29: return vec4(c.g);
    case 0x2A: return vec4(c.b);
    case 0x2B: return vec4(vec3(c.g), c.r);
    case 0x2C: return vec4(vec3(c.b), c.g);
    case 0x30: return vec4(float(d >> 20) / 15.0);
    case 0x39: return vec4(Byte(d >> 8));
    case 0x3A: return vec4(Byte(d));
    case 0x3C: return vec4(vec3(Byte(d)), Byte(d >> 8));
    default: return c;
  }
}

void main() {
  vec2 dst = floor(vPos * uDst);
  if (uBox != 0) {
    vec2 s = uSrc.xy + dst * 2.0;
    vec4 c = (Color(s + vec2(0.5, 0.5)) + Color(s + vec2(1.5, 0.5)) + Color(s + vec2(0.5, 1.5)) +
              Color(s + vec2(1.5, 1.5))) * 0.25;
    uint d = (Depth(s + vec2(0.5, 0.5)) + Depth(s + vec2(1.5, 0.5)) + Depth(s + vec2(0.5, 1.5)) +
              Depth(s + vec2(1.5, 1.5)) + 2u) / 4u;
    oColor = Convert(c, d);
  } else {
    vec2 s = uSrc.xy + dst + 0.5;
    oColor = Convert(Color(s), Depth(s));
  }
}
#endif
)";

// Alpha is written as 1 whatever the picture holds. With uFlip set, the lowest target row samples
// the texture's last line instead of its first.
const char kPictureFragment[] = R"(#version 330 core
uniform sampler2D uPicture;
uniform int uFlip;
in vec2 vPos;
out vec4 oColor;
void main() { oColor = vec4(texture(uPicture, vec2(vPos.x, uFlip != 0 ? 1.0 - vPos.y : vPos.y)).rgb, 1.0); }
)";

// The new texture stays bound on the active unit and its contents are undefined until cleared. A
// single level with MAX_LEVEL 0 makes it complete without mipmaps.
GLuint MakeTexture(GLenum internalFormat, GLenum format, GLenum type, GLint filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), GX_EFB_WIDTH, GX_EFB_HEIGHT, 0, format, type,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

// Plain drawing state for the copies and pictures.
void PlainState() {
  // GL state is global, so whatever the last primitives used is still set: a scissor would cut a
  // copy short and a colour mask would drop channels. With the depth test off no depth is written
  // either. The depth mask is not touched here, which matters to code that clears depth.
  glDisable(GL_BLEND);
  glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_CLAMP);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
}  // namespace

// Other formats count as opaque: texture copies then read alpha as 1, and blending treats
// destination alpha as one.
bool GXGLHasAlpha(const GXState& state) { return state.pixelFmt == GX_PF_RGBA6_Z24; }

void GXGLFrameBuffers::Create() {
  // Colour is filtered linearly because a vertically scaled display copy samples between lines;
  // depth is taken from the nearest texel, so that two depths are never mixed into one that was
  // not drawn.
  m_efbColor = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  m_efbDepth = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
  glGenFramebuffers(1, &m_efb);
  glBindFramebuffer(GL_FRAMEBUFFER, m_efb);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_efbColor, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_efbDepth, 0);
  PlainState();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // 1.0 is the far end of the depth range.
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glGenFramebuffers(1, &m_copyFbo);
  // A core profile context refuses to draw without a bound vertex array, even when the shader
  // reads no attributes.
  glGenVertexArrays(1, &m_emptyVao);

  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 4.4 brought glClearTexSubImage: 3.3 and 4.3 give false, 4.4 and 4.6 true.
  m_bFillTextures = major > 4 || (major == 4 && minor >= 4);
  m_textureCopy = MakeCopyProgram("", "copy");
  // CopyToDisplay computes these indices from the filter and the gamma, so each slot must hold the
  // program with just those defines.
  m_displayCopies[0][0] = MakeCopyProgram("#define DISPLAY\n", "display copy");
  m_displayCopies[0][1] = MakeCopyProgram("#define DISPLAY\n#define GAMMA\n", "display copy with gamma");
  m_displayCopies[1][0] = MakeCopyProgram("#define DISPLAY\n#define FILTER\n", "filtered display copy");
  m_displayCopies[1][1] =
      MakeCopyProgram("#define DISPLAY\n#define FILTER\n#define GAMMA\n", "filtered display copy with gamma");
  m_pictureProgram = GXGLBuildProgram(kFullScreenVertex, kPictureFragment, "picture");
  // glUniform1i writes to the program in use, so it is made current first. Unit 0 is the one
  // DrawPicture binds its texture on.
  glUseProgram(m_pictureProgram);
  glUniform1i(glGetUniformLocation(m_pictureProgram, "uPicture"), 0);
  m_uFlip = glGetUniformLocation(m_pictureProgram, "uFlip");
}

// GLSL wants the version line before everything but comments and blanks, so it is put in front of
// the defines here and is absent from the shared source.
GXGLFrameBuffers::CopyProgram GXGLFrameBuffers::MakeCopyProgram(const char* defines, const char* what) {
  const std::string source = std::string("#version 330 core\n") + defines + kCopyFragment;
  CopyProgram p;
  p.program = GXGLBuildProgram(kFullScreenVertex, source.c_str(), what);
  glUseProgram(p.program);
  // CopyInto binds colour on unit 0 and depth on unit 1; these numbers have to agree with it.
  glUniform1i(glGetUniformLocation(p.program, "uColor"), 0);
  glUniform1i(glGetUniformLocation(p.program, "uDepth"), 1);
  // A uniform the variant does not use gets location -1, which the glUniform calls silently
  // ignore, so the copies can set their values without asking which variant runs.
  p.src = glGetUniformLocation(p.program, "uSrc");
  p.dst = glGetUniformLocation(p.program, "uDst");
  p.box = glGetUniformLocation(p.program, "uBox");
  p.filter = glGetUniformLocation(p.program, "uFilter");
  p.clamp = glGetUniformLocation(p.program, "uClamp");
  p.gamma = glGetUniformLocation(p.program, "uGamma");
  p.noAlpha = glGetUniformLocation(p.program, "uNoAlpha");
  p.mode = glGetUniformLocation(p.program, "uMode");
  return p;
}

void GXGLFrameBuffers::BindDrawingBuffer() { glBindFramebuffer(GL_FRAMEBUFFER, m_efb); }

// The caller must already have its program in use with the uniforms set. Sampling the drawing
// buffer's textures is allowed because they are attached to m_efb, which is not the framebuffer
// bound during the draw.
void GXGLFrameBuffers::CopyInto(GLuint texture, u32 width, u32 height) {
  glBindFramebuffer(GL_FRAMEBUFFER, m_copyFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  PlainState();
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m_efbDepth);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_efbColor);
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Detached so that the target can later be sampled without still hanging on this framebuffer.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

void GXGLFrameBuffers::CopyToTexture(const GXState& s, GLuint texture, u32 width, u32 height) {
  const CopyProgram& p = m_textureCopy;
  glUseProgram(p.program);
  // The texture shader uses only left and top of the source; width and height of the target decide
  // how much is read, one source texel for each target texel.
  glUniform4f(p.src, static_cast<f32>(s.texCopySrc.left), static_cast<f32>(s.texCopySrc.top),
              static_cast<f32>(s.texCopySrc.width), static_cast<f32>(s.texCopySrc.height));
  glUniform2f(p.dst, static_cast<f32>(width), static_cast<f32>(height));
  // With the box filter each target texel averages 2x2 source texels: target column 127 reads
  // source columns 254 and 255, counted from the left edge.
  glUniform1i(p.box, s.texCopyDst.mipmap ? 1 : 0);
  glUniform1i(p.noAlpha, GXGLHasAlpha(s) ? 0 : 1);
  // The number selects a case in the shader's Convert, which cuts channels to the format's bits or
  // takes bytes of the 24-bit depth. A format without a case passes colour through unchanged.
  glUniform1i(p.mode, static_cast<GLint>(s.texCopyDst.format));
  CopyInto(texture, width, height);
}

void GXGLFrameBuffers::CopyToDisplay(const GXState& s, GLuint texture, u32 width, u32 lines) {
  const GXCmdRect& src = s.dispCopySrc;
  const u8* vf = s.copyFilter.vfilter;
  // Seven weights fold onto three lines, 64 standing for 1.0. Weights 8, 8, 10, 12, 10, 8, 8 give
  // 0.25 above, 0.5 for the line and 0.25 below.
  const f32 above = static_cast<f32>(vf[0] + vf[1]) / 64.0f;
  const f32 line = static_cast<f32>(vf[2] + vf[3] + vf[4]) / 64.0f;
  const f32 below = static_cast<f32>(vf[5] + vf[6]) / 64.0f;
  // Limits lie on texel centres. A clamped source with top 100 and height 200 keeps filter reads
  // within 100.5 to 299.5; unclamped, they may reach lines outside the source, up to the buffer's
  // edge.
  const f32 top = (s.copyClamp & GX_CLAMP_TOP) ? static_cast<f32>(src.top) + 0.5f : 0.5f;
  const f32 bottom = (s.copyClamp & GX_CLAMP_BOTTOM) ? static_cast<f32>(src.top + src.height) - 0.5f
                                                     : static_cast<f32>(GX_EFB_HEIGHT) - 0.5f;
  static const f32 kGammas[3] = {1.0f, 1.7f, 2.2f};
  // Values past the table fall back to gamma 1.
  const f32 gamma = kGammas[s.gamma < 3 ? s.gamma : 0];
  // Small integers divided by 64 are exact in floating point, so comparing for equality is sound.
  // A line weight other than 1 also needs the filter, since it changes the brightness.
  const bool filtered = above != 0.0f || below != 0.0f || line != 1.0f;
  const CopyProgram& p = m_displayCopies[filtered ? 1 : 0][gamma == 1.0f ? 0 : 1];
  glUseProgram(p.program);
  glUniform4f(p.src, static_cast<f32>(src.left), static_cast<f32>(src.top), static_cast<f32>(src.width),
              static_cast<f32>(src.height));
  glUniform2f(p.dst, static_cast<f32>(width), static_cast<f32>(lines));
  glUniform3f(p.filter, above, line, below);
  glUniform2f(p.clamp, top, bottom);
  glUniform1f(p.gamma, gamma);
  glUniform1i(p.noAlpha, 1);
  CopyInto(texture, width, lines);
}

void GXGLFrameBuffers::Clear(const GXState& s, const GXCmdRect& rect) {
  const bool colour = s.colorUpdate;
  // Without an alpha channel nothing reads the buffer's alpha, so a clear may set it.
  const bool alpha = GXGLHasAlpha(s) ? s.alphaUpdate : colour;
  const bool depth = s.zMode.update;
  const GXColor& c = s.copyClear.color;
  const f32 z = static_cast<f32>(static_cast<f64>(s.copyClear.z) / static_cast<f64>(GX_MAX_Z24));
  // The rectangle is cut to the buffer, as filling outside a texture is a GL error. Left 600 with
  // width 100 becomes width 40; left 700 becomes 640 with width 0.
  const GLint left = std::min<GLint>(rect.left, GX_EFB_WIDTH);
  const GLint top = std::min<GLint>(rect.top, GX_EFB_HEIGHT);
  const GLsizei width = std::min<GLsizei>(rect.width, GX_EFB_WIDTH - left);
  const GLsizei height = std::min<GLsizei>(rect.height, GX_EFB_HEIGHT - top);
  // A software rasteriser draws a scissored or masked clear as a quad; the buffers are
  // filled in place instead where the GL can.
  if (m_bFillTextures && colour == alpha) {
    // Filling a texture ignores write masks and sets all four channels, which is why this path
    // needs colour and alpha to agree. It touches no binding, scissor or mask.
    const u8 rgba[4] = {c.r, c.g, c.b, c.a};
    if (colour) {
      glClearTexSubImage(m_efbColor, 0, left, top, 0, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    if (depth) {
      glClearTexSubImage(m_efbDepth, 0, left, top, 0, width, height, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
    }
    return;
  }
  BindDrawingBuffer();
  PlainState();
  glEnable(GL_SCISSOR_TEST);
  glScissor(left, top, width, height);
  // A clear obeys these masks and the scissor, so both buffers can be named in glClear and a
  // disabled one keeps its contents.
  glColorMask(colour, colour, colour, alpha);
  glDepthMask(depth ? GL_TRUE : GL_FALSE);
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glClearDepth(z);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // PlainState leaves the depth mask alone, so it is opened again here.
  glDepthMask(GL_TRUE);
}

// The caller binds the framebuffer and clears it if needed: the viewport confines the drawing, so
// pixels outside the rectangle stay as they were.
void GXGLFrameBuffers::DrawPicture(GLuint texture, int x, int y, int width, int height, bool flip) {
  PlainState();
  glViewport(x, y, width, height);
  glUseProgram(m_pictureProgram);
  glUniform1i(m_uFlip, flip ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}
