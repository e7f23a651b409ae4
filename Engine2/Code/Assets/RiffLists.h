// Finding the lists of an asset file: whether a chunk lies inside its parent, and the list of
// one form type by its number, found from the start of the form or from a remembered offset.
#pragma once

#include "Console/Types.h"

class CRiffFile;
class CRiffInfo;

// Whether the chunk's data end inside the parent's.
bool gChunkFitsIn(const CRiffInfo& chunk, const CRiffInfo& parent);
// Descends into the LIST of form listForm that comes after skip such lists: from offset when
// it is not 0, else from the file's position. False when the lists run out or one does not
// lie inside the form.
bool gDescendToList(CRiffFile& file, CRiffInfo& form, u32 listForm, u32 skip, u32 offset, CRiffInfo& list);
