/*
 * Describes textures and palettes in caller-owned objects and loads them into the front end. The
 * init calls store a pointer to the data and copy none of it, so that memory has to stay valid
 * until it is read. GXLoadTexObj copies the object into a map, while GXLoadTlut copies the palette
 * entries themselves. Both write to the front end directly instead of through GXSubmit, and clear
 * mapResolved for the maps they affect.
 */
#include "Console/GX/GXTexture.h"

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"
#include "Console/GX/GXHash.h"
#include "Console/GX/GXTextureDecode.h"
#include "Console/OS/OSHostAlloc.h"

namespace {
const u16 kMaxTextureSide = 1024;

// Sets every field but format, ci and tlut, which the callers fill. Because it resets filters and
// LOD to defaults, GXInitTexObjLOD and GXInitTexObjFilter have to come after it.
void InitCommon(const char* call, GXTexObj* obj, const void* image, u16 width, u16 height, GXTexWrapMode wrapS,
                GXTexWrapMode wrapT, GXBool mipmap) {
  if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
    GXFatal("%s: a %ux%u texture is not possible", call, width, height);
  }
  GXCheckRange(call, "wrap mode", wrapS, GX_MAX_TEXWRAPMODE);
  GXCheckRange(call, "wrap mode", wrapT, GX_MAX_TEXWRAPMODE);
  obj->data = image;
  obj->width = width;
  obj->height = height;
  obj->wrapS = static_cast<u8>(wrapS);
  obj->wrapT = static_cast<u8>(wrapT);
  obj->mipmap = mipmap;
  obj->minFilter = mipmap ? GX_LIN_MIP_LIN : GX_LINEAR;
  obj->magFilter = GX_LINEAR;
  obj->minLod = 0.0f;
  // A side of 1024 halves to 1 in ten steps, so 10 reaches the smallest level of the largest
  // texture allowed.
  obj->maxLod = mipmap ? 10.0f : 0.0f;
  obj->lodBias = 0.0f;
  obj->biasClamp = GX_FALSE;
  obj->edgeLod = GX_TRUE;
  obj->maxAniso = GX_ANISO_1;
  obj->stamp = GXTextureCache::NewStamp();
}
}  // namespace

void GXInitTexObj(GXTexObj* obj, const void* image, u16 width, u16 height, GXTexFmt format, GXTexWrapMode wrapS,
                  GXTexWrapMode wrapT, GXBool mipmap) {
  if (!GXIsTextureFormat(format)) {
    GXFatal("GXInitTexObj: 0x%X is not a texture format", format);
  }
  InitCommon("GXInitTexObj", obj, image, width, height, wrapS, wrapT, mipmap);
  obj->format = format;
  obj->ci = GX_FALSE;
  obj->tlut = 0;
}

void GXInitTexObjCI(GXTexObj* obj, const void* image, u16 width, u16 height, GXCITexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap, u32 tlut) {
  if (!GXIsColorIndexFormat(format)) {
    GXFatal("GXInitTexObjCI: 0x%X is not a colour-index format", format);
  }
  GXCheckRange("GXInitTexObjCI", "palette", tlut, GX_BIGTLUT3 + 1);
  InitCommon("GXInitTexObjCI", obj, image, width, height, wrapS, wrapT, mipmap);
  obj->format = format;
  obj->ci = GX_TRUE;
  obj->tlut = static_cast<u8>(tlut);
}

void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, f32 minLod, f32 maxLod,
                     f32 lodBias, GXBool biasClamp, GXBool edgeLod, GXAnisotropy maxAniso) {
  GXInitTexObjFilter(obj, minFilter, magFilter);
  obj->minLod = minLod;
  obj->maxLod = maxLod;
  obj->lodBias = lodBias;
  obj->biasClamp = biasClamp;
  obj->edgeLod = edgeLod;
  obj->maxAniso = static_cast<u8>(maxAniso);
}

void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT) {
  GXCheckRange("GXInitTexObjWrapMode", "wrap mode", wrapS, GX_MAX_TEXWRAPMODE);
  GXCheckRange("GXInitTexObjWrapMode", "wrap mode", wrapT, GX_MAX_TEXWRAPMODE);
  obj->wrapS = static_cast<u8>(wrapS);
  obj->wrapT = static_cast<u8>(wrapT);
}

void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter) {
  GXCheckRange("GXInitTexObjFilter", "filter", minFilter, GX_LIN_MIP_LIN + 1);
  // Magnification stops at GX_LINEAR, since the mipmap filters apply to minification alone.
  GXCheckRange("GXInitTexObjFilter", "filter", magFilter, GX_LINEAR + 1);
  obj->minFilter = static_cast<u8>(minFilter);
  obj->magFilter = static_cast<u8>(magFilter);
}

void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map) {
  GXRequireImmediate("GXLoadTexObj");
  GXCheckRange("GXLoadTexObj", "texture map", map, GX_MAX_TEXMAP);
  GXFrontEnd& fe = GXGetFrontEnd();
  // The map gets its own copy, so later changes to the object don't show until it is loaded again;
  // the texels are still shared through the data pointer.
  fe.maps[map] = *obj;
  fe.mapLoaded[map] = true;
  fe.mapResolved[map] = false;
}

void GXInitTlutObj(GXTlutObj* obj, const void* lut, GXTlutFmt format, u16 entries) {
  GXCheckRange("GXInitTlutObj", "format", format, GX_TL_RGB5A3 + 1);
  // 16384 is 2^14, as many entries as a 14-bit colour index can address.
  if (entries == 0 || entries > 16384) {
    GXFatal("GXInitTlutObj: %u entries are not possible", entries);
  }
  obj->data = lut;
  obj->format = format;
  obj->entries = entries;
}

void GXLoadTlut(const GXTlutObj* obj, u32 tlut) {
  GXRequireImmediate("GXLoadTlut");
  GXCheckRange("GXLoadTlut", "palette", tlut, GX_BIGTLUT3 + 1);
  GXFrontEnd& fe = GXGetFrontEnd();
  GXTlutSlot& slot = fe.tluts[tlut];
  const u16* colors = static_cast<const u16*>(obj->data);
  {
    OSHostAllocScope host;
    slot.colors.assign(colors, colors + obj->entries);
  }
  slot.format = obj->format;
  // The format goes into the hash along with the entries, because the same 16-bit values mean
  // other colours in another format.
  slot.hash = GXHashBytes(colors, obj->entries * sizeof(u16), obj->format + 1);
  // Maps that use this slot may have been resolved with the old entries, so they are marked again.
  // The ci test is needed because direct textures hold tlut 0 without using palette 0.
  for (u32 m = 0; m < GX_MAX_TEXMAP; ++m) {
    if (fe.maps[m].ci && fe.maps[m].tlut == tlut) {
      fe.mapResolved[m] = false;
    }
  }
}

void GXInvalidateTexAll() {
  GXCommand c;
  c.op = kGXOpInvalidateTexAll;
  GXSubmit(c);
}
