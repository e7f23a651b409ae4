// The save banner: the flash memory's banner record filled with the game's title, comment,
// banner picture and icon, and the conversion of a PNG picture into RGB5A3 tiles.
#pragma once

#include "Console/NAND/NAND.h"
#include "Console/Types.h"

// The built-in pictures.
extern const u8 gs_BannerImage[];
extern const u32 gs_BannerImageSize;
extern const u8 gs_IconImage[];
extern const u32 gs_IconImageSize;

// One pixel: opaque enough (alpha 0xE0 or more) as 1 RRRRR GGGGG BBBBB, else as
// 0 AAA RRRR GGGG BBBB.
u16 MemCardRGB5A3(u8 red, u8 green, u8 blue, u8 alpha);

// Decodes PNG data into 4 x 4 tiles of RGB5A3 pixels, tiles in rows from the top left. A
// picture narrower or lower than 4 pixels writes nothing; texels of a partial tile outside
// the picture keep what the buffer held. False, nothing written, when the data cannot be
// decoded. The picture must fit destBytes.
bool LoadRGB5A3ImageIntoBuffer(u16* pDest, u32 destBytes, const u8* pPng, u32 pngBytes);

// Initialises the banner with flag 0, the application's title and comment and the two
// built-in pictures; the two lowest bits of iconSpeed cleared.
void MemCardBuildBanner(NANDBanner* pBanner);
