#include "Assets/RiffLists.h"

#include "Container/RiffFile.h"

bool gChunkFitsIn(const CRiffInfo& chunk, const CRiffInfo& parent) {
  return static_cast<u64>(chunk.m_uDataOffset) + chunk.m_uSize <=
         static_cast<u64>(parent.m_uDataOffset) + parent.m_uSize;
}

bool gDescendToList(CRiffFile& file, CRiffInfo& form, u32 listForm, u32 skip, u32 offset, CRiffInfo& list) {
  if (offset != 0 && !file.Seek(static_cast<s32>(offset), 0)) {
    return false;
  }
  for (u32 i = 0;; ++i) {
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
