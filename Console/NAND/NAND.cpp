/*
 * Runs save-file commands one at a time on a background thread, in the order taken. The Async
 * functions check their arguments and pass a Command to Take, which marks its block busy and
 * queues it. Work removes it, runs it through Execute against the storage, frees the block and
 * calls the callback. NANDInit mounts the save folder and drops what was waiting. The NANDHost
 * functions limit, delay or break commands, choosing some by their place in the order taken.
 */
#include "Console/NAND/NAND.h"

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Console/Host/Lasting.h"
#include "Console/Host/Options.h"
#include "Console/Host/PathChecks.h"
#include "Console/NAND/NANDHost.h"
#include "Console/NAND/NANDStorage.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInterrupt.h"

namespace {
const char kCurrentDir[] = "/save";
// Indices count up from 0, so this matches no command.
const s64 kNever = -1;

enum Operation { OP_READ_DIR, OP_OPEN, OP_CREATE, OP_READ, OP_WRITE, OP_CLOSE, OP_DELETE, OP_CHECK };

// The name is a copy, so the caller's string may go once the call returns. The block, file info,
// buffers and answer pointers stay the caller's and must live until the command has ended.
struct Command {
  Operation operation;
  NANDCommandBlock* block;
  NANDCallback callback;
  std::string name;
  NANDFileInfo* info = nullptr;
  u8 access = 0;
  void* buffer = nullptr;
  const void* data = nullptr;
  // OP_CHECK carries its number of blocks here.
  u32 length = 0;
  u32* count = nullptr;
  u32 files = 0;
  u32* answer = nullptr;
  s64 index = 0;  // the order it was taken in
};

struct Flash {
  std::mutex lock;  // guards everything here but the storage, which has its own
  // work wakes the thread; idle wakes NANDInit and NANDHostWaitIdle.
  std::condition_variable work;
  std::condition_variable idle;
  std::deque<Command> queue;
  // True from the moment a command leaves the queue until its callback has returned.
  bool running = false;
  bool hold = false;
  bool powerCut = false;
  u32 busyCalls = 0;
  // This and cutPowerAt are compared with a command's index, so each picks out one command.
  s64 failAt = kNever;
  s32 failResult = NAND_RESULT_OK;
  s64 cutPowerAt = kNever;
  bool cutNextWrite = false;
  u32 cutWriteBytes = 0;
  // Commands accepted since the last NANDInit, which is also the next index. Refused calls are not
  // counted.
  s64 taken = 0;
  std::once_flag started;
  NANDHostStorage storage;
};

Flash& TheFlash() { return HostLasting<Flash>(); }

// The working copy of a write the power cuts is left half written.
void CutPowerDuring(Flash& f, const Command& c) {
  if (c.operation == OP_WRITE && c.info != nullptr) {
    f.storage.Write(c.info->handle - 1, c.data, c.length, c.length / 2);
  }
  f.storage.Abandon();
}

// With list null the number of save files into *count; otherwise at most *count of their
// names into list, and *count becomes the number written.
void ListNames(Flash& f, char* list, u32* count) {
  const std::vector<std::string> names = f.storage.List();
  if (list == nullptr) {
    *count = static_cast<u32>(names.size());
    return;
  }
  u32 written = 0;
  char* out = list;
  for (const std::string& name : names) {
    // *count is still the caller's limit here and is replaced only after the loop.
    if (written == *count) {
      break;
    }
    // Names lie back to back, each with its ending zero: "a" and "bc" take 5 bytes. The limit
    // counts names and not bytes, so the caller must provide enough room.
    std::memcpy(out, name.c_str(), name.size() + 1);
    out += name.size() + 1;
    ++written;
  }
  *count = written;
}

// Work calls this with the flash lock released, so other threads can queue commands while the
// storage is busy.
s32 Execute(Flash& f, const Command& c, u32 writeKeep) {
  switch (c.operation) {
    case OP_READ_DIR:
      ListNames(f, static_cast<char*>(c.buffer), c.count);
      return NAND_RESULT_OK;
    case OP_OPEN: {
      s32 handle = -1;
      const s32 result = f.storage.Open(c.name.c_str(), c.access, handle);
      if (result == NAND_RESULT_OK) {
        // Handles are kept one higher than the storage's, so that 0 can mean not open; the calls
        // below subtract it again.
        c.info->handle = handle + 1;
        c.info->access = c.access;
      }
      return result;
    }
    case OP_CREATE:
      return f.storage.Create(c.name.c_str());
    case OP_READ:
      return f.storage.Read(c.info->handle - 1, c.buffer, c.length);
    case OP_WRITE:
      return f.storage.Write(c.info->handle - 1, c.data, c.length, writeKeep);
    case OP_CLOSE: {
      const s32 result = f.storage.Close(c.info->handle - 1);
      // Cleared even when the close fails, so IsOpen refuses the file info from here on.
      c.info->handle = 0;
      return result;
    }
    case OP_DELETE:
      return f.storage.Delete(c.name.c_str());
    case OP_CHECK:
      return f.storage.Check(c.length, c.files, *c.answer);
  }
  return NAND_RESULT_FATAL;
}

[[noreturn]] void Work() {
  Flash& f = TheFlash();
  std::unique_lock<std::mutex> held(f.lock);
  for (;;) {
    // While commands are held or the power is cut they can still be queued, but they wait here.
    f.work.wait(held, [&] { return !f.queue.empty() && !f.hold && !f.powerCut; });
    const Command c = f.queue.front();
    f.queue.pop_front();
    f.running = true;
    s32 result;
    // Tested before failAt, so a power cut wins when both name the same command.
    if (c.index == f.cutPowerAt) {
      held.unlock();
      CutPowerDuring(f, c);
      held.lock();
      // The block is freed but no callback comes. Commands behind this one keep their blocks busy
      // until NANDInit drops them.
      c.block->busy = false;
      f.powerCut = true;
      f.running = false;
      f.idle.notify_all();
      continue;
    }
    if (c.index == f.failAt) {
      result = f.failResult;
      // Other kinds of command are not run when told to fail: a failed close leaves the file open
      // and its handle set.
      if (c.operation == OP_WRITE) {
        held.unlock();
        Execute(f, c, 0);  // a failed write spoils its working copy
        held.lock();
      }
    } else {
      u32 keep = c.length;
      if (c.operation == OP_WRITE && f.cutNextWrite) {
        // Used up by the first write to run normally, whichever index it has.
        f.cutNextWrite = false;
        keep = f.cutWriteBytes;
      }
      held.unlock();
      result = Execute(f, c, keep);
      held.lock();
    }
    if (f.powerCut) {
      c.block->busy = false;
      continue;  // the power went while it ran: nothing reports
    }
    // Freed before the callback, so the callback can use the same block for its next command.
    c.block->busy = false;
    if (c.callback != nullptr) {
      // The callback may call back into Take, which locks this same mutex; holding it here would
      // deadlock.
      held.unlock();
      const BOOL level = OSDisableInterrupts();
      c.callback(result, c.block);
      OSRestoreInterrupts(level);
      held.lock();
    }
    // Cleared only after the callback, so a waiter never sees an idle moment between a command and
    // the follow-up its callback queues.
    f.running = false;
    f.idle.notify_all();
  }
}

void StartFlash() {
  try {
    // Work never returns, so the thread is detached instead of joined and lasts as long as the
    // process.
    std::thread(Work).detach();
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "NANDInit: cannot start the flash memory's thread: %s\n", error.what());
  }
}

