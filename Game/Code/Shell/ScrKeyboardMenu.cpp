// The on-screen keyboard: the key layouts, the launch and the limits read from the global
// table, typing, deleting, accepting and cancelling, and the screen's table of script
// functions. Characters typed on a USB keyboard come from the keyboard flow's queue.
#include "Game/Code/Shell/ScrKeyboardMenu.h"

#include <cstring>
#include <initializer_list>

#include "Font/FontManager.h"
#include "Font/FontObject.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShMessageBox.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/KeyboardFlow.h"
#include "Table/Table.h"

// Four layouts (lower, upper, accented lower, accented upper case) of five rows; the
// characters are bytes of the font's code page.
const char* const gKeyboardLayouts[kKeyboardLayouts * kKeyboardRows] = {
    "!@#$%^&*()_+", "1234567890-=", "abcdefghi[]|", "jklmnopqr;'?", "stuvwxyz,.`/",
    "!@#$%^&*()_+", "1234567890-=", "ABCDEFGHI{}|", "JKLMNOPQR:\"?", "STUVWXYZ<>~/",
    "!@#$%^&*()_+", "1234567890-=", "\xE0\xE1\xE2\xE4\xE8\xE9\xEA\xEB\xEC[]|",
    "\xED\xEE\xEF\xF2\xF3\xF4\xF5\xF9\xFA;'\xBF", "\xFB\xFC\xFD\xFF\xE7\xDF\xF1\xE6,.`/",
    "!@#$%^&*()_+", "1234567890-=", "\xC0\xC1\xC2\xC4\xC8\xC9\xCA\xCB\xCC{}|",
    "\xCD\xCE\xCF\xD2\xD3\xD4\xD5\xD9\xDA:\"\xBF", "\xDB\xDC\xDD\x9F\xC7\xDF\xD1\xC6<>~/",
};

namespace {

// Global key of the screen GoBack returns to. LaunchKeyboardMenu deletes it, so each launch has to
// supply it again through its params.
const u32 kReturnScreen = 0xE772C71A;
// Global keys under which ScrInitKeyboardMenu publishes the last row and the last column.
const u32 kLastRow = 0x5EF5FC74;
const u32 kLastColumn = 0xC974FCDF;
// Global layout array that MakeKeyboardRow instantiates once per column.
const u32 kRowTemplate = 0x16257A20;
// Global strings for the accent key, chosen in SetKeyModeString by whether accents are on.
const u32 kAccentsOnString = 0xB229226F;
const u32 kAccentsOffString = 0x65CD93BD;
// Global table of the message box KeyboardDone opens when the text is too short.
const u32 kTooShortBox = 0xC1743143;
// A name mode, whose first character cannot be a digit or one of "@+:#".
const u32 kNameMode = 0xCCBADF28;
// A mode whose key caps are set again when its text becomes empty.
const u32 kRefreshWhenEmptyMode = 0x351EB75D;

u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }

// State of the open keyboard, reset by ScrInitKeyboardMenu. The sum of shift and accent picks the
// layout: 0 lower, 1 upper, 2 accented lower, 3 accented upper case.
struct SKeyboardState {
  int shift = 0;   // 0 or 1
  int accent = 0;  // 0 or 2
  u32 mode = 0;
  bool noAccents = false;
  bool noSpacebar = false;
  bool isPassword = false;
  int minLength = 0;
  int maxLength = 0;
  int maxWidth = 0;
  char disallowed[kKeyboardMaxText + 1] = {};
};
SKeyboardState s_Keyboard;

// A missing key counts as false, so launchers need to give only the options they switch on.
bool GlobalBoolean(u32 key) {
  bool value = false;
  return Global().TryToGetBoolean(key, value) && value;
}

int GlobalInteger(u32 key) {
  int value = 0;
  Global().TryToGetInteger(key, value);
  return value;
}

