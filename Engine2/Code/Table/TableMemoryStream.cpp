/*
 * Writes table items into a caller's word buffer and reads them back. An image starts with its
 * size, a checksum and a magic word; after these come names and values, with type words among them
 * that each hold eight 4-bit codes. Writing runs from Open through SaveItem or SaveBinary to
 * Close, which adds the end code and fills in the header. Reading verifies the header first, then
 * rebuilds items through LoadItem or LoadBinary. Both directions claim a type word only when a
 * code needs it, so their cursors meet the same words in the same order.
 */
#include "Table/TableMemoryStream.h"

#include <cstring>
#include <functional>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// Codes fill a type word from the top: shifts 28, 24 and so on down to 0 make eight codes in one
// word.
const s32 kFirstTypeShift = 28;
const u32 kTypeMask = 0xF;
const char* const kReadOverrun = "CTableMemoryStream - Buffer overrun on read!\n";

// Words are little-endian in the image whatever the machine's order.
u32 LoadWord(const u32* p) { return LittleEndian32(reinterpret_cast<const u8*>(p)); }

void StoreWord(u32* p, u32 uValue) { PutLittleEndian32(reinterpret_cast<u8*>(p), uValue); }

// Copies the bits unchanged, so a float comes back from the image exactly as it was, without
// reading it through a pointer of another type.
u32 FloatBits(f32 fValue) {
  u32 uBits;
  std::memcpy(&uBits, &fValue, sizeof(uBits));
  return uBits;
}

f32 BitsFloat(u32 uBits) {
  f32 fValue;
  std::memcpy(&fValue, &uBits, sizeof(fValue));
  return fValue;
}

// Words that hold n bytes.
u64 WordsFor(u64 n) { return (n + 3) / 4; }
}  // namespace

CTableMemoryStream::CTableMemoryStream()
    : m_bInitialized(false),
      m_bOpenForWrite(false),
      m_bError(false),
      m_pMemStream1st(nullptr),
      m_pMemStreamCur(nullptr),
      m_pMemStreamEnd(nullptr),
      m_pTypeDataClump(nullptr),
      m_uTypeDataClump(0),
      m_iTypeMaskShift(0),
      m_bChecked(false) {}

CTableMemoryStream::~CTableMemoryStream() {
  if (m_bInitialized) {
    Exit();
  }
}

bool CTableMemoryStream::Init() {
  SysAssert(!m_bInitialized, "CTableMemoryStream::Init - Already initialized!\n");
  m_bInitialized = true;
  return true;
}

// Drops an open stream without finishing it. An image being written then keeps the zero size word
// from Open, which OpenForRead refuses, so Close has to come first.
void CTableMemoryStream::Exit() {
  if (!m_bInitialized) {
    SysMessage("CTableMemoryStream::Exit - Not initialized!\n");
    return;
  }
  m_bInitialized = false;
  m_pMemStream1st = nullptr;
}

bool CTableMemoryStream::Open(u32* pBuffer1st, u32* pBufferEnd, bool bOpenForWrite) {
  if (!bOpenForWrite) {
    return OpenForRead(pBuffer1st, pBufferEnd, false);
  }
  m_bInitialized = true;
  SysAssert(m_pMemStream1st == nullptr, "CTableMemoryStream::Open - Already open!\n");
  m_pMemStream1st = m_pMemStreamCur = pBuffer1st;
  m_pMemStreamEnd = pBufferEnd;
  m_bOpenForWrite = true;
  m_bChecked = false;
  m_pTypeDataClump = nullptr;
  // The stream counts as open even after this failure: saves return false, and Close is still
  // needed before the next Open. Close makes the same size test and leaves such a buffer
  // untouched.
  if (pBufferEnd - pBuffer1st < static_cast<ptrdiff_t>(kMinImageSize / 4)) {
    m_bError = true;
    return false;
  }
  m_bError = false;
  // Room for the size and the checksum, which Close fills in once both are known.
  PutWord(0);
  PutWord(0);
  PutWord(kMagic);
  return true;
}

bool CTableMemoryStream::OpenChecked(const u32* pBuffer1st, const u32* pBufferEnd) {
  return OpenForRead(pBuffer1st, pBufferEnd, true);
}

