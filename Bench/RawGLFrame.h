// A recorded frame drawn again as plain OpenGL, in the calling thread's own context: the
// frame's primitives as triangles in one vertex buffer (filled again each frame, as the
// frame's vertices are made again each frame), its textures uploaded once, and one small
// program that transforms by the draw's matrices, lights colour channel 0 with its lights and
// modulates the first stage's texture. Consecutive draws of the same state make one draw call; a call
// sets only the raster state, texture and values that differ from the call before.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Bench/CaptureBackend.h"
#include "Bench/RawGLTarget.h"
#include "Console/GX/GXGL.h"
#include "Console/GX/GXGLPrimitives.h"
#include "Console/GX/GXGLRaster.h"
#include "Console/GX/GXGLTextures.h"
#include "Console/GX/GXGLUniforms.h"
#include "Console/GX/GXRecorder.h"
#include "Console/OS/OSHostAlloc.h"

class CRawGLFrame {
 public:
  static const int kWidth = 640;
  static const int kHeight = 448;

  // Builds the buffers, textures and program from the frame. Call with a context current.
  // Here and in Draw, what GL allocates is host memory, never the engine's heaps.
  void Build(const GXRecorder& frame, const std::unordered_map<u32, CCaptureBackend::STexture>& textures) {
    OSHostAllocScope host;
    m_Framebuffer = RawGLFramebuffer(kWidth, kHeight, true);
    m_Textures.Create();
    for (const auto& entry : textures) {
      const CCaptureBackend::STexture& t = entry.second;
      u8* texels = new u8[t.texels.size()];
      std::memcpy(texels, t.texels.data(), t.texels.size());
      m_Textures.Upload({entry.first, static_cast<u16>(t.width), static_cast<u16>(t.height), t.levels, texels});
    }
    for (const GXRecorder::Draw& draw : frame.draws) {
      Add(draw);
    }
    CreateProgram();
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    const GLsizei stride = sizeof(GXVertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, nrm)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GXVertex, clr)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, tex)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_BYTE, stride, at(offsetof(GXVertex, posMtx)));
  }

  // One frame: clear, fill the vertex buffer, draw every call.
  void Draw() {
    OSHostAllocScope host;
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(m_Program);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(GXVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_Vertices.data());
    glActiveTexture(GL_TEXTURE0);
    const SState* last = nullptr;
    for (const SCall& call : m_Calls) {
      const SState& s = m_States[call.state];
      if (last == nullptr || std::memcmp(&s.raster, &last->raster, sizeof(s.raster)) != 0) {
        GXGLApplyRaster(s.raster);
      }
      if (last == nullptr || s.texture != last->texture) {
        glBindTexture(GL_TEXTURE_2D, s.texture);
      }
      if (last == nullptr || std::memcmp(&s.values, &last->values, sizeof(s.values)) != 0) {
        SetValues(s.values);
      }
      glDrawArrays(call.mode, call.first, call.count);
      last = &s;
    }
  }

  size_t Calls() const { return m_Calls.size(); }
  size_t Triangles() const { return m_Vertices.size() / 3; }

  // The drawn picture, RGBA rows from the drawing buffer's top.
  std::vector<u8> ReadPicture() const {
    std::vector<u8> texels(static_cast<size_t>(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
  }

 private:
  static const int kRows = 30;  // the position and normal matrices' rows

  // What a draw call's program reads, compared as memory.
  struct SValues {
    f32 proj[16];
    f32 posRows[kRows][4];
    f32 nrmRows[kRows][4];
    f32 matColor[4], ambColor[4];
    f32 lightPos[8][4], lightColor[8][4];
    s32 lit, lightMask, matFromVertex, ambFromVertex, alphaFromVertex, textured;
  };
  struct SState {
    GXGLRaster raster;
    GLuint texture;
    SValues values;
  };
  struct SCall {
    GLenum mode;
    GLint first;
    GLsizei count;
    size_t state;
  };

  static void Color(f32* out, const f32* byteColour) {
    for (int i = 0; i < 4; ++i) {
      out[i] = byteColour[i] / 255.0f;
    }
  }

  // The state's values as the back end's programs read them, and the few this program uses.
  SState StateOf(const GXRecorder::Draw& draw) const {
    const GXState& g = draw.state;
    SState s;
    std::memset(&s, 0, sizeof(s));
    s.raster = GXGLRasterOf(g);
    // The texture map of the first stage.
    const u32 map = g.numTevStages > 0 ? g.tev[0].texMap & 0xFF : GX_TEXMAP_NULL;
    const GXGLTexture* texture = map < GX_MAX_TEXMAP ? m_Textures.Find(draw.textures[map]) : nullptr;
    s.texture = texture != nullptr ? texture->name : 0;
    GXGLUniforms u;
    GXGLFillUniforms(g, u);
    SValues& v = s.values;
    v.textured = texture != nullptr ? 1 : 0;
    std::memcpy(v.proj, u.proj, sizeof(v.proj));
    std::memcpy(v.posRows, u.posTexMem, sizeof(v.posRows));
    std::memcpy(v.nrmRows, u.nrmMem, sizeof(v.nrmRows));
    Color(v.matColor, u.matColor[0]);
    Color(v.ambColor, u.ambColor[0]);
    const GXChanState& rgb = g.chan[GX_COLOR0];
    v.lit = g.numChans > 0 && rgb.enable ? 1 : 0;
    v.lightMask = rgb.lightMask;
    v.matFromVertex = rgb.matSrc == GX_SRC_VTX ? 1 : 0;
    v.ambFromVertex = rgb.ambSrc == GX_SRC_VTX ? 1 : 0;
    v.alphaFromVertex = g.chan[GX_ALPHA0].matSrc == GX_SRC_VTX ? 1 : 0;
    std::memcpy(v.lightPos, u.lightPos, sizeof(v.lightPos));
    for (int i = 0; i < 8; ++i) {
      Color(v.lightColor[i], u.lightColor[i]);
    }
    return s;
  }

  // The draw as its GL mode draws it, joined to the call before when the state is the same.
  void Add(const GXRecorder::Draw& draw) {
    const size_t first = m_Vertices.size();
    const GLenum mode = GXGLModeOf(draw.prim);
    GXGLAppendPrimitive(draw.prim, draw.vertices.data(), static_cast<u32>(draw.vertices.size()), m_Vertices);
    const GLsizei count = static_cast<GLsizei>(m_Vertices.size() - first);
    if (count == 0) {
      return;
    }
    const SState state = StateOf(draw);
    if (!m_Calls.empty()) {
      SCall& previous = m_Calls.back();
      if (previous.mode == mode && std::memcmp(&m_States[previous.state], &state, sizeof(state)) == 0) {
        previous.count += count;
        return;
      }
    }
    m_States.push_back(state);
    m_Calls.push_back({mode, static_cast<GLint>(first), count, m_States.size() - 1});
  }

  void SetValues(const SValues& v) {
    glUniformMatrix4fv(m_Uniform.proj, 1, GL_TRUE, v.proj);
    glUniform4fv(m_Uniform.posRows, kRows, &v.posRows[0][0]);
    glUniform4fv(m_Uniform.nrmRows, kRows, &v.nrmRows[0][0]);
    glUniform4fv(m_Uniform.matColor, 1, v.matColor);
    glUniform4fv(m_Uniform.ambColor, 1, v.ambColor);
    glUniform4fv(m_Uniform.lightPos, 8, &v.lightPos[0][0]);
    glUniform4fv(m_Uniform.lightColor, 8, &v.lightColor[0][0]);
    glUniform4i(m_Uniform.flags, v.lit, v.lightMask, v.matFromVertex, v.ambFromVertex);
    glUniform2i(m_Uniform.flags2, v.alphaFromVertex, v.textured);
  }

  void CreateProgram() {
    static const char kVertex[] = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec4 aClr;
layout(location = 3) in vec2 aTex;
layout(location = 4) in uint aPosMtx;
uniform mat4 uProj;
uniform vec4 uPosRows[30];
uniform vec4 uNrmRows[30];
uniform vec4 uMatColor;
uniform vec4 uAmbColor;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform ivec4 uFlags;  // lit, light mask, material from vertex, ambient from vertex
uniform ivec2 uFlags2; // alpha from vertex, textured
out vec4 vColor;
out vec2 vTex;
void main() {
  int m = min(int(aPosMtx), 27);
  vec4 p = vec4(aPos, 1.0);
  vec3 pe = vec3(dot(uPosRows[m], p), dot(uPosRows[m + 1], p), dot(uPosRows[m + 2], p));
  vec3 n = normalize(vec3(dot(uNrmRows[m].xyz, aNrm), dot(uNrmRows[m + 1].xyz, aNrm), dot(uNrmRows[m + 2].xyz, aNrm)) + 1e-9);
  vec4 clip = uProj * vec4(pe, 1.0);
  gl_Position = vec4(clip.x, -clip.y, 2.0 * clip.z + clip.w, clip.w);
  vec3 mat = uFlags.z != 0 ? aClr.rgb : uMatColor.rgb;
  vec3 rgb = mat;
  if (uFlags.x != 0) {
    vec3 acc = uFlags.w != 0 ? aClr.rgb : uAmbColor.rgb;
    for (int i = 0; i < 8; ++i) {
      if ((uFlags.y & (1 << i)) != 0) {
        acc += max(dot(n, normalize(uLightPos[i].xyz - pe)), 0.0) * uLightColor[i].rgb;
      }
    }
    rgb = mat * clamp(acc, 0.0, 1.0);
  }
  vColor = vec4(rgb, uFlags2.x != 0 ? aClr.a : uMatColor.a);
  vTex = aTex;
}
)";
    static const char kFragment[] = R"(#version 330 core
uniform sampler2D uMap;
uniform ivec2 uFlags2;
in vec4 vColor;
in vec2 vTex;
out vec4 oColor;
void main() { oColor = uFlags2.y != 0 ? vColor * texture(uMap, vTex) : vColor; }
)";
    m_Program = GXGLBuildProgram(kVertex, kFragment, "raw frame");
    glUseProgram(m_Program);
    glUniform1i(glGetUniformLocation(m_Program, "uMap"), 0);
    m_Uniform = {glGetUniformLocation(m_Program, "uProj"),      glGetUniformLocation(m_Program, "uPosRows"),
                 glGetUniformLocation(m_Program, "uNrmRows"),   glGetUniformLocation(m_Program, "uMatColor"),
                 glGetUniformLocation(m_Program, "uAmbColor"),  glGetUniformLocation(m_Program, "uLightPos"),
                 glGetUniformLocation(m_Program, "uLightColor"), glGetUniformLocation(m_Program, "uFlags"),
                 glGetUniformLocation(m_Program, "uFlags2")};
  }

  struct SUniforms {
    GLint proj, posRows, nrmRows, matColor, ambColor, lightPos, lightColor, flags, flags2;
  };

  GXGLTextures m_Textures;
  std::vector<GXVertex> m_Vertices;
  std::vector<SState> m_States;
  std::vector<SCall> m_Calls;
  GLuint m_Framebuffer = 0, m_Program = 0, m_Vao = 0, m_Vbo = 0;
  SUniforms m_Uniform = {};
};