// The text lives in the global table and not in the state, so launchers and callbacks can read it
// there. It must exist while the keyboard is in use, even if empty.
const char* KeyboardText() {
  const char* text = nullptr;
  SysAssert(Global().TryToGetString(ID("KeyboardString"), text), "Keyboard - 'KeyboardString' is missing!\n");
  return text;
}

bool IsNameModeSymbol(char c) { return (c >= '0' && c <= '9') || std::strchr("@+:#", c) != nullptr; }

// Sends the shell's init message to the key rows, so that every cap sets its character.
void RefreshCaps() {
  if (CShObject* rows = CShManager::GetShObject(ID("KeyboardRows"), false)) {
    rows->RecvMessage(ShMsg().Init, 0, nullptr, nullptr, false);
  }
}

// Sends a message only when the key's state has to change, and accepts a null key, such as a cap
// without a parent.
void SetSelectable(CShObject* key, bool selectable) {
  if (key == nullptr) {
    return;
  }
  if (selectable && !key->m_bFocusable) {
    key->RecvMessage(ShMsg().SetFocusable, 0, nullptr, nullptr, false);
  } else if (!selectable && key->m_bFocusable) {
    key->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
  }
}

// Shows the text, or in password mode one asterisk per character, at once.
void ShowText() {
  const char* text = KeyboardText();
  const char* shown = text;
  if (s_Keyboard.isPassword) {
    // Room for kKeyboardMaxText asterisks and the terminator, so the text must not be longer than
    // that.
    char stars[kKeyboardMaxText + 1];
    const size_t length = std::strlen(text);
    std::memset(stars, '*', length);
    stars[length] = '\0';
    // The asterisks are stored in the global table and shown from there, because the local buffer
    // ends with this block.
    shown = Global().AddString(ID("KeyboardPassword"), stars);
  }
  CShObject* object = CShManager::GetShObject(ID("ObjCurrentString"), false);
  if (object != nullptr && object->GetType() == ID("CShObjString")) {
    CShObjString* string = static_cast<CShObjString*>(object);
    string->m_pStringFunction = nullptr;
    // The object shows the string held in its own tags, so it does not depend on the global one
    // that the next key replaces.
    string->m_pStringText = string->m_cTags.AddString(ID("ShowString"), shown);
    string->Update();
  }
}

// Calls the registered function a key names with the global table its params key names.
bool CallCallback(u32 funcKey, u32 paramsKey) {
  // True means that a callback was found and called, whatever it returned. False tells
  // KeyboardDone and KeyboardQuit to leave the screen themselves, so a callback has to see to the
  // screen change on its own.
  u32 function = 0;
  if (!Global().TryToGetSysID(funcKey, function)) {
    return false;
  }
  ScriptFunction callback = CShManager::GetFunction(function, true);
  if (callback == nullptr) {
    return false;
  }
  // A callback without a params table is still called, with null.
  CTable* params = nullptr;
  Global().TryToGetTable(paramsKey, params);
  callback(nullptr, params);
  return true;
}

void GoBack() {
  u32 screen = 0;
  Global().TryToGetSysID(kReturnScreen, screen);
  CShManager::Get()->BackwardToShellScreen(screen);
}