bool CTableMemoryStream::OpenForRead(const u32* pBuffer1st, const u32* pBufferEnd, bool bChecked) {
  m_bInitialized = true;
  SysAssert(m_pMemStream1st == nullptr, "CTableMemoryStream::Open - Already open!\n");
  // Reading never writes through these pointers, which writing shares.
  m_pMemStream1st = m_pMemStreamCur = const_cast<u32*>(pBuffer1st);
  m_pMemStreamEnd = const_cast<u32*>(pBufferEnd);
  m_bOpenForWrite = false;
  m_bChecked = bChecked;
  m_pTypeDataClump = nullptr;
  // Set before the checks so that each early return leaves the stream failed: LoadItem then
  // returns 0 and GetNextItemType gives the end code.
  m_bError = true;
  const u64 uBufferBytes = static_cast<u64>(pBufferEnd - pBuffer1st) * 4;
  if (uBufferBytes < kMinImageSize) {
    return false;
  }
  const u32 uSize = LoadWord(pBuffer1st);
  // The order matters. The size is tested against the buffer and the minimum before the checksum
  // runs over that many bytes; otherwise a bad size would send it outside the range. The checksum
  // starts at the third word, so it covers neither the size nor itself.
  if (uSize % 4 != 0 || uSize < kMinImageSize || uSize > uBufferBytes ||
      CalculateCRC32(pBuffer1st + 2, static_cast<int>(uSize - 8)) != LoadWord(pBuffer1st + 1) ||
      LoadWord(pBuffer1st + 2) != kMagic) {
    return false;
  }
  m_bError = false;
  m_pMemStreamCur = m_pMemStream1st + kHeaderWords;
  // Nothing after the image counts.
  m_pMemStreamEnd = m_pMemStream1st + uSize / 4;
  return true;
}

void CTableMemoryStream::CheckOpen(bool bForWrite, const char* pNotOpen, const char* pWrongWay) const {
  SysAssert(m_pMemStream1st != nullptr, "%s", pNotOpen);
  SysAssert(m_bOpenForWrite == bForWrite, "%s", pWrongWay);
}

// Returns the position after the last word written or read, which gives the caller the number of
// bytes used. The buffer remains the caller's. After a failed save the image is still completed,
// with the items saved before the failure.
u32* CTableMemoryStream::Close() {
  if (!m_bInitialized) {
    SysMessage("CTableMemoryStream::Close - Not initialized!\n");
    return nullptr;
  }
  if (m_pMemStream1st != nullptr && !m_bOpenForWrite) {
    if (GetNextItemType() != ETABLESTREAMITEM_EOF) {
      SysWarning("CTableMemoryStream::Close - Warning, skipping data in file!\n");
    }
  } else if (m_pMemStream1st != nullptr &&
             m_pMemStreamEnd - m_pMemStream1st >= static_cast<ptrdiff_t>(kMinImageSize / 4)) {
    // SaveItem kept room for the end code.
    PutNextType(ETABLESTREAMITEM_EOF);
    // The end code has to be in place before this, because both the size and the checksum include
    // it. For one integer item the image is three header words, a type word, the name and the
    // value: 24 bytes, of which the checksum covers the last 16.
    const u32 uSize = static_cast<u32>(m_pMemStreamCur - m_pMemStream1st) * 4;
    StoreWord(m_pMemStream1st, uSize);
    StoreWord(m_pMemStream1st + 1, CalculateCRC32(m_pMemStream1st + 2, static_cast<int>(uSize - 8)));
  }
  m_pMemStreamEnd = m_pMemStreamCur;
  m_pMemStreamCur = m_pMemStream1st;
  m_pMemStream1st = nullptr;
  m_pTypeDataClump = nullptr;
  return m_pMemStreamEnd;
}

// Writing.

bool CTableMemoryStream::PutWord(u32 uValue) {
  if (m_pMemStreamCur >= m_pMemStreamEnd) {
    return false;
  }
  StoreWord(m_pMemStreamCur++, uValue);
  return true;
}

