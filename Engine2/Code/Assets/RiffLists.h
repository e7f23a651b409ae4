// Finding the chunks and lists of an asset file. A child is found by scanning on from the
// current position inside its parent, skipping chunks that do not match; the list of one form
// type is found by its number, from the start of the form or from a remembered offset. Lists
// read in order (list k is the (k+1)-th list of its form type) keep the file read last, the
// index that would come next and the offset just past the list read last, so that the next
// one is reached with one seek.
#pragma once

#include "Console/Types.h"

class CRiffFile;
class CRiffInfo;

// Whether the chunk's data end inside the parent's.
bool gChunkFitsIn(const CRiffInfo& chunk, const CRiffInfo& parent);

// The next child of that id (and, for "RIFF" and "LIST", form type) inside parent.
bool gFindRiffChild(CRiffFile& file, CRiffInfo& chunk, u32 id, u32 form, CRiffInfo* parent);
bool gFindRiffList(CRiffFile& file, CRiffInfo& list, const char (&form)[5], CRiffInfo* parent);
bool gFindRiffChunk(CRiffFile& file, CRiffInfo& chunk, const char (&id)[5], CRiffInfo* parent);

// The reading-in-order state of one kind of indexed list, kept by its reader's class statics.
struct SSequentialListState {
  u32& m_LastFile;    // SysID of the file read last
  u32& m_NextIndex;   // the index that would come next
  u32& m_NextOffset;  // file offset just past the list read last; 0: unknown
};

// Descends into LIST type number index of form: straight from the remembered offset when the
// file (fileId) is the one read last, index is the one expected next and the offset is known;
// otherwise by skipping index lists from the form's start. Either way the state then expects
// index + 1 of this file, the offset unknown until gRememberListEnd.
bool gFindIndexedList(CRiffFile& file, CRiffInfo& form, const char (&type)[5], u32 fileId, u32 index,
                      SSequentialListState state, CRiffInfo& list);
// Remembers the offset just past list (its data offset plus its size, rounded up to even).
void gRememberListEnd(const CRiffInfo& list, SSequentialListState state);