// Publishes the launch params in the global table, where the keyboard's other functions read them,
// and then opens the screen.
int LaunchKeyboardMenu(CNamedClass*, CTable* params) {
  PlayShellSound("MenuSelect");
  // Clears what an earlier launch left behind; otherwise an option this launcher does not mention,
  // such as a password mode or a callback, would still apply.
  for (const char* key : {"KeyboardString", "KeyboardTitle", "KeyboardMode", "KeyboardMinLength",
                          "KeyboardMaxLength", "KeyboardMaxWidth", "KeyboardDisallowedKeys", "KeyboardNoAccents",
                          "KeyboardNoSpacebar", "KeyboardIsPassword", "KeyboardPassword", "KeyboardAcceptFunc",
                          "KeyboardAcceptFuncParams", "KeyboardCancelFunc", "KeyboardCancelFuncParams"}) {
    Global().Delete(ID(key));
  }
  Global().Delete(kReturnScreen);
  if (params != nullptr) {
    // Names are resolved in a copy, so the caller's params keep their ids and can be used for
    // another launch.
    CTable work;
    work.CopyTable(*params);
    u32 title = 0;
    // The title comes as the id of a global string and is replaced with the text itself.
    if (work.TryToGetSysID(ID("KeyboardTitle"), title)) {
      const char* text = nullptr;
      SysAssert(Global().TryToGetString(title, text), "LaunchKeyboardMenu - no string %s for the title!\n",
                GetStringFromSysID(title));
      work.AddString(ID("KeyboardTitle"), text);
    }
    u32 getDefault = 0;
    CTable* defaultParams = nullptr;
    ScriptFunction function = nullptr;
    // The starting text comes from a function if its name, the function and its params table are
    // all found. The function puts its answer under "value" in those params and returns non-zero
    // on success; on 0 the given KeyboardString stays as it is.
    if (work.TryToGetSysID(ID("GetDefaultText"), getDefault) &&
        (function = CShManager::GetFunction(getDefault, true)) != nullptr &&
        work.TryToGetTable(ID("GetDefaultTextParams"), defaultParams)) {
      const char* value = nullptr;
      if (function(nullptr, defaultParams) != 0 && defaultParams->TryToGetString(ID("value"), value)) {
        work.AddString(ID("KeyboardString"), value);
      }
    } else {
      u32 name = 0;
      const char* text = nullptr;
      // Otherwise a KeyboardString that is an id of a global string is replaced with that string,
      // and a plain text passes unchanged.
      if (work.TryToGetSysID(ID("KeyboardString"), name) && Global().TryToGetString(name, text)) {
        work.AddString(ID("KeyboardString"), text);
      }
    }
    // These two serve the launch alone and are kept out of the global table.
    work.Delete(ID("GetDefaultText"));
    work.Delete(ID("GetDefaultTextParams"));
    Global().MergeTable(work);
  }
  // Comes after the merge, because the screen's functions read their settings from the global
  // table.
  CShManager::Get()->ForewardToShellScreen(ID("ScrKeyboardMenu"), 0);
  return 1;
}

// Merges the preset that "KeyboardModes" holds for the current mode into the global table.
// ScrInitKeyboardMenu reads the limits from there, so a preset counts only if it is merged before
// that. A mode without a preset changes nothing.
int ScrMakeKeyboardMenu(CNamedClass*, CTable*) {
  u32 mode = 0;
  CTable* modes = nullptr;
  CTable* preset = nullptr;
  if (Global().TryToGetSysID(ID("KeyboardMode"), mode) && Global().TryToGetTable(ID("KeyboardModes"), modes) &&
      modes->TryToGetTable(mode, preset)) {
    CTable copy;
    copy.CopyTable(*preset);
    Global().MergeTable(copy);
  }
  return 1;
}

