// What a character's blueprint gives its body and voice: the meshes kept from the base model,
// the textures swapped on it, and the prefix of its voice files.
#pragma once

#include "System/Core/SysID.h"

class CTable;

// The global lists the partial copy of a base model reads.
const unsigned kBlueprintMeshList = 0x5C798C61;
const unsigned kBlueprintTextureSwapList = 0x44B2718A;

// A blueprint's entries read by more than its lists: gender (kGenderMale, kGenderFemale),
// voice and head, and the head value that stands for a custom head.
const unsigned kBlueprintGender = SYSID("gender");
const unsigned kBlueprintVoice = SYSID("Voice");
const unsigned kBlueprintHead = SYSID("head");
const unsigned kCustomHead = 0xD73684BF;

// The base bodies a character's clone is made from.
const unsigned kBaseBodyMale = 0x534B519E;
const unsigned kBaseBodyMalePro = 0x5DBE8E56;
const unsigned kBaseBodyFemale = 0x6A5C104B;
const unsigned kBaseBodyFemalePro = 0x7F138CBD;

// The lists below add to the list already there (made when missing): callers empty it
// between characters. Each runs in a customisation session of its own over the blueprint
// and its options; nothing is added without them.
// The meshes of the blueprint's chosen values, and of their variants whose conditions hold,
// for options whose own conditions allow meshes; each mesh once.
void gCreateMeshListFromBlueprint(CTable* blueprint);
// For every value option (a disabled one by its default, or none), the swaps of its value's
// variants that hold, its own, then those of its conditional sets that hold.
void gCreateTextureSwapListFromBlueprint(CTable* blueprint);
// Appends {"src", dest} per swap of one swap record or an array of them; a swap without
// SysID source and dest, or onto itself, adds nothing.
void gCreateTextureSwapListFromArray(CTable* outList, CTable* swaps);
// Hides or shows the meshes of the head-area options' values on a character's body; a
// custom head is left alone.
void gSetHiddenPlayerHeadGeoms(bool hide, unsigned long objectId);
// The base body of a blueprint's gender and professional choice.
unsigned gGetBaseBodyID(const CTable* blueprint);
// The voice file prefix the blueprint's "Voice" value names among the options' voices; when a
// table or entry is missing, the default voice of the blueprint's gender ("VF1" for a woman,
// "VM1" otherwise).
const char* gGetVoicePrefix(CTable* options, CTable* blueprint);
