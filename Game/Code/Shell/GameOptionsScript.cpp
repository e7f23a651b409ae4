// The options screens' script functions: volume sliders, the music order, generic option
// editing and the texts of option values.
#include <cstdio>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/PokerHUD.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

// The two bits go to gSetDataDirty: the generic options raise this one, the volume sliders and the
// music order raise kDirtySound.
const u32 kDirtyGameOption = 0x04;
const u32 kDirtySound = 0x08;
// The id of an option, compared directly in GetOptionValueText, where it selects the "every N
// hands" wording.
const u32 kHandsPerMixedGame = 0x5A10D7A1;

// Two script names in the table below lead here, so work added to this function would run for
// both.
int ScrInitOptions(CNamedClass*, CTable*) { return 1; }

int ScrLoadGameOptions(CNamedClass*, CTable*) {
  ApplyGameOptions();
  return 1;
}

// A volume slider: Volume, else the stored value (10 when missing) plus offset, clamped to
// 0..10, applied at once and stored; the sound settings become unsaved data.
int RunSlider(CTable* params, const char* option, void (*apply)(float volume)) {
  // Without params nothing is applied, stored or marked, and the script still gets 1.
  if (params == nullptr) {
    return 1;
  }
  // Preset before the lookups, which leave it alone when they find nothing. A given Volume
  // replaces the stored value completely; otherwise the stored value is the base for offset.
  int value = 10;
  gGetGameOption(CStringToID(option), value);
  if (!params->TryToGetInteger(SYSID("Volume"), value)) {
    int offset = 0;
    params->TryToGetInteger(SYSID("offset"), offset);
    value += offset;
  }
  // A stored 9 with offset 3 gives 12 and ends at 10; a stored 0 with offset -1 stays at 0.
  value = value < 0 ? 0 : (value > 10 ? 10 : value);
  gSetDataDirty(kDirtySound);
  apply(static_cast<float>(value));
  // The slider step 0..10 is what gets stored, not the scaled level handed to the audio code, so
  // each slider may use its own factor.
  gSetGameOption(CStringToID(option), value);
  return 1;
}

// Both voice channels must follow the one slider; step 7 sets each of them to 70.
int SetShellCommentaryVolume(CNamedClass*, CTable* params) {
  return RunSlider(params, "CommentaryVolume", [](float v) {
    CMusic::Get()->SetVolume(E_VOICE1, 10.0f * v, 0.0f);
    CMusic::Get()->SetVolume(E_VOICE2, 10.0f * v, 0.0f);
  });
}

int SetShellMusicVolume(CNamedClass*, CTable* params) {
  return RunSlider(params, "MusicVolume", [](float v) { CMusic::Get()->SetVolume(E_MUSIC, 10.0f * v, 0.0f); });
}

// Ambience plays at 7 x the value while it is adjusted here.
int SetShellAmbientVolume(CNamedClass*, CTable* params) {
  // Step 10 gives 70 here, while the other three sliders reach 100.
  return RunSlider(params, "AmbientVolume", [](float v) { CMusic::Get()->SetVolume(E_AMBIENT, 7.0f * v, 0.0f); });
}

// Sound effects are set through the master volume of CAudio, not through a CMusic channel as the
// other sliders are.
int SetShellSoundFXVolume(CNamedClass*, CTable* params) {
  return RunSlider(params, "SoundFXVolume", [](float v) { CAudio::Get()->SetSfxMasterVolume(10.0f * v, 0.0f); });
}

// Accepts the call and changes nothing.
int SetDifficultyLevel(CNamedClass*, CTable*) { return 1; }

// Works like RunSlider but for the two values 0 and 1: an explicit value wins, else offset is
// added to the stored one.
int SetMusicOrderOption(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const u32 id = SYSID("MusicOrder");
  int value = 0;
  if (!params->TryToGetInteger(SYSID("value"), value)) {
    int offset = 0;
    params->TryToGetInteger(SYSID("offset"), offset);
    value = gGetGameOption(id) + offset;
  }
  // The value stops at the ends and does not wrap: a stored 1 with offset 1 gives 2 and stays 1.
  value = value < 0 ? 0 : (value > 1 ? 1 : value);
  gSetGameOption(id, value);
  // After the clamp only 0 and 1 are left, so 0 means random play and 1 means the fixed order.
  CMusic::Get()->SetPlayListRandom(value != 1);
  gSetDataDirty(kDirtySound);
  return 1;
}