// Takes a command: BUSY for an injected busy answer or a block still in use.
s32 Take(Command c) {
  Flash& f = TheFlash();
  // Covers a command that comes before NANDInit.
  std::call_once(f.started, StartFlash);
  std::lock_guard<std::mutex> guard(f.lock);
  // An injected busy answer uses up one call and leaves the block and the command count untouched.
  if (f.busyCalls > 0) {
    --f.busyCalls;
    return NAND_RESULT_BUSY;
  }
  // A block carries one command at a time, so its busy flag must be false before its first use.
  if (c.block->busy) {
    return NAND_RESULT_BUSY;
  }
  c.block->busy = true;
  c.index = f.taken++;
  f.queue.push_back(c);
  f.work.notify_all();
  return NAND_RESULT_OK;
}

Command MakeCommand(Operation operation, NANDCallback callback, NANDCommandBlock* block) {
  Command c;
  c.operation = operation;
  c.callback = callback;
  c.block = block;
  return c;
}

// The handle is set when the open has run, not when it is queued, so a read asked for straight
// after NANDOpenAsync is refused until then.
bool IsOpen(const NANDFileInfo* info) { return info != nullptr && info->handle > 0; }

bool IsCurrentDir(const char* path) {
  return path != nullptr && (std::strcmp(path, kCurrentDir) == 0 || std::strcmp(path, ".") == 0);
}

