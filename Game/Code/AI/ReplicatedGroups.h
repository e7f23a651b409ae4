// A replicated object's wire form as a table of its groups in wire order: every group
// the flags name is written, or read; a reader checks its whole group before applying it.
#pragma once

#include <cstddef>

#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

template <class T>
struct SGroupCodec {
  u32 m_Group;
  void (*m_pfnWrite)(const T&, CNetBuffer&);
  bool (*m_pfnRead)(T&, CNetBuffer&);
};

template <class T, size_t N>
bool gWriteGroups(const SGroupCodec<T> (&codecs)[N], const T& object, u32 flags, CNetBuffer& buffer) {
  for (const SGroupCodec<T>& codec : codecs) {
    if ((flags & codec.m_Group) != 0) {
      codec.m_pfnWrite(object, buffer);
    }
  }
  return buffer.m_bWriteError == 0;
}

// The first group refused ends the update and marks the buffer; who names the object in
// the warning.
template <class T, size_t N>
bool gReadGroups(const SGroupCodec<T> (&codecs)[N], T& object, u32 flags, CNetBuffer& buffer, const char* who) {
  for (const SGroupCodec<T>& codec : codecs) {
    if ((flags & codec.m_Group) != 0 && !codec.m_pfnRead(object, buffer)) {
      SysWarning("%s::Deserialize - update refused at group 0x%X\n", who, codec.m_Group);
      buffer.m_bReadError = 1;
      return false;
    }
  }
  return buffer.m_bReadError == 0;
}
