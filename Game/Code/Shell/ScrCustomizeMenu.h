// The customise screens' menu: one item per entry of the customisation manager's current
// menu, built from the menu object's item templates and decorated with the blueprint's state.
#pragma once

class CShObjMenu;

// Rebuilds nothing: adds the items of the current menu as children of the menu and marks
// them; the index of the entry holding the current value (0 when none or without a menu).
int PopulateCustomizeMenuItems(CShObjMenu* menu);
