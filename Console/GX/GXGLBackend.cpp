#include "Console/GX/GXGLBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Console/GX/GXError.h"
#include "Console/GX/GXGL.h"
#include "Console/GX/GXGLFrameBuffers.h"
#include "Console/GX/GXGLShaderGen.h"
#include "Console/GX/GXGLShaderKey.h"
#include "Console/GX/GXGLUniforms.h"
#include "Console/GX/GXHash.h"
#include "Console/GX/GXHost.h"
#include "Console/GX/GXStream.h"
#include "Console/Host/GLContext.h"
#include "Console/Host/Lasting.h"
#include "Console/Host/Options.h"
#include "Console/Host/Screenshot.h"
#include "Console/Host/Window.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/SC/SC.h"

namespace {
// Submitted buffers waiting at most; a caller further ahead waits for the drawing thread.
const size_t kMaxQueued = 16;
const size_t kInitialVertexBytes = 8 << 20;
// The texture unit uploads go through, beside the eight texture maps.
const GLenum kUploadUnit = GL_TEXTURE0 + 15;

// The fixed-function state outside the programs, as it goes to GL.
struct Raster {
  s32 viewport[4];
  f32 depthRange[2];
  s32 scissor[4];
  u8 cull, zTest, zFunc, zWrite;
  u8 blendType, blendSrc, blendDst, logicOp;
  u8 colorMask[4];
  u8 depthClamp, lineWidth, hasAlpha, pad;
};

struct Texture {
  GLuint name;
  u32 width, height;
};

struct Binding {
  u32 id;
  GXSampler sampler;
};

struct SamplerKey {
  GXSampler sampler;
  bool operator==(const SamplerKey& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }
};
struct SamplerKeyHash {
  size_t operator()(const SamplerKey& key) const { return static_cast<size_t>(GXHashBytes(&key, sizeof(key))); }
};

GLenum CompareFunc(u8 compare) {
  static const GLenum kFuncs[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return kFuncs[compare & 7];
}

// As a source factor, the colour factors read the destination; without destination alpha
// it reads as one.
GLenum BlendFactor(u8 factor, bool source, bool hasAlpha) {
  switch (factor) {
    case GX_BL_ZERO:
      return GL_ZERO;
    case GX_BL_ONE:
      return GL_ONE;
    case GX_BL_SRCCLR:
      return source ? GL_DST_COLOR : GL_SRC_COLOR;
    case GX_BL_INVSRCCLR:
      return source ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
    case GX_BL_SRCALPHA:
      return GL_SRC_ALPHA;
    case GX_BL_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case GX_BL_DSTALPHA:
      return hasAlpha ? GL_DST_ALPHA : GL_ONE;
    default:
      return hasAlpha ? GL_ONE_MINUS_DST_ALPHA : GL_ZERO;
  }
}

GLenum LogicOp(u8 op) {
  static const GLenum kOps[16] = {GL_CLEAR,         GL_AND,  GL_AND_REVERSE, GL_COPY,  GL_AND_INVERTED, GL_NOOP,
                                  GL_XOR,           GL_OR,   GL_NOR,         GL_EQUIV, GL_INVERT,       GL_OR_REVERSE,
                                  GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};
  return kOps[op & 15];
}

GLenum MinFilter(u8 filter) {
  static const GLenum kFilters[6] = {GL_NEAREST,
                                     GL_LINEAR,
                                     GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST,
                                     GL_NEAREST_MIPMAP_LINEAR,
                                     GL_LINEAR_MIPMAP_LINEAR};
  return kFilters[filter < 6 ? filter : 1];
}

GLenum Wrap(u8 wrap) { return wrap == GX_REPEAT ? GL_REPEAT : (wrap == GX_MIRROR ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE); }

GLenum ModeOf(u8 prim) {
  switch (prim) {
    case GX_LINES:
    case GX_LINESTRIP:
      return GL_LINES;
    case GX_POINTS:
      return GL_POINTS;
    default:
      return GL_TRIANGLES;
  }
}

Raster RasterOf(const GXState& s) {
  Raster r;
  std::memset(&r, 0, sizeof(r));
  r.viewport[0] = static_cast<s32>(std::lround(s.viewport.left));
  r.viewport[1] = static_cast<s32>(std::lround(s.viewport.top));
  r.viewport[2] = static_cast<s32>(std::lround(s.viewport.width));
  r.viewport[3] = static_cast<s32>(std::lround(s.viewport.height));
  r.depthRange[0] = s.viewport.nearZ;
  r.depthRange[1] = s.viewport.farZ;
  r.scissor[0] = static_cast<s32>(s.scissor.left);
  r.scissor[1] = static_cast<s32>(s.scissor.top);
  r.scissor[2] = static_cast<s32>(s.scissor.width);
  r.scissor[3] = static_cast<s32>(s.scissor.height);
  r.cull = s.cullMode;
  r.zTest = s.zMode.enable;
  r.zFunc = s.zMode.func;
  r.zWrite = s.zMode.update;
  r.blendType = s.blend.type;
  r.blendSrc = s.blend.src;
  r.blendDst = s.blend.dst;
  r.logicOp = s.blend.logic;
  r.hasAlpha = GXGLHasAlpha(s) ? 1 : 0;
  r.colorMask[0] = r.colorMask[1] = r.colorMask[2] = s.colorUpdate ? 1 : 0;
  r.colorMask[3] = s.alphaUpdate && r.hasAlpha ? 1 : 0;
  r.depthClamp = s.clipMode == GX_CLIP_DISABLE ? 1 : 0;
  r.lineWidth = s.lineWidth;
  return r;
}

void ApplyRaster(const Raster& r) {
  glViewport(r.viewport[0], r.viewport[1], r.viewport[2], r.viewport[3]);
  glDepthRange(r.depthRange[0], r.depthRange[1]);
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.scissor[0], r.scissor[1], r.scissor[2], r.scissor[3]);
  if (r.cull == GX_CULL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(r.cull == GX_CULL_FRONT ? GL_FRONT : (r.cull == GX_CULL_BACK ? GL_BACK : GL_FRONT_AND_BACK));
  }
  if (r.zTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(r.zFunc));
    glDepthMask(r.zWrite ? GL_TRUE : GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDisable(GL_COLOR_LOGIC_OP);
  switch (r.blendType) {
    case GX_BM_BLEND:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(BlendFactor(r.blendSrc, true, r.hasAlpha), BlendFactor(r.blendDst, false, r.hasAlpha));
      break;
    case GX_BM_SUBTRACT:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case GX_BM_LOGIC:
      glDisable(GL_BLEND);
      glEnable(GL_COLOR_LOGIC_OP);
      glLogicOp(LogicOp(r.logicOp));
      break;
    default:
      glDisable(GL_BLEND);
      break;
  }
  glColorMask(r.colorMask[0], r.colorMask[1], r.colorMask[2], r.colorMask[3]);
  if (r.depthClamp) {
    glEnable(GL_DEPTH_CLAMP);
  } else {
    glDisable(GL_DEPTH_CLAMP);
  }
  glLineWidth(r.lineWidth > 6 ? r.lineWidth / 6.0f : 1.0f);
}

class GLBackend final : public GXBackend {
 public:
  GLBackend() {
    OSHostAllocScope host;
    std::thread([this] { Run(); }).detach();
  }

  // The drawing thread never takes the interrupt lock, so callers may wait holding it.
  void Submit(std::vector<u8>&& records) override {
    std::unique_lock<std::mutex> held(m_lock);
    m_progress.wait(held, [&] { return m_queue.size() < kMaxQueued; });
    OSHostAllocScope host;
    m_queue.push_back(std::move(records));
    ++m_submitted;
    m_wake.notify_one();
  }

  std::vector<u8> TakeBuffer() override {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_spare.empty()) {
      return {};
    }
    std::vector<u8> buffer = std::move(m_spare.back());
    m_spare.pop_back();
    return buffer;
  }

  void Finish() override {
    std::unique_lock<std::mutex> held(m_lock);
    m_progress.wait(held, [&] { return m_done == m_submitted; });
  }

  void Present(u32 xfbId, bool wait) override {
    std::unique_lock<std::mutex> held(m_lock);
    m_presentPending = true;
    m_presentId = xfbId;
    m_presentAfter = m_submitted;
    const u64 ticket = ++m_presentTicket;
    m_wake.notify_one();
    if (wait) {
      m_progress.wait(held, [&] { return m_presentShown >= ticket; });
    }
  }

  GXHostStats Stats() const {
    return {m_programCount.load(), m_draws.load(), m_primitives.load(), m_busyMicroseconds.load()};
  }

 private:
  void Run();
  void Start();
  void Execute(const std::vector<u8>& records);
  void Reset();
  void Draw(const GXRecDraw& draw, const GXVertex* vertices);
  void Prepare();
  void Flush();
  GLuint ProgramFor(const GXGLShaderKey& key);
  GLuint SamplerFor(const GXSampler& sampler);
  void ApplyBindings();
  void Upload(const GXRecTexUpload& upload);
  Texture& TargetTexture(std::unordered_map<u32, Texture>& textures, u32 id, u32 width, u32 height);
  void Show(u32 xfbId);
  void WriteScreenshot(const Texture& picture, u32 width, u32 height);
  void ForgetApplied();

  // Shared with the callers.
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_progress;
  std::deque<std::vector<u8>> m_queue;
  std::vector<std::vector<u8>> m_spare;
  u64 m_submitted = 0;
  u64 m_done = 0;
  bool m_presentPending = false;
  u32 m_presentId = 0;
  u64 m_presentAfter = 0;
  u64 m_presentTicket = 0;
  u64 m_presentShown = 0;
  std::atomic<u32> m_programCount{0};
  std::atomic<u64> m_draws{0};
  std::atomic<u64> m_primitives{0};
  std::atomic<u64> m_busyMicroseconds{0};

  // The drawing thread's own.
  GXState m_state;
  bool m_dirty = true;
  bool m_rebind = true;
  GXGLFrameBuffers m_frameBuffers;
  GLuint m_vao = 0, m_vbo = 0, m_ubo = 0, m_white = 0;
  size_t m_vboSize = kInitialVertexBytes;
  size_t m_vboUsed = 0;
  std::unordered_map<GXGLShaderKey, GLuint, GXGLShaderKeyHash> m_programs;
  std::unordered_map<SamplerKey, GLuint, SamplerKeyHash> m_samplers;
  GXGLShaderKey m_key;
  bool m_keyValid = false;
  GXGLUniforms m_uniforms;
  bool m_uniformsValid = false;
  Raster m_raster;
  bool m_rasterValid = false;
  Binding m_pending[GX_MAX_TEXMAP] = {};
  Binding m_bound[GX_MAX_TEXMAP] = {};
  bool m_bindingsValid = false;
  std::unordered_map<u32, Texture> m_textures;
  std::unordered_map<u32, Texture> m_xfbs;
  std::unordered_map<u32, u64> m_xfbGenerations;
  std::vector<GXVertex> m_batch;
  GLenum m_batchMode = GL_TRIANGLES;
  // What the window and the screenshot last showed.
  u32 m_shownId = ~0u;
  u64 m_shownGeneration = 0;
  int m_shownWidth = 0, m_shownHeight = 0;
  u32 m_writtenId = ~0u;
  u64 m_writtenGeneration = 0;
  u32 m_lastLines = 480;
  GLuint m_shotFbo = 0;
  Texture m_shot = {0, 0, 0};
};

void GLBackend::Start() {
  std::string error;
  if (!HostGLOpen(error)) {
    GXFatal("no OpenGL 3.3 context: %s", error.c_str());
  }
  m_frameBuffers.Create();
  glGenVertexArrays(1, &m_vao);
  glBindVertexArray(m_vao);
  glGenBuffers(1, &m_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vboSize), nullptr, GL_STREAM_DRAW);
  const GLsizei stride = sizeof(GXVertex);
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(kGXGLAttrPos);
  glVertexAttribPointer(kGXGLAttrPos, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, pos)));
  glEnableVertexAttribArray(kGXGLAttrNrm);
  glVertexAttribPointer(kGXGLAttrNrm, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, nrm)));
  for (u32 c = 0; c < 2; ++c) {
    glEnableVertexAttribArray(kGXGLAttrClr0 + c);
    glVertexAttribPointer(kGXGLAttrClr0 + c, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(GXVertex, clr) + 4 * c));
  }
  for (u32 t = 0; t < GX_MAX_TEXCOORD; ++t) {
    glEnableVertexAttribArray(kGXGLAttrTex0 + t);
    glVertexAttribPointer(kGXGLAttrTex0 + t, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, tex) + 8 * t));
  }
  glEnableVertexAttribArray(kGXGLAttrPosMtx);
  glVertexAttribIPointer(kGXGLAttrPosMtx, 1, GL_UNSIGNED_BYTE, stride, at(offsetof(GXVertex, posMtx)));
  glEnableVertexAttribArray(kGXGLAttrTexMtx0);
  glVertexAttribIPointer(kGXGLAttrTexMtx0, 4, GL_UNSIGNED_BYTE, stride, at(offsetof(GXVertex, texMtx)));
  glEnableVertexAttribArray(kGXGLAttrTexMtx4);
  glVertexAttribIPointer(kGXGLAttrTexMtx4, 4, GL_UNSIGNED_BYTE, stride, at(offsetof(GXVertex, texMtx) + 4));

  glGenBuffers(1, &m_ubo);
  glBindBuffer(GL_UNIFORM_BUFFER, m_ubo);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(GXGLUniforms), nullptr, GL_DYNAMIC_DRAW);

  const u8 white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_white);
  glActiveTexture(kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, m_white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFrontFace(GL_CCW);
  glEnable(GL_PROGRAM_POINT_SIZE);
  GXStateReset(m_state);
  ForgetApplied();
}

