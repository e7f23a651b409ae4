/*
 * Turns the career's global sub-tables into a byte buffer and back, for the file, the transfer and
 * the backup. Saving runs the pre-save functions first, so that the tables are current, then
 * streams the listed tables and fills in the outer words last, since the checksum needs the
 * finished stream. Loading goes the other way: outer words, stream into a scratch table, value
 * checks, copy into the global table, and only then the post-load functions, which bind the
 * managers to the new tables. The backup skips the outer words but shares the stream code.
 */
#include "Game/Code/CareerSaveData.h"

#include <cstring>

#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableMemoryStream.h"

namespace {

const u32 kStoredTableList = SYSID("storedTableList");
const u32 kPreSaveFunctions = SYSID("preSaveFunctions");
const u32 kPostLoadFunctions = SYSID("postLoadFunctions");
const u32 kSaveFileVersion = SYSID("SaveFileVersion");
const u32 kCareerData = SYSID("CareerData");
const u32 kSavedUnlockables = SYSID("SavedUnlockables");
const u32 kYear = SYSID("year");
// The range a loaded career's year must fall in, both ends included.
const int kFirstYear = 2005;
const int kLastYear = 2014;
// The career's counters, none of which can be below 0.
const u32 kCareerCounts[] = {SYSID("CareerPoints"), SYSID("WinStreak"), SYSID("OnlineLosses"),
                             SYSID("OnlineHandsPlayed"), SYSID("OnlineHandsWon")};
// The outer words: the CRC-32 and the version.
const u32 kOuterBytes = 8;

CTable* Global() { return CTable::s_pGlobalTable; }

const CTable* DiscList(u32 key) { return Global()->GetTable(key, false); }

// Calls the functions in list order, without a caller or parameters. A missing list runs nothing
// and is no error, and an entry that is not an id is passed over.
void RunFunctions(u32 listKey) {
  const CTable* list = DiscList(listKey);
  for (int i = 0; list != nullptr && i < list->m_iNumItems; ++i) {
    u32 function = 0;
    if (list->TryToGetSysIDByIndex(i, function)) {
      CShManager::Get()->CallFunction(function, nullptr, nullptr, false);
    }
  }
}

// A linear search of the disc's list. Without the list nothing counts as stored, so a load would
// copy no table at all.
bool IsStored(u32 name) {
  const CTable* list = DiscList(kStoredTableList);
  for (int i = 0; list != nullptr && i < list->m_iNumItems; ++i) {
    u32 id = 0;
    if (list->TryToGetSysIDByIndex(i, id) && id == name) {
      return true;
    }
  }
  return false;
}

// A missing version reads as 0 both when saving and when loading, so the two still agree.
int SaveFileVersion() {
  int version = 0;
  Global()->TryToGetInteger(kSaveFileVersion, version);
  return version;
}

// Writes the listed tables as a stream over [begin, end); the stream's length in bytes, 0
// when a table does not fit.
u32 WriteStoredTables(u8* begin, u8* end) {
  CTableMemoryStream stream;
  bool fits = stream.Open(reinterpret_cast<u32*>(begin), reinterpret_cast<u32*>(end), true);
  const CTable* list = DiscList(kStoredTableList);
  for (int i = 0; fits && list != nullptr && i < list->m_iNumItems; ++i) {
    u32 id = 0;
    CTable* table = nullptr;
    // The order of the tests matters: a listed table that is absent from the global table is
    // skipped quietly, and only a table that exists but cannot be written counts as a failure.
    if (list->TryToGetSysIDByIndex(i, id) && Global()->TryToGetTable(id, table) && !stream.SaveItem(table)) {
      SysWarning("CareerSave - ERROR! The career does not fit its file at table %s: not saved.\n",
                 GetStringFromSysID(id));
      fits = false;
    }
  }
  // The stream is closed after a failure too. The end it reports gives the length, which is used
  // only if everything fitted.
  const u32* last = stream.Close();
  return fits ? static_cast<u32>(reinterpret_cast<const u8*>(last) - begin) : 0;
}

u8* AllocZeroed(u32 bytes) {
  u8* buffer = static_cast<u8*>(MemMallocAligned(bytes, 32));
  // The file's checksum runs over the unused tail as well, so the tail needs fixed contents
  // instead of whatever the heap held.
  std::memset(buffer, 0, bytes);
  return buffer;
}

bool NonNegative(const CTable* table, u32 key) {
  int value = 0;
  // Only a value that is present and below 0 fails; a missing table or key passes, so a career
  // without a given counter still loads.
  return table == nullptr || !table->TryToGetInteger(key, value) || value >= 0;
}

// The values of a loaded career that index arrays or count things.
bool CareerValuesSound(const CTable& loaded) {
  const CTable* career = loaded.GetTable(kCareerData, false);
  // The default is itself in range, so a career that has no year passes.
  int year = kFirstYear;
  if (career != nullptr && career->TryToGetInteger(kYear, year) && (year < kFirstYear || year > kLastYear)) {
    SysWarning("CareerLoad - ERROR! The career's year %d is not one of %d to %d.\n", year, kFirstYear, kLastYear);
    return false;
  }
  for (u32 key : kCareerCounts) {
    if (!NonNegative(career, key)) {
      SysWarning("CareerLoad - ERROR! The career's %s is below 0.\n", GetStringFromSysID(key));
      return false;
    }
  }
  const CTable* saved = loaded.GetTable(kSavedUnlockables, false);
  for (const CTableItem* type = saved != nullptr ? saved->m_pItemListHead : nullptr; type != nullptr;
       type = type->GetNextItem()) {
    // Entries that are not tables are passed over: the counts lie one level down, in a table for
    // each type.
    const CTable* owned = type->GetType() == CTable::ms_iTypeID ? static_cast<const CTable*>(type) : nullptr;
    for (const CTableItem* item = owned != nullptr ? owned->m_pItemListHead : nullptr; item != nullptr;
         item = item->GetNextItem()) {
      if (!NonNegative(owned, item->GetName())) {
        SysWarning("CareerLoad - ERROR! A negative count of %s.\n", GetStringFromSysID(item->GetName()));
        return false;
      }
    }
  }
  return true;
}

// Reads the stream over [begin, end) and, when it is whole and sound, puts each listed table
// in the global table in place of the one of its name; other items are skipped.
bool LoadStream(const u8* begin, const u8* end) {
  CTableMemoryStream stream;
  if (!stream.OpenChecked(reinterpret_cast<const u32*>(begin), reinterpret_cast<const u32*>(end))) {
    SysWarning("CareerLoad - ERROR! The career's table stream is damaged.\n");
    return false;
  }
  // Everything is read into this scratch table first. The global table is untouched until the
  // whole stream has been read and its values checked.
  CTable loaded;
  for (ETABLESTREAMITEM type = stream.GetNextItemType(); type != ETABLESTREAMITEM_EOF;
       type = stream.GetNextItemType()) {
    if (type == ETABLESTREAMITEM_BINARY) {
      u32 name = 0;
      void* data = nullptr;
      u32 size = 0;
      if (stream.LoadBinary(name, data, size)) {
        SysWarning("CareerLoad - binary item %s skipped.\n", GetStringFromSysID(name));
        // LoadBinary hands over a block that has to be freed here, even though its contents are
        // not used.
        MemFree(data);
      }
    } else if (stream.LoadItem(loaded) == 0) {
      // Ends the loop on an item that cannot be read; the error test below then decides whether
      // the load stands.
      break;
    }
  }
  // The error state is taken before the stream is closed.
  const bool whole = !stream.IsInError();
  stream.Close();
  if (!whole || !CareerValuesSound(loaded)) {
    return false;
  }
  for (const CTableItem* item = loaded.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    if (!IsStored(item->GetName()) || item->GetType() != CTable::ms_iTypeID) {
      SysWarning("CareerLoad - %s is not a stored table: skipped.\n", GetStringFromSysID(item->GetName()));
      continue;
    }
    CTable* target = nullptr;
    // A listed table that the global table lacks is created, so a load does not depend on the
    // table being there already.
    if (!Global()->TryToGetTable(item->GetName(), target)) {
      target = Global()->AddTable(item->GetName());
    }
    target->CopyTable(*static_cast<const CTable*>(item));
  }
  return true;
}

// Outer CRC over length - 8 bytes from byte 8, the version, then the stream.
bool LoadOuterForm(const u8* buffer, int length) {
  // The comparison is made on signed values so that a negative length is refused; as unsigned it
  // would look huge and pass. At least one byte must follow the outer words.
  if (buffer == nullptr || length <= static_cast<int>(kOuterBytes)) {
    SysWarning("CareerLoad - ERROR! %d bytes are no career.\n", length);
    return false;
  }
  // The length must be the one that was checksummed: 75,776 for the file, whose tail counts, or
  // the exact returned length for the compact form. That is how one routine can read both.
  if (static_cast<u32>(CalculateCRC32(buffer + kOuterBytes, length - static_cast<int>(kOuterBytes))) !=
      BigEndian32(buffer)) {
    SysWarning("CareerLoad - ERROR! The career's checksum is wrong.\n");
    return false;
  }
  // The version word lies outside the checksummed bytes, so it needs its own test.
  if (BigEndian32(buffer + 4) != static_cast<u32>(SaveFileVersion())) {
    SysWarning("CareerLoad - ERROR! The career is of version %u, not %d.\n", BigEndian32(buffer + 4),
               SaveFileVersion());
    return false;
  }
  // The stream is read in 32-bit words, so its end is rounded down to a multiple of 4: a length of
  // 1003 ends at byte 1000.
  if (!LoadStream(buffer + kOuterBytes, buffer + (static_cast<u32>(length) & ~3u))) {
    return false;
  }
  RunFunctions(kPostLoadFunctions);
  return true;
}

}  // namespace

