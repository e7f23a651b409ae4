// The career save file: a checksummed copy of the global sub-tables named in the disc's
// "storedTableList", written with the binary table stream. Three forms share the stream:
// the 75,776-byte file (outer CRC-32 over bytes 8 to the end, version word, stream from
// byte 8, zero tail), the compact transfer buffer (the outer CRC over the stream alone) and
// the in-memory backup (the stream alone, from byte 0).
//
// A file is outside data: loading takes only the tables the disc lists, checks the values
// that index the career's arrays, and changes nothing unless the whole file is sound. The
// function lists ("preSaveFunctions", "postLoadFunctions") always come from the disc.
#pragma once

#include "Console/Types.h"

const u32 kCareerFileBytes = 0x12800;
const u32 kCareerBufferBytes = 0x12C00;
const u32 kCareerTransferBytes = 0x19000;

// Runs the pre-save functions and builds the career file in a zeroed, 32-byte aligned buffer
// of kCareerBufferBytes from the current heap (free it with MemFree); the first
// kCareerFileBytes of it are the file. Null, with a message and nothing allocated, when the
// stored tables do not fit the file.
u8* gBuildCareerSaveBuffer();

// Validates a file (or a compact buffer) of length bytes read from storage and loads it
// into the global table, then runs the post-load functions. False, the global table as it
// was and no function run, when the file is short, damaged, of another version, or holds
// values a career cannot have.
bool gLoadCareerSaveBuffer(const u8* buffer, int length);

// The compact form on a 0x19000-byte block of the current heap, which *outBuffer receives
// (the caller frees it); returns its length, 0 with no block when the tables do not fit.
int saveCareerDataToBuffer(char** outBuffer);
// A compact or full buffer; length -1 (a failed read) is invalid. The buffer is not freed.
bool loadCareerDataFromBuffer(char* buffer, int length);

// The in-memory backup (the pre-save functions run first): the stream alone from byte 0 of a zeroed kCareerBufferBytes buffer
// of the current heap (null when the tables do not fit); restoring loads it as a file is
// loaded, without the outer words.
u8* gBuildCareerBackupBuffer();
bool gRestoreCareerBackupBuffer(const u8* buffer);
