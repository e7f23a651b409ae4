// Starts the level world with the level's allocation set selected.
#pragma once

// Loads the world of a level file, or makes the empty world for none; leaves the temporary
// allocation set selected. Always true: an unreadable world leaves an empty one.
bool InitWorld(const char* fileName);