// The type word is claimed at the cursor when its first code arrives, so it stands before the
// names and values of the items it describes. Later codes go back and rewrite it. After the eighth
// code the shift is -4 and the pointer becomes null, which makes the next code claim a new word.
bool CTableMemoryStream::PutNextType(ETABLESTREAMITEM eType) {
  if (m_pTypeDataClump == nullptr) {
    if (m_pMemStreamCur >= m_pMemStreamEnd) {
      return false;
    }
    m_pTypeDataClump = m_pMemStreamCur++;
    m_uTypeDataClump = 0;
    m_iTypeMaskShift = kFirstTypeShift;
  }
  m_uTypeDataClump |= static_cast<u32>(eType) << m_iTypeMaskShift;
  StoreWord(m_pTypeDataClump, m_uTypeDataClump);
  m_iTypeMaskShift -= 4;
  if (m_iTypeMaskShift < 0) {
    m_pTypeDataClump = nullptr;
  }
  return true;
}

bool CTableMemoryStream::SaveItem(const CTableItem* pItem) {
  m_bInitialized = true;
  CheckOpen(true, "CTableMemoryStream::Save - File not open!\n", "CTableMemoryStream::Save - File opened for read!\n");
  if (m_bError) {
    return false;
  }
  // A null item counts as saved, and nothing is written for it.
  if (pItem == nullptr) {
    return true;
  }
  // Name 0 marks an array element, and GetNextName refuses it where a name is due, so an unnamed
  // item cannot stand at the top level.
  SysAssert(pItem->m_iName != 0, "CTableMemoryStream::Save - Found item without name!\n");
  return PutWhole([this, pItem] { return PutSingleItem(pItem, true); });
}

bool CTableMemoryStream::SaveBinary(u32 iName, const void* pData, u32 uSize) {
  m_bInitialized = true;
  CheckOpen(true, "CTableMemoryStream::SaveBinary - File not open!\n",
            "CTableMemoryStream::SaveBinary - File opened for read!\n");
  if (m_bError) {
    return false;
  }
  SysAssert(iName != 0, "CTableMemoryStream::SaveBinary - Found item without name!\n");
  return PutWhole([this, iName, pData, uSize] {
    // WordsFor works in 64 bits, so a size near the 32-bit limit does not wrap to a small count
    // and pass this test.
    if (!PutNextType(ETABLESTREAMITEM_BINARY) || !PutWord(iName) || !PutWord(uSize) ||
        WordsFor(uSize) > static_cast<u64>(m_pMemStreamEnd - m_pMemStreamCur)) {
      return false;
    }
    const u64 uWords = WordsFor(uSize);
    if (uWords > 0) {
      // The last word is cleared before the copy, which then covers only part of it: 5 bytes take
      // two words, and the final 3 bytes stay zero. The data bytes themselves are copied without
      // any change of order.
      m_pMemStreamCur[uWords - 1] = 0;  // the padding
      std::memcpy(m_pMemStreamCur, pData, uSize);
      m_pMemStreamCur += uWords;
    }
    return true;
  });
}

// Makes a save all or nothing. The cursor and the type word state are noted first, and if put
// fails, or leaves no place for the end code, they are put back. Close can therefore still finish
// a valid image, because the state returned to already had that place.
bool CTableMemoryStream::PutWhole(const std::function<bool()>& put) {
  u32* const pCur = m_pMemStreamCur;
  u32* const pTypeDataClump = m_pTypeDataClump;
  const u32 uTypeDataClump = m_uTypeDataClump;
  const s32 iTypeMaskShift = m_iTypeMaskShift;
  // With the type word full, the end code needs a word of its own.
  if (put() && (m_pTypeDataClump != nullptr || m_pMemStreamCur < m_pMemStreamEnd)) {
    return true;
  }
  m_pMemStreamCur = pCur;
  m_pTypeDataClump = pTypeDataClump;
  m_uTypeDataClump = uTypeDataClump;
  m_iTypeMaskShift = iTypeMaskShift;
  // Codes of the dropped item may already be stored in a type word shared with earlier items, so
  // its old content is written back.
  if (m_pTypeDataClump != nullptr) {
    StoreWord(m_pTypeDataClump, m_uTypeDataClump);
  }
  m_bError = true;
  SysMessage("CTableMemoryStream - Buffer overrun on write!\n");
  return false;
}

