/*
 * Keeps the current state of the four remotes and, while a pad script plays, moves it on with the
 * frame count. A script given in the options is read by WPADHostLoadOptionScript, parsed and
 * installed by WPADHostPlayScript, and then applied bit by bit through WPADHostApplyScript.
 * Feeders write whole states and readers get copies, all under one mutex that is not recursive, so
 * none of these functions may call another while holding it.
 */
#include "Console/WPAD/WPADHost.h"

#include <fstream>
#include <mutex>
#include <vector>

#include "Console/Host/Lasting.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "Console/WPAD/PadScript.h"
#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADInternal.h"

namespace {
struct HostState {
  std::mutex lock;
  WPADHostRemote remotes[WPAD_MAX_CONTROLLERS];
  // Stays true after the last event, so the remotes keep their final states and the feed stays
  // Script until WPADHostResetFeeds.
  bool playing = false;
  std::vector<PadScriptEvent> script;
  size_t next = 0;  // the first event not applied yet
};

HostState& State() { return HostLasting<HostState>(); }

bool ValidChannel(s32 chan) { return chan >= 0 && chan < WPAD_MAX_CONTROLLERS; }
}  // namespace

WPADHostFeed WPADHostGetFeed() {
  HostState& host = State();
  std::lock_guard<std::mutex> guard(host.lock);
  return host.playing ? WPADHostFeed::Script : WPADHostFeed::Live;
}

void WPADHostSetRemote(s32 chan, const WPADHostRemote& remote) {
  if (!ValidChannel(chan)) {
    return;
  }
  HostState& host = State();
  std::lock_guard<std::mutex> guard(host.lock);
  host.remotes[chan] = remote;
}

WPADHostRemote WPADHostGetRemote(s32 chan) {
  if (!ValidChannel(chan)) {
    return WPADHostRemote();
  }
  HostState& host = State();
  std::lock_guard<std::mutex> guard(host.lock);
  return host.remotes[chan];
}

void WPADHostApplyScript() {
  HostState& host = State();
  std::lock_guard<std::mutex> guard(host.lock);
  if (!host.playing) {
    return;
  }
  const u32 frame = VIHostGetFramesSinceStart();
  // Catches up on all lines now due: with lines at frames 30, 31 and 40, a call at frame 35
  // applies the first two. If both are for one remote, only the later state is seen.
  while (host.next < host.script.size() && host.script[host.next].frame <= frame) {
    const PadScriptEvent& event = host.script[host.next++];
    // The index needs no check, as ParseEvent lets only channels 0 to 3 through.
    host.remotes[event.chan] = event.remote;
    // The game logs retraces; this ties a script's frames to them.
    if (HostGetOptions().verbose) {
      OSReport("pad script - line of frame %u for remote %d at frame %u, retrace %u\n", event.frame,
               static_cast<int>(event.chan), frame, VIGetRetraceCount());
    }
  }
}

bool WPADHostPlayScript(const char* text, u64 length, std::string& error) {
  OSHostAllocScope hostAlloc;
  std::vector<PadScriptEvent> events;
  // Parsed into a local list before the lock is taken, so a bad script leaves the current feed and
  // remotes as they were.
  if (!PadScriptParse(text, length, events, error)) {
    return false;
  }
  HostState& host = State();
  std::lock_guard<std::mutex> guard(host.lock);
  host.script.swap(events);
  host.next = 0;
  host.playing = true;
  for (WPADHostRemote& remote : host.remotes) {
    remote = WPADHostRemote();
  }
  return true;
}

void WPADHostResetFeeds() {
  OSHostAllocScope hostAlloc;
  HostState& host = State();
  std::lock_guard<std::mutex> guard(host.lock);
  for (WPADHostRemote& remote : host.remotes) {
    remote = WPADHostRemote();
  }
  host.playing = false;
  // Swapping with an empty vector gives the storage back; clear() would keep it.
  std::vector<PadScriptEvent>().swap(host.script);
  host.next = 0;
}

bool WPADHostLoadOptionScript(std::string& error) {
  OSHostAllocScope hostAlloc;
  const std::string& path = HostGetOptions().input;
  if (path.empty()) {
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the pad script " + path;
    return false;
  }
  std::string text;
  char buffer[65536];
  // The last, short read fails but still has bytes: a file of 70000 bytes comes as 65536 and then
  // 4464. Only a read of nothing ends the loop.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(file.gcount()));
    // Stops reading an oversized file early; the text is already over the limit, so PadScriptParse
    // refuses it.
    if (text.size() > kPadScriptMaxBytes) {
      break;
    }
  }
  if (!WPADHostPlayScript(text.data(), text.size(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
