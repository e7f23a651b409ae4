// Lip-sync data: every voiced line's mouth track (mouth-shape changes at frame times), the
// table of mouth-shape animations the tracks index, and "AnimSyncedVoices", the index from
// line (or character prefix and line) to track offset. Read from "Animations/Mouth/lipsync.vqb",
// or built from text mouth scripts on the developer path.
//
// A track is bytes: 0 to 253 a change (shape index b % 10, b / 10 more frames since the last
// change), 254 24 more frames without a change, 255 the end; frames at 29.97 a second.
#pragma once

#include "Console/Types.h"

class CTable;

const u32 kAnimSyncedVoices = 0xC0DD334E;
const u32 kMouthRestShape = 0xC5951611;  // every line starts closed
const u32 kMaxMouthShapes = 10;
const int kMaxMouthScriptEntries = 1023;
const f32 kMouthFramesPerSecond = 29.97f;
const u8 kMouthTrackWait = 254;
const u8 kMouthTrackEnd = 255;
const int kMouthFramesPerWait = 24;

extern u8* g_pMouthAnimData;
extern u32 g_uMouthAnimDataSize;
extern u32* g_pMouthAnimShapes;  // name ids of the shape animations, stored little-endian
extern u32 g_uNumMouthAnimShapes;

struct SLipSyncData {
  int iFrame;
  u32 uShape;  // shape index
};

// 1 when the file was read (its two blobs must then be there), 0 when it cannot be opened or
// is not a "KYVS" file.
bool LoadVoiceAnimScriptsFromBinary();
// The developer path: "Shell/AnimSyncedVoices.vqs" and the mouth scripts it names. Shape
// entry 0 names nothing; every shape name, the rest included, takes the next free index.
bool LoadVoiceAnimScriptsFromSource();
bool LoadCharVoiceAnimScripts(const char* prefix);
// Compiles the script dir + name + ".txt" onto the end of the data; false on a token error
// (what was read is still compiled) or when it cannot be opened.
bool LoadVoiceAnimScript(const char* dir, const char* name);
// "AnimSyncedVoices", made empty in the global table when missing.
CTable* GetAnimSyncedVoicesTable();
// The loaded data, freed (tests and a second load).
void FreeVoiceAnimData();

// In place; a terminating (-1, -1) is written after the entries kept (room for count + 1).
// The new count.
int RemoveVoiceAnimDuplicates(SLipSyncData* entries, int count);
// Drops a rest followed by another entry at most one frame later.
int RemoveVoiceAnimShortRests(SLipSyncData* entries, int count, u32 restShape);
// Duplicates merged, short rests dropped, duplicates merged again; then the track of the
// entries from frame 0, ended by 255, into out. The bytes written; 0 when they do not fit.
u32 gCompileMouthTrack(SLipSyncData* entries, int count, u32 restShape, u8* out, u32 capacity);

// A walk along one track of the loaded data. Offsets and shape indexes come from the disc:
// the walk ends at the end of the data, at 255, or at a shape the shape table lacks.
struct SMouthTrackCursor {
  u32 uOffset;
  bool bEnded;
};
// The track of a line: the character's table first when there is one; false when none.
bool gFindMouthTrack(u32 prefixId, u32 lineId, SMouthTrackCursor& cursor);
// The next change: frames since the previous one and the shape's animation id.
bool gNextMouthChange(SMouthTrackCursor& cursor, int& frames, u32& shapeId);
