// How the HUD's operations reach the HUD screen's objects: by name, with
// messages, morphs and texts. A missing object or morph is skipped with a debug
// message.
#pragma once

#include "Console/Types.h"
#include "Shell/Code/ShObject.h"

class CTable;

CShObject* gHUDObject(u32 name);
CShObject* gHUDObject(const char* name);
void gHUDSend(CShObject* object, u32 type);
void gHUDMorph(CShObject* object, const CTable* morph, EMorphInterruptStyle style);
// The global morph of that name on the named object; operation names the caller
// in the message.
void gHUDMorph(u32 object, const char* morph, EMorphInterruptStyle style, const char* operation);
// The text of a string object, kept in the object's own tags (string function
// cleared).
void gHUDSetText(u32 stringObject, const char* text);
// The same on the object itself; false when it is no string object.
bool gHUDSetText(CShObject* object, const char* text);
