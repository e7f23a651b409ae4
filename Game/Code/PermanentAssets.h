// What start-up loads for the whole run: chip and card textures, shell and camera
// animations, permanent models, lip-sync data, and the custom-player models with their asset
// indices; and the computer players' tables.
#pragma once

// A missing or malformed "CardTextureList" stops the program; anything else that cannot be
// loaded leaves its part without data.
void LoadPermanentAssets();
// The AI defaults ("AI/AIDefaults.vqb"), the character profiles ("AI/CharacterProfiles.vqb"),
// the hole-strength tables ("AI/HoleStrengths.vqb"), the table's display texts
// ("AI/PokerTexts.vqb"), its career lists ("AI/CareerTables.vqb") and the tables of the games
// in progress ("AI/SavedGameTables.vqb") into the global table.
void gLoadAITables();
// The four custom-player models on "HeapRwGeometry" with their hair and head meshes
// two-sided; pBetween, when given, runs between the first three loads.
void gLoadCustomPlayerModels(void (*pBetween)());
void gReleaseCustomPlayerModels();
