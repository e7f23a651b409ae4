// The saved game in progress of a table. Offline form: no save slot is written or read;
// the saved games replace these when they land.
#include "Game/Code/AI/PokerGame.h"

int CPokerGame::SaveGameInfo(int) { return 0; }

int CPokerGame::RestoreGameInfo() { return 0; }
