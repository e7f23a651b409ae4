/*
 * Carries out record buffers with OpenGL on a thread of its own. Callers queue buffers, presents
 * and screenshot requests under one lock, and Run takes them up one at a time. Execute replays the
 * records into a private GXState and collects vertices in a batch; Prepare compares the wanted
 * shader, uniforms, raster state and textures with those applied, and flushes the batch before
 * changing any of them. Counts of submitted and finished buffers keep presents and screenshots
 * behind the drawing they depend on.
 */
#include "Console/GX/GXGLBackend.h"

#include <atomic>
#include <chrono>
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
#include "Console/GX/GXGLDisplay.h"
#include "Console/GX/GXGLFrameBuffers.h"
#include "Console/GX/GXGLPrimitives.h"
#include "Console/GX/GXGLRaster.h"
#include "Console/GX/GXGLShaderGen.h"
#include "Console/GX/GXGLShaderKey.h"
#include "Console/GX/GXGLTextures.h"
#include "Console/GX/GXGLUniforms.h"
#include "Console/GX/GXHost.h"
#include "Console/GX/GXStream.h"
#include "Console/Host/GLContext.h"
#include "Console/Host/Lasting.h"
#include "Console/Host/Options.h"
#include "Console/VI/VI.h"
#include "Console/Host/Window.h"
#include "Console/OS/OSHostAlloc.h"

namespace {
// Submitted buffers waiting at most; a caller further ahead waits for the drawing thread.
const size_t kMaxQueued = 16;
const size_t kInitialVertexBytes = 8 << 20;
// Uniform values are written one after the other into this much buffer, so that an update
// never waits for the draws that read the previous values.
const size_t kUniformRingBytes = 4 << 20;

class GLBackend final : public GXBackend {
 public:
  GLBackend() {
    OSHostAllocScope host;
    // Members with initialisers are set up before the constructor body, so the thread finds them
    // ready. It is detached and uses this object for good, so the object must never be destroyed.
    std::thread([this] { Run(); }).detach();
  }

  // The drawing thread never takes the interrupt lock, so callers may wait holding it.
  void Submit(std::vector<u8>&& records) override {
    // Decided at submission and kept beside the buffer, because the frame count may have moved on
    // by the time the buffer is carried out.
    const bool drawn = GXHostPicturesWanted(VIHostGetFrameCount());
    std::unique_lock<std::mutex> held(m_lock);
    // Caps how far the game can run ahead: with 16 buffers waiting, the caller sleeps until the
    // drawing thread has taken one and reports progress.
    m_progress.wait(held, [&] { return m_queue.size() < kMaxQueued; });
    OSHostAllocScope host;
    m_queue.push_back(std::move(records));
    m_queueDrawn.push_back(drawn);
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
    // A buffer counts as done only after its OpenGL calls are issued, so one already taken from
    // the queue is waited for too. The GPU may still be working on it.
    m_progress.wait(held, [&] { return m_done == m_submitted; });
  }

  void Present(u32 xfbId) override {
    std::lock_guard<std::mutex> guard(m_lock);
    // There is one slot: a present not yet served is replaced by the next.
    m_presentPending = true;
    m_presentId = xfbId;
    m_presentRetrace = VIGetRetraceCount();
    // Holds the picture back until every buffer submitted before this call has been carried out.
    m_presentAfter = m_submitted;
    // Id 0 shows black; screenshots and frame hashes keep using the last real picture.
    if (xfbId != 0) {
      m_lastPictureId = xfbId;
    }
    m_wake.notify_one();
  }

