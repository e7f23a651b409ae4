// The pro selection of a custom game: one flag per entry of the professional players' table,
// shown by the selection screen as a grid of five columns, and the screen's script functions.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "Math/Vec4f.h"

class CNamedClass;
class CTable;

const int kNumProSelections = 50;
const int kProSelectionColumns = 5;

extern int gProSelectionArray[kNumProSelections];
// The tints of a selected and of an unselected pro's picture, red, green, blue, alpha in 0..255.
extern CVec4f gProSelectOnColor;
extern CVec4f gProSelectOffColor;

// 0 outside 0..49.
int gIsProSelected(int index);
int gGetNumSelectedPros();
void gClearSelectedPros(int value);
// Clears the selected entry of the lowest index.
void gRemoveAPro();

int InitScrProSelection(CNamedClass* caller, CTable* params);
int BuildProPlayerSelectionMenu(CNamedClass* caller, CTable* params);
int GetProSelectionPlayerSprite(CNamedClass* caller, CTable* params);
int ToggleProSelected(CNamedClass* caller, CTable* params);
int FinalizeProsSelected(CNamedClass* caller, CTable* params);

// The game description of the set-up screens' information box.
const char* gGetGameDescription(ePokerGameType type);
