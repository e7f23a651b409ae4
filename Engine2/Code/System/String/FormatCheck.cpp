/*
 * Walks a format and the list of expected kinds side by side and stops at the first mismatch. The
 * helper Fault writes the message, cut to the buffer's size, and returns false so that its result
 * can be passed straight on.
 */
#include "System/String/FormatCheck.h"

#include <cstdio>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Fault(char* fault, int size, const char* what, const char* at, int length) {
  if (fault != nullptr && size > 0) {
    std::snprintf(fault, static_cast<size_t>(size), "%s \"%.*s\"", what, length, at);
  }
  return false;
}

}  // namespace

bool gFormatTakes(const char* format, const char* kinds, char* fault, int size) {
  const char* kind = kinds;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      continue;
    }
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
      ++p;
    }
    while (IsDigit(*p)) {
      ++p;
    }
    if (*p == '.') {
      ++p;
      while (IsDigit(*p)) {
        ++p;
      }
    }
    // Other characters are refused, length modifiers and '*' included: "%ld" stops at the l and is
    // reported as "%l".
    const char taken = (*p == 'd' || *p == 'i') ? 'd' : (*p == 's' ? 's' : '\0');
    // The terminator is not counted: a format ending in "%5" gives length 2.
    const int length = *p == '\0' ? static_cast<int>(p - start) : static_cast<int>(p - start) + 1;
    if (taken == '\0') {
      return Fault(fault, size, "the conversion", start, length);
    }
    if (*kind == '\0') {
      return Fault(fault, size, "the extra conversion", start, length);
    }
    if (taken != *kind) {
      return Fault(fault, size, *kind == 'd' ? "an integer expected at" : "a string expected at", start, length);
    }
    ++kind;
  }
  // Kinds left over mean too few conversions: "%d" checked against "ds" reports "%s".
  if (*kind != '\0') {
    return Fault(fault, size, "a missing conversion", *kind == 'd' ? "%d" : "%s", 2);
  }
  return true;
}
