// The base of every network message: a fixed id (0 to 1023) and the two stream operations.
// On the wire a message is its 32-bit id followed by its fields (CNetBuffer encodings); the
// packet that carries it bounds it. Message objects that the registry makes come from its
// message pools; senders usually build messages as local objects.
#pragma once

#include <cstddef>

#include "Console/Types.h"

class CNetBuffer;

class CNetMessage {
 public:
  explicit CNetMessage(u32 iMsgID) : m_iMsgID(iMsgID) {}
  virtual ~CNetMessage() = default;

  // Reads the id and then the fields; true when the read flag is still clear.
  virtual bool CreateFromBuffer(CNetBuffer& buffer) = 0;
  // Writes the id and then the fields; true when the write flag is still clear.
  virtual bool WriteToBuffer(CNetBuffer& buffer) const = 0;

  // Memory of messages made with new: the registry's pools, null when there is none.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* p);

  u32 m_iMsgID;

  CNetMessage(const CNetMessage&) = default;
  CNetMessage& operator=(const CNetMessage&) = default;
};

// Inside a message class: the allocate and free functions the registry calls.
#define NET_MESSAGE_CLASS(ClassName)                               \
 public:                                                           \
  static CNetMessage* AllocInstance(u32) { return new ClassName; } \
  static void FreeInstance(CNetMessage* pMessage) { delete pMessage; }