  bool WriteScreenshot(const std::string& path) override {
    std::unique_lock<std::mutex> held(m_lock);
    m_shotPending = true;
    m_shotPath = path;
    m_shotAfter = m_submitted;
    m_wake.notify_one();
    // Blocks until the drawing thread has tried to write the file and left its result in
    // m_shotWritten.
    m_progress.wait(held, [&] { return !m_shotPending; });
    return m_shotWritten;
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
  // Brings GL to the state of the next draw, drawing what was batched first when it differs.
  void Prepare();
  // Draws the batched vertices.
  void Flush();
  GLuint ProgramFor(const GXGLShaderKey& key);
  void Show(u32 xfbId);
  // The shown frame's line of the frame-hash file, when one is asked for: the picture of
  // display copy xfbId, as a screenshot takes it.
  void LogFrameHash(u32 xfbId, u32 retrace);
  // After copies and pictures: everything is set again before the next draw.
  void ForgetApplied();

  // Shared with the callers.
  std::mutex m_lock;
  // Wakes the drawing thread; m_progress wakes callers waiting for room, for completion or for a
  // screenshot.
  std::condition_variable m_wake;
  std::condition_variable m_progress;
  std::deque<std::vector<u8>> m_queue;
  std::deque<bool> m_queueDrawn;  // beside each buffer of m_queue: whether it is drawn
  // Emptied buffers on their way back to TakeBuffer, which keep their capacity.
  std::vector<std::vector<u8>> m_spare;
  u64 m_submitted = 0;
  u64 m_done = 0;
  bool m_presentPending = false;
  u32 m_presentId = 0;
  u32 m_presentRetrace = 0;  // the game's retrace count when it presented
  u64 m_presentAfter = 0;
  u32 m_lastPictureId = 0;  // the last display copy presented while the picture was not black
  bool m_shotPending = false;
  bool m_shotWritten = false;
  std::string m_shotPath;
  u64 m_shotAfter = 0;
  std::atomic<u32> m_programCount{0};
  // Whether the records being carried out are drawn: only those submitted while their
  // pictures may be seen (GXHostPicturesWanted). The drawing thread's own.
  bool m_drawing = true;
  std::atomic<u64> m_draws{0};
  std::atomic<u64> m_primitives{0};
  std::atomic<u64> m_busyMicroseconds{0};

  // The drawing thread's own.
  std::FILE* m_frameHashes = nullptr;
  GXState m_state;
  // Something may differ from what OpenGL has, so the next draw has to go through Prepare.
  bool m_dirty = true;
  bool m_rebind = true;
  GXGLFrameBuffers m_frameBuffers;
  GXGLTextures m_textures;
  // Kept apart from m_textures because display copies are numbered by a counter of their own, and
  // the ids could coincide.
  GXGLTextures m_displayCopies;
  std::unordered_map<u32, u64> m_copyGenerations;  // display copies made into each
  GXGLDisplay m_display;
  GLuint m_vao = 0, m_vbo = 0, m_ubo = 0;
  size_t m_vboSize = kInitialVertexBytes;
  size_t m_vboUsed = 0;
  size_t m_uboStride = sizeof(GXGLUniforms);
  size_t m_uboUsed = 0;
  size_t m_uboAt = 0;  // where the current values are
  std::unordered_map<GXGLShaderKey, GLuint, GXGLShaderKeyHash> m_programs;
  GXGLShaderKey m_key;
  bool m_keyValid = false;
  GXGLUniforms m_uniforms;
  bool m_uniformsValid = false;
  GXGLRaster m_raster;
  bool m_rasterValid = false;
  // The bindings the records ask for; m_bound holds those last handed to OpenGL.
  GXGLBinding m_pending[GX_MAX_TEXMAP] = {};
  GXGLBinding m_bound[GX_MAX_TEXMAP] = {};
  bool m_bindingsValid = false;
  std::vector<GXVertex> m_batch;
  GLenum m_batchMode = GL_TRIANGLES;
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
  // With a buffer bound, OpenGL takes the pointer argument as a byte offset into it.
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(kGXGLAttrPos);
  glVertexAttribPointer(kGXGLAttrPos, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, pos)));
  glEnableVertexAttribArray(kGXGLAttrNrm);
  glVertexAttribPointer(kGXGLAttrNrm, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GXVertex, nrm)));
  for (u32 c = 0; c < 2; ++c) {
    glEnableVertexAttribArray(kGXGLAttrClr0 + c);
    // Normalised: bytes 0 to 255 reach the shader as 0.0 to 1.0.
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
  glBufferData(GL_UNIFORM_BUFFER, kUniformRingBytes, nullptr, GL_STREAM_DRAW);
  GLint alignment = 256;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  const size_t align = static_cast<size_t>(alignment);
  // Rounds up to the next multiple, since a bound uniform range must start on this alignment: 1000
  // bytes with an alignment of 256 take 1024.
  m_uboStride = (sizeof(GXGLUniforms) + align - 1) / align * align;

  m_textures.Create();
  // Rows of pixels are packed without padding; the default of 4 would misread a row of 3 bytes.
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
    bool shot = false;
    u32 presentId = 0;
    u32 presentRetrace = 0;
    u32 shotId = 0;
    std::string shotPath;
    {
      std::unique_lock<std::mutex> held(m_lock);
      // The timeout lets the loop handle window events even when no work arrives.
      m_wake.wait_for(held, std::chrono::milliseconds(16), [&] {
        return !m_queue.empty() || (m_presentPending && m_presentAfter <= m_done) ||
               (m_shotPending && m_shotAfter <= m_done);
      });
      // Due presents and screenshots go ahead of waiting buffers, which could overwrite the
      // picture. A present made after 5 submissions is served once m_done is 5, even if buffers 6
      // and 7 are queued.
      if (m_presentPending && m_presentAfter <= m_done) {
        present = true;
        presentId = m_presentId;
        presentRetrace = m_presentRetrace;
        shotId = m_lastPictureId;
        m_presentPending = false;
      } else if (m_shotPending && m_shotAfter <= m_done) {
        // m_shotPending stays set until the file has been dealt with, since WriteScreenshot waits
        // for it to clear.
        shot = true;
        shotId = m_lastPictureId;
        shotPath = m_shotPath;
      } else if (!m_queue.empty()) {
        // Buffers must not be empty: an empty one would pass for idle time below and not be
        // counted in m_done. GXSubmitStream hands on none.
        records = std::move(m_queue.front());
        m_queue.pop_front();
        m_drawing = m_queueDrawn.front();
        m_queueDrawn.pop_front();
      }
    }
    if (present) {
      Show(presentId);
      LogFrameHash(shotId, presentRetrace);
      HostWindowPumpEvents();
    } else if (shot) {
      const bool written = m_display.WriteScreenshot(m_frameBuffers, m_displayCopies.Find(shotId), shotPath);
      ForgetApplied();
      std::lock_guard<std::mutex> guard(m_lock);
      m_shotPending = false;
      m_shotWritten = written;
      m_progress.notify_all();
    } else if (!records.empty()) {
      const auto start = std::chrono::steady_clock::now();
      Execute(records);
      // No batch outlives its buffer, so a picture taken between buffers is complete, and a change
      // of m_drawing cannot catch vertices still waiting.
      Flush();
      glFlush();
      if (HostGetOptions().verbose) {
        // OpenGL hands out one recorded error per call, hence the loop.
        for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
          std::fprintf(stderr, "GX: OpenGL error 0x%X\n", error);
        }
      }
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

// Uniforms are left out on purpose: their values are still in the buffer, and rebinding the range
// at m_uboAt brings them back. Vertices still batched must be flushed before the foreign OpenGL
// calls, as this does not draw them.
void GLBackend::ForgetApplied() {
  m_keyValid = false;
  m_rasterValid = false;
  m_bindingsValid = false;
  m_rebind = true;
  m_dirty = true;
}

void GLBackend::Reset() {
  // The batch still needs the old state's textures, so it is drawn before they are released.
  // Compiled programs survive the reset.
  Flush();
  GXStateReset(m_state);
  m_textures.ReleaseAll();
  m_displayCopies.ReleaseAll();
  m_copyGenerations.clear();
  std::memset(m_pending, 0, sizeof(m_pending));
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
        // Only marks the change. The comparison waits for the next draw, so state set and then
        // restored in between does not break the batch.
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
        // Batched vertices may use the texels about to be replaced, so they are drawn first.
        Flush();
        m_textures.Upload(upload);
        break;
      }
      case kGXRecTexRelease: {
        GXRecTexRelease release;
        std::memcpy(&release, payload, sizeof(release));
        Flush();
        // When Release returns true the textures are bound again before the next draw, even if the
        // wanted bindings have not changed.
        if (m_textures.Release(release.id)) {
          m_bindingsValid = false;
          m_dirty = true;
        }
        break;
      }
      case kGXRecCopyTex: {
        GXRecCopy copy;
        std::memcpy(&copy, payload, sizeof(copy));
        // The copy has to contain everything drawn so far, including what is still batched.
        Flush();
        GXGLTexture& texture = m_textures.CopyTarget(copy.id, copy.width, copy.height);
        m_frameBuffers.CopyToTexture(m_state, texture.name, copy.width, copy.height);
        // Clearing comes after the copy, because it wipes the rectangle just read.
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
        GXGLTexture& texture = m_displayCopies.CopyTarget(copy.id, copy.width, copy.height);
        // A display copy no one sees is not shaded.
        if (m_drawing) {
          m_frameBuffers.CopyToDisplay(m_state, texture.name, copy.width, copy.height);
        }
        if (copy.clear) {
          m_frameBuffers.Clear(m_state, m_state.dispCopySrc);
        }
        // The id stays the same for a destination, so this count is what tells Show that the
        // picture behind it is new.
        ++m_copyGenerations[copy.id];
        ForgetApplied();
        break;
      }
    }
  });
}

