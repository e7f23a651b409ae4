// A back end that keeps what it is given, for tests: every state command, every primitive
// with its decoded vertices and the state it was drawn with, texture uploads and copies.
#pragma once

#include <vector>

#include "Console/GX/GXBackend.h"
#include "Console/GX/GXState.h"
#include "Console/GX/GXStream.h"
#include "Console/GX/GXVertexDecode.h"

class GXRecorder : public GXBackend {
 public:
  struct Draw {
    u8 prim;
    std::vector<GXVertex> vertices;
    GXState state;
    u32 textures[GX_MAX_TEXMAP];  // texture ids bound to the maps
  };
  struct Upload {
    u32 id;
    u32 width, height, levels;
    std::vector<u8> texels;  // RGBA8, every level
  };

  std::vector<GXCommand> commands;
  std::vector<Draw> draws;
  std::vector<Upload> uploads;
  std::vector<GXRecCopy> textureCopies;
  std::vector<GXRecCopy> displayCopies;
  std::vector<u32> presents;
  GXState state;

  void Clear();

  // Keeps what the records hold and takes their uploads' texels.
  void Submit(std::vector<u8>&& records) override;
  // Follows the records' state and texture bindings, and keeps what they hold only when keep
  // is true; their texels stay the caller's. A back end that draws can show it its records
  // and keep only the frames it measures.
  void Follow(const std::vector<u8>& records, bool keep);
  std::vector<u8> TakeBuffer() override { return {}; }
  void Finish() override {}
  void Present(u32 xfbId) override { presents.push_back(xfbId); }
  // The recorder shows nothing, so it has nothing to write.
  bool WriteScreenshot(const std::string&) override { return true; }

 private:
  u32 m_bound[GX_MAX_TEXMAP] = {};
};
