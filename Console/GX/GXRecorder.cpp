#include "Console/GX/GXRecorder.h"

#include <cstring>

void GXRecorder::Clear() {
  commands.clear();
  draws.clear();
  uploads.clear();
  textureCopies.clear();
  displayCopies.clear();
  presents.clear();
}

void GXRecorder::Submit(std::vector<u8>&& records) {
  GXForEachRecord(records, [&](GXRecordKind kind, const u8* payload, u32) {
    switch (kind) {
      case kGXRecReset:
        GXStateReset(state);
        std::memset(m_bound, 0, sizeof(m_bound));
        break;
      case kGXRecState: {
        GXCommand command;
        std::memcpy(&command, payload, sizeof(command));
        GXStateApply(state, command);
        commands.push_back(command);
        break;
      }
      case kGXRecDraw: {
        GXRecDraw header;
        std::memcpy(&header, payload, sizeof(header));
        const GXVertex* first = reinterpret_cast<const GXVertex*>(payload + sizeof(GXRecDraw));
        Draw draw = {header.prim, std::vector<GXVertex>(first, first + header.count), state, {}};
        std::memcpy(draw.textures, m_bound, sizeof(m_bound));
        draws.push_back(std::move(draw));
        break;
      }
      case kGXRecTexBind: {
        GXRecTexBind bind;
        std::memcpy(&bind, payload, sizeof(bind));
        m_bound[bind.map] = bind.id;
        break;
      }
      case kGXRecTexUpload: {
        GXRecTexUpload upload;
        std::memcpy(&upload, payload, sizeof(upload));
        u32 bytes = 0;
        for (u32 l = 0, w = upload.width, h = upload.height; l < upload.levels; ++l) {
          bytes += w * h * 4;
          w = w > 1 ? w / 2 : 1;
          h = h > 1 ? h / 2 : 1;
        }
        uploads.push_back({upload.id, upload.width, upload.height, upload.levels,
                           std::vector<u8>(upload.texels, upload.texels + bytes)});
        delete[] upload.texels;
        break;
      }
      case kGXRecCopyTex:
      case kGXRecCopyDisp: {
        GXRecCopy copy;
        std::memcpy(&copy, payload, sizeof(copy));
        (kind == kGXRecCopyTex ? textureCopies : displayCopies).push_back(copy);
        break;
      }
      case kGXRecTexRelease:
        break;
    }
  });
}
