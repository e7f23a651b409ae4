/*
 * Finds chunks and lists in a RIFF file and speeds up reading numbered lists in sequence. A search
 * fills a chunk description with what it wants, and Descend completes it. gFindIndexedList walks
 * past earlier lists unless the remembered offset fits the request; gRememberListEnd supplies that
 * offset after a list was read.
 */
#include "Assets/RiffLists.h"

#include "Container/RiffFile.h"

namespace {
// Descends into the LIST of form listForm that comes after skip such lists: from offset when
// it is not 0, else from the file's position. False when the lists run out or one does not
// lie inside the form.
bool DescendToList(CRiffFile& file, CRiffInfo& form, u32 listForm, u32 skip, u32 offset, CRiffInfo& list) {
  if (offset != 0 && !file.Seek(static_cast<s32>(offset), 0)) {
    return false;
  }
  for (u32 i = 0;; ++i) {
    // The description is both the search key and the result, so it is set up afresh for each
    // round.
    list = CRiffInfo();
    list.m_uType = CRiffFile::kList;
    list.m_uRiffType = listForm;
    if (!file.Descend(&list, &form) || !gChunkFitsIn(list, form)) {
      return false;
    }
    if (i == skip) {
      return true;
    }
    if (!file.Ascend(&list)) {
      return false;
    }
  }
}
}  // namespace

bool gChunkFitsIn(const CRiffInfo& chunk, const CRiffInfo& parent) {
  // The sums are made in 64 bits because 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and seem
  // to fit.
  return static_cast<u64>(chunk.m_uDataOffset) + chunk.m_uSize <=
         static_cast<u64>(parent.m_uDataOffset) + parent.m_uSize;
}

bool gFindRiffChild(CRiffFile& file, CRiffInfo& chunk, u32 id, u32 form, CRiffInfo* parent) {
  chunk = CRiffInfo();
  chunk.m_uType = id;
  chunk.m_uRiffType = form;
  return file.Descend(&chunk, parent);
}

bool gFindRiffList(CRiffFile& file, CRiffInfo& list, const char (&form)[5], CRiffInfo* parent) {
  return gFindRiffChild(file, list, CRiffFile::kList, gRiffID(form), parent);
}

bool gFindRiffChunk(CRiffFile& file, CRiffInfo& chunk, const char (&id)[5], CRiffInfo* parent) {
  return gFindRiffChild(file, chunk, gRiffID(id), 0, parent);
}

bool gFindIndexedList(CRiffFile& file, CRiffInfo& form, const char (&type)[5], u32 fileId, u32 index,
                      SSequentialListState state, CRiffInfo& list) {
  const bool straight = state.m_LastFile == fileId && state.m_NextIndex == index && state.m_NextOffset != 0;
  const u32 offset = straight ? state.m_NextOffset : 0;
  state.m_LastFile = fileId;
  state.m_NextIndex = index + 1;
  // Cleared until gRememberListEnd fills it, so without that call the next search walks from the
  // file's position.
  state.m_NextOffset = 0;
  return DescendToList(file, form, gRiffID(type), straight ? 0 : index, offset, list);
}

void gRememberListEnd(const CRiffInfo& list, SSequentialListState state) {
  // RIFF pads odd sizes to even: data at 100 with size 7 puts the next chunk at 108.
  state.m_NextOffset = list.m_uDataOffset + list.m_uSize + (list.m_uSize & 1);
}
