// The player editor: the custom player dressed from the customisation manager's blueprint in
// a lit set, turned with the pad, its card protector, voice samples, camera set-ups, and the
// blueprint copy that leaving without keeping puts back.
#pragma once

class CNamedClass;
class CTable;

void gSaveCustomPlayerBlueprint();
void gRestoreSavedCustomPlayerBlueprint();
// A non-zero subMenu shows the option-list help panel, zero the sub-menu one.
void gSetEditPlayerHelp(int subMenu);
void gTemporarilyPauseMusic();
void gRestorePausedMusic();
// The meshes of the head options two-sided in the four body geometries, and every mesh of
// them drawing back faces.
void gSetPlayersTwoSided();
void gBasicInitEditPlayerMenu();

// The browsers' functions, entries of the editor's table.
int LaunchProPlayersMenu(CNamedClass* caller, CTable* params);
int LaunchStockPlayersMenu(CNamedClass* caller, CTable* params);
int ScrInitProPlayersMenu(CNamedClass* caller, CTable* params);
int ScrInitStockPlayerMenu(CNamedClass* caller, CTable* params);
int ScrProPlayerMenuRefreshModel(CNamedClass* caller, CTable* params);
int ScrStockPlayerMenuRefreshModel(CNamedClass* caller, CTable* params);
int SaveStockPlayerModelAsCustomPlayer(CNamedClass* caller, CTable* params);
int SaveProPlayerModelAsCustomPlayer(CNamedClass* caller, CTable* params);
int CheckToSelectProPlayer(CNamedClass* caller, CTable* params);
// Shows a blueprint on the browser's character (the menu's selected entry may name another
// blueprint and player); blueprint is written back with the one shown. 0 without the menu,
// the character or "Custom_Player".
int gPlayerMenuRefreshAnyModel(CNamedClass* caller, CTable* params, unsigned long& blueprint, unsigned long player);
// Takes the blueprint over as the custom player's, keeping his name and, unless the gender
// changes, his voice.
int gSetNewCustomPlayerBlueprint(unsigned long blueprint);