// Writes the type code, the name if bNamed, then the value. A table calls this again for each
// child and ends with a close code in place of a count. On false the words written so far remain,
// and PutWhole takes them back.
bool CTableMemoryStream::PutSingleItem(const CTableItem* pItem, bool bNamed) {
  const u32 iType = pItem->GetType();
  if (iType == CTable::ms_iTypeID) {
    const CTable* pTable = static_cast<const CTable*>(pItem);
    // The first child decides the shape, and the loop below asserts that the others agree. An
    // empty table has no first child and is written as TABLE.
    const bool bArray = pTable->m_pItemListHead != nullptr && pTable->m_pItemListHead->m_iName == 0;
    if (!PutNextType(bArray ? ETABLESTREAMITEM_ARRAY : ETABLESTREAMITEM_TABLE) ||
        (bNamed && !PutWord(pItem->m_iName))) {
      return false;
    }
    for (const CTableItem* pChild = pTable->m_pItemListHead; pChild != nullptr; pChild = pChild->GetNextItem()) {
      if (bArray) {
        SysAssert(pChild->m_iName == 0, "SaveArray - Found item with name!\n");
      } else {
        SysAssert(pChild->m_iName != 0, "SaveTable - Found item without name!\n");
      }
      if (!PutSingleItem(pChild, !bArray)) {
        return false;
      }
    }
    return PutNextType(ETABLESTREAMITEM_CLOSE);
  }

  ETABLESTREAMITEM eType;
  if (iType == CTableSysID::ms_iTypeID) {
    eType = ETABLESTREAMITEM_SYSID;
  } else if (iType == CTableInteger::ms_iTypeID) {
    eType = ETABLESTREAMITEM_INTEGER;
  } else if (iType == CTableFloat::ms_iTypeID) {
    eType = ETABLESTREAMITEM_FLOAT;
  } else if (iType == CTableVec3f::ms_iTypeID) {
    eType = ETABLESTREAMITEM_VEC3F;
  } else if (iType == CTableVec4f::ms_iTypeID) {
    eType = ETABLESTREAMITEM_VEC4F;
  } else if (iType == CTableString::ms_iTypeID) {
    eType = ETABLESTREAMITEM_STRING;
  } else if (iType == CTableLong::ms_iTypeID) {
    eType = ETABLESTREAMITEM_LONG;
  } else {
    SysError("Illegal data type in CTableMemoryStream::PutSingleItem()!\n");
  }
  if (!PutNextType(eType) || (bNamed && !PutWord(pItem->m_iName))) {
    return false;
  }
  switch (eType) {
    case ETABLESTREAMITEM_SYSID:
      return PutWord(static_cast<const CTableSysID*>(pItem)->m_iValue);
    case ETABLESTREAMITEM_INTEGER:
      return PutWord(static_cast<u32>(static_cast<const CTableInteger*>(pItem)->m_iValue));
    case ETABLESTREAMITEM_FLOAT:
      return PutWord(FloatBits(static_cast<const CTableFloat*>(pItem)->m_fValue));
    case ETABLESTREAMITEM_VEC3F: {
      const f32* pAxis = static_cast<const CTableVec3f*>(pItem)->m_cVector.mAxis;
      return PutWord(FloatBits(pAxis[0])) && PutWord(FloatBits(pAxis[1])) && PutWord(FloatBits(pAxis[2]));
    }
    case ETABLESTREAMITEM_VEC4F: {
      const f32* pAxis = static_cast<const CTableVec4f*>(pItem)->m_cVector.mAxis;
      return PutWord(FloatBits(pAxis[0])) && PutWord(FloatBits(pAxis[1])) && PutWord(FloatBits(pAxis[2])) &&
             PutWord(FloatBits(pAxis[3]));
    }
    case ETABLESTREAMITEM_STRING: {
      const char* pString = static_cast<const CTableString*>(pItem)->GetString();
      const size_t uLength = pString != nullptr ? std::strlen(pString) : 0;
      // The characters, a NUL, and zero bytes up to the next word.
      if (WordsFor(uLength + 1) > static_cast<u64>(m_pMemStreamEnd - m_pMemStreamCur)) {
        return false;
      }
      // The loop includes i == uLength so that the NUL gets a place. For "abc" one word holds the
      // text and the NUL; for "abcd" a second word, all zero, follows. The cast to u8 keeps
      // characters above 127 from spreading their sign bit over the rest of the word.
      for (size_t i = 0; i <= uLength; i += 4) {
        u32 uWord = 0;
        for (size_t j = 0; j < 4 && i + j < uLength; ++j) {
          uWord |= static_cast<u32>(static_cast<u8>(pString[i + j])) << (8 * j);
        }
        PutWord(uWord);
      }
      return true;
    }
    default: {
      // The high half goes first, although the bytes inside each word are little-endian:
      // 0x100000002 becomes the words 1 and 2. GetSingleItem joins them in the same order.
      const u64 uValue = static_cast<u64>(static_cast<const CTableLong*>(pItem)->m_iValue);
      return PutWord(static_cast<u32>(uValue >> 32)) && PutWord(static_cast<u32>(uValue));
    }
  }
}

