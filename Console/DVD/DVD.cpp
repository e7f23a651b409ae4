/*
 * Runs disc commands on one drive thread that shares a single Drive with its callers. A caller
 * fills a command block and queues it under the lock; the thread takes the next runnable block,
 * transfers without the lock, and Finish records the outcome and makes its callbacks due. Due
 * callbacks run before another command starts. The thread sleeps on one condition variable and
 * waiting callers on another, so a change that either may be waiting for has to notify it. DVDInit
 * has to come first, as it starts the thread and mounts the disc.
 */
#include "Console/DVD/DVD.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "Console/DVD/DVDDisc.h"
#include "Console/DVD/DVDHost.h"
#include "Console/Host/Lasting.h"
#include "Console/Host/Options.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInternal.h"
#include "Console/OS/OSInterrupt.h"

namespace {
// COMMAND_NONE is zero, so the cleared block that DVDFastOpen leaves has no command.
enum Command : u32 { COMMAND_NONE = 0, COMMAND_READ = 1, COMMAND_CHECK = 2 };

// How long a status poll of an unfinished command waits for it, so that pollers do not
// keep a host core busy.
const auto kPollWait = std::chrono::microseconds(100);

// A callback that is due; the drive thread runs it.
struct Notice {
  DVDCommandBlock* block;
  DVDCBCallback blockCallback;
  DVDFileInfo* fileInfo;
  DVDCallback fileCallback;
  s32 result;
};

struct Drive {
  std::mutex lock;                   // guards everything here and every queued block
  std::condition_variable work;      // for the drive thread
  std::condition_variable finished;  // a command has finished or a callback has run
  std::deque<DVDCommandBlock*> queues[DVD_PRIO_COUNT];
  // A running block is no longer in a queue, so idleness has to be tested here as well.
  DVDCommandBlock* running = nullptr;
  std::deque<Notice> notices;
  // The block whose callback is running, with the lock released; compared by address only.
  DVDCommandBlock* callingBack = nullptr;
  s32 error = DVD_STATE_END;  // the drive's error state; END when it works
  bool hold = false;
  u32 readDelayMs = 0;  // each transfer takes at least this long (tests)
  bool autoFatal = false;
  // Transfers since the last DVDInit, counting failed and cancelled ones too.
  u32 reads = 0;
  std::once_flag started;
  // Lets DVDCancel recognise a call made from inside a callback.
  std::thread::id thread;
  DVDHostDisc disc;
};

Drive& TheDrive() { return HostLasting<Drive>(); }

bool IsUnfinished(const DVDCommandBlock* block) {
  return block->state == DVD_STATE_WAITING || block->state == DVD_STATE_BUSY;
}

// Errors during which the drive waits for the disc instead of failing.
bool IsWaitingError(s32 error) {
  return error == DVD_STATE_NO_DISK || error == DVD_STATE_WRONG_DISK || error == DVD_STATE_COVER_OPEN ||
         error == DVD_STATE_RETRY;
}

// Finished, and no callback of it is due or running.
bool IsSettled(const Drive& d, const DVDCommandBlock* block) {
  if (IsUnfinished(block) || d.callingBack == block) {
    return false;
  }
  for (const Notice& n : d.notices) {
    if (n.block == block) {
      return false;
    }
  }
  return true;
}

bool IsIdle(const Drive& d) {
  if (d.running != nullptr || !d.notices.empty() || d.callingBack != nullptr) {
    return false;
  }
  for (const std::deque<DVDCommandBlock*>& q : d.queues) {
    if (!q.empty()) {
      return false;
    }
  }
  return true;
}

// A disc check runs whatever the drive reports; reads wait while it reports an error.
bool CanRun(const Drive& d, const DVDCommandBlock* block) {
  return block->command == COMMAND_CHECK || d.error == DVD_STATE_END;
}

// Goes by priority, then by age, but passes over blocks that cannot run. With no disc reported and
// a read queued ahead of a check, the check is chosen and the read keeps its place. Null while
// commands are held or after a fatal error; the queues may still be full then.
DVDCommandBlock* NextRunnable(const Drive& d) {
  if (d.hold || d.error == DVD_STATE_FATAL_ERROR) {
    return nullptr;
  }
  for (const std::deque<DVDCommandBlock*>& q : d.queues) {
    for (DVDCommandBlock* block : q) {
      if (CanRun(d, block)) {
        return block;
      }
    }
  }
  return nullptr;
}

// Relies on the block's priority being unchanged since it was queued, since that names the queue
// to search.
void Unqueue(Drive& d, DVDCommandBlock* block) {
  std::deque<DVDCommandBlock*>& q = d.queues[block->priority];
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (*it == block) {
      q.erase(it);
      return;
    }
  }
}

