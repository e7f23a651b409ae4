/*
 * Loads and saves tables as RIFF files. A load pushes the chosen heap, checks the file's head,
 * then walks the chunks of the form: table chunks are decoded into the target and name chunks feed
 * the id-to-text store. Problems travel upwards as a text pointer, null meaning success, and
 * LoadFile prints the text once with the file's name. A save runs the other way: the items are
 * packed into one memory stream, which is then written as a chunk, with the string tables after it
 * if wanted.
 */
#include "Script/ScriptFile.h"

#include <cstring>

#include "Container/RiffFile.h"
#include "System/Core/CoreStringTable.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableMemoryStream.h"

namespace {
const u32 kHeapTemp = SYSID("HeapTemp");
const u32 kFormKYVS = gRiffID("KYVS");
const u32 kChunkCTAB = gRiffID("CTAB");
const u32 kChunkGSTR = gRiffID("GSTR");
const u32 kChunkDSTR = gRiffID("DSTR");
const u32 kSaveStreamBufferSize = 0x100000;

// The chunk's data in a buffer from the current heap, or null when it cannot be read whole.
u8* ReadChunk(CRiffFile& cRiff, const CRiffInfo& cChunk) {
  const u32 uPosition = cRiff.Tell();
  const u32 uLength = cRiff.GetLength();
  // The size is compared with the bytes left, not added to the position, because a huge size would
  // wrap. At position 20, a size of 0xFFFFFFF0 would add up to 4 and seem to fit. The test before
  // it keeps the subtraction from going below zero.
  if (cChunk.m_uSize == 0 || uPosition > uLength || cChunk.m_uSize > uLength - uPosition) {
    return nullptr;
  }
  u8* pData = static_cast<u8*>(MemMalloc(cChunk.m_uSize));
  // A short read frees the buffer here, so the caller has something to free only when the result
  // is not null.
  if (cRiff.Read(pData, cChunk.m_uSize) != cChunk.m_uSize) {
    MemFree(pData);
    return nullptr;
  }
  return pData;
}

// Where the binary items of a loaded file go; without a receiver a binary item ends its chunk.
struct SBlobTarget {
  CScriptBlobReceiver* pReceiver;
  u32 blobHeap;
};

// What is wrong with a chunk, or null when its table stream loaded whole.
const char* LoadTableChunk(CRiffFile& cRiff, const CRiffInfo& cChunk, CTable& cTarget, const SBlobTarget& blobs) {
  u8* pData = ReadChunk(cRiff, cChunk);
  if (pData == nullptr) {
    return "a table chunk runs past the end of the file";
  }
  u32* pWords = reinterpret_cast<u32*>(pData);
  CTableMemoryStream cStream;
  const char* pProblem = nullptr;
  // The stream works on whole 32-bit words: a chunk of 10 bytes gives 2 words, and the last 2
  // bytes are left out.
  if (!cStream.Open(pWords, pWords + cChunk.m_uSize / 4, false)) {
    pProblem = "a table chunk fails its size or checksum";
  } else {
    for (ETABLESTREAMITEM eType = cStream.GetNextItemType(); eType != ETABLESTREAMITEM_EOF;
         eType = cStream.GetNextItemType()) {
      if (eType != ETABLESTREAMITEM_BINARY) {
        // The result is not looked at here; IsInError is asked once after the loop.
        cStream.LoadItem(cTarget);
        continue;
      }
      if (blobs.pReceiver == nullptr) {
        // This is not a problem in itself: pProblem stays null and the items already loaded are
        // kept, but those behind the binary item are not read.
        break;
      }
      u32 iName = 0;
      void* pBlob = nullptr;
      u32 uSize = 0;
      // Only the blob is read with blobHeap on top. The pop comes before the result is tested, so
      // a failed read leaves the heap stack balanced too.
      MemPushHeap(blobs.blobHeap);
      const bool bRead = cStream.LoadBinary(iName, pBlob, uSize);
      MemPopHeap();
      if (bRead) {
        blobs.pReceiver->TakeBlob(iName, pBlob, uSize);
      }
    }
    if (cStream.IsInError()) {
      pProblem = "a table chunk holds a damaged item";
    }
  }
  // The stream was opened on pData, so it is closed before the buffer is freed.
  cStream.Close();
  MemFree(pData);
  return pProblem;
}

// Registers each name of the chunk. A chunk that cannot be read is passed over without a problem
// text, unlike a table chunk.
void RememberNameChunk(CRiffFile& cRiff, const CRiffInfo& cChunk) {
  u8* pData = ReadChunk(cRiff, cChunk);
  if (pData == nullptr) {
    return;
  }
  const char* pText = reinterpret_cast<const char*>(pData);
  const char* pEnd = pText + cChunk.m_uSize;
  while (pText < pEnd && *pText != '\0') {
    // The search is bounded by the chunk, so a last string without its NUL is dropped instead of
    // being read past the buffer.
    const void* pNul = std::memchr(pText, '\0', static_cast<size_t>(pEnd - pText));
    if (pNul == nullptr) {
      break;
    }
    const int iLength = static_cast<int>(static_cast<const char*>(pNul) - pText);
    RememberPStringToID(iLength, pText);
    // Steps over the text and its NUL. For the bytes "ab", NUL, "c", NUL, NUL the offsets are 0, 3
    // and 5, and the empty string at 5 ends the loop.
    pText += iLength + 1;
  }
  MemFree(pData);
}

// What is wrong with the open file's chunks, or null when they all loaded.
const char* LoadChunks(CRiffFile& cRiff, CTable& cTarget, const SBlobTarget& blobs) {
  const u32 uLength = cRiff.GetLength();
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  cForm.m_uRiffType = kFormKYVS;
  // Once the form is known to lie inside the file, uFormEnd cannot wrap or point past the end.
  if (!cRiff.Descend(&cForm, nullptr) || cForm.m_uDataOffset > uLength ||
      cForm.m_uSize > uLength - cForm.m_uDataOffset) {
    return "the file is cut short";
  }
  const u32 uFormEnd = cForm.m_uDataOffset + cForm.m_uSize;
  for (;;) {
    // The position before Descend tells the two kinds of failure apart: at the form's end there
    // are simply no more chunks, before it a header is incomplete.
    const u32 uChunkStart = cRiff.Tell();
    CRiffInfo cChunk;  // any id
    if (!cRiff.Descend(&cChunk, &cForm)) {
      return uChunkStart < uFormEnd ? "a chunk header is cut short" : nullptr;
    }
    const char* pProblem = nullptr;
    if (cChunk.m_uType == kChunkCTAB) {
      pProblem = LoadTableChunk(cRiff, cChunk, cTarget, blobs);
    } else if (cChunk.m_uType == kChunkGSTR) {
      RememberNameChunk(cRiff, cChunk);
    }
    if (pProblem != nullptr) {
      return pProblem;
    }
    // Ascend moves on to the next chunk, so unknown ids need no branch of their own.
    if (!cRiff.Ascend(&cChunk)) {
      return "a chunk runs past the end of the file";
    }
  }
}

// The load with the heap already pushed. A damaged file is said with its name.
bool LoadFile(const char* pFilename, CTable& cTarget, u32 heap, const SBlobTarget& blobs = {nullptr, 0}) {
  CRiffFile cRiff;
  // A file that cannot be opened gives false without a message; only a bad file is reported.
  if (!cRiff.Open(pFilename, "rb", true, heap)) {
    return false;
  }
  u8 aHead[12];
  const char* pProblem = nullptr;
  // The 12 bytes are "RIFF", a 4-byte size and the form type. The size is left to LoadChunks.
  if (cRiff.Read(aHead, sizeof(aHead)) != sizeof(aHead) || std::memcmp(aHead, "RIFF", 4) != 0 ||
      std::memcmp(aHead + 8, "KYVS", 4) != 0) {
    pProblem = "not a binary table file";
  } else {
    // Descend reads the form's header itself, so the file goes back to its start.
    cRiff.Seek(0, 0);
    pProblem = LoadChunks(cRiff, cTarget, blobs);
  }
  cRiff.Close();
  if (pProblem != nullptr) {
    SysWarning("%s: %s.\n", pFilename, pProblem);
    return false;
  }
  return true;
}

// One string table as a chunk: each string with its NUL, then NUL bytes (at least one, the
// end mark) up to a multiple of 4 bytes from the start of the file.
bool WriteStringChunk(CRiffFile& cRiff, u32 uChunkType, CCoreStringTable* pStrings) {
  int iLength;
  const char* pString = pStrings != nullptr ? pStrings->GetFirstString(&iLength) : nullptr;
  // A missing or empty string table writes no chunk and counts as success.
  if (pString == nullptr) {
    return true;
  }
  CRiffInfo cChunk;
  cChunk.m_uType = uChunkType;
  if (!cRiff.CreateChunk(&cChunk)) {
    return false;
  }
  for (; pString != nullptr; pString = pStrings->GetNextString(&iLength)) {
    // The extra byte is the string's own NUL, which must therefore follow its iLength characters.
    const u32 uBytes = static_cast<u32>(iLength) + 1;
    if (cRiff.Write(pString, uBytes) != uBytes) {
      return false;
    }
  }
  const u8 uNul = 0;
  // Strings ending at offset 22 get 2 NULs, up to 24; strings ending at 24 get 4, up to 28, since
  // the end mark is needed even when already aligned.
  do {
    if (cRiff.Write(&uNul, 1) != 1) {
      return false;
    }
  } while (cRiff.Tell() % 4 != 0);
  return cRiff.Ascend(&cChunk);
}

// The table chunk is ascended before the string chunks are created, so that they lie beside it in
// the form and not inside it. The form is closed last, and the first failing step skips the rest.
bool WriteChunks(CRiffFile& cRiff, const u32* pStream, u32 uStreamBytes, bool bWithStrings) {
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  cForm.m_uRiffType = kFormKYVS;
  CRiffInfo cTableChunk;
  cTableChunk.m_uType = kChunkCTAB;
  if (!cRiff.CreateChunk(&cForm) || !cRiff.CreateChunk(&cTableChunk) ||
      cRiff.Write(pStream, uStreamBytes) != uStreamBytes || !cRiff.Ascend(&cTableChunk)) {
    return false;
  }
  if (bWithStrings && (!WriteStringChunk(cRiff, kChunkGSTR, CCoreStringTable::g_pGlobalStringTable) ||
                       !WriteStringChunk(cRiff, kChunkDSTR, CCoreStringTable::g_pDebugStringTable))) {
    return false;
  }
  return cRiff.Ascend(&cForm);
}

// There is no Close here, because WriteScriptFile closes cRiff on success and on failure.
bool SaveFile(const char* pFilename, const CTable& cTable, bool bInMemory, bool bWithStrings) {
  CRiffFile cRiff;
  if (!cRiff.Open(pFilename, "wb", bInMemory, kHeapTemp)) {
    SysMessage("Failed to open %s for writing!\n", pFilename);
    SysMessage("Did you remember to check it out?\n");
    return false;
  }
  return WriteScriptFile(cRiff, pFilename, cTable, bWithStrings, kSaveStreamBufferSize);
}
}  // namespace