// Reading.

bool CTableMemoryStream::Fault(const char* pMessage) {
  // The one place where the two readers differ: without the checked mode a fault goes to SysError,
  // with it the stream is marked failed and false travels up through the callers. Header faults do
  // not come here; OpenForRead returns false for them in both modes.
  if (!m_bChecked) {
    SysError("%s", pMessage);
  }
  SysWarning("%s", pMessage);
  m_bError = true;
  return false;
}

bool CTableMemoryStream::GetWord(u32& uValue) {
  if (m_pMemStreamCur >= m_pMemStreamEnd) {
    return Fault(kReadOverrun);
  }
  uValue = LoadWord(m_pMemStreamCur++);
  return true;
}

// Loads the next type word if none is in use. In reading, the pointer only tells whether codes are
// left, since the codes come from the copy in m_uTypeDataClump. Its address is taken before
// GetWord moves the cursor.
bool CTableMemoryStream::OpenTypeWord() {
  if (m_pTypeDataClump != nullptr) {
    return true;
  }
  u32* const pWord = m_pMemStreamCur;
  if (!GetWord(m_uTypeDataClump)) {
    return false;
  }
  m_pTypeDataClump = pWord;
  m_iTypeMaskShift = kFirstTypeShift;
  return true;
}

bool CTableMemoryStream::GetNextType(ETABLESTREAMITEM& eType) {
  if (!OpenTypeWord()) {
    return false;
  }
  eType = static_cast<ETABLESTREAMITEM>((m_uTypeDataClump >> m_iTypeMaskShift) & kTypeMask);
  // The end code is never consumed, so every later read sees it again.
  if (eType != ETABLESTREAMITEM_EOF) {
    m_iTypeMaskShift -= 4;
    if (m_iTypeMaskShift < 0) {
      m_pTypeDataClump = nullptr;
    }
  }
  return true;
}

bool CTableMemoryStream::GetNextName(u32& iName) {
  if (!GetWord(iName)) {
    return false;
  }
  return iName != 0 || Fault("CTableMemoryStream - Item without a name!\n");
}

// Looks at the next code without consuming it. This may load a type word and move the cursor,
// which does no harm: the next read would take the same word. A failed stream reports the end
// code, so loops that run up to it stop.
ETABLESTREAMITEM CTableMemoryStream::GetNextItemType() {
  m_bInitialized = true;
  CheckOpen(false, "CTableMemoryStream::GetNextItemType - File not open!\n",
            "CTableMemoryStream::GetNextItemType - File opened for write!\n");
  if (m_bError || !OpenTypeWord()) {
    return ETABLESTREAMITEM_EOF;
  }
  return static_cast<ETABLESTREAMITEM>((m_uTypeDataClump >> m_iTypeMaskShift) & kTypeMask);
}

// Adds one top-level item to cTable and returns its name. The result 0 stands for the end code as
// well as for a failure, and cannot be a real name because GetNextName refuses 0. After a failure,
// parts of a nested table may already be in cTable.
u32 CTableMemoryStream::LoadItem(CTable& cTable) {
  m_bInitialized = true;
  CheckOpen(false, "CTableMemoryStream::LoadItem - File not open!\n",
            "CTableMemoryStream::LoadItem - File opened for write!\n");
  ETABLESTREAMITEM eType;
  u32 iName;
  if (m_bError || !GetNextType(eType) || eType == ETABLESTREAMITEM_EOF || !GetNextName(iName) ||
      !GetSingleItem(cTable, eType, iName, 0)) {
    return 0;
  }
  return iName;
}

