/*
 * Keeps one keyboard's state and a ring of typed characters behind a mutex. The host side feeds
 * it: KBDHostTypeText decodes UTF-8 and Push turns each code point into a byte of the font's code
 * page. KBDGetChar takes the bytes out, oldest first. Text is accepted only while connected, and
 * disconnecting empties the ring.
 */
#include "Console/KBD/KBD.h"

#include <mutex>

namespace {
struct Keyboard {
  std::mutex lock;
  bool connected = false;
  bool capsLock = false;
  bool textEntry = false;
  u8 queue[KBD_QUEUE_SIZE] = {};
  // Index of the oldest waiting character; the next free slot lies count places further on,
  // wrapped.
  u32 head = 0;
  u32 count = 0;
};

Keyboard& State() {
  static Keyboard keyboard;
  return keyboard;
}

// The caller must hold the lock. U+0178 is tested first because it would otherwise be dropped as
// beyond 0xFF. Control codes, including U+009F itself, are dropped, so a queued 0x9F can only mean
// that letter.
void Push(Keyboard& keyboard, u32 codePoint) {
  if (codePoint == 0x178) {
    codePoint = 0x9F;
  } else if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0) || codePoint > 0xFF) {
    return;
  }
  if (keyboard.count == KBD_QUEUE_SIZE) {
    return;
  }
  // With head 30 and count 5 the character goes to slot 35 % 32 = 3.
  keyboard.queue[(keyboard.head + keyboard.count) % KBD_QUEUE_SIZE] = static_cast<u8>(codePoint);
  ++keyboard.count;
}
}  // namespace

bool KBDIsConnected() {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  return keyboard.connected;
}

bool KBDIsCapsLock() {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  return keyboard.connected && keyboard.capsLock;
}

bool KBDGetChar(u8* pChar) {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  // A null pChar leaves the character waiting.
  if (keyboard.count == 0 || pChar == nullptr) {
    return false;
  }
  *pChar = keyboard.queue[keyboard.head];
  keyboard.head = (keyboard.head + 1) % KBD_QUEUE_SIZE;
  --keyboard.count;
  return true;
}

void KBDFlush() {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  keyboard.head = 0;
  keyboard.count = 0;
}

void KBDSetTextEntry(bool bOn) {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  keyboard.textEntry = bOn;
}

bool KBDIsTextEntry() {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  return keyboard.textEntry;
}

void KBDHostSetConnected(bool bConnected) {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  keyboard.connected = bConnected;
  if (!bConnected) {
    keyboard.head = 0;
    keyboard.count = 0;
  }
}

void KBDHostSetCapsLock(bool bCapsLock) {
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  keyboard.capsLock = bCapsLock;
}

void KBDHostTypeText(const char* pUtf8) {
  if (pUtf8 == nullptr) {
    return;
  }
  Keyboard& keyboard = State();
  std::lock_guard<std::mutex> guard(keyboard.lock);
  if (!keyboard.connected) {
    return;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pUtf8);
  while (*p != 0) {
    const unsigned char lead = *p++;
    // The lead byte's top bits tell how many continuation bytes follow: 0x41 none, 0xC3 one, 0xE2
    // two, 0xF0 three.
    int more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (more < 0) {
      continue;  // a stray continuation byte or an invalid lead
    }
    // The mask strips the length bits: 0xC3 leaves 3, and a following 0xA9 makes (3 << 6) | 0x29 =
    // 0xE9.
    u32 codePoint = more == 0 ? lead : lead & (0x3F >> more);
    bool valid = true;
    for (; more > 0; --more) {
      // The ending zero fails this test too, so a sequence cut short does not run past the string.
      // The byte that failed is not skipped; it is read next as a lead.
      if ((*p & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      codePoint = (codePoint << 6) | (*p++ & 0x3F);
    }
    if (valid) {
      Push(keyboard, codePoint);
    }
  }
}