void GLBackend::Run() {
  Start();
  for (;;) {
    std::vector<u8> records;
    bool present = false;
    u32 presentId = 0;
    u64 ticket = 0;
    {
      std::unique_lock<std::mutex> held(m_lock);
      m_wake.wait_for(held, std::chrono::milliseconds(16), [&] {
        return !m_queue.empty() || (m_presentPending && m_presentAfter <= m_done);
      });
      if (m_presentPending && m_presentAfter <= m_done) {
        present = true;
        presentId = m_presentId;
        ticket = m_presentTicket;
        m_presentPending = false;
      } else if (!m_queue.empty()) {
        records = std::move(m_queue.front());
        m_queue.pop_front();
      }
    }
    if (present) {
      Show(presentId);
      std::lock_guard<std::mutex> guard(m_lock);
      m_presentShown = ticket;
      m_progress.notify_all();
    } else if (!records.empty()) {
      const auto start = std::chrono::steady_clock::now();
      Execute(records);
      Flush();
      glFlush();
      m_busyMicroseconds += static_cast<u64>(
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
      records.clear();
      std::lock_guard<std::mutex> guard(m_lock);
      ++m_done;
      m_spare.push_back(std::move(records));
      m_progress.notify_all();
    } else {
      HostWindowPumpEvents();
    }
  }
}

void GLBackend::ForgetApplied() {
  m_keyValid = false;
  m_rasterValid = false;
  m_bindingsValid = false;
  m_rebind = true;
  m_dirty = true;
}

void GLBackend::Reset() {
  Flush();
  GXStateReset(m_state);
  for (auto& entry : m_textures) {
    glDeleteTextures(1, &entry.second.name);
  }
  for (auto& entry : m_xfbs) {
    glDeleteTextures(1, &entry.second.name);
  }
  m_textures.clear();
  m_xfbs.clear();
  m_xfbGenerations.clear();
  std::memset(m_pending, 0, sizeof(m_pending));
  m_shownId = m_writtenId = ~0u;
  ForgetApplied();
}

void GLBackend::Execute(const std::vector<u8>& records) {
  GXForEachRecord(records, [&](GXRecordKind kind, const u8* payload, u32) {
    switch (kind) {
      case kGXRecReset:
        Reset();
        break;
      case kGXRecState: {
        GXCommand command;
        std::memcpy(&command, payload, sizeof(command));
        GXStateApply(m_state, command);
        m_dirty = true;
        break;
      }
      case kGXRecDraw: {
        GXRecDraw draw;
        std::memcpy(&draw, payload, sizeof(draw));
        Draw(draw, reinterpret_cast<const GXVertex*>(payload + sizeof(GXRecDraw)));
        break;
      }
      case kGXRecTexBind: {
        GXRecTexBind bind;
        std::memcpy(&bind, payload, sizeof(bind));
        m_pending[bind.map] = {bind.id, bind.sampler};
        m_dirty = true;
        break;
      }
      case kGXRecTexUpload: {
        GXRecTexUpload upload;
        std::memcpy(&upload, payload, sizeof(upload));
        Flush();
        Upload(upload);
        break;
      }
      case kGXRecTexRelease: {
        GXRecTexRelease release;
        std::memcpy(&release, payload, sizeof(release));
        Flush();
        auto found = m_textures.find(release.id);
        if (found != m_textures.end()) {
          glDeleteTextures(1, &found->second.name);
          m_textures.erase(found);
          m_bindingsValid = false;
          m_dirty = true;
        }
        break;
      }
      case kGXRecCopyTex: {
        GXRecCopy copy;
        std::memcpy(&copy, payload, sizeof(copy));
        Flush();
        Texture& texture = TargetTexture(m_textures, copy.id, copy.width, copy.height);
        m_frameBuffers.CopyToTexture(m_state, texture.name, copy.width, copy.height);
        if (copy.clear) {
          m_frameBuffers.Clear(m_state, m_state.texCopySrc);
        }
        ForgetApplied();
        break;
      }
      case kGXRecCopyDisp: {
        GXRecCopy copy;
        std::memcpy(&copy, payload, sizeof(copy));
        Flush();
        Texture& texture = TargetTexture(m_xfbs, copy.id, copy.width, copy.height);
        m_frameBuffers.CopyToDisplay(m_state, texture.name, copy.width, copy.height);
        if (copy.clear) {
          m_frameBuffers.Clear(m_state, m_state.dispCopySrc);
        }
        ++m_xfbGenerations[copy.id];
        ForgetApplied();
        break;
      }
    }
  });
}

void GLBackend::Draw(const GXRecDraw& draw, const GXVertex* v) {
  ++m_primitives;
  if (m_dirty) {
    Prepare();
  }
  const GLenum mode = ModeOf(draw.prim);
  if (mode != m_batchMode) {
    Flush();
    m_batchMode = mode;
  }
  const u32 n = draw.count;
  auto add = [&](u32 i) { m_batch.push_back(v[i]); };
  switch (draw.prim) {
    case GX_QUADS:
      for (u32 i = 0; i + 3 < n; i += 4) {
        add(i), add(i + 1), add(i + 2), add(i), add(i + 2), add(i + 3);
      }
      break;
    case GX_TRIANGLESTRIP:
      for (u32 i = 0; i + 2 < n; ++i) {
        if (i & 1) {
          add(i + 1), add(i), add(i + 2);
        } else {
          add(i), add(i + 1), add(i + 2);
        }
      }
      break;
    case GX_TRIANGLEFAN:
      for (u32 i = 1; i + 1 < n; ++i) {
        add(0), add(i), add(i + 1);
      }
      break;
    case GX_TRIANGLES:
      for (u32 i = 0; i + 2 < n; i += 3) {
        add(i), add(i + 1), add(i + 2);
      }
      break;
    case GX_LINES:
      for (u32 i = 0; i + 1 < n; i += 2) {
        add(i), add(i + 1);
      }
      break;
    case GX_LINESTRIP:
      for (u32 i = 0; i + 1 < n; ++i) {
        add(i), add(i + 1);
      }
      break;
    default:
      for (u32 i = 0; i < n; ++i) {
        add(i);
      }
      break;
  }
}

void GLBackend::Prepare() {
  GXGLShaderKey key;
  GXGLMakeShaderKey(m_state, key);
  GXGLUniforms uniforms;
  GXGLFillUniforms(m_state, uniforms);
  const Raster raster = RasterOf(m_state);
  const bool keyChanged = !m_keyValid || !(key == m_key);
  const bool uniformsChanged = !m_uniformsValid || std::memcmp(&uniforms, &m_uniforms, sizeof(uniforms)) != 0;
  const bool rasterChanged = !m_rasterValid || std::memcmp(&raster, &m_raster, sizeof(raster)) != 0;
  const bool bindingsChanged = !m_bindingsValid || std::memcmp(m_pending, m_bound, sizeof(m_pending)) != 0;
  if (keyChanged || uniformsChanged || rasterChanged || bindingsChanged) {
    Flush();
    if (m_rebind) {
      m_frameBuffers.BindDrawingBuffer();
      glBindVertexArray(m_vao);
      glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
      glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_ubo);
      m_rebind = false;
    }
    if (keyChanged) {
      glUseProgram(ProgramFor(key));
      m_key = key;
      m_keyValid = true;
    }
    if (uniformsChanged) {
      glBindBuffer(GL_UNIFORM_BUFFER, m_ubo);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(uniforms), &uniforms);
      m_uniforms = uniforms;
      m_uniformsValid = true;
    }
    if (rasterChanged) {
      ApplyRaster(raster);
      m_raster = raster;
      m_rasterValid = true;
    }
    if (bindingsChanged) {
      ApplyBindings();
    }
  }
  m_dirty = false;
}

