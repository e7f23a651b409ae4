// The console's flash memory. On the PC it is a directory (--nand): the game's files live
// in it, flat, under plain names. Only two kinds of name are accepted: "banner.bin", and a
// name of 1 to 12 letters, digits, spaces, '_' or '-' followed by ".sav". Anything else
// ("../x", "a/b", control characters, an empty name) is refused with NAND_RESULT_INVALID
// before the host's file system is touched.
//
// Every asynchronous call returns at once: NAND_RESULT_OK when the command was taken (its
// result then comes to the callback), NAND_RESULT_BUSY when the command block still has a
// command in flight, or NAND_RESULT_INVALID for bad arguments. Commands run one at a time,
// in order, on the flash memory's own thread; callbacks run there with interrupts disabled.
//
// A file opened for writing (plainly or safely) is written through a working copy that
// replaces the file only when it is closed, so a power cut before the close leaves the old
// file whole. A write that fails or falls short spoils the copy: closing then drops it and
// the old file stays as it was. A created file is only its working copy until a close puts
// it in place (listed and opened as a file all the same), so a power cut before that leaves
// nothing under its name. A "banner.bin" that is not a whole NANDBanner counts as no file.
#pragma once

#include "Console/Types.h"

#define NAND_RESULT_OK 0
#define NAND_RESULT_ACCESS_DENIED -1
#define NAND_RESULT_BUSY -3
#define NAND_RESULT_CORRUPT -4
#define NAND_RESULT_DATA_ERROR -5
#define NAND_RESULT_EXISTS -6
#define NAND_RESULT_INVALID -8
#define NAND_RESULT_NO_BLOCKS -9
#define NAND_RESULT_TOO_MANY_OPEN -10
#define NAND_RESULT_NO_ENTRIES -11
#define NAND_RESULT_NO_FILE -12
#define NAND_RESULT_AUTHENTICATION -15
#define NAND_RESULT_UNKNOWN -64
#define NAND_RESULT_FATAL -128

#define NAND_ACCESS_READ 1
#define NAND_ACCESS_WRITE 2

// Storage is counted in blocks of this size; a file takes its length rounded up.
#define NAND_BLOCK_SIZE 16384
// The longest accepted file name ("123456789012.sav"), without its terminating zero.
#define NAND_MAX_NAME 16
#define NAND_MAX_PATH 64
// Open files at once.
#define NAND_MAX_OPEN_FILES 8

// Answer bits of NANDCheckAsync: what would be short after taking the asked room.
#define NAND_CHECK_NO_BLOCKS 0x1
#define NAND_CHECK_NO_FILES 0x8

struct NANDCommandBlock;
typedef void (*NANDCallback)(s32 result, NANDCommandBlock* block);

// The layer's bookkeeping of one command; keep the block in place until its callback ran.
struct NANDCommandBlock {
  bool busy;
};

// One open file. Filled by the open; handle 0 while closed (a zeroed record is closed).
struct NANDFileInfo {
  s32 handle;
  u8 access;
};

// The save banner, 61,600 bytes: header, title and comment (UTF-16), a 192 x 64 picture
// and up to eight 48 x 48 icons, both in RGB5A3 4 x 4 tiles.
#define NAND_BANNER_TEXTURE_WIDTH 192
#define NAND_BANNER_TEXTURE_HEIGHT 64
#define NAND_BANNER_ICON_SIZE 48
#define NAND_BANNER_ICON_COUNT 8
#define NAND_BANNER_COMMENT_LENGTH 32
#define NAND_BANNER_SIGNATURE 0x564E4253  // "VNBS"

struct NANDBanner {
  u32 signature;
  u32 flag;
  u16 iconSpeed;
  u8 reserved[22];
  u16 comment[2][NAND_BANNER_COMMENT_LENGTH];
  u16 bannerTexture[NAND_BANNER_TEXTURE_WIDTH * NAND_BANNER_TEXTURE_HEIGHT];
  u16 iconTexture[NAND_BANNER_ICON_COUNT][NAND_BANNER_ICON_SIZE * NAND_BANNER_ICON_SIZE];
};
static_assert(sizeof(NANDBanner) == 61600, "the banner file is 61,600 bytes");

// Mounts the flash directory of the host options (again after a change, forgetting open
// files and dropping working copies that a power cut left behind). Creates the directory
// when it is missing. NAND_RESULT_FATAL when it cannot be used.
s32 NANDInit();

// The directory all save files live in, as the layer names it ("/save").
s32 NANDGetCurrentDir(char path[NAND_MAX_PATH]);

// Lists the current directory (path must name it): the save files' names, each ended by a
// zero byte, sorted. nameList null: *num = the number of entries. Otherwise at most *num
// entries go to nameList, which must hold *num x (NAND_MAX_NAME + 1) bytes, and *num
// becomes the number written.
s32 NANDReadDir(const char* path, char* nameList, u32* num);
s32 NANDReadDirAsync(const char* path, char* nameList, u32* num, NANDCallback callback, NANDCommandBlock* block);

// Results: NO_FILE, TOO_MANY_OPEN, INVALID (a bad name or access).
s32 NANDOpenAsync(const char* name, NANDFileInfo* info, u8 access, NANDCallback callback, NANDCommandBlock* block);
// As NANDOpenAsync for writing; buffer is the caller's work memory of length bytes.
s32 NANDSafeOpenAsync(const char* name, NANDFileInfo* info, u8 access, void* buffer, u32 length,
                      NANDCallback callback, NANDCommandBlock* block);
// An empty file. Results: EXISTS, NO_ENTRIES (the file-count limit), INVALID.
s32 NANDCreateAsync(const char* name, u8 permission, u8 attribute, NANDCallback callback, NANDCommandBlock* block);
// From the file's position; the result is the number of bytes (0 at the end).
s32 NANDReadAsync(NANDFileInfo* info, void* buffer, u32 length, NANDCallback callback, NANDCommandBlock* block);
// At the file's position; the result is the number of bytes written, or NO_BLOCKS when the
// block limit or the host's disk is full, DATA_ERROR when the host reports an error.
s32 NANDWriteAsync(NANDFileInfo* info, const void* buffer, u32 length, NANDCallback callback,
                   NANDCommandBlock* block);
// Both put a written file in place of the old one (or drop a spoilt working copy) and free
// the handle, whatever the result.
s32 NANDCloseAsync(NANDFileInfo* info, NANDCallback callback, NANDCommandBlock* block);
s32 NANDSafeCloseAsync(NANDFileInfo* info, NANDCallback callback, NANDCommandBlock* block);
// Results: NO_FILE, INVALID.
s32 NANDDeleteAsync(const char* name, NANDCallback callback, NANDCommandBlock* block);
// Whether blocks more blocks and files more files would fit: *answer 0, or NAND_CHECK_ bits.
s32 NANDCheckAsync(u32 blocks, u32 files, u32* answer, NANDCallback callback, NANDCommandBlock* block);

// The bytes still free for save files now: the room under the block limit, or less when the
// host's disk has less. FATAL when nothing is mounted.
s32 NANDGetFreeBytes(u64* bytes);

// Clears the banner and fills its header, title and comment (at most 32 characters each,
// zero-terminated UTF-16).
void NANDInitBanner(NANDBanner* banner, u32 flag, const u16* title, const u16* comment);
