// The graphics processor's objects that callers own: colours, texture, palette and light
// objects, the command FIFO and the render modes.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/Types.h"

typedef struct _GXColor {
  u8 r, g, b, a;
} GXColor;

typedef struct _GXColorS10 {
  s16 r, g, b, a;
} GXColorS10;

// A texture as GXInitTexObj* describe it; GXLoadTexObj hands it to a texture map. The fields
// are the library's: fill them only through the GXInitTexObj* functions.
typedef struct _GXTexObj {
  const void* data;
  u16 width;
  u16 height;
  u32 format;  // a GXTexFmt, or a GXCITexFmt when ci is set
  u8 ci;
  u8 tlut;  // GXTlut of a colour-index texture
  u8 wrapS;
  u8 wrapT;
  u8 mipmap;
  u8 minFilter;
  u8 magFilter;
  u8 biasClamp;
  u8 edgeLod;
  u8 maxAniso;
  f32 minLod;
  f32 maxLod;
  f32 lodBias;
  u32 stamp;  // when it was last defined (see GXInitTexObj)
} GXTexObj;

typedef struct _GXTlutObj {
  const void* data;
  u32 format;  // GXTlutFmt
  u16 entries;
} GXTlutObj;

// A light as GXInitLight* describe it; GXLoadLightObjImm loads it into a light slot.
typedef struct _GXLightObj {
  GXColor color;
  f32 pos[3];
  f32 dir[3];
  f32 a[3];  // angle attenuation
  f32 k[3];  // distance attenuation
} GXLightObj;

// The command FIFO that GXInit is given. The PC keeps its commands elsewhere.
typedef struct _GXFifoObj {
  void* base;
  u32 size;
} GXFifoObj;

// A video mode with its drawing buffer, display copy and filters.
typedef struct _GXRenderModeObj {
  u32 viTVmode;
  u16 fbWidth;
  u16 efbHeight;
  u16 xfbHeight;
  u16 viXOrigin;
  u16 viYOrigin;
  u16 viWidth;
  u16 viHeight;
  u32 xFBmode;
  u8 field_rendering;
  u8 aa;
  u8 sample_pattern[12][2];
  u8 vfilter[7];
} GXRenderModeObj;