// The table is emptied before the file is opened, so a failed open leaves it empty.
bool LoadTableFromFile(const char* pFilename, CTable* table) {
  table->DeleteAllItems();
  MemPushHeap(kHeapTemp);
  const bool bLoaded = LoadFile(pFilename, *table, kHeapTemp);
  MemPopHeap();
  return bLoaded;
}

// The heap is given twice: pushed for what the items allocate, and passed on for opening the file.
bool LoadScriptBinary(const char* pFilename, u32 heap) {
  MemPushHeap(heap);
  const bool bLoaded = LoadFile(pFilename, *CTable::s_pGlobalTable, heap);
  MemPopHeap();
  return bLoaded;
}

bool LoadScriptBinaryWithBlobs(const char* pFilename, u32 heap, u32 blobHeap, CScriptBlobReceiver& receiver) {
  MemPushHeap(heap);
  const bool bLoaded = LoadFile(pFilename, *CTable::s_pGlobalTable, heap, {&receiver, blobHeap});
  MemPopHeap();
  return bLoaded;
}

bool SaveTableToFile(const char* pFilename, CTable* table, bool bInMemory) {
  return SaveFile(pFilename, *table, bInMemory, false);
}

bool SaveScriptBinary(const char* pFilename, bool bInMemory) {
  return SaveFile(pFilename, *CTable::s_pGlobalTable, bInMemory, true);
}

