/*
 * Names the tag table at construction and reports the class's type id.
 */
#include "System/Core/NamedObjectWithTags.h"
#include "System/Core/SysID.h"

CNamedObjectWithTags::CNamedObjectWithTags() { m_cTags.SetName(SYSID("Tags")); }

u32 CNamedObjectWithTags::GetType() const { return SYSID("CNamedObjectWithTags"); }
