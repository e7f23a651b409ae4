/*
 * Routes commands and vertex bytes according to one shared sink. Without a sink a command changes
 * the state and is recorded in the stream; while a list is built or the pipe redirected it is
 * encoded as bytes; inside a primitive it stops the program. Vertex bytes pass through the global
 * pipe, and the write that completes a primitive sets off GXDrawVertices, which binds textures and
 * decodes the vertices into the stream. GXSubmitStream then trades the filled buffer for an empty
 * one from the back end.
 */
#include "Console/GX/GXFrontEnd.h"

#include <cstddef>
#include <cstring>

#include "Console/GX/GXError.h"
#include "Console/Host/Lasting.h"
#include "Console/OS/OSHostAlloc.h"

GXHostPipe g_GXHostPipe = {nullptr, 0};

namespace {
// Records are handed on at least this often, so the back end works while the frame is built.
const size_t kSubmitBytes = 1 << 20;

void Execute(const GXCommand& command) {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.initialised) {
    GXFatal("%s before GXInit", GXCommandName(command.op));
  }
  GXStateApply(fe.state, command);
  switch (command.op) {
    case kGXOpClearVtxDesc:
    case kGXOpVtxDesc:
    case kGXOpVtxAttrFmt:
      // Plans are derived from the vertex description and formats, so all of them lapse here;
      // GXGetVertexPlan makes each again when it is next needed.
      std::memset(fe.planValid, 0, sizeof(fe.planValid));
      break;
    case kGXOpInvalidateTexAll:
      fe.textures.Invalidate();
      // Has to go with the cache's invalidation: a map still marked resolved would be skipped by
      // ResolveTextures and keep its old binding.
      std::memset(fe.mapResolved, 0, sizeof(fe.mapResolved));
      break;
    default:
      break;
  }
  // The back end applies the same command to a state of its own, so both sides stay in step.
  fe.stream.State(command);
}

GXSampler SamplerOf(const GXTexObj& obj) {
  GXSampler sampler = {};
  sampler.wrapS = obj.wrapS;
  sampler.wrapT = obj.wrapT;
  sampler.minFilter = obj.minFilter;
  sampler.magFilter = obj.magFilter;
  sampler.maxAniso = obj.maxAniso;
  sampler.minLod = obj.minLod;
  sampler.maxLod = obj.maxLod;
  sampler.lodBias = obj.lodBias;
  return sampler;
}

// Binds the textures the active stages read, decoding those whose memory is new or changed.
void ResolveTextures(GXFrontEnd& fe) {
  for (u32 s = 0; s < fe.state.numTevStages; ++s) {
    const u16 map = fe.state.tev[s].texMap;
    // Skips stages without a texture and maps already bound: two stages reading map 2 cause one
    // record.
    if ((map & GX_TEX_DISABLE) != 0 || (map & 0xFF) >= GX_MAX_TEXMAP || fe.mapResolved[map & 0xFF]) {
      continue;
    }
    const u32 m = map & 0xFF;
    GXRecTexBind bind = {};
    bind.map = static_cast<u8>(m);
    // A map with nothing loaded is still recorded, with id 0, so the back end does not go on using
    // an earlier binding.
    if (fe.mapLoaded[m]) {
      const GXTexObj& obj = fe.maps[m];
      // Has the stream to write to and runs before TexBind, so anything it records comes ahead of
      // the binding that uses it.
      bind.id = fe.textures.Resolve(obj, obj.ci ? &fe.tluts[obj.tlut] : nullptr, fe.stream);
      bind.sampler = SamplerOf(obj);
    }
    fe.stream.TexBind(bind);
    fe.mapResolved[m] = true;
  }
}
}  // namespace

GXFrontEnd& GXGetFrontEnd() { return HostLasting<GXFrontEnd>(); }

u32 GXPrimitiveVerticesWritten() {
  const GXFrontEnd& fe = GXGetFrontEnd();
  const u32 vertexSize = GXGetVertexPlan(fe.primFmt).size;
  // The bytes written are the total less the room left, and the division drops a vertex begun but
  // not finished. With 4 vertices of 16 bytes and 40 bytes of room, 24 are written, which makes 1.
  return static_cast<u32>((fe.primCount * vertexSize - g_GXHostPipe.room) / vertexSize);
}

void GXSetSink(GXSink sink, u8* base, size_t room) {
  GXGetFrontEnd().sink = sink;
  g_GXHostPipe = {base, room};
}

void GXPipeWriteBytes(const void* data, u32 size) {
  GXHostPipe& pipe = g_GXHostPipe;
  // Strictly greater: a write that exactly fills the room must take the slow path, since that is
  // where a completed primitive is drawn.
  if (pipe.room > size) {
    std::memcpy(pipe.cursor, data, size);
    pipe.cursor += size;
    pipe.room -= size;
  } else {
    GXHostPipeWriteSlow(data, size);
  }
}