int ScrInitKeyboardMenu(CNamedClass*, CTable*) {
  if (CKeyboardFlow* flow = CKeyboardFlow::g_pKeyboardFlow) {
    // Keys of a USB keyboard are typed here, so they must not act as joypad buttons as well. The
    // flush drops keys pressed before the screen opened, which would otherwise land in the text.
    flow->m_bEmulateJoypad = false;
    flow->FlushKeyQueue();
  }
  // The character rows are 0 to kKeyboardRows - 1, so the row published here is one past them,
  // while the column is the last character column itself.
  Global().AddInteger(kLastRow, kKeyboardRows);
  Global().AddInteger(kLastColumn, kKeyboardColumns - 1);
  // Resetting also zeroes the disallowed list, and the copy below relies on that: strncpy writes
  // at most kKeyboardMaxText characters, so the last byte stays the terminator.
  s_Keyboard = SKeyboardState();
  Global().TryToGetSysID(ID("KeyboardMode"), s_Keyboard.mode);
  s_Keyboard.noAccents = GlobalBoolean(ID("KeyboardNoAccents"));
  s_Keyboard.noSpacebar = GlobalBoolean(ID("KeyboardNoSpacebar"));
  s_Keyboard.isPassword = GlobalBoolean(ID("KeyboardIsPassword"));
  s_Keyboard.minLength = GlobalInteger(ID("KeyboardMinLength"));
  // The text holds at most 127 characters, whatever the launcher asks.
  const int maxLength = GlobalInteger(ID("KeyboardMaxLength"));
  // A negative limit becomes 0, which refuses every character; a limit of 500 becomes
  // kKeyboardMaxText.
  s_Keyboard.maxLength = maxLength < 0 ? 0 : (maxLength > kKeyboardMaxText ? kKeyboardMaxText : maxLength);
  s_Keyboard.maxWidth = GlobalInteger(ID("KeyboardMaxWidth"));
  const char* disallowed = nullptr;
  if (Global().TryToGetString(ID("KeyboardDisallowedKeys"), disallowed)) {
    std::strncpy(s_Keyboard.disallowed, disallowed, kKeyboardMaxText);
  }
  const char* text = KeyboardText();
  const size_t length = std::strlen(text);
  // Starts in upper case where a word begins: an empty text or "Ann " gives shift 1, while "Ann"
  // gives 0.
  s_Keyboard.shift = length == 0 || text[length - 1] == ' ' ? 1 : 0;
  const struct {
    bool disabled;
    const char* key;
  } kDisabledKeys[] = {{s_Keyboard.noAccents, "KeyCapAccents"}, {s_Keyboard.noSpacebar, "KeyCapSpacebar"}};
  for (const auto& key : kDisabledKeys) {
    CShObject* object = key.disabled ? CShManager::GetShObject(ID(key.key), false) : nullptr;
    if (object != nullptr && object->GetChildObject() != nullptr) {
      // The message goes to the cap's child object and not to the cap itself. A cap that is
      // missing or has no child is skipped.
      object->GetChildObject()->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
    }
  }
  return 1;
}

// Removes the options of this launch. An ordinary KeyboardString stays in the global table, so the
// launcher can still read it after the screen has closed.
int ScrExitKeyboardMenu(CNamedClass*, CTable*) {
  for (const char* key :
       {"KeyboardMode", "KeyboardNoAccents", "KeyboardNoSpacebar", "KeyboardIsPassword", "KeyboardDisallowedKeys"}) {
    Global().Delete(ID(key));
  }
  // A password stays only as long as the screen: the accept or cancel function has taken it.
  if (s_Keyboard.isPassword) {
    Global().Delete(ID("KeyboardString"));
    Global().Delete(ID("KeyboardPassword"));
    s_Keyboard.isPassword = false;
  }
  if (CKeyboardFlow* flow = CKeyboardFlow::g_pKeyboardFlow) {
    // Gives the USB keyboard back its joypad role, which ScrInitKeyboardMenu had switched off, and
    // drops the keys still waiting.
    flow->m_bEmulateJoypad = true;
    flow->SetDebounceJoypad(true);
    flow->FlushKeyQueue();
  }
  return 1;
}

// Forwards the pad input to the registered PassPadEvents, or returns 0 if there is no such
// function.
int ScrPadsKeyboardMenu(CNamedClass* caller, CTable* params) {
  ScriptFunction pass = CShManager::GetFunction(ID("PassPadEvents"), true);
  return pass != nullptr ? pass(caller, params) : 0;
}