void GLBackend::Flush() {
  if (m_batch.empty()) {
    return;
  }
  const size_t bytes = m_batch.size() * sizeof(GXVertex);
  if (bytes > m_vboSize) {
    while (m_vboSize < bytes) {
      m_vboSize *= 2;
    }
    m_vboUsed = m_vboSize;
  }
  if (m_vboUsed + bytes > m_vboSize) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vboSize), nullptr, GL_STREAM_DRAW);
    m_vboUsed = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_vboUsed), static_cast<GLsizeiptr>(bytes), m_batch.data());
  glDrawArrays(m_batchMode, static_cast<GLint>(m_vboUsed / sizeof(GXVertex)), static_cast<GLsizei>(m_batch.size()));
  m_vboUsed += bytes;
  ++m_draws;
  m_batch.clear();
}

GLuint GLBackend::ProgramFor(const GXGLShaderKey& key) {
  auto found = m_programs.find(key);
  if (found != m_programs.end()) {
    return found->second;
  }
  std::string vertex;
  std::string fragment;
  GXGLGenerateShaders(key, vertex, fragment);
  const GLuint program = GXGLBuildProgram(vertex.c_str(), fragment.c_str(), "generated");
  glUniformBlockBinding(program, glGetUniformBlockIndex(program, "GXUniforms"), 0);
  glUseProgram(program);
  for (int m = 0; m < GX_MAX_TEXMAP; ++m) {
    const std::string name = "uMap" + std::to_string(m);
    glUniform1i(glGetUniformLocation(program, name.c_str()), m);
  }
  m_programs.emplace(key, program);
  m_programCount = static_cast<u32>(m_programs.size());
  return program;
}

