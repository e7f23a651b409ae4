// The named heap-descriptor sets that every asset load takes its heaps from, the functions
// that make one current for the calling thread, and the loading of the front end's worlds
// and light sets and of a game's level heap and character animations.
#pragma once

#include "Console/Types.h"

// The sets' names.
const u32 kPermanentAllocDescSet = 0x868F7A50;
const u32 kTemporaryAllocDescSet = 0x78CEE772;
const u32 kLocalDigimaskAllocDescSet = 0x91654A41;
const u32 kShellPlayerAllocDescSet = 0x07A53E81;
const u32 kLevelAllocDescSet = 0x30889164;
const u32 kNPCAllocDescSet = 0xED10F0C3;

// Registers the 25 sets with the asset manager, in this order: permanent, temporary, local
// custom head, shell player, level, non-player characters, the ten players, the nine
// received custom heads. The heaps of the shell-player and local custom-head sets are made
// here too (over the temporary graphics heap), as nothing else makes them.
void gCreateAllocDescSets();
void gCreatePermanentAllocDescSet();
void gCreateTemporaryAllocDescSet();
void gCreateLocalDigimaskLoadingAllocDescSet();
void gCreateShellPlayerAllocDescSet();
void gCreateLevelAllocDescSet();
void gCreateNPCAllocDescSet();
void gCreatePlayerLoadingAllocDescs(int player);
void gCreateRemoteDigimaskAllocDescs(int head);
// The SysID of "PlayerAllocDescSet%i" and of "RemoteDigiAllocDescSet%i".
u32 gGetPlayerAllocDescSetName(int player);
u32 gGetRemoteDigimaskAllocDescSetName(int head);

// Make a registered set the calling thread's descriptors; a set never registered changes
// nothing.
void gSetupPermanentAssetLoading();
void gSetupTemporaryAssetLoading();
void gSetupLevelAssetLoading();
void gSetupPlayerLoading(int player);

// The front end's static worlds (global table "ShellWorlds", which must exist) and light
// sets ("ShellLightSets"), by item name from the item's file; unloading a missing table
// does nothing.
void gLoadShellAssets();
void gUnloadShellAssets();
// Empty on this console.
void gLoadDeferredPermanentAssets(bool, bool);

// A game's 4 MiB level heap with its eight aliases, and the characters' mandatory (and, for
// blind man's bluff, that game's) animations; the temporary set is current after. Unloading
// releases the animations, forgets their lists and frees the level heap.
void gLoadGameAssets();
void gUnloadGameAssets();