void GLBackend::Draw(const GXRecDraw& draw, const GXVertex* v) {
  ++m_primitives;
  // Skipped primitives are still counted. m_dirty stays set, so the first one drawn later picks up
  // all state changes made meanwhile.
  if (!m_drawing) {
    return;
  }
  if (m_dirty) {
    Prepare();
  }
  const GLenum mode = GXGLModeOf(draw.prim);
  // A batch becomes a single glDrawArrays call and so holds one mode only. Flush must run before
  // m_batchMode changes, as it draws with the old mode.
  if (mode != m_batchMode) {
    Flush();
    m_batchMode = mode;
  }
  GXGLAppendPrimitive(draw.prim, v, draw.count, m_batch);
}

void GLBackend::Prepare() {
  GXGLShaderKey key;
  GXGLMakeShaderKey(m_state, key);
  GXGLUniforms uniforms;
  GXGLFillUniforms(m_state, uniforms);
  const GXGLRaster raster = GXGLRasterOf(m_state);
  const bool keyChanged = !m_keyValid || !(key == m_key);
  const bool uniformsChanged = !m_uniformsValid || std::memcmp(&uniforms, &m_uniforms, sizeof(uniforms)) != 0;
  const bool rasterChanged = !m_rasterValid || std::memcmp(&raster, &m_raster, sizeof(raster)) != 0;
  const bool bindingsChanged = !m_bindingsValid || std::memcmp(m_pending, m_bound, sizeof(m_pending)) != 0;
  if (keyChanged || uniformsChanged || rasterChanged || bindingsChanged) {
    // The batched vertices belong to the state still applied, so they are drawn before anything is
    // changed.
    Flush();
    if (m_rebind) {
      m_frameBuffers.BindDrawingBuffer();
      glBindVertexArray(m_vao);
      glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
      glBindBufferRange(GL_UNIFORM_BUFFER, 0, m_ubo, static_cast<GLintptr>(m_uboAt), sizeof(GXGLUniforms));
      m_rebind = false;
    }
    if (keyChanged) {
      glUseProgram(ProgramFor(key));
      m_key = key;
      m_keyValid = true;
    }
    if (uniformsChanged) {
      glBindBuffer(GL_UNIFORM_BUFFER, m_ubo);
      // At the end of the ring new storage is requested and writing starts at 0 again; the driver
      // keeps the old storage for draws still reading it. A stride of 4096 allows 1024 updates per
      // round.
      if (m_uboUsed + m_uboStride > kUniformRingBytes) {
        glBufferData(GL_UNIFORM_BUFFER, kUniformRingBytes, nullptr, GL_STREAM_DRAW);
        m_uboUsed = 0;
      }
      m_uboAt = m_uboUsed;
      m_uboUsed += m_uboStride;
      glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(m_uboAt), sizeof(uniforms), &uniforms);
      glBindBufferRange(GL_UNIFORM_BUFFER, 0, m_ubo, static_cast<GLintptr>(m_uboAt), sizeof(GXGLUniforms));
      m_uniforms = uniforms;
      m_uniformsValid = true;
    }
    if (rasterChanged) {
      GXGLApplyRaster(raster);
      m_raster = raster;
      m_rasterValid = true;
    }
    if (bindingsChanged) {
      m_textures.Bind(m_pending);
      std::memcpy(m_bound, m_pending, sizeof(m_bound));
      m_bindingsValid = true;
    }
  }
  // Cleared even if nothing differed, so the next draws skip the comparison.
  m_dirty = false;
}