// Called before anything is added, so that a wrong shape or a full pool is reported through Fault
// and never reaches the Add call. Named items need a struct, unnamed ones an array.
bool CTableMemoryStream::CanAdd(const CTable& cTable, u32 iName, u32 iItemType) {
  if (iName != 0 ? !cTable.IsStruct() : !cTable.IsArray()) {
    return Fault("CTableMemoryStream - Item does not fit the shape of its table!\n");
  }
  return CTable::GetNumFreePoolItems(iItemType) > 0 || Fault("CTableMemoryStream - Table item pool is full!\n");
}

// Reads the value that follows the code and adds it to cTable: at the tail when iName is 0, under
// its name otherwise. Value words are read before the item is added, so a short image leaves no
// item with half a value.
bool CTableMemoryStream::GetSingleItem(CTable& cTable, ETABLESTREAMITEM eType, u32 iName, int iDepth) {
  const bool bElement = iName == 0;
  u32 aWords[4];
  switch (eType) {
    case ETABLESTREAMITEM_TABLE:
    case ETABLESTREAMITEM_ARRAY: {
      // Top-level items have depth 0, so a table is accepted up to depth kMaxReadDepth - 1. This
      // bounds the recursion, whose depth is otherwise set by the image.
      if (iDepth >= CTable::kMaxReadDepth) {
        return Fault("CTableMemoryStream - Tables nested too deeply!\n");
      }
      if (!CanAdd(cTable, iName, CTable::ms_iTypeID)) {
        return false;
      }
      // The table is attached before its children are read, so it belongs to cTable from the start
      // and nothing has to be freed when a child fails.
      CTable* pTable = bElement ? cTable.AddTableToTail() : cTable.AddTable(iName);
      for (;;) {
        ETABLESTREAMITEM eItemType;
        if (!GetNextType(eItemType)) {
          return false;
        }
        if (eItemType == ETABLESTREAMITEM_CLOSE) {
          return true;
        }
        u32 iItemName = 0;
        // Only children of a TABLE have a name word. For an ARRAY the name stays 0, which makes
        // the nested call add them as elements.
        if (eType == ETABLESTREAMITEM_TABLE && !GetNextName(iItemName)) {
          return false;
        }
        if (!GetSingleItem(*pTable, eItemType, iItemName, iDepth + 1)) {
          return false;
        }
      }
    }
    case ETABLESTREAMITEM_SYSID:
      if (!CanAdd(cTable, iName, CTableSysID::ms_iTypeID) || !GetWord(aWords[0])) {
        return false;
      }
      bElement ? cTable.AddSysIDToTail(aWords[0]) : cTable.AddSysID(iName, aWords[0]);
      return true;
    case ETABLESTREAMITEM_INTEGER:
      if (!CanAdd(cTable, iName, CTableInteger::ms_iTypeID) || !GetWord(aWords[0])) {
        return false;
      }
      bElement ? cTable.AddIntegerToTail(static_cast<int>(aWords[0]))
               : cTable.AddInteger(iName, static_cast<int>(aWords[0]));
      return true;
    case ETABLESTREAMITEM_FLOAT:
      if (!CanAdd(cTable, iName, CTableFloat::ms_iTypeID) || !GetWord(aWords[0])) {
        return false;
      }
      bElement ? cTable.AddFloatToTail(BitsFloat(aWords[0])) : cTable.AddFloat(iName, BitsFloat(aWords[0]));
      return true;
    case ETABLESTREAMITEM_VEC3F: {
      if (!CanAdd(cTable, iName, CTableVec3f::ms_iTypeID) || !GetWord(aWords[0]) || !GetWord(aWords[1]) ||
          !GetWord(aWords[2])) {
        return false;
      }
      const CVec3f cVector(BitsFloat(aWords[0]), BitsFloat(aWords[1]), BitsFloat(aWords[2]));
      bElement ? cTable.AddVec3fToTail(cVector) : cTable.AddVec3f(iName, cVector);
      return true;
    }
    case ETABLESTREAMITEM_VEC4F: {
      if (!CanAdd(cTable, iName, CTableVec4f::ms_iTypeID) || !GetWord(aWords[0]) || !GetWord(aWords[1]) ||
          !GetWord(aWords[2]) || !GetWord(aWords[3])) {
        return false;
      }
      const CVec4f cVector(BitsFloat(aWords[0]), BitsFloat(aWords[1]), BitsFloat(aWords[2]), BitsFloat(aWords[3]));
      bElement ? cTable.AddVec4fToTail(cVector) : cTable.AddVec4f(iName, cVector);
      return true;
    }
    case ETABLESTREAMITEM_STRING: {
      // The characters lie in the image in text order, so they are used in place without word
      // conversion. The search for the NUL stops at the end of the image, and the length is known
      // before any copy is made.
      const char* pString = reinterpret_cast<const char*>(m_pMemStreamCur);
      const size_t uRoom = static_cast<size_t>(m_pMemStreamEnd - m_pMemStreamCur) * 4;
      const void* pNul = m_pMemStreamCur < m_pMemStreamEnd ? std::memchr(pString, '\0', uRoom) : nullptr;
      if (pNul == nullptr) {
        return Fault(kReadOverrun);
      }
      const size_t uLength = static_cast<size_t>(static_cast<const char*>(pNul) - pString);
      if (uLength > static_cast<size_t>(CStringPool::kMaxStringLength)) {
        return Fault("CTableMemoryStream - String too long!\n");
      }
      if (!CanAdd(cTable, iName, CTableString::ms_iTypeID)) {
        return false;
      }
      // A string needs room in two pools, the item's and that of its characters; both are asked
      // before the item is made.
      if (!CStringPool::s_pGlobalStringPool->CanAddString(static_cast<int>(uLength))) {
        return Fault("CTableMemoryStream - String pool is full!\n");
      }
      if (bElement) {
        cTable.AddStringToTail(pString, static_cast<int>(uLength));
      } else {
        cTable.AddString(iName, pString, static_cast<int>(uLength));
      }
      // The cursor moves over the padding as well: 4 characters and their NUL take two words, as
      // PutSingleItem wrote them.
      m_pMemStreamCur += WordsFor(uLength + 1);
      return true;
    }
    case ETABLESTREAMITEM_LONG: {
      if (!CanAdd(cTable, iName, CTableLong::ms_iTypeID) || !GetWord(aWords[0]) || !GetWord(aWords[1])) {
        return false;
      }
      const s64 iValue = static_cast<s64>(static_cast<u64>(aWords[0]) << 32 | aWords[1]);
      bElement ? cTable.AddLongToTail(iValue) : cTable.AddLong(iName, iValue);
      return true;
    }
    case ETABLESTREAMITEM_BINARY:
      return Fault("Attempt to load BINARY data in CTableMemoryStream::GetSingleItem()!\n");
    // The end code lands here when a table was not closed, and so does a close code at the top
    // level.
    default:
      return Fault("Illegal data type in CTableMemoryStream::GetSingleItem()!\n");
  }
}