// Ends the block's command; its callbacks become due.
void Finish(Drive& d, DVDCommandBlock* block, s32 state, s32 result) {
  // The callbacks are picked before the command is cleared below, because the command decides
  // which one applies. A cancelled read with both callbacks therefore reports -3 to its own
  // callback first, then 0 to the cancel callback.
  if (block->command == COMMAND_READ && block->fileInfo->callback != nullptr) {
    d.notices.push_back(Notice{block, nullptr, block->fileInfo, block->fileInfo->callback, result});
  } else if (block->command == COMMAND_CHECK && block->callback != nullptr) {
    d.notices.push_back(Notice{block, block->callback, nullptr, nullptr, result});
  }
  if (block->cancelCallback != nullptr) {
    d.notices.push_back(Notice{block, block->cancelCallback, nullptr, nullptr, DVD_RESULT_GOOD});
  }
  // Negative results count as nothing transferred: a cancelled read gives 0, not a huge unsigned
  // number.
  block->transferredSize = result > 0 ? static_cast<u32>(result) : 0;
  block->command = COMMAND_NONE;
  block->cancelRequested = false;
  block->cancelCallback = nullptr;
  // The state is final before the callbacks run, so a callback may queue the next command on the
  // same block.
  block->state = state;
  // The caller holds the lock. Both sides are woken: waiters look at the new state, and the drive
  // thread at the notices.
  d.finished.notify_all();
  d.work.notify_all();
}

// A queued command ends cancelled at once; a running one when its transfer is over.
void RequestCancel(Drive& d, DVDCommandBlock* block, DVDCBCallback callback) {
  if (block->state == DVD_STATE_WAITING) {
    Unqueue(d, block);
    block->cancelCallback = callback;
    Finish(d, block, DVD_STATE_CANCELED, DVD_RESULT_CANCELED);
  } else if (block->state == DVD_STATE_BUSY) {
    // The transfer is not cut short, since the thread is writing to the destination without the
    // lock. Work sees the flag once the data is in and reports the cancellation then.
    block->cancelRequested = true;
    block->cancelCallback = callback;
  } else if (callback != nullptr) {
    // Nothing is left to cancel, yet the callback still goes through the drive thread, so it runs
    // there as in the other cases and not inside the caller.
    d.notices.push_back(Notice{block, callback, nullptr, nullptr, DVD_RESULT_GOOD});
    d.work.notify_all();
  }
}

void RunNotice(Drive& d, std::unique_lock<std::mutex>& held) {
  // Copied before the pop, which destroys the queue's element.
  const Notice n = d.notices.front();
  d.notices.pop_front();
  // Set before the lock is released, so that IsSettled stays false for this block while its
  // callback runs, though its notice has left the queue.
  d.callingBack = n.block;
  // Callbacks may call DVD functions, which take the same non-recursive lock; holding it here
  // would deadlock.
  held.unlock();
  const BOOL level = OSDisableInterrupts();
  if (n.fileCallback != nullptr) {
    n.fileCallback(n.result, n.fileInfo);
  } else {
    n.blockCallback(n.result, n.block);
  }
  OSRestoreInterrupts(level);
  held.lock();
  d.callingBack = nullptr;
  d.finished.notify_all();
}