void GXHostPipeWriteSlow(const void* data, u32 size) {
  GXFrontEnd& fe = GXGetFrontEnd();
  GXHostPipe& pipe = g_GXHostPipe;
  switch (fe.sink) {
    case kGXSinkNone:
      GXFatal("vertex data written outside GXBegin and display lists");
    case kGXSinkPrimitive:
      if (size > pipe.room) {
        GXFatal("more vertex data than the %u vertices GXBegin announced", fe.primCount);
      }
      std::memcpy(pipe.cursor, data, size);
      pipe.cursor += size;
      pipe.room -= size;
      if (pipe.room == 0) {
        // The primitive is closed before it is drawn. This also resets the global that pipe refers
        // to.
        GXSetSink(kGXSinkNone, nullptr, 0);
        GXDrawVertices(fe.prim, fe.primFmt, fe.primData.data(), fe.primCount);
      }
      return;
    case kGXSinkList:
      if (size > pipe.room) {
        fe.listOverflow = true;
        // With no room left, later writes overflow as well, so a smaller one cannot slip in behind
        // the gap.
        pipe.room = 0;
        return;
      }
      [[fallthrough]];
    case kGXSinkRedirect:
      std::memcpy(pipe.cursor, data, size);
      pipe.cursor += size;
      pipe.room -= size;
      return;
  }
}

void GXSubmit(const GXCommand& command) {
  const GXFrontEnd& fe = GXGetFrontEnd();
  switch (fe.sink) {
    case kGXSinkNone:
      Execute(command);
      return;
    case kGXSinkPrimitive:
      GXFatal("%s inside a primitive: %u of its %u vertices written", GXCommandName(command.op),
              GXPrimitiveVerticesWritten(), fe.primCount);
    case kGXSinkList:
    case kGXSinkRedirect: {
      // The tag, the op, zero padding, the payload.
      u8 bytes[1 + sizeof(GXCommand)] = {kGXListCommand, command.op};
      const size_t payload = offsetof(GXCommand, attr);
      const u32 size = GXCommandSize(command.op);
      // Copies from the payload on, so the bytes between op and payload stay zero instead of
      // taking whatever the command's padding holds. With a payload at offset 4 and a size of 12,
      // 8 bytes are copied and 13 written.
      std::memcpy(bytes + 1 + payload, reinterpret_cast<const u8*>(&command) + payload, size - payload);
      GXPipeWriteBytes(bytes, 1 + size);
      return;
    }
  }
}

void GXRequireImmediate(const char* call) {
  const GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.initialised) {
    GXFatal("%s before GXInit", call);
  }
  switch (fe.sink) {
    case kGXSinkNone:
      return;
    case kGXSinkPrimitive:
      GXFatal("%s inside a primitive: %u of its %u vertices written", call, GXPrimitiveVerticesWritten(), fe.primCount);
    case kGXSinkList:
      GXFatal("%s cannot be stored in a display list", call);
    case kGXSinkRedirect:
      GXFatal("%s while the write-gather pipe is redirected", call);
  }
}

const GXVertexPlan& GXGetVertexPlan(u8 fmt) {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (!fe.planValid[fmt]) {
    const char* error = "";
    if (!GXMakeVertexPlan(fe.state, fmt, fe.plans[fmt], error)) {
      GXFatal("GXBegin: vertex format %u: %s", fmt, error);
    }
    fe.planValid[fmt] = true;
  }
  return fe.plans[fmt];
}

void GXDrawVertices(u8 prim, u8 fmt, const u8* data, u32 count) {
  GXFrontEnd& fe = GXGetFrontEnd();
  const GXVertexPlan& plan = GXGetVertexPlan(fmt);
  // Writes records of its own, so it has to be done before BeginDraw opens the draw record.
  ResolveTextures(fe);
  GXVertex* out = fe.stream.BeginDraw(prim, count);
  fe.stream.EndDraw(GXDecodeVertices(fe.state, fe.arrays, plan, data, count, out));
  // Checked after draws only; state records alone do not trigger a submit here.
  if (fe.stream.Bytes().size() >= kSubmitBytes) {
    GXSubmitStream();
  }
}

void GXSubmitStream() {
  GXFrontEnd& fe = GXGetFrontEnd();
  if (fe.stream.Empty()) {
    return;
  }
  // The buffer itself is moved away, so a spare one takes its place, and clear makes sure it
  // starts empty whatever it held.
  fe.backend->Submit(std::move(fe.stream.Bytes()));
  fe.stream.Bytes() = fe.backend->TakeBuffer();
  fe.stream.Bytes().clear();
}
