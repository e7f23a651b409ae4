/*
 * Walks buffers of records, keeping a running state and the texture bound to each map, and stores
 * copies of what passes by. A draw is stored with the state and bindings reached at that point, so
 * buffers must arrive in the order they were issued. Submit and Follow share this walk and differ
 * in who owns the upload texels afterwards.
 */
#include "Console/GX/GXRecorder.h"

#include <cstring>

// Empties only the lists. The state and bindings stay, so draws recorded afterwards still carry
// the settings made before.
void GXRecorder::Clear() {
  commands.clear();
  draws.clear();
  uploads.clear();
  textureCopies.clear();
  displayCopies.clear();
  presents.clear();
}

void GXRecorder::Submit(std::vector<u8>&& records) {
  // Must run before the loop below, which frees the texels that Follow copies. They have to come
  // from new[], and nobody else may free them.
  Follow(records, true);
  GXForEachRecord(records, [](GXRecordKind kind, const u8* payload, u32) {
    if (kind == kGXRecTexUpload) {
      GXRecTexUpload upload;
      std::memcpy(&upload, payload, sizeof(upload));
      delete[] upload.texels;
    }
  });
}

void GXRecorder::Follow(const std::vector<u8>& records, bool keep) {
  GXForEachRecord(records, [&](GXRecordKind kind, const u8* payload, u32) {
    switch (kind) {
      case kGXRecReset:
        GXStateReset(state);
        std::memset(m_bound, 0, sizeof(m_bound));
        break;
      case kGXRecState: {
        GXCommand command;
        std::memcpy(&command, payload, sizeof(command));
        // Applied even when keep is false; otherwise draws kept later would carry an outdated
        // state.
        GXStateApply(state, command);
        if (keep) {
          commands.push_back(command);
        }
        break;
      }
      case kGXRecDraw: {
        if (!keep) {
          break;
        }
        GXRecDraw header;
        std::memcpy(&header, payload, sizeof(header));
        const GXVertex* first = reinterpret_cast<const GXVertex*>(payload + sizeof(GXRecDraw));
        // Vertices and state are copied, so later records and the end of the buffer leave the
        // stored draw unchanged.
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
        if (!keep) {
          break;
        }
        GXRecTexUpload upload;
        std::memcpy(&upload, payload, sizeof(upload));
        uploads.push_back({upload.id, upload.width, upload.height, upload.levels,
                           std::vector<u8>(upload.texels, upload.texels + GXTexUploadBytes(upload))});
        break;
      }
      case kGXRecCopyTex:
      case kGXRecCopyDisp: {
        if (!keep) {
          break;
        }
        GXRecCopy copy;
        std::memcpy(&copy, payload, sizeof(copy));
        (kind == kGXRecCopyTex ? textureCopies : displayCopies).push_back(copy);
        break;
      }
      case kGXRecTexRelease:
        // Bindings and stored uploads are left as they are.
        break;
    }
  });
}