GLuint GLBackend::SamplerFor(const GXSampler& sampler) {
  const SamplerKey key = {sampler};
  auto found = m_samplers.find(key);
  if (found != m_samplers.end()) {
    return found->second;
  }
  GLuint name = 0;
  glGenSamplers(1, &name);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(Wrap(sampler.wrapS)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(Wrap(sampler.wrapT)));
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(MinFilter(sampler.minFilter)));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, sampler.magFilter == GX_NEAR ? GL_NEAREST : GL_LINEAR);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, sampler.minLod);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, sampler.maxLod);
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, sampler.lodBias);
  m_samplers.emplace(key, name);
  return name;
}

void GLBackend::ApplyBindings() {
  for (u32 m = 0; m < GX_MAX_TEXMAP; ++m) {
    const Binding& binding = m_pending[m];
    GLuint texture = m_white;
    if (binding.id != 0) {
      auto found = m_textures.find(binding.id);
      if (found != m_textures.end()) {
        texture = found->second.name;
      }
    }
    glActiveTexture(GL_TEXTURE0 + m);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(m, SamplerFor(binding.sampler));
  }
  std::memcpy(m_bound, m_pending, sizeof(m_bound));
  m_bindingsValid = true;
}

void GLBackend::Upload(const GXRecTexUpload& upload) {
  auto found = m_textures.find(upload.id);
  if (found == m_textures.end()) {
    GLuint name = 0;
    glGenTextures(1, &name);
    found = m_textures.emplace(upload.id, Texture{name, upload.width, upload.height}).first;
  }
  found->second.width = upload.width;
  found->second.height = upload.height;
  glActiveTexture(kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, found->second.name);
  const u8* texels = upload.texels;
  for (u32 level = 0, w = upload.width, h = upload.height; level < upload.levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    texels += static_cast<size_t>(w) * h * 4;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(upload.levels) - 1);
  delete[] upload.texels;
}