// The bytes read (the rest of the request past the end of the file as zeros), or
// DVD_RESULT_FATAL_ERROR when the host file cannot be read.
s32 Read(Drive& d, const DVDCommandBlock* block) {
  const s32 entry = block->fileInfo->entrynum;
  // Takes a use of its own, so the host file stays open for the whole transfer; every way out
  // below gives it back.
  const int fd = d.disc.Acquire(entry);
  if (fd < 0) {
    return DVD_RESULT_FATAL_ERROR;
  }
  u8* dest = static_cast<u8*>(block->addr);
  u32 done = 0;
  while (done < block->length) {
    // pread leaves the file position alone, so records that share a descriptor do not disturb each
    // other. It may return less than asked, hence the loop.
    const ssize_t n = pread(fd, dest + done, block->length - done, static_cast<off_t>(block->offset) + done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      d.disc.Release(entry);
      return DVD_RESULT_FATAL_ERROR;
    }
    if (n == 0) {
      break;
    }
    done += static_cast<u32>(n);
  }
  d.disc.Release(entry);
  // A read of 128 bytes at 0 from a 100-byte file gets 100 bytes from the host and 28 zeros, and
  // reports 128.
  std::memset(dest + done, 0, block->length - done);
  return static_cast<s32>(block->length);
}

// _Exit skips destructors and exit handlers, so other threads that are still running cannot meet
// objects already torn down; the message is flushed by hand beforehand.
[[noreturn]] void StopForFatalError() {
  std::fprintf(stderr, "DVD: fatal drive error. The disc cannot be read; the program stops.\n");
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Each block is taken out before Finish. The callbacks only become due here and run later, so they
// cannot change the queues during the loop.
void FailQueued(Drive& d) {
  for (std::deque<DVDCommandBlock*>& q : d.queues) {
    while (!q.empty()) {
      DVDCommandBlock* block = q.front();
      q.pop_front();
      Finish(d, block, DVD_STATE_FATAL_ERROR, DVD_RESULT_FATAL_ERROR);
    }
  }
}

// Has to be true exactly when a pass of the Work loop has something to do. After a fatal error
// NextRunnable gives nothing, so queued blocks waiting to be failed, or the wish to stop the
// program, are tested separately.
bool HasWork(const Drive& d) {
  if (!d.notices.empty() || NextRunnable(d) != nullptr) {
    return true;
  }
  if (d.error != DVD_STATE_FATAL_ERROR) {
    return false;
  }
  if (d.autoFatal) {
    return true;
  }
  for (const std::deque<DVDCommandBlock*>& q : d.queues) {
    if (!q.empty()) {
      return true;
    }
  }
  return false;
}

[[noreturn]] void Work() {
  Drive& d = TheDrive();
  std::unique_lock<std::mutex> held(d.lock);
  d.thread = std::this_thread::get_id();
  for (;;) {
    // The wait releases the lock while it sleeps and holds it again when the condition is met.
    d.work.wait(held, [&] { return HasWork(d); });
    if (!d.notices.empty()) {
      RunNotice(d, held);
      // Starts over, because the callback ran without the lock and may have changed anything in
      // the drive.
      continue;
    }
    if (d.error == DVD_STATE_FATAL_ERROR) {
      if (d.autoFatal) {
        StopForFatalError();
      }
      FailQueued(d);
      continue;
    }
    DVDCommandBlock* block = NextRunnable(d);
    Unqueue(d, block);
    d.running = block;
    block->state = DVD_STATE_BUSY;
    s32 result;
    if (block->command == COMMAND_READ) {
      // Copied while the lock is held, as DVDHostSetReadDelay may change it during the transfer.
      const u32 delay = d.readDelayMs;
      // Other threads can queue, poll and cancel during the transfer. The block's request fields
      // stay put meanwhile, because a busy block refuses new commands.
      held.unlock();
      result = Read(d, block);
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      held.lock();
      ++d.reads;
    } else {
      // Judged by the drive's state when the check runs, not when it was queued. An open cover or
      // a retry still gives 1.
      result = (d.error == DVD_STATE_NO_DISK || d.error == DVD_STATE_WRONG_DISK) ? 0 : 1;
    }
    d.running = nullptr;
    // Tested before the result, so a read that failed after being cancelled reports the
    // cancellation and does not put the drive into the fatal state.
    if (block->cancelRequested) {
      Finish(d, block, DVD_STATE_CANCELED, DVD_RESULT_CANCELED);
    } else if (result < 0) {
      d.error = DVD_STATE_FATAL_ERROR;
      Finish(d, block, DVD_STATE_FATAL_ERROR, result);
    } else {
      Finish(d, block, DVD_STATE_END, result);
    }
  }
}

void StartDrive() {
  try {
    std::thread(Work).detach();
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "DVDInit: cannot start the drive thread: %s\n", error.what());
  }
}