// Hands the caller a copy from MemMalloc, which the caller then owns. A code of another type,
// except the end code, has been consumed when this returns false, so GetNextItemType should be
// asked first.
bool CTableMemoryStream::LoadBinary(u32& iName, void*& pAddr, u32& uSize) {
  m_bInitialized = true;
  CheckOpen(false, "CTableMemoryStream::LoadBinary - File not open!\n",
            "CTableMemoryStream::LoadBinary - File opened for write!\n");
  ETABLESTREAMITEM eType;
  if (m_bError || !GetNextType(eType) || eType != ETABLESTREAMITEM_BINARY) {
    return false;
  }
  u32 uCount;
  if (!GetNextName(iName) || !GetWord(uCount)) {
    return false;
  }
  // The room is a whole number of words, so a count that fits in bytes also fits once it is
  // rounded up for the cursor.
  if (uCount > static_cast<u64>(m_pMemStreamEnd - m_pMemStreamCur) * 4) {
    return Fault(kReadOverrun);
  }
  uSize = uCount;
  // With a size of 0 nothing is allocated and pAddr keeps the value the caller gave it; uSize
  // tells the two cases apart.
  if (uCount > 0) {
    void* pCopy = MemMalloc(uCount);
    SysAssert(pCopy != nullptr, "CTableMemoryStream::LoadBinary - Trying to save NULL!\n");
    std::memcpy(pCopy, m_pMemStreamCur, uCount);
    pAddr = pCopy;
    m_pMemStreamCur += WordsFor(uCount);
  }
  return true;
}
