/*
 * Turns ints into money texts and ordinal suffixes, changes the case of text in place and clamps
 * option values. The money formatters and the suffix lookup take the sign off through one helper
 * and work on the unsigned magnitude, so the whole int range is covered. The formatters write at
 * most the given size and return snprintf's result, which is the length the full text needs even
 * when it was cut. Nothing here keeps state between calls.
 */
#include <cstdio>

#include "Game/Code/Globals.h"
#include "Shell/Code/ShSound.h"

namespace {

const char* const kNumSuffix[] = {"th", "st", "nd", "rd"};

// |amount| without overflow for the most negative int.
unsigned Magnitude(int amount) {
  // Negating in unsigned arithmetic wraps instead of overflowing: -2147483648 converts to
  // 2147483648, and 0 minus that is 2147483648 again.
  return amount < 0 ? 0u - static_cast<unsigned>(amount) : static_cast<unsigned>(amount);
}

}  // namespace

int gFormatMoneyString(char* buffer, unsigned size, int amount, int dollar) {
  const char* sign = amount < 0 ? "-" : "";
  const char* dol = dollar != 0 ? "$" : "";
  const unsigned a = Magnitude(amount);
  // Splits the amount into groups of three digits: 1234567 gives b 0, m 1, t 234 and u 567. The
  // first nonzero group picks the format, and lower groups are zero-padded, so 1005 prints as
  // "1,005".
  const unsigned b = a / 1000000000u;
  const unsigned m = a / 1000000u - 1000u * b;
  const unsigned t = a / 1000u - 1000000u * b - 1000u * m;
  const unsigned u = a - 1000000000u * b - 1000000u * m - 1000u * t;
  if (b > 0) {
    return std::snprintf(buffer, size, "%s%s%.1u,%3.3u,%3.3u,%3.3u", sign, dol, b, m, t, u);
  }
  if (m > 0) {
    return std::snprintf(buffer, size, "%s%s%.1u,%3.3u,%3.3u", sign, dol, m, t, u);
  }
  if (t > 0) {
    return std::snprintf(buffer, size, "%s%s%.1u,%3.3u", sign, dol, t, u);
  }
  return std::snprintf(buffer, size, "%s%s%.1u", sign, dol, u);
}

int gFormatMoneyStringShort(char* buffer, unsigned size, int amount, int dollar) {
  const char* sign = amount < 0 ? "-" : "";
  const char* dol = dollar != 0 ? "$" : "";
  const unsigned a = Magnitude(amount);
  if (a < 1000u) {
    return std::snprintf(buffer, size, "%s%s%.1u", sign, dol, a);
  }
  // Amounts below 100000 keep every digit, as in "99,999". Above that one decimal and a unit
  // remain: 150000 gives "150.0K" and 2500000 gives "2.5mil".
  if (a < 100000u) {
    return std::snprintf(buffer, size, "%s%s%.1u,%3.3u", sign, dol, a / 1000u, a % 1000u);
  }
  if (a < 1000000u) {
    return std::snprintf(buffer, size, "%s%s%.1fK", sign, dol, static_cast<double>(static_cast<float>(a) / 1000.0f));
  }
  if (a < 1000000000u) {
    return std::snprintf(buffer, size, "%s%s%.1fmil", sign, dol,
                         static_cast<double>(static_cast<float>(a) / 1000000.0f));
  }
  return std::snprintf(buffer, size, "%s%s%.1fbil", sign, dol,
                       static_cast<double>(static_cast<float>(a) / 1000000000.0f));
}

const char* gGetNumberSuffix(int n) {
  const unsigned a = Magnitude(n);
  const unsigned d = a % 10u;
  const unsigned t = a % 100u;
  // The last digit decides, except that 11 to 13 in the last two digits take "th": 21 gives "st",
  // while 11 and 112 give "th".
  if (d >= 1 && d <= 3 && (t < 11 || t > 13)) {
    return kNumSuffix[d];
  }
  return kNumSuffix[0];
}

void gStrToUpper(char* text) {
  // The bytes are read as unsigned because a signed char above 0x7F would be negative and never
  // reach the 0xE0 range.
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p != 0; ++p) {
    if ((*p >= 0x61 && *p <= 0x7A) || (*p >= 0xE0 && *p <= 0xFD)) {
      *p = static_cast<unsigned char>(*p - 0x20);
    }
  }
}

void gStrToLower(char* text) {
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p != 0; ++p) {
    if ((*p >= 0x41 && *p <= 0x5A) || (*p >= 0xC0 && *p <= 0xDD)) {
      *p = static_cast<unsigned char>(*p + 0x20);
    }
  }
}

// Clamps value in place and tells which end was hit: -1 for the minimum, 1 for the maximum, 0 when
// it was in range. A nonzero sound plays the error sound on a clamp and the normal move sound
// otherwise.
int gSetMinMax(int& value, int min, int max, int sound) {
  int result = 0;
  if (value < min) {
    value = min;
    result = -1;
  } else if (value > max) {
    value = max;
    result = 1;
  }
  if (sound != 0) {
    PlayShellSound(result != 0 ? "MenuError" : "MenuLeftRight");
  }
  return result;
}