s32 Open(const char* name, NANDFileInfo* info, u8 access, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  if (name == nullptr || info == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_OPEN, callback, block);
  c.name = name;
  c.info = info;
  c.access = access;
  // Cleared before the command is taken, so even a busy answer leaves the file info closed.
  info->handle = 0;
  return Take(c);
}

s32 Close(NANDFileInfo* info, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  if (!IsOpen(info) || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_CLOSE, callback, block);
  c.info = info;
  return Take(c);
}
}  // namespace

s32 NANDInit() {
  OSHostAllocScope host;
  Flash& f = TheFlash();
  std::call_once(f.started, StartFlash);
  std::unique_lock<std::mutex> held(f.lock);
  // The running command must end before the storage is mounted again beneath it. Because running
  // stays true during a callback, calling NANDInit from one would wait for itself.
  f.idle.wait(held, [&] { return !f.running || f.powerCut; });
  // Waiting commands are dropped without a callback; freeing their blocks lets them be used again.
  for (Command& c : f.queue) {
    c.block->busy = false;
  }
  f.queue.clear();
  f.powerCut = false;
  f.running = false;
  f.hold = false;
  f.busyCalls = 0;
  f.failAt = kNever;
  f.cutPowerAt = kNever;
  f.cutNextWrite = false;
  // Indices start again from 0, which is why the marks set against the old count are cleared
  // above.
  f.taken = 0;
  const std::string& dir = HostGetOptions().nand;
  // Mounted with the lock held, so no command is taken or started until the folder is ready.
  const s32 result = f.storage.Mount(dir);
  if (result != NAND_RESULT_OK) {
    std::fprintf(stderr, "save folder %s cannot be used (%s): the game runs on without saving\n", dir.c_str(),
                 HostSaveFolderProblem(dir).c_str());
  }
  return result;
}

s32 NANDGetCurrentDir(char path[NAND_MAX_PATH]) {
  if (path == nullptr) {
    return NAND_RESULT_INVALID;
  }
  std::snprintf(path, NAND_MAX_PATH, "%s", kCurrentDir);
  return NAND_RESULT_OK;
}

s32 NANDReadDir(const char* path, char* nameList, u32* num) {
  OSHostAllocScope host;
  if (!IsCurrentDir(path) || num == nullptr) {
    return NAND_RESULT_INVALID;
  }
  // Read at once on the caller's thread, past the queue, so creates and deletes still waiting do
  // not show.
  ListNames(TheFlash(), nameList, num);
  return NAND_RESULT_OK;
}

s32 NANDReadDirAsync(const char* path, char* nameList, u32* num, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  // A null nameList is allowed: it asks for the number of names.
  if (!IsCurrentDir(path) || num == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_READ_DIR, callback, block);
  c.buffer = nameList;
  c.count = num;
  return Take(c);
}

s32 NANDOpenAsync(const char* name, NANDFileInfo* info, u8 access, NANDCallback callback, NANDCommandBlock* block) {
  return Open(name, info, access, callback, block);
}