bool WriteScriptFile(CRiffFile& cRiff, const char* pFilename, const CTable& cTable, bool bWithStrings,
                     u32 uStreamBufferSize, const SScriptBlob* pBlobs, int iNumBlobs) {
  u32* pBuffer = static_cast<u32*>(MemMalloc(uStreamBufferSize));
  CTableMemoryStream cStream;
  cStream.Open(pBuffer, pBuffer + uStreamBufferSize / 4, true);
  bool bAllSaved = true;
  for (const CTableItem* pItem = cTable.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    // SaveItem stands left of the && so that it runs for the remaining items even after one has
    // failed. With the operands swapped, the first failure would end the saving.
    bAllSaved = cStream.SaveItem(pItem) && bAllSaved;
  }
  for (int i = 0; i < iNumBlobs; ++i) {
    bAllSaved = cStream.SaveBinary(pBlobs[i].iName, pBlobs[i].pData, pBlobs[i].uSize) && bAllSaved;
  }
  const u32* pEnd = cStream.Close();
  if (!bAllSaved) {
    SysMessage("Table too large for the stream of %s!\n", pFilename);
  }
  // The pointers differ by a count of words, so 10 words used become 40 bytes.
  const u32 uStreamBytes = static_cast<u32>(pEnd - pBuffer) * 4;
  const bool bWritten = WriteChunks(cRiff, pBuffer, uStreamBytes, bWithStrings);
  if (!bWritten) {
    SysMessage("Failed to write to %s!\n", pFilename);
  }
  // The file is closed even after a failed write, but a close failure is reported only when the
  // write succeeded, so one fault gives one message.
  const bool bClosed = cRiff.Close();
  if (bWritten && !bClosed) {
    SysMessage("Failed to close %s!\n", pFilename);
  }
  MemFree(pBuffer);
  return bAllSaved && bWritten && bClosed;
}
