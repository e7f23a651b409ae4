// The library's own side of the processor: the state the GX calls build, where written
// vertex data goes, the textures and palettes loaded, and the record stream to the back end.
// Like the console's library it is driven from one thread at a time (the game thread, and the
// retrace callback while the game thread waits for it).
#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

#include "Console/GX/GXBackend.h"
#include "Console/GX/GXState.h"
#include "Console/GX/GXStream.h"
#include "Console/GX/GXTextureCache.h"
#include "Console/GX/GXVert.h"
#include "Console/GX/GXVertexDecode.h"

// Display lists and redirected writes hold our own encoding: a tag byte, then
//   kGXListNop: nothing (GXEndDisplayList pads with it);
//   kGXListCommand: a GXCommand of GXCommandSize bytes;
//   primitive | vertex format (0x80..0xBF): a u16 vertex count, then the vertex data.
enum : u8 { kGXListNop = 0x00, kGXListCommand = 0x01 };

// Where written vertex data goes.
enum GXSink : u8 {
  kGXSinkNone,       // nowhere: writing is an error
  kGXSinkPrimitive,  // the vertices of the primitive GXBegin opened
  kGXSinkList,       // the display list being built
  kGXSinkRedirect    // memory, after GXRedirectWriteGatherPipe
};

struct GXFrontEnd {
  GXBackend* backend = nullptr;
  GXBackend* nextBackend = nullptr;  // set by GXHostSetBackend, taken by GXInit
  bool initialised = false;
  GXState state;
  GXArray arrays[GX_VA_MAX_ATTR] = {};
  GXVertexPlan plans[GX_MAX_VTXFMT];
  bool planValid[GX_MAX_VTXFMT] = {};

  GXSink sink = kGXSinkNone;
  // The open primitive.
  u8 prim = 0;
  u8 primFmt = 0;
  u32 primCount = 0;
  std::vector<u8> primData;
  // The display list being built.
  u8* listBase = nullptr;
  u32 listSize = 0;
  bool listOverflow = false;

  GXTexObj maps[GX_MAX_TEXMAP] = {};
  bool mapLoaded[GX_MAX_TEXMAP] = {};
  bool mapResolved[GX_MAX_TEXMAP] = {};
  GXTlutSlot tluts[GX_BIGTLUT3 + 1];
  GXTextureCache textures;

  GXStreamWriter stream;

  // Display copies by destination; read by GXHostShowFrameBuffer on the retrace thread.
  std::mutex xfbLock;
  std::unordered_map<const void*, u32> xfbs;
  u32 nextXfbId = 0;
};

GXFrontEnd& GXGetFrontEnd();

// A state command: carried out now, or stored while a display list is built or the pipe is
// redirected. Stops the program inside an unfinished primitive.
void GXSubmit(const GXCommand& command);

// For calls that hand the processor memory addresses (arrays, textures, palettes, copies,
// display list calls): stops the program unless the call is carried out at once.
void GXRequireImmediate(const char* call);

// Writes bytes through the pipe, wherever it goes.
void GXPipeWriteBytes(const void* data, u32 size);

// Points the pipe at the sink.
void GXSetSink(GXSink sink, u8* base, size_t room);

// Vertices of the open primitive written in full so far.
u32 GXPrimitiveVerticesWritten();

// Decodes count vertices of primitive prim in format fmt from data and hands them on.
void GXDrawVertices(u8 prim, u8 fmt, const u8* data, u32 count);

// The vertex plan of format fmt; stops the program when the description cannot be drawn.
const GXVertexPlan& GXGetVertexPlan(u8 fmt);

// Hands the records written so far to the back end.
void GXSubmitStream();