s32 NANDSafeOpenAsync(const char* name, NANDFileInfo* info, u8 access, void* buffer, u32 length,
                      NANDCallback callback, NANDCommandBlock* block) {
  // The buffer and length are checked but not passed on; from here the open is the same as
  // NANDOpenAsync's.
  if (access != NAND_ACCESS_WRITE || buffer == nullptr || length == 0) {
    return NAND_RESULT_INVALID;
  }
  return Open(name, info, access, callback, block);
}

s32 NANDCreateAsync(const char* name, u8, u8, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  if (name == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_CREATE, callback, block);
  c.name = name;
  return Take(c);
}

s32 NANDReadAsync(NANDFileInfo* info, void* buffer, u32 length, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  if (!IsOpen(info) || buffer == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_READ, callback, block);
  c.info = info;
  c.buffer = buffer;
  c.length = length;
  return Take(c);
}

s32 NANDWriteAsync(NANDFileInfo* info, const void* buffer, u32 length, NANDCallback callback,
                   NANDCommandBlock* block) {
  OSHostAllocScope host;
  // info->access is what the open stored, so a file opened for reading is refused before a command
  // is made.
  if (!IsOpen(info) || info->access != NAND_ACCESS_WRITE || buffer == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_WRITE, callback, block);
  c.info = info;
  c.data = buffer;
  c.length = length;
  return Take(c);
}

s32 NANDCloseAsync(NANDFileInfo* info, NANDCallback callback, NANDCommandBlock* block) {
  return Close(info, callback, block);
}

s32 NANDSafeCloseAsync(NANDFileInfo* info, NANDCallback callback, NANDCommandBlock* block) {
  return Close(info, callback, block);
}

s32 NANDDeleteAsync(const char* name, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  if (name == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_DELETE, callback, block);
  c.name = name;
  return Take(c);
}

s32 NANDCheckAsync(u32 blocks, u32 files, u32* answer, NANDCallback callback, NANDCommandBlock* block) {
  OSHostAllocScope host;
  if (answer == nullptr || block == nullptr) {
    return NAND_RESULT_INVALID;
  }
  Command c = MakeCommand(OP_CHECK, callback, block);
  c.length = blocks;
  c.files = files;
  c.answer = answer;
  return Take(c);
}

s32 NANDGetFreeBytes(u64* bytes) {
  OSHostAllocScope host;
  if (bytes == nullptr) {
    return NAND_RESULT_INVALID;
  }
  // Answered at once by the storage, without a place in the queue.
  return TheFlash().storage.FreeBytes(*bytes);
}

void NANDHostSetLimits(u32 maxBlocks, u32 maxFiles) { TheFlash().storage.SetLimits(maxBlocks, maxFiles); }

void NANDHostInjectBusy(u32 count) {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  // Replaces the number left over; it does not add to it.
  f.busyCalls = count;
}

void NANDHostFailCommand(u32 skip, s32 result) {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  // Skip 0 means the next command taken. With 5 taken and skip 2 the mark is index 7, the third
  // from now.
  f.failAt = f.taken + skip;
  f.failResult = result;
}

void NANDHostCutNextWrite(u32 bytes) {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  f.cutNextWrite = true;
  f.cutWriteBytes = bytes;
}

void NANDHostCutPower(u32 skip) {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  // Counted like failAt, so commands already queued still run before the cut.
  f.cutPowerAt = f.taken + skip;
}

bool NANDHostIsPowerCut() {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  return f.powerCut;
}

u32 NANDHostGetCommandCount() {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  return static_cast<u32>(f.taken);
}

void NANDHostWaitIdle() {
  Flash& f = TheFlash();
  std::unique_lock<std::mutex> held(f.lock);
  // Held commands or a cut power also end the wait, since the queue could not empty. Called from a
  // callback it would wait for itself, as running is still true there.
  f.idle.wait(held, [&] { return f.powerCut || f.hold || (f.queue.empty() && !f.running); });
}

void NANDHostHoldCommands(bool hold) {
  Flash& f = TheFlash();
  std::lock_guard<std::mutex> guard(f.lock);
  f.hold = hold;
  // Both sides are woken: releasing lets the thread go on, and holding lets NANDHostWaitIdle
  // return.
  f.work.notify_all();
  f.idle.notify_all();
}
