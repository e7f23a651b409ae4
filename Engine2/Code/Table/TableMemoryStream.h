// The binary table stream: table items written into, and read from, a caller's buffer as a
// checksummed image of little-endian 32-bit words. The header is the image's size in bytes,
// the CRC-32 of the bytes from offset 8 on, and the magic 0x7EF19F91; the items follow. Each
// item is a four-bit type code, packed eight to a type word from the top bits down (a type word
// is reserved in the stream when a code needs one), its name word (at the top level and inside
// tables; not inside arrays) and its value words.
//
// Streams of local data (the disc) stop the program on a structural fault, as on the console.
// OpenChecked is for images from outside the program (network messages, save data): there a
// fault (a bad code or name, an item past the image, nesting deeper than CTable::kMaxReadDepth,
// a string over the string pool's limit, a full item pool, an item that does not fit the
// target's shape) puts the stream in its error state instead, with a warning; the target table
// may then hold part of what was read. The image is never changed by reading.
#pragma once

#include <functional>

#include "Console/Types.h"

class CTable;
class CTableItem;

enum ETABLESTREAMITEM {
  ETABLESTREAMITEM_EOF = 0,
  ETABLESTREAMITEM_CLOSE = 1,
  ETABLESTREAMITEM_TABLE = 2,
  ETABLESTREAMITEM_ARRAY = 3,
  ETABLESTREAMITEM_SYSID = 4,
  ETABLESTREAMITEM_INTEGER = 5,
  ETABLESTREAMITEM_FLOAT = 6,
  ETABLESTREAMITEM_VEC3F = 7,
  ETABLESTREAMITEM_VEC4F = 8,
  ETABLESTREAMITEM_STRING = 9,
  ETABLESTREAMITEM_BINARY = 10,
  ETABLESTREAMITEM_LONG = 11,
};

class CTableMemoryStream {
 public:
  static constexpr u32 kMagic = 0x7EF19F91;
  static constexpr u32 kHeaderWords = 3;
  // The smallest image: the header and a type word holding the end code.
  static constexpr u32 kMinImageSize = 16;

  CTableMemoryStream();
  // The buffer is never freed.
  virtual ~CTableMemoryStream();

  // Fatal when already initialised; every other operation initialises the stream itself.
  bool Init();
  void Exit();
  // A stream over the words from pBuffer1st up to pBufferEnd. Writing starts an image (false
  // when the buffer cannot hold the smallest one); reading checks the header: the size (a
  // multiple of 4, at least 16, within the buffer), the checksum and the magic.
  bool Open(u32* pBuffer1st, u32* pBufferEnd, bool bOpenForWrite);
  // Reading an image from outside the program (see above).
  bool OpenChecked(const u32* pBuffer1st, const u32* pBufferEnd);
  // Ends the stream and returns the word after its last: for writing the end of the image,
  // which is then complete and valid; for reading the word after the last one read.
  u32* Close();

  // Appends one named top-level item with all its contents. An item that does not fit, with
  // the word the end code may need, is not written at all: the stream enters its error state
  // and this and every later call returns false. A null item writes nothing.
  bool SaveItem(const CTableItem* pItem);
  // Appends one named BINARY item: the byte count, the bytes and zero padding to a word
  // (the tools' writer of what LoadBinary reads); a full buffer as for SaveItem.
  bool SaveBinary(u32 iName, const void* pData, u32 uSize);

  // The next top-level item's code, not consumed; EOF at the end or in error.
  ETABLESTREAMITEM GetNextItemType();
  // Reads the next top-level item into cTable under its name (the table's replacing rule)
  // and returns the name; 0 at the end, in error, or when a checked stream meets a fault.
  u32 LoadItem(CTable& cTable);
  // Reads a BINARY item: its name, and for a count above 0 a copy of its bytes from MemMalloc
  // on the current heap in pAddr (the caller frees it). False, with the code consumed, when
  // the next item is not BINARY.
  bool LoadBinary(u32& iName, void*& pAddr, u32& uSize);

  bool IsInError() const { return m_bError; }

  bool m_bInitialized;
  bool m_bOpenForWrite;
  bool m_bError;
  u32* m_pMemStream1st;
  u32* m_pMemStreamCur;
  u32* m_pMemStreamEnd;
  u32* m_pTypeDataClump;
  u32 m_uTypeDataClump;
  s32 m_iTypeMaskShift;

 private:
  bool OpenForRead(const u32* pBuffer1st, const u32* pBufferEnd, bool bChecked);
  void CheckOpen(bool bForWrite, const char* pNotOpen, const char* pWrongWay) const;

  // Writing; false when the buffer is full.
  bool PutWord(u32 uValue);
  bool PutNextType(ETABLESTREAMITEM eType);
  bool PutSingleItem(const CTableItem* pItem, bool bNamed);
  // Runs put; when it fails or leaves no room for the end code, the stream goes back to
  // where it was and enters its error state.
  bool PutWhole(const std::function<bool()>& put);

  // Reading; false after a fault (fatal unless the stream is checked).
  bool Fault(const char* pMessage);
  bool GetWord(u32& uValue);
  // Loads the next type word when none is open.
  bool OpenTypeWord();
  bool GetNextType(ETABLESTREAMITEM& eType);
  bool GetNextName(u32& iName);
  bool GetSingleItem(CTable& cTable, ETABLESTREAMITEM eType, u32 iName, int iDepth);
  // Whether cTable can take one more item of the class (shape and pool).
  bool CanAdd(const CTable& cTable, u32 iName, u32 iItemType);

  bool m_bChecked;
};