bool IsOpen(const DVDFileInfo* fileInfo) { return fileInfo != nullptr && fileInfo->entrynum >= 0; }

// Adds in 64 bits so that the sum cannot wrap: 100 becomes 131, and clearing the low five bits
// gives 128. A multiple of 32 stays as it is.
u32 RoundUp32(u32 n) { return static_cast<u32>((static_cast<u64>(n) + 31) & ~static_cast<u64>(31)); }

// Checks a read and queues it; the reason for a refusal goes to stderr.
bool QueueRead(Drive& d, DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, DVDCallback callback,
               s32 priority) {
  const char* refusal = nullptr;
  // The order counts: the open check also covers a null record, which the later checks
  // dereference.
  if (!IsOpen(fileInfo)) {
    refusal = "the file is not open";
  } else if (priority < 0 || priority >= DVD_PRIO_COUNT) {
    refusal = "no such priority";
  } else if (addr == nullptr || length < 0 || offset < 0) {
    refusal = "bad address, length or offset";
  } else if (length % 32 != 0 || offset % 4 != 0 || reinterpret_cast<uintptr_t>(addr) % 32 != 0) {
    // All three are refused rather than rounded, for example a length of 100 or an offset of 6.
    refusal = "misaligned (length by 32, offset by 4, address by 32)";
  } else if (static_cast<u64>(offset) + static_cast<u64>(length) > RoundUp32(fileInfo->length)) {
    // Summed in 64 bits, as two large s32 values overflow 32. For a 100-byte file, 64 bytes at 64
    // reach 128 and pass; 64 at 96 reach 160 and are refused.
    refusal = "past the end of the file";
  } else if (IsUnfinished(&fileInfo->cb)) {
    // A block can sit in one queue only, and its fields must not change under the drive thread.
    refusal = "the file has a command pending";
  }
  if (refusal != nullptr) {
    std::fprintf(stderr, "DVDReadAsyncPrio: read of %d bytes at %d refused: %s\n", length, offset, refusal);
    return false;
  }
  DVDCommandBlock* block = &fileInfo->cb;
  block->command = COMMAND_READ;
  block->priority = priority;
  block->addr = addr;
  block->length = static_cast<u32>(length);
  block->offset = static_cast<u32>(offset);
  block->transferredSize = 0;
  block->cancelRequested = false;
  block->callback = nullptr;
  block->cancelCallback = nullptr;
  block->fileInfo = fileInfo;
  // Everything is written with the lock held, so the thread sees the block only when it is
  // complete.
  block->state = DVD_STATE_WAITING;
  fileInfo->callback = callback;
  d.queues[priority].push_back(block);
  d.work.notify_all();
  return true;
}

// Takes a synchronous read back from the drive if its thread ends while it waits.
class CancelUnlessSettled {
 public:
  explicit CancelUnlessSettled(DVDCommandBlock* block) : m_block(block) {}
  // Waits through DVDCancel, so the caller's buffer and record are not released while the drive
  // still uses them.
  ~CancelUnlessSettled() {
    if (m_block != nullptr) {
      DVDCancel(m_block);
    }
  }
  void Settled() { m_block = nullptr; }
  CancelUnlessSettled(const CancelUnlessSettled&) = delete;
  CancelUnlessSettled& operator=(const CancelUnlessSettled&) = delete;