u8* gBuildCareerSaveBuffer() {
  RunFunctions(kPreSaveFunctions);
  u8* buffer = AllocZeroed(kCareerBufferBytes);
  // The stream may not pass the stored bytes: a longer one would be cut off in the file.
  if (WriteStoredTables(buffer + kOuterBytes, buffer + kCareerFileBytes) == 0) {
    MemFree(buffer);
    return nullptr;
  }
  PutBigEndian32(buffer + 4, static_cast<u32>(SaveFileVersion()));
  // Covers 75,768 bytes, from byte 8 through the zero tail, so it has to follow the writing of the
  // stream.
  PutBigEndian32(buffer, CalculateCRC32(buffer + kOuterBytes, kCareerFileBytes - kOuterBytes));
  return buffer;
}

bool gLoadCareerSaveBuffer(const u8* buffer, int length) { return LoadOuterForm(buffer, length); }

int saveCareerDataToBuffer(char** outBuffer) {
  *outBuffer = nullptr;
  RunFunctions(kPreSaveFunctions);
  // Not zeroed, unlike the file buffer: the checksum and the returned length both stop at the end
  // of the stream, so the rest of the block is not used.
  u8* buffer = static_cast<u8*>(MemMallocAligned(kCareerTransferBytes, 32));
  const u32 streamBytes = WriteStoredTables(buffer + kOuterBytes, buffer + kCareerTransferBytes);
  if (streamBytes == 0) {
    MemFree(buffer);
    return 0;
  }
  PutBigEndian32(buffer + 4, static_cast<u32>(SaveFileVersion()));
  PutBigEndian32(buffer, CalculateCRC32(buffer + kOuterBytes, static_cast<int>(streamBytes)));
  *outBuffer = reinterpret_cast<char*>(buffer);
  return static_cast<int>(kOuterBytes + streamBytes);
}

bool loadCareerDataFromBuffer(char* buffer, int length) {
  return length != -1 && LoadOuterForm(reinterpret_cast<const u8*>(buffer), length);
}

u8* gBuildCareerBackupBuffer() {
  RunFunctions(kPreSaveFunctions);
  u8* buffer = AllocZeroed(kCareerBufferBytes);
  // The stream may fill all 76,800 bytes, 1,032 more than the file leaves it, so a career too
  // large for the file can still be backed up.
  if (WriteStoredTables(buffer, buffer + kCareerBufferBytes) == 0) {
    MemFree(buffer);
    return nullptr;
  }
  return buffer;
}

bool gRestoreCareerBackupBuffer(const u8* buffer) {
  // There is no checksum or version to compare here; the stream and value checks alone decide.
  if (buffer == nullptr || !LoadStream(buffer, buffer + kCareerBufferBytes)) {
    return false;
  }
  RunFunctions(kPostLoadFunctions);
  return true;
}
