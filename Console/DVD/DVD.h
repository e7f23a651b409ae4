// The disc drive. The disc is a directory on the PC (--disc): names are looked up in it
// case-insensitively, "/" separates directories and a leading "/" is the disc root; a name
// with a ".." component, or one that a symbolic link takes outside the disc, is not found.
//
// Reads are queued by priority (0 first, then 1, 2 and 3; in order within a priority) and
// done one at a time by the drive's own thread. Completion callbacks run on that thread with
// interrupts disabled, as the console's drive interrupt would run them. Reads must be a
// multiple of 32 bytes long, start at a multiple of 4 and go to a 32-byte aligned address;
// they may run up to 31 bytes past the end of the file (to its length rounded up to 32),
// and those bytes read as zeros.
#pragma once

#include "Console/Types.h"

// Command-block and drive states.
#define DVD_STATE_FATAL_ERROR -1
#define DVD_STATE_END 0  // done, or never used
#define DVD_STATE_BUSY 1
#define DVD_STATE_WAITING 2
#define DVD_STATE_NO_DISK 4
#define DVD_STATE_COVER_OPEN 5
#define DVD_STATE_WRONG_DISK 6
#define DVD_STATE_CANCELED 10
#define DVD_STATE_RETRY 11

// Results given to callbacks and returned by the synchronous calls.
#define DVD_RESULT_GOOD 0
#define DVD_RESULT_FATAL_ERROR -1
#define DVD_RESULT_CANCELED -3

#define DVD_PRIO_COUNT 4

struct DVDCommandBlock;
struct DVDFileInfo;

typedef void (*DVDCBCallback)(s32 result, DVDCommandBlock* block);
typedef void (*DVDCallback)(s32 result, DVDFileInfo* fileInfo);

// One command. The fields belong to the drive: read the state with DVDGetCommandBlockStatus.
// A block must stay in place while its command is queued or running.
struct DVDCommandBlock {
  s32 state;
  u32 command;
  s32 priority;
  void* addr;
  u32 length;
  u32 offset;
  u32 transferredSize;
  bool cancelRequested;
  DVDCBCallback callback;
  DVDCBCallback cancelCallback;
  DVDFileInfo* fileInfo;
};

// One open file: its command block, the file's entry on the disc and its length. A copy of an
// idle record reads the same file.
struct DVDFileInfo {
  DVDCommandBlock cb;
  s32 entrynum;
  u32 length;
  DVDCallback callback;
};

// Mounts the disc directory of the host options (again after a change: the entries of the
// disc before are forgotten). A directory that cannot be read leaves the drive with no disc.
void DVDInit();

// The entry of a file or directory on the disc; -1 when there is none.
s32 DVDConvertPathToEntrynum(const char* path);
// Opens a file by entry or path; FALSE for a directory or a missing entry.
BOOL DVDFastOpen(s32 entrynum, DVDFileInfo* fileInfo);
BOOL DVDOpen(const char* path, DVDFileInfo* fileInfo);
// Cancels the record's command, if any, then closes it.
BOOL DVDClose(DVDFileInfo* fileInfo);

// Queues a read of length bytes at offset into addr; callback (may be null) gets the bytes
// read or a negative result. FALSE when the request is refused (misaligned, past the end of
// the file, a closed record, a command already pending on the record, a bad priority).
BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, DVDCallback callback,
                      s32 priority);
// Reads and waits: the bytes read, or DVD_RESULT_FATAL_ERROR / DVD_RESULT_CANCELED. A thread
// cancelled while it waits first takes its read back from the drive.
s32 DVDReadPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, s32 priority);

// Cancels the block's command, if any, and waits until the drive has let it go (its
// callbacks have run): 0, or -1 for no block. A queued read ends with DVD_RESULT_CANCELED; a
// read already running finishes its transfer first, then reports DVD_RESULT_CANCELED.
s32 DVDCancel(DVDCommandBlock* block);
// The same without waiting; callback (may be null) gets 0 once the command has let go.
BOOL DVDCancelAsync(DVDCommandBlock* block, DVDCBCallback callback);

// Checks whether the game disc is still in the drive: the callback gets 1 when it is, 0
// when the drive reports no disc or a wrong one.
BOOL DVDCheckDiskAsync(DVDCommandBlock* block, DVDCBCallback callback);

// A block's state: END, WAITING, BUSY, CANCELED, FATAL_ERROR, or while the drive reports
// no disc, a wrong disc, an open cover or a retry, that state for every unfinished command.
s32 DVDGetCommandBlockStatus(const DVDCommandBlock* block);
s32 DVDGetFileInfoStatus(const DVDFileInfo* fileInfo);

// DVD_STATE_END when idle, DVD_STATE_BUSY while commands are queued or running, or the
// drive's error state.
s32 DVDGetDriveStatus();

// With automatic fatal messaging on, a fatal drive error prints the console's fatal-error
// message and ends the program, as the console's own error screen would stop it.
BOOL DVDSetAutoFatalMessaging(BOOL enable);