Texture& GLBackend::TargetTexture(std::unordered_map<u32, Texture>& textures, u32 id, u32 width, u32 height) {
  auto found = textures.find(id);
  if (found == textures.end()) {
    GLuint name = 0;
    glGenTextures(1, &name);
    found = textures.emplace(id, Texture{name, 0, 0}).first;
  }
  Texture& texture = found->second;
  if (texture.width != width || texture.height != height) {
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.width = width;
    texture.height = height;
  }
  return texture;
}

void GLBackend::WriteScreenshot(const Texture& picture, u32 width, u32 height) {
  if (m_shotFbo == 0) {
    glGenFramebuffers(1, &m_shotFbo);
  }
  Texture& shot = m_shot;
  if (shot.name == 0) {
    glGenTextures(1, &shot.name);
  }
  if (shot.width != width || shot.height != height) {
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, shot.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    shot.width = width;
    shot.height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_shotFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shot.name, 0);
  if (picture.name != 0) {
    m_frameBuffers.DrawPicture(picture.name, 0, 0, static_cast<int>(width), static_cast<int>(height), false);
  } else {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  std::vector<u8> rgba(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (size_t i = 3; i < rgba.size(); i += 4) {
    rgba[i] = 255;
  }
  const std::string& path = HostGetOptions().screenshot;
  if (!HostWritePng(path, rgba.data(), width, height)) {
    std::fprintf(stderr, "GX: cannot write the screenshot %s\n", path.c_str());
  }
}

void GLBackend::Show(u32 xfbId) {
  const Texture none = {0, 0, 0};
  auto found = m_xfbs.find(xfbId);
  const Texture& picture = found != m_xfbs.end() ? found->second : none;
  const u64 generation = picture.name != 0 ? m_xfbGenerations[xfbId] : 0;
  if (picture.name != 0) {
    m_lastLines = picture.height;
  }
  // The displayed picture: the copy's lines at the display's aspect ratio.
  const f32 aspect = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? 16.0f / 9.0f : 4.0f / 3.0f;
  const u32 height = m_lastLines;
  const u32 width = static_cast<u32>(std::lround(static_cast<f32>(height) * aspect));

  if (!HostGLIsHeadless()) {
    int drawableWidth = 0;
    int drawableHeight = 0;
    HostGLDrawableSize(drawableWidth, drawableHeight);
    if (xfbId != m_shownId || generation != m_shownGeneration || drawableWidth != m_shownWidth ||
        drawableHeight != m_shownHeight) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDisable(GL_SCISSOR_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glViewport(0, 0, drawableWidth, drawableHeight);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      if (picture.name != 0) {
        const f32 scale = std::min(static_cast<f32>(drawableWidth) / static_cast<f32>(width),
                                   static_cast<f32>(drawableHeight) / static_cast<f32>(height));
        const int w = static_cast<int>(std::lround(static_cast<f32>(width) * scale));
        const int h = static_cast<int>(std::lround(static_cast<f32>(height) * scale));
        m_frameBuffers.DrawPicture(picture.name, (drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h, true);
      }
      m_shownId = xfbId;
      m_shownGeneration = generation;
      m_shownWidth = drawableWidth;
      m_shownHeight = drawableHeight;
      HostGLSwap();
      ForgetApplied();
    }
  }
  if (!HostGetOptions().screenshot.empty() && (xfbId != m_writtenId || generation != m_writtenGeneration)) {
    WriteScreenshot(picture, width, height);
    m_writtenId = xfbId;
    m_writtenGeneration = generation;
    ForgetApplied();
  }
  HostWindowPumpEvents();
}

std::atomic<GLBackend*> s_backend{nullptr};
}  // namespace

GXBackend& GXGLGetBackend() {
  GLBackend& backend = HostLasting<GLBackend>();
  s_backend = &backend;
  return backend;
}

GXHostStats GXHostGetStats() {
  const GLBackend* backend = s_backend.load();
  return backend != nullptr ? backend->Stats() : GXHostStats{0, 0, 0, 0};
}