int ScrProcKeyboardMenu(CNamedClass*, CTable*) {
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  // The box is closed once it has its response and also reports that it is ready to exit; until
  // then it is left for a later call.
  if (box.IsActive() && box.m_bHasResponse && box.IsReadyToExit()) {
    box.ExitMessage();
  }
  if (CKeyboardFlow* flow = CKeyboardFlow::g_pKeyboardFlow) {
    u32 key = 0;
    // Empties the whole queue in one call, so keys struck quickly between two calls are typed
    // together and in order.
    while (flow->GetQueuedKey(key)) {
      gKeyboardTypeCharacter(static_cast<char>(key));
    }
  }
  return 1;
}

// Builds one row of keys under the calling object from the shared template. The template's first
// entry must have a second child, which is the cap that carries the position tags.
int MakeKeyboardRow(CNamedClass* caller, CTable* params) {
  CShObject* row = CShObject::CastToCShObject(caller);
  CTable* layout = nullptr;
  if (row == nullptr || !Global().TryToGetTable(kRowTemplate, layout) || layout->m_iNumItems == 0 ||
      !layout->IsArray()) {
    return 0;
  }
  CTable* key = layout->GetTableByIndex(0, false);
  CTable* children = nullptr;
  CTable* cap = nullptr;
  if (key == nullptr || !key->TryToGetTable(ID("Children"), children) ||
      (cap = children->GetTableByIndex(1, false)) == nullptr) {
    return 0;
  }
  int keyRow = 0;
  if (params != nullptr) {
    params->TryToGetInteger(ID("KeyRow"), keyRow);
  }
  // Row and column are written into the shared template itself, so the layout has to be created
  // right after each change. SetKeyCapCharacter later reads both numbers from the tags of the
  // finished cap.
  cap->AddInteger(ID("KeyRow"), keyRow);
  for (int column = 0; column < kKeyboardColumns; ++column) {
    cap->AddInteger(ID("KeyCol"), column);
    CShManager::Get()->CreateLayoutFromArray(*layout, row, true);
  }
  return 1;
}

// Builds a key from the template named in the params, with its second entry altered by the
// remaining params. The template needs at least two entries.
int MakeNWideKeyCap(CNamedClass* caller, CTable* params) {
  CShObject* parent = CShObject::CastToCShObject(caller);
  CTable* layout = nullptr;
  if (parent == nullptr || params == nullptr ||
      (layout = gShFindTable(*params, ID("Template"))) == nullptr || layout->m_iNumItems < 2) {
    return 0;
  }
  // The changes go into a copy, so the other keys built from the same template are unaffected.
  CTable copy;
  copy.CopyTable(*layout);
  CTable* second = copy.GetTableByIndex(1, false);
  if (second == nullptr) {
    return 0;
  }
  // The template's own init and event entries go first, so the new key has only those its params
  // supply.
  for (const char* key : {"InitFunc", "InitParams", "Events"}) {
    second->Delete(ID(key));
  }
  CTable rest;
  rest.CopyTable(*params);
  // "Template" names the source and is no property of the key, so it is not merged in.
  rest.Delete(ID("Template"));
  second->MergeTable(rest);
  CShManager::Get()->CreateLayoutFromArray(copy, parent, true);
  return 1;
}

// The assertion guards the cast: the functions using this are meant to be hooks of a string
// object.
CShObjString* CallerString(CNamedClass* caller, const char* function) {
  CShObject* object = CShObject::CastToCShObject(caller);
  SysAssert(object != nullptr && object->GetType() == ID("CShObjString"), "%s - the caller is not a string object!\n",
            function);
  return static_cast<CShObjString*>(object);
}

void SetFixedText(CShObjString* string, const char* text) {
  string->m_pStringFunction = nullptr;
  string->m_pStringText = string->m_cTags.AddString(ID("ShowString"), text);
}

int SetKeyModeString(CNamedClass* caller, CTable*) {
  CShObjString* string = CallerString(caller, "SetKeyModeString");
  const char* text = nullptr;
  Global().TryToGetString(s_Keyboard.accent != 0 ? kAccentsOnString : kAccentsOffString, text);
  SetFixedText(string, text != nullptr ? text : "");
  return 1;
}

