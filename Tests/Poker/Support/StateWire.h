// A replicated object's update as bytes: the groups written, and read back by a copy.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "NetTransport/CNetBuffer.h"
#include "NetStateEngine/NetStateObject.h"

// Writes the chosen groups of a replicated object to bytes and loads such bytes into another
// object; the group mask is not returned with them, so callers pass it to both functions.
inline std::vector<u8> gWriteUpdate(CNetStateObject& object, u32 groups) {
  object.m_writeFlags = groups;
  std::vector<u8> bytes(8192);
  CNetBuffer buffer(bytes.data(), static_cast<u32>(bytes.size()));
  EXPECT_TRUE(object.Serialize(buffer));
  bytes.resize(buffer.GetFilledSize());
  return bytes;
}

inline bool gReadUpdate(CNetStateObject& object, const std::vector<u8>& bytes, u32 groups) {
  CNetBuffer buffer(bytes.data(), static_cast<u32>(bytes.size()));
  // Marks the bytes as filled, since the constructor received just the storage and its size.
  buffer.AddFilledSize(static_cast<u32>(bytes.size()));
  object.m_readFlags = groups;
  const bool ok = object.Deserialize(buffer);
  object.m_readFlags = 0;
  return ok;
}
