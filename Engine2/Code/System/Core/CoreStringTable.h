// Append-only stores of NUL-terminated strings in large buffers.
#pragma once

#include "Console/Types.h"

class CCoreStringTable {
 public:
  CCoreStringTable(int bufferSize, int numBuffers);
  virtual ~CCoreStringTable();
  CCoreStringTable(const CCoreStringTable&) = delete;
  CCoreStringTable& operator=(const CCoreStringTable&) = delete;

  // Creates the global and debug tables on the first call; true when both exist.
  static bool Instantiate();
  // Traces the size and use of both tables.
  static void ShowStatistics();

  // The stored copy, or null for length 0, a full table or a string longer than a buffer.
  const char* AddPString(const char* s, int length);
  const char* AddCString(const char* s);
  // True when p lies inside one of the buffers in use.
  bool IsWithinTable(const char* p) const;

  // The stored strings in order (all buffers), null at the end; pLength may be null.
  const char* GetFirstString(int* pLength);
  const char* GetNextString(int* pLength);

  static CCoreStringTable* g_pGlobalStringTable;
  static CCoreStringTable* g_pDebugStringTable;

 private:
  static char* AllocBuffer(int size);
  void ShowTableStatistics(const char* title) const;

  int m_iBufferOffset;
  int m_iBufferSize;
  int m_iBufferNumber;
  int m_iLastBuffer;
  int m_iNumStrings;
  int m_iIteratorBufferOffset;
  int m_iIteratorBufferNumber;
  char** m_aBuffers;
};