int SetKeyCapCharacter(CNamedClass* caller, CTable*) {
  CShObjString* cap = CallerString(caller, "SetKeyCapCharacter");
  // A cap without position tags keeps -1, for which gKeyboardCapCharacter returns '\0'; it then
  // shows "Error" and cannot be selected.
  int row = -1;
  int column = -1;
  cap->m_cTags.TryToGetInteger(ID("KeyRow"), row);
  cap->m_cTags.TryToGetInteger(ID("KeyCol"), column);
  const char shown = gKeyboardCapCharacter(row, column);
  if (shown == '\0') {
    SetFixedText(cap, "Error");
    SetSelectable(cap->m_pParentObject, false);
    return 1;
  }
  const char text[2] = {shown, '\0'};
  SetFixedText(cap, text);
  // The character is known not to be '\0' here. That matters because strchr finds the terminator
  // in any string, which would mark the key as disallowed.
  SetSelectable(cap->m_pParentObject, std::strchr(s_Keyboard.disallowed, shown) == nullptr);
  return 1;
}

int RefreshKeyCaps(CNamedClass*, CTable*) {
  RefreshCaps();
  return 1;
}

int ToggleKeyboardShift(CNamedClass*, CTable*) {
  // Flips between 0 and 1. The caps are refreshed because their text is worked out from the shift
  // state.
  s_Keyboard.shift = 1 - s_Keyboard.shift;
  RefreshCaps();
  PlayShellSound("MenuSelect");
  return 1;
}

int ToggleKeyboardAccents(CNamedClass*, CTable*) {
  if (!s_Keyboard.noAccents) {
    // Flips between 0 and 2, which moves two layouts on while leaving the case alone.
    s_Keyboard.accent = 2 - s_Keyboard.accent;
    RefreshCaps();
    PlayShellSound("MenuSelect");
  }
  return 1;
}

int KeyboardAddSpace(CNamedClass*, CTable*) {
  if (!s_Keyboard.noSpacebar) {
    // Goes through the common typing path, so a leading or doubled space is refused there.
    gKeyboardTypeCharacter(' ');
  }
  return 1;
}

// Types the character of the calling string object, or of the child that "FromChildIndex" names
// when the event comes from a containing key. A child that is no string object leaves the caller
// itself as the source.
int KeyboardAddChar(CNamedClass* caller, CTable* params) {
  CShObject* object = CShObject::CastToCShObject(caller);
  int index = 0;
  if (object != nullptr && params != nullptr && params->TryToGetInteger(ID("FromChildIndex"), index)) {
    CShObject* child = object->GetChildByIndex(index);
    if (child != nullptr && child->GetType() == ID("CShObjString")) {
      object = child;
    }
  }
  SysAssert(object != nullptr && object->GetType() == ID("CShObjString"),
            "KeyboardAddChar - no string object to type from!\n");
  const char* text = static_cast<CShObjString*>(object)->UpdateDisplayText();
  if (text != nullptr && text[0] != '\0') {
    // The first displayed character is typed, so shift, accents and the replacements made for the
    // mode are already in it.
    gKeyboardTypeCharacter(text[0]);
  }
  return 1;
}

int KeyboardDelChar(CNamedClass*, CTable*) {
  const char* text = KeyboardText();
  const size_t length = std::strlen(text);
  if (length > 0) {
    char shorter[kKeyboardMaxText + 1];
    std::memcpy(shorter, text, length - 1);
    shorter[length - 1] = '\0';
    Global().AddString(ID("KeyboardString"), shorter);
    ShowText();
    // Removing the only character empties the text, and in name mode digits and some symbols then
    // have to turn back into '_'. The text is stored before this refresh because the caps read it.
    if (length == 1 && (s_Keyboard.mode == kNameMode || s_Keyboard.mode == kRefreshWhenEmptyMode)) {
      RefreshCaps();
    }
  }
  // The sound also plays when there was nothing to delete.
  PlayShellSound("MenuSelect");
  return 1;
}

