// Binary table files (".vqb"): a RIFF file of form "KYVS" holding "CTAB" chunks, each one
// binary table stream image, and optionally "GSTR" (names whose text is remembered at load)
// and "DSTR" (debug names, not loaded) chunks of NUL-terminated strings ended by an empty one.
// Loading takes the chunks in file order and skips unknown ones; items of a name already in the
// target replace it. The writers exist for the tools: the console's file layer writes nothing.
#pragma once

#include "Console/Types.h"

class CRiffFile;
class CTable;

// Empties the table, then loads the file into it; everything the load allocates comes from
// "HeapTemp". False when the file cannot be opened; also, said with the file's name, when it
// is not a "KYVS" RIFF file or is damaged or cut short (the items read before stay).
bool LoadTableFromFile(const char* pFilename, CTable* table);
// Loads the file into the global table, allocating from the heap named by heap.
bool LoadScriptBinary(const char* pFilename, u32 heap);

// A binary item of a file's table stream (the lip-sync file's data).
struct SScriptBlob {
  u32 iName;
  const void* pData;
  u32 uSize;
};

// Takes the binary items of a file as it loads; the bytes (MemMalloc, null for none) are its own.
class CScriptBlobReceiver {
 public:
  virtual ~CScriptBlobReceiver() {}
  virtual void TakeBlob(u32 iName, void* pData, u32 uSize) = 0;
};

// LoadScriptBinary, handing each binary item, allocated on blobHeap, to the receiver instead
// of ending its chunk there.
bool LoadScriptBinaryWithBlobs(const char* pFilename, u32 heap, u32 blobHeap, CScriptBlobReceiver& receiver);

// Writes the table with one "CTAB" chunk (the stream may take at most 1 MB).
bool SaveTableToFile(const char* pFilename, CTable* table, bool bInMemory);
// Writes the global table, then the global and debug string tables as "GSTR" and "DSTR".
bool SaveScriptBinary(const char* pFilename, bool bInMemory);

// What both writers do once the RIFF file is open for writing (the tools attach their host
// files): cTable's items as one stream of at most uStreamBufferSize bytes, with the string
// tables when bWithStrings. Closes cRiff. False, with a message naming pFilename, when a step
// fails, also when not every item fit the stream (the file then holds those that did). The
// blobs follow the table's items as binary items.
bool WriteScriptFile(CRiffFile& cRiff, const char* pFilename, const CTable& cTable, bool bWithStrings,
                     u32 uStreamBufferSize, const SScriptBlob* pBlobs = nullptr, int iNumBlobs = 0);