 private:
  DVDCommandBlock* m_block;
};
}  // namespace

void DVDInit() {
  OSHostAllocScope host;
  OSInterruptsReleased released;
  Drive& d = TheDrive();
  // Later calls reuse the running thread and only remount.
  std::call_once(d.started, StartDrive);
  std::unique_lock<std::mutex> held(d.lock);
  d.hold = false;
  d.readDelayMs = 0;
  // Clearing the hold, delay and error lets commands left from before run to their end against the
  // old disc. Mounting waits until the drive is idle, because it closes the files those commands
  // use.
  d.error = DVD_STATE_END;
  d.work.notify_all();
  d.finished.wait(held, [&] { return IsIdle(d); });
  d.reads = 0;
  const std::string& dir = HostGetOptions().disc;
  if (!d.disc.Mount(dir)) {
    std::fprintf(stderr, "DVDInit: the disc directory \"%s\" cannot be read\n", dir.c_str());
    d.error = DVD_STATE_NO_DISK;
  }
}

s32 DVDConvertPathToEntrynum(const char* path) {
  OSHostAllocScope host;
  return TheDrive().disc.Lookup(path);
}

BOOL DVDFastOpen(s32 entrynum, DVDFileInfo* fileInfo) {
  OSHostAllocScope host;
  u32 length = 0;
  // Success keeps one use of the entry, which DVDClose gives back. The record is not touched on
  // failure.
  if (fileInfo == nullptr || !TheDrive().disc.Open(entrynum, length)) {
    return FALSE;
  }
  std::memset(&fileInfo->cb, 0, sizeof(fileInfo->cb));
  fileInfo->cb.state = DVD_STATE_END;
  fileInfo->entrynum = entrynum;
  fileInfo->length = length;
  fileInfo->callback = nullptr;
  return TRUE;
}

BOOL DVDOpen(const char* path, DVDFileInfo* fileInfo) {
  const s32 entrynum = DVDConvertPathToEntrynum(path);
  return entrynum >= 0 ? DVDFastOpen(entrynum, fileInfo) : FALSE;
}

BOOL DVDClose(DVDFileInfo* fileInfo) {
  if (!IsOpen(fileInfo)) {
    return FALSE;
  }
  // Comes before the entry is given back and cleared: a queued read finds its file through
  // entrynum and would fail on -1.
  DVDCancel(&fileInfo->cb);
  TheDrive().disc.Release(fileInfo->entrynum);
  // Marks the record closed, so a second DVDClose returns FALSE and does not release the entry
  // twice.
  fileInfo->entrynum = -1;
  return TRUE;
}

BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, DVDCallback callback,
                      s32 priority) {
  OSHostAllocScope host;
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  return QueueRead(d, fileInfo, addr, length, offset, callback, priority) ? TRUE : FALSE;
}

s32 DVDReadPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, s32 priority) {
  OSHostAllocScope host;
  Drive& d = TheDrive();
  {
    std::lock_guard<std::mutex> guard(d.lock);
    if (!QueueRead(d, fileInfo, addr, length, offset, nullptr, priority)) {
      return DVD_RESULT_FATAL_ERROR;
    }
  }
  DVDCommandBlock* block = &fileInfo->cb;
  // Declared before the lock below, so it is destroyed after it. Its destructor calls DVDCancel,
  // which takes the drive lock and would deadlock if this thread still held it.
  CancelUnlessSettled takeBack(block);
  OSBlockingWait wait(d.lock, d.finished);
  std::unique_lock<std::mutex> held(d.lock);
  // Waits for settled, not just finished: the record may go out of scope on return, so no callback
  // of it may still be due.
  wait.Until(held, [&] { return IsSettled(d, block); });
  takeBack.Settled();
  switch (block->state) {
    case DVD_STATE_END:
      return static_cast<s32>(block->transferredSize);
    case DVD_STATE_CANCELED:
      return DVD_RESULT_CANCELED;
    default:
      return DVD_RESULT_FATAL_ERROR;
  }
}