void GLBackend::Flush() {
  if (m_batch.empty()) {
    return;
  }
  const size_t bytes = m_batch.size() * sizeof(GXVertex);
  if (bytes > m_vboSize) {
    // Doubles until the batch fits: 20 MiB turn 8 MiB into 32. Marking the buffer as full then
    // forces the reallocation below, which applies the new size.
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
  // The division is exact, since the used part starts at 0 and grows by whole vertices.
  glDrawArrays(m_batchMode, static_cast<GLint>(m_vboUsed / sizeof(GXVertex)), static_cast<GLsizei>(m_batch.size()));
  m_vboUsed += bytes;
  ++m_draws;
  m_batch.clear();
}

GLuint GLBackend::ProgramFor(const GXGLShaderKey& key) {
  // Programs are kept for good, so each key is generated and compiled once.
  auto found = m_programs.find(key);
  if (found != m_programs.end()) {
    return found->second;
  }
  std::string vertex;
  std::string fragment;
  GXGLGenerateShaders(key, vertex, fragment);
  const GLuint program = GXGLBuildProgram(vertex.c_str(), fragment.c_str(), "generated");
  // Block binding 0 is the index Prepare binds the uniform range to.
  glUniformBlockBinding(program, glGetUniformBlockIndex(program, "GXUniforms"), 0);
  // glUniform1i acts on the program in use. Each sampler is tied to the unit of its own number
  // once; a map the shader does not read has location -1, which OpenGL ignores.
  glUseProgram(program);
  for (int m = 0; m < GX_MAX_TEXMAP; ++m) {
    const std::string name = "uMap" + std::to_string(m);
    glUniform1i(glGetUniformLocation(program, name.c_str()), m);
  }
  m_programs.emplace(key, program);
  m_programCount = static_cast<u32>(m_programs.size());
  return program;
}

void GLBackend::Show(u32 xfbId) {
  const GXGLTexture* picture = m_displayCopies.Find(xfbId);
  // Looked up only for a picture that exists, so the map gains no entries for unknown ids.
  const u64 generation = picture != nullptr ? m_copyGenerations[xfbId] : 0;
  if (m_display.Show(m_frameBuffers, xfbId, picture, generation)) {
    ForgetApplied();
  }
}

void GLBackend::LogFrameHash(u32 xfbId, u32 retrace) {
  const std::string& path = HostGetOptions().frameHashes;
  if (path.empty()) {
    return;
  }
  // Opened at the first picture, replacing an old file. If that fails, it is tried again at the
  // next one.
  if (m_frameHashes == nullptr) {
    m_frameHashes = std::fopen(path.c_str(), "w");
    if (m_frameHashes == nullptr) {
      std::fprintf(stderr, "frame hashes %s could not be written\n", path.c_str());
      return;
    }
  }
  const u64 hash = m_display.HashPicture(m_frameBuffers, m_displayCopies.Find(xfbId));
  ForgetApplied();
  std::fprintf(m_frameHashes, "%u %016llx\n", retrace, static_cast<unsigned long long>(hash));
  // Flushed after every line, so the lines written survive if the program ends abruptly.
  std::fflush(m_frameHashes);
}

// Stays null until the back end is first asked for, so that GXHostGetStats can answer with zeros
// without creating it and starting its thread.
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
