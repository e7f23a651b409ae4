// Whole table images in byte ranges, for data that leaves or enters the program (network
// messages, save data): the items of one table written as one binary table stream image
// (Table/TableMemoryStream.h), and such an image read back with the checked reader, which
// never stops the program and never reads outside the range, whatever the bytes hold.
#pragma once

#include "Console/Types.h"

class CTable;

// Writes every item of cTable (a struct) as one image into pBuffer, which has room for
// uRoom bytes (whole words count) and must be 4-byte aligned. True with the image's size in
// uBytesWritten when every item fit; false, with 0, when not: the bytes are then no image.
bool WriteTableImage(const CTable& cTable, u8* pBuffer, u32 uRoom, u32& uBytesWritten);

// Empties cTable and reads the image at pImage (4-byte aligned; uLength bytes, whole words
// count) into it. True with the image's size in uBytesUsed; false, with 0 and cTable left
// empty, for a bad header or checksum, a structural fault, nesting deeper than
// CTable::kMaxReadDepth, a string over the string pool's limit, a full item pool, or a
// BINARY item.
bool ReadTableImage(const u8* pImage, u32 uLength, CTable& cTable, u32& uBytesUsed);