s32 DVDCancel(DVDCommandBlock* block) {
  if (block == nullptr) {
    return -1;
  }
  OSHostAllocScope host;
  OSInterruptsReleased released;
  Drive& d = TheDrive();
  std::unique_lock<std::mutex> held(d.lock);
  RequestCancel(d, block, nullptr);
  // From a callback the drive thread cannot wait for itself; nothing of the block runs then.
  if (std::this_thread::get_id() != d.thread) {
    d.finished.wait(held, [&] { return IsSettled(d, block); });
  }
  return 0;
}

BOOL DVDCancelAsync(DVDCommandBlock* block, DVDCBCallback callback) {
  if (block == nullptr) {
    return FALSE;
  }
  OSHostAllocScope host;
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  RequestCancel(d, block, callback);
  return TRUE;
}

BOOL DVDCheckDiskAsync(DVDCommandBlock* block, DVDCBCallback callback) {
  if (block == nullptr) {
    return FALSE;
  }
  OSHostAllocScope host;
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  if (IsUnfinished(block)) {
    return FALSE;
  }
  block->command = COMMAND_CHECK;
  // The highest priority; an unfinished block is refused above, as it is already in a queue or
  // running.
  block->priority = 0;
  block->transferredSize = 0;
  block->cancelRequested = false;
  block->callback = callback;
  block->cancelCallback = nullptr;
  block->fileInfo = nullptr;
  block->state = DVD_STATE_WAITING;
  d.queues[0].push_back(block);
  d.work.notify_all();
  return TRUE;
}

s32 DVDGetCommandBlockStatus(const DVDCommandBlock* block) {
  Drive& d = TheDrive();
  std::unique_lock<std::mutex> held(d.lock);
  if (IsUnfinished(block) && HostGetOptions().fast) {
    // A transfer takes no virtual time: a poll while the drive works waits for the end, so a
    // poller that retraces while busy sees the same frames whatever the host's load.
    d.finished.wait(held, [&] { return !IsUnfinished(block) || d.hold || d.error != DVD_STATE_END; });
  } else if (IsUnfinished(block)) {
    d.finished.wait_for(held, kPollWait, [&] { return !IsUnfinished(block); });
  }
  // The block's own state does not change while the disc is awaited; only the answer does.
  if (IsUnfinished(block) && IsWaitingError(d.error)) {
    return d.error;
  }
  return block->state;
}

s32 DVDGetFileInfoStatus(const DVDFileInfo* fileInfo) { return DVDGetCommandBlockStatus(&fileInfo->cb); }

s32 DVDGetDriveStatus() {
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  if (d.error != DVD_STATE_END) {
    return d.error;
  }
  // Busy also while a callback is due or running, not just during transfers.
  return IsIdle(d) ? DVD_STATE_END : DVD_STATE_BUSY;
}

BOOL DVDSetAutoFatalMessaging(BOOL enable) {
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  const BOOL previous = d.autoFatal ? TRUE : FALSE;
  d.autoFatal = enable != FALSE;
  // Wakes the thread because a fatal error may already be set; enabling then stops the program
  // without waiting for another command.
  d.work.notify_all();
  return previous;
}

void DVDHostSetDriveStatus(s32 status) {
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  d.error = status;
  d.work.notify_all();
  // Reads may become runnable and pollers may have to give up their wait, so both sides are woken.
  d.finished.notify_all();
}

void DVDHostHoldCommands(bool hold) {
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  // Keeps new commands from starting; a transfer under way finishes, and due callbacks still run.
  d.hold = hold;
  d.work.notify_all();
  d.finished.notify_all();
}

void DVDHostSetReadDelay(u32 milliseconds) {
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  d.readDelayMs = milliseconds;
}

u32 DVDHostGetReadCount() {
  Drive& d = TheDrive();
  std::lock_guard<std::mutex> guard(d.lock);
  return d.reads;
}
