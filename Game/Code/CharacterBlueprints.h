// What a character's blueprint gives its body and voice: the meshes kept from the base model,
// the textures swapped on it, and the prefix of its voice files.
#pragma once

class CTable;

// The global lists the partial copy of a base model reads.
const unsigned kBlueprintMeshList = 0x5C798C61;
const unsigned kBlueprintTextureSwapList = 0x44B2718A;

// Adds to the mesh list (made when missing) the meshes the blueprint's chosen values name.
// Placeholder until the blueprint lists land: an option's conditions and a value's variants
// are not read, as nothing evaluates conditions yet.
void gCreateMeshListFromBlueprint(CTable* blueprint);
// Makes the texture-swap list when missing. Placeholder until the blueprint lists land: no
// swaps are added, as the customisation options do not list their swaps yet.
void gCreateTextureSwapListFromBlueprint(CTable* blueprint);
// The voice file prefix the blueprint's "Voice" value names among the options' voices; "VM1"
// when a table or entry is missing.
const char* gGetVoicePrefix(CTable* options, CTable* blueprint);
