#include "System/Core/NamedObjectWithTags.h"

CNamedObjectWithTags::CNamedObjectWithTags() { m_cTags.SetName(0x90436BD9); }  // "Tags"

u32 CNamedObjectWithTags::GetType() const { return 0x62C3C11E; }  // "CNamedObjectWithTags"