// What changing an option does beyond storing it.
void ApplyOptionChange(u32 id, int value) {
  CPokerHUD* hud = CPokerHUD::Get();
  // The card colour flag is set even when there is no HUD; only the redraw of the info boxes
  // depends on one.
  if (id == SYSID("FourColorDeck")) {
    g_bUse4ColorCards = value != 0;
    if (hud != nullptr) {
      hud->UpdateAllPlayerInfoBoxes();
    }
  } else if (id == SYSID("HUDOption") && CShManager::Get() != nullptr) {
    CShManager::Get()->m_bDisplayHUDOverlay = value != 0;
  } else if ((id == SYSID("HUDHelp0Option") || id == SYSID("HUDHelp1Option")) && hud != nullptr) {
    hud->UpdateHUDHelpTypesFromOptions();
  }
}

// Edits the option named by "option" in one of two ways: "value" sets it outright and returns
// early, "offset" steps it from the stored value, with or without wrapping.
int SetGenericOption(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  u32 id = 0;
  if (!params->TryToGetSysID(SYSID("option"), id)) {
    return 1;
  }
  // These defaults make an option without Min and Max a 0/1 switch.
  int min = 0;
  int max = 1;
  params->TryToGetInteger(SYSID("Min"), min);
  params->TryToGetInteger(SYSID("Max"), max);
  int value = 0;
  if (params->TryToGetInteger(SYSID("value"), value)) {
    gSetMinMax(value, min, max, 1);
    gSetGameOption(id, value);
    gSetDataDirty(kDirtyGameOption);
    return 1;
  }
  int offset = 0;
  // With neither value nor offset there is nothing to change, so the option is not even read.
  if (!params->TryToGetInteger(SYSID("offset"), offset)) {
    return 1;
  }
  // Kept so that the end of the function can tell whether the step really changed anything.
  const int old = gGetGameOption(id);
  value = old + offset;
  bool wrap = false;
  params->TryToGetBoolean(SYSID("wrap"), wrap);
  if (wrap) {
    // Overshooting lands on the opposite end and is not carried over: with 0..3, 3 + 1 gives 0, 0
    // - 1 gives 3, and 2 + 5 also gives 0.
    value = value > max ? min : (value < min ? max : value);
    PlayShellSound("MenuLeftRight");
  } else {
    gSetMinMax(value, min, max, 1);
  }
  gSetGameOption(id, value);
  // The new value is already stored at this point, which matters for the HUD help update, as it is
  // passed no value.
  ApplyOptionChange(id, value);
  // A step against the end of the range, such as 3 + 1 clamped back to 3, leaves nothing to save.
  if (value != old) {
    gSetDataDirty(kDirtyGameOption);
  }
  return 1;
}

// Flips the flag inside the options table itself. Only an item that is a CTableSysID holding the
// true or false id is touched; for the rest the call returns 1 without effect.
int ToggleBooleanOption(CNamedClass*, CTable* params) {
  u32 id = 0;
  CTable* options = GetGameOptionsTable();
  if (params == nullptr || options == nullptr || !params->TryToGetSysID(SYSID("option"), id)) {
    return 1;
  }
  CTableItem* item = options->GetItemByName(id);
  // The type has to be checked before the cast, because an option may also be a string, integer or
  // float item.
  if (item != nullptr && item->GetType() == CTableSysID::ms_iTypeID) {
    CTableSysID* flag = static_cast<CTableSysID*>(item);
    // Another id is a named choice and not a flag, so it must not be overwritten with true or
    // false.
    if (flag->m_iValue == CTable::kTrueID || flag->m_iValue == CTable::kFalseID) {
      flag->m_iValue = flag->m_iValue == CTable::kTrueID ? CTable::kFalseID : CTable::kTrueID;
    }
  }
  return 1;
}

// The text of entry index of a ChoiceStrings table: a string, or the global string of a name id.
bool ChoiceText(u32 choices, int index, const char*& text) {
  CTable* table = nullptr;
  // An index outside the table fails here, so a stored value that is too large for the list gives
  // no text instead of a wrong one. An empty table always fails.
  if (!CTable::s_pGlobalTable->TryToGetTable(choices, table) || index < 0 || index >= table->m_iNumItems) {
    return false;
  }
  // A literal string is tried first; only when the entry is none is it read as an id and looked up
  // in the global table.
  if (table->TryToGetStringByIndex(index, text)) {
    return true;
  }
  u32 id = 0;
  return table->TryToGetSysIDByIndex(index, id) && CTable::s_pGlobalTable->TryToGetString(id, text);
}

