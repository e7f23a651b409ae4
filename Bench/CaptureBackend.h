// A back end for benchmarks that draws through OpenGL and, between StartRecording and
// StopRecording only, also keeps the frame's draws with their state in a recorder; with the
// texels of every texture alive, a peer can draw the same frame.
// Install it before the engine starts (GXHostSetBackend); start-up's frames are drawn and
// not kept.
#pragma once

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Console/GX/GXBackend.h"
#include "Console/GX/GXGLBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Console/GX/GXStream.h"
#include "Console/OS/OSHostAlloc.h"

class CCaptureBackend final : public GXBackend {
 public:
  struct STexture {
    u32 width, height, levels;
    std::vector<u8> texels;  // RGBA8, every level
  };

  void StartRecording() {
    OSHostAllocScope host;
    m_Frame.Clear();
    m_bRecording = true;
  }
  void StopRecording() { m_bRecording = false; }

  // The draws of the recorded frame.
  const GXRecorder& Frame() const { return m_Frame; }
  // The textures alive, by id.
  const std::unordered_map<u32, STexture>& Textures() const { return m_Textures; }

  void Submit(std::vector<u8>&& records) override {
    {
      OSHostAllocScope host;
      KeepTextures(records);
      // Every record carries state on to the frame that is kept.
      m_Frame.Follow(records, m_bRecording);
    }
    GL().Submit(std::move(records));
  }
  std::vector<u8> TakeBuffer() override { return GL().TakeBuffer(); }
  void Finish() override { GL().Finish(); }
  void Present(u32 xfbId) override { GL().Present(xfbId); }
  bool WriteScreenshot(const std::string& path) override { return GL().WriteScreenshot(path); }

 private:
  static GXBackend& GL() { return GXGLGetBackend(); }

  void KeepTextures(const std::vector<u8>& records) {
    GXForEachRecord(records, [&](GXRecordKind kind, const u8* payload, u32) {
      if (kind == kGXRecReset) {
        m_Textures.clear();
      } else if (kind == kGXRecTexUpload) {
        GXRecTexUpload upload;
        std::memcpy(&upload, payload, sizeof(upload));
        m_Textures[upload.id] = {upload.width, upload.height, upload.levels,
                                 std::vector<u8>(upload.texels, upload.texels + GXTexUploadBytes(upload))};
      } else if (kind == kGXRecTexRelease) {
        GXRecTexRelease release;
        std::memcpy(&release, payload, sizeof(release));
        m_Textures.erase(release.id);
      }
    });
  }

  GXRecorder m_Frame;
  std::unordered_map<u32, STexture> m_Textures;
  bool m_bRecording = false;
};