// Accepts the text. The cancel mark is written first, so the accept callback can already read it.
int KeyboardDone(CNamedClass*, CTable*) {
  Global().AddSysID(ID("KeyboardWasCanceled"), CTable::kFalseID);
  const int minLength = GlobalInteger(ID("KeyboardMinLength"));
  // With a minimum of 3, "Al" is refused: the screen stays open, the box is shown if its table
  // exists, and the last action is not changed. A minimum of 0 or less accepts an empty text.
  if (minLength > 0 && static_cast<int>(std::strlen(KeyboardText())) < minLength) {
    CTable* box = nullptr;
    if (Global().TryToGetTable(kTooShortBox, box)) {
      CShManager::Get()->m_cScreenMessageBox.NewMessage(*box);
    }
    return 0;
  }
  if (!CallCallback(ID("KeyboardAcceptFunc"), ID("KeyboardAcceptFuncParams"))) {
    GoBack();
  }
  // Written after the callback or the screen change, so an accept callback still sees the previous
  // action here.
  Global().AddSysID(ID("KeyboardLastAction"), ID("Accepted"));
  return 1;
}

// The typed text is not undone here, so a launcher has to look at KeyboardWasCanceled before it
// uses KeyboardString.
int KeyboardQuit(CNamedClass*, CTable*) {
  Global().AddSysID(ID("KeyboardWasCanceled"), CTable::kTrueID);
  if (!CallCallback(ID("KeyboardCancelFunc"), ID("KeyboardCancelFuncParams"))) {
    GoBack();
  }
  Global().AddSysID(ID("KeyboardLastAction"), ID("Canceled"));
  return 1;
}

int InitKeyboardString(CNamedClass*, CTable*) {
  ShowText();
  return 1;
}

int HandleEventOnLastKeyboardAction(CNamedClass*, CTable* params) {
  // Without a recorded action the event "none" is raised; otherwise it is "Accepted" or
  // "Canceled", so a screen can react to how the keyboard was left.
  u32 action = ID("none");
  Global().TryToGetSysID(ID("KeyboardLastAction"), action);
  HandleEventOnObject(action, nullptr, params);
  return 1;
}

CScriptFuncEntry s_aFuncScrKeyboardMenu[] = {
    {"LaunchKeyboardMenu", LaunchKeyboardMenu},
    {"ScrMakeKeyboardMenu", ScrMakeKeyboardMenu},
    {"ScrInitKeyboardMenu", ScrInitKeyboardMenu},
    {"ScrExitKeyboardMenu", ScrExitKeyboardMenu},
    {"ScrPadsKeyboardMenu", ScrPadsKeyboardMenu},
    {"ScrProcKeyboardMenu", ScrProcKeyboardMenu},
    {"MakeKeyboardRow", MakeKeyboardRow},
    {"MakeNWideKeyCap", MakeNWideKeyCap},
    {"SetKeyModeString", SetKeyModeString},
    {"SetKeyCapCharacter", SetKeyCapCharacter},
    {"RefreshKeyCaps", RefreshKeyCaps},
    {"ToggleKeyboardShift", ToggleKeyboardShift},
    {"ToggleKeyboardAccents", ToggleKeyboardAccents},
    {"KeyboardAddSpace", KeyboardAddSpace},
    {"KeyboardAddChar", KeyboardAddChar},
    {"KeyboardDelChar", KeyboardDelChar},
    {"KeyboardDone", KeyboardDone},
    {"KeyboardQuit", KeyboardQuit},
    {"InitKeyboardString", InitKeyboardString},
    {"HandleEventOnLastKeyboardAction", HandleEventOnLastKeyboardAction},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrKeyboardMenu(s_aFuncScrKeyboardMenu);

}  // namespace