// Writes the display text back into params under "value". ChoiceStrings takes precedence, then the
// two options with their own wording, then the type of the stored item decides. A return of 0
// means no text was added.
int GetOptionValueText(CNamedClass*, CTable* params) {
  CTable* options = GetGameOptionsTable();
  u32 id = 0;
  if (params == nullptr || options == nullptr || !params->TryToGetSysID(SYSID("option"), id)) {
    return 0;
  }
  const u32 valueKey = SYSID("value");
  char text[64];
  int number = 0;
  u32 choices = 0;
  if (params->TryToGetSysID(SYSID("ChoiceStrings"), choices)) {
    const char* choice = nullptr;
    // The stored integer is the zero-based entry number, so 2 picks the third text. A failure ends
    // here and does not fall back to showing the bare number.
    if (!options->TryToGetInteger(id, number) || !ChoiceText(choices, number, choice)) {
      return 0;
    }
    params->AddString(valueKey, choice);
    return 1;
  }
  // If this option is not stored as an integer, control falls through to the choice by item type
  // below.
  if (id == SYSID("HumanSeatPosition") && options->TryToGetInteger(id, number)) {
    if (number == 0) {
      params->AddString(valueKey, "Random");
    } else {
      std::snprintf(text, sizeof text, "Seat #%d", number);
      params->AddString(valueKey, text);
    }
    return 1;
  }
  if (id == kHandsPerMixedGame && options->TryToGetInteger(id, number)) {
    // Every number below 2, zero and negatives included, reads as "every hand"; 3 gives "every 3
    // hands".
    if (number < 2) {
      params->AddString(valueKey, "every hand");
    } else {
      std::snprintf(text, sizeof text, "every %d hands", number);
      params->AddString(valueKey, text);
    }
    return 1;
  }
  const CTableItem* item = options->GetItemByName(id);
  if (item == nullptr) {
    return 0;
  }
  // The type id decides which cast is valid, so a new item type needs its own branch; unknown
  // types return 0.
  const u32 type = item->GetType();
  if (type == CTableString::ms_iTypeID) {
    params->AddString(valueKey, static_cast<const CTableString*>(item)->GetString());
  } else if (type == CTableInteger::ms_iTypeID) {
    std::snprintf(text, sizeof text, "%i", static_cast<const CTableInteger*>(item)->m_iValue);
    params->AddString(valueKey, text);
  } else if (type == CTableFloat::ms_iTypeID) {
    std::snprintf(text, sizeof text, "%3f", static_cast<double>(static_cast<const CTableFloat*>(item)->m_fValue));
    params->AddString(valueKey, text);
  } else if (type == CTableSysID::ms_iTypeID) {
    const u32 value = static_cast<const CTableSysID*>(item)->m_iValue;
    // The true and false ids become Yes and No; other ids show the string they were made from.
    params->AddString(valueKey, value == CTable::kTrueID ? "Yes"
                                : value == CTable::kFalseID ? "No"
                                                            : GetStringFromSysID(value));
  } else {
    return 0;
  }
  return 1;
}

// Maps the names used by scripts to the functions above. The table object below receives no count,
// so the closing null pair marks the end and new entries go before it.
CScriptFuncEntry s_aGameOptionFunctions[] = {
    {"ScrInitOptions", ScrInitOptions},
    {"InitNotInGameOptionsMenu", ScrInitOptions},
    {"LoadGameOptions", ScrLoadGameOptions},
    {"SetShellCommentaryVolume", SetShellCommentaryVolume},
    {"SetShellMusicVolume", SetShellMusicVolume},
    {"SetShellAmbientVolume", SetShellAmbientVolume},
    {"SetShellSoundFXVolume", SetShellSoundFXVolume},
    {"SetDifficultyLevel", SetDifficultyLevel},
    {"SetMusicOrderOption", SetMusicOrderOption},
    {"SetGenericOption", SetGenericOption},
    {"ToggleBooleanOption", ToggleBooleanOption},
    {"GetOptionValueText", GetOptionValueText},
    {nullptr, nullptr},
};
CScriptFuncTable s_cGameOptionFunctions(s_aGameOptionFunctions);

}  // namespace
