/*
 * Finds the poker texts in a string table and fills in their arguments. Because the format strings
 * are data, each is compared with the argument kinds listed for it before printf-style code uses
 * it. A missing text is logged and becomes an empty string, and a format that does not fit is
 * replaced by the not-applicable text. A whole table can also be checked in one pass.
 */
#include "Game/Code/AI/PokerTexts.h"

#include <cstdarg>
#include <cstdio>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/String/FormatCheck.h"
#include "Table/Table.h"

// Indexed by EPokerText, so the order must follow the enum.
const SPokerText gPokerTexts[NUM_POKER_TEXTS] = {
    {"StrPokerFirstRound", nullptr},       {"StrPokerAllInShowdown", nullptr},
    {"StrPokerRoundNumber", "d"},          {"StrPokerForcedBlinds", nullptr},
    {"StrPokerForcedLimits", nullptr},     {"StrPokerForcedAntes", nullptr},
    {"StrPokerNotApplicable", nullptr},    {"StrPokerHandNumber", "d"},
    {"StrPokerPlace", "ds"},               {"StrPokerAnteStart", "d"},
    {"StrPokerBlindIncrease", "dd"},       {"StrPokerLimitIncrease", "sdd"},
    {"StrPokerAnteIncrease", "sd"},
};

namespace {

// Yields null when the lookup leaves the value unset.
const char* Find(const CTable& table, EPokerText text) {
  const char* value = nullptr;
  table.TryToGetString(CStringToID(gPokerTexts[text].m_pName), value);
  return value;
}

}  // namespace

const char* gGetPokerText(EPokerText text) {
  const char* value = CTable::s_pGlobalTable != nullptr ? Find(*CTable::s_pGlobalTable, text) : nullptr;
  if (value == nullptr) {
    SysMessage("gGetPokerText - ERROR! The text %s is missing.\n", gPokerTexts[text].m_pName);
    return "";
  }
  return value;
}

int gFormatPokerText(char* out, int size, EPokerText text, ...) {
  const char* format = gGetPokerText(text);
  char fault[96];
  const char* kinds = gPokerTexts[text].m_pKinds != nullptr ? gPokerTexts[text].m_pKinds : "";
  // A conversion that does not match its argument would be undefined behaviour in vsnprintf, so
  // the check comes first.
  if (!gFormatTakes(format, kinds, fault, sizeof fault)) {
    SysMessage("gFormatPokerText - ERROR! %s has %s.\n", gPokerTexts[text].m_pName, fault);
    return std::snprintf(out, static_cast<size_t>(size), "%s", gGetPokerText(TEXT_NOT_APPLICABLE));
  }
  va_list args;
  va_start(args, text);
  const int length = std::vsnprintf(out, static_cast<size_t>(size), format, args);
  va_end(args);
  // vsnprintf returns the length the full text needed. With size 16 and a length of 20, the result
  // is the 15 characters stored.
  return length < size ? length : size - 1;
}

// Stops at the first mismatch and describes it in fault. Missing texts and those without listed
// kinds are passed over.
bool gCheckPokerTextFormats(const CTable& table, char* fault, int size) {
  for (int i = 0; i < NUM_POKER_TEXTS; ++i) {
    const EPokerText text = static_cast<EPokerText>(i);
    const char* format = Find(table, text);
    char conversion[96];
    if (format != nullptr && gPokerTexts[i].m_pKinds != nullptr &&
        !gFormatTakes(format, gPokerTexts[i].m_pKinds, conversion, sizeof conversion)) {
      std::snprintf(fault, static_cast<size_t>(size), "%s has %s", gPokerTexts[i].m_pName, conversion);
      return false;
    }
  }
  return true;
}
