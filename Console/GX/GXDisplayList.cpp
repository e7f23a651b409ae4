/*
 * Records state calls and primitives into the caller's memory and replays them. One sink at a time
 * takes what is written, so a list or a redirection can begin only when no sink is open, and each
 * has its own closing call. Replay goes tag by tag: padding is skipped, a command is submitted, a
 * primitive is drawn from the vertex bytes in the list.
 */
#include "Console/GX/GXDisplayList.h"

#include <cstdint>
#include <cstring>

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"

namespace {
const char* SinkName(GXSink sink) {
  switch (sink) {
    case kGXSinkPrimitive:
      return "an unfinished primitive";
    case kGXSinkList:
      return "a display list";
    case kGXSinkRedirect:
      return "a redirected write-gather pipe";
    case kGXSinkNone:
      break;
  }
  return "nothing";
}

void RequireNoSink(const char* call) {
  const GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.initialised) {
    GXFatal("%s before GXInit", call);
  }
  if (fe.sink != kGXSinkNone) {
    GXFatal("%s inside %s", call, SinkName(fe.sink));
  }
}
}  // namespace

void GXBeginDisplayList(void* list, u32 size) {
  RequireNoSink("GXBeginDisplayList");
  if ((reinterpret_cast<uintptr_t>(list) & 31) != 0 || (size & 31) != 0 || size == 0) {
    GXFatal("GXBeginDisplayList: a list needs 32-byte aligned memory and a size that is a multiple of 32");
  }
  GXFrontEnd& fe = GXGetFrontEnd();
  fe.listBase = static_cast<u8*>(list);
  fe.listSize = size;
  fe.listOverflow = false;
  GXSetSink(kGXSinkList, fe.listBase, size);
}

u32 GXEndDisplayList() {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (fe.sink != kGXSinkList) {
    GXFatal("GXEndDisplayList without GXBeginDisplayList");
  }
  // The room left in the pipe gives the bytes written: 256 - 186 = 70, padded to 96. The padding
  // stays inside the list because its size is a multiple of 32.
  u32 used = fe.listSize - static_cast<u32>(g_GXHostPipe.room);
  const u32 padded = (used + 31) & ~31u;
  if (!fe.listOverflow) {
    std::memset(fe.listBase + used, kGXListNop, padded - used);
    used = padded;
  }
  GXSetSink(kGXSinkNone, nullptr, 0);
  fe.listBase = nullptr;
  return fe.listOverflow ? 0 : used;
}

void GXCallDisplayList(const void* list, u32 size) {
  GXRequireImmediate("GXCallDisplayList");
  const u8* p = static_cast<const u8*>(list);
  const u8* const end = p + size;
  while (p < end) {
    const u32 at = static_cast<u32>(p - static_cast<const u8*>(list));
    const u8 tag = *p++;
    if (tag == kGXListNop) {
      continue;
    }
    if (tag == kGXListCommand) {
      GXCommand command;
      // A list that ends after the tag yields kGXOpCount, which the range test rejects before
      // GXCommandSize indexes its table.
      const GXOp op = static_cast<GXOp>(p < end ? *p : static_cast<u8>(kGXOpCount));
      if (op >= kGXOpCount || static_cast<u32>(end - p) < GXCommandSize(op)) {
        GXFatal("GXCallDisplayList: a broken command at byte %u", at);
      }
      std::memcpy(&command, p, GXCommandSize(op));
      p += GXCommandSize(op);
      GXSubmit(command);
      continue;
    }
    // A primitive tag is the opcode plus the vertex format: 0x9A is GX_TRIANGLESTRIP with format
    // 2. 0x88 lies in the accepted range but is no primitive.
    if ((tag & 0xC0) != 0x80 || (tag & 0xF8) == 0x88 || end - p < 2) {
      GXFatal("GXCallDisplayList: byte %u (0x%02X) begins no command", at, tag);
    }
    u16 count;
    // Copied bytewise because the count may lie at an odd address.
    std::memcpy(&count, p, sizeof(count));
    p += sizeof(count);
    const u8 fmt = tag & 7;
    // The vertex size is looked up at replay, so the layout then in force must match the recorded
    // vertices.
    const u32 bytes = count * GXGetVertexPlan(fmt).size;
    if (static_cast<u32>(end - p) < bytes) {
      GXFatal("GXCallDisplayList: the list ends inside the primitive at byte %u", at);
    }
    if (count != 0) {
      GXDrawVertices(tag & 0xF8, fmt, p, count);
    }
    p += bytes;
  }
}

void GXRedirectWriteGatherPipe(void* ptr) {
  RequireNoSink("GXRedirectWriteGatherPipe");
  // The sink gets no real limit, so ptr must have room for all that is written before the restore.
  GXSetSink(kGXSinkRedirect, static_cast<u8*>(ptr), SIZE_MAX);
}

void GXRestoreWriteGatherPipe() {
  if (GXGetFrontEnd().sink != kGXSinkRedirect) {
    GXFatal("GXRestoreWriteGatherPipe without GXRedirectWriteGatherPipe");
  }
  GXSetSink(kGXSinkNone, nullptr, 0);
}
