// Texture and palette objects. GXInitTexObj* fill an object (the texels stay where they
// are); GXLoadTexObj hands it to a texture map, and the texels are read when a primitive
// uses the map. Texel layouts: Console/GX/GXTextureDecode.h.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

// Sides from 1 to 1024. With mipmap the levels follow each other in memory, largest first.
void GXInitTexObj(GXTexObj* obj, const void* image, u16 width, u16 height, GXTexFmt format, GXTexWrapMode wrapS,
                  GXTexWrapMode wrapT, GXBool mipmap);
void GXInitTexObjCI(GXTexObj* obj, const void* image, u16 width, u16 height, GXCITexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap, u32 tlut);
void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, f32 minLod, f32 maxLod,
                     f32 lodBias, GXBool biasClamp, GXBool edgeLod, GXAnisotropy maxAniso);
void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT);
void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter);
void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map);

// A palette of entries (1 to 16384) 16-bit entries in format at lut.
void GXInitTlutObj(GXTlutObj* obj, const void* lut, GXTlutFmt format, u16 entries);
// Copies the palette's entries into slot tlut now.
void GXLoadTlut(const GXTlutObj* obj, u32 tlut);

// The texels in memory may have changed: the next use of each texture reads them again.
void GXInvalidateTexAll();
