// Arbitrary bytes as a pad script: the parser either refuses them with a reason and no
// events, or gives events whose frames never go down, on remotes 0 to 3, with sticks and
// pointers in -1..1 and C and Z only on a Nunchuk.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Console/WPAD/PadScript.h"
#include "Console/WPAD/WPAD.h"

namespace {
bool InUnitRange(float value) { return value >= -1.0f && value <= 1.0f; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<PadScriptEvent> events;
  std::string error;
  if (!PadScriptParse(reinterpret_cast<const char*>(data), size, events, error)) {
    if (error.empty() || !events.empty()) {
      std::abort();
    }
    return 0;
  }
  u32 lastFrame = 0;
  for (const PadScriptEvent& event : events) {
    const WPADHostRemote& remote = event.remote;
    const bool badNunchuk = (remote.buttons & WPAD_BUTTON_NUNCHUK_MASK) != 0 && !remote.nunchuk;
    if (event.frame < lastFrame || event.frame > kPadScriptMaxFrame || event.chan < 0 ||
        event.chan >= WPAD_MAX_CONTROLLERS || !InUnitRange(remote.stickX) || !InUnitRange(remote.stickY) ||
        !InUnitRange(remote.pointerX) || !InUnitRange(remote.pointerY) || badNunchuk ||
        (!remote.connected && remote.buttons != 0)) {
      std::abort();
    }
    lastFrame = event.frame;
  }
  return 0;
}