// Gives the character a key stands for in the current state, or '\0' for a position outside the
// layout. The caps show it and KeyboardAddChar types what they show, so both follow the rules
// below.
char gKeyboardCapCharacter(int row, int column) {
  if (row < 0 || row >= kKeyboardRows || column < 0 || column >= kKeyboardColumns) {
    return '\0';
  }
  // With shift 1, accent 0 and row 2 the index is 1 * 5 + 2 = 7, the row "ABCDEFGHI{}|", so column
  // 0 gives 'A'.
  char c = gKeyboardLayouts[(s_Keyboard.shift + s_Keyboard.accent) * kKeyboardRows + row][column];
  if (s_Keyboard.mode == ID("EmailAddress")) {
    // Gives the upper-case layouts the comma and full stop of the lower-case ones, so an address
    // can be typed without changing the shift.
    c = c == '<' ? ',' : (c == '>' ? '.' : c);
  }
  if (s_Keyboard.mode == kNameMode && IsNameModeSymbol(c)) {
    const char* text = nullptr;
    // Digits and these symbols appear as '_' while the text is empty, and as themselves once it
    // has a character. A missing string counts as empty here, whereas KeyboardText would assert.
    if (!Global().TryToGetString(ID("KeyboardString"), text) || text[0] == '\0') {
      c = '_';
    }
  }
  return c;
}

// The common path for caps, the space key and USB keys: it builds the longer text, tests it
// against the limits and stores it only if it passes.
void gKeyboardTypeCharacter(char c) {
  const char* text = KeyboardText();
  const size_t length = std::strlen(text);
  SysAssert(length <= static_cast<size_t>(kKeyboardMaxText), "Keyboard - the text is longer than %d characters!\n",
            kKeyboardMaxText);
  // The caps already show '_' in this case; the test is repeated for characters from a USB
  // keyboard, which do not come from a cap.
  if (s_Keyboard.mode == kNameMode && length == 0 && IsNameModeSymbol(c)) {
    c = '_';
  }
  bool accepted = static_cast<int>(length) < s_Keyboard.maxLength;
  // Refuses a space at the start and a second one in a row, so "Ann" takes a space but "Ann " does
  // not.
  if (c == ' ' && (length == 0 || text[length - 1] == ' ')) {
    accepted = false;
  }
  // One byte more than a full text needs, because the new character is appended even when the
  // length limit has already refused it.
  char longer[kKeyboardMaxText + 2];
  std::memcpy(longer, text, length);
  longer[length] = c;
  longer[length + 1] = '\0';
  // A limit of 0 or less means no width test. The whole new text is measured in FontHelp, so wide
  // letters reach the limit sooner than narrow ones.
  if (accepted && s_Keyboard.maxWidth > 0) {
    CFontObject* font = CFontManager::Get()->GetFont(ID("FontHelp"));
    SysAssert(font != nullptr, "Keyboard - the font FontHelp is missing!\n");
    int width = 0;
    int height = 0;
    font->CalcBoundingBox(longer, width, height, false);
    accepted = width <= s_Keyboard.maxWidth;
  }
  if (accepted) {
    Global().AddString(ID("KeyboardString"), longer);
    ShowText();
    // A one-shot shift, on again after a space (a word starts) or while caps lock is on.
    const CKeyboardFlow* flow = CKeyboardFlow::g_pKeyboardFlow;
    const bool capsLock = flow != nullptr && flow->m_bKeyboardConnected && flow->m_bKeyboardCapsLock;
    s_Keyboard.shift = capsLock || c == ' ' ? 1 : 0;
    // Needed after each accepted character, since the shift may have changed and the first one
    // ends the '_' replacement of name mode.
    RefreshCaps();
  }
  // Plays for a refused character as well.
  PlayShellSound("MenuSelect");
}

int gKeyboardShift() { return s_Keyboard.shift; }
