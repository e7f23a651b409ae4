// What the rest of the game asks about the running game, and its ticker line for a new
// hand; beside them gIsAnyCutScene (GameFlowCharacters.h).
#pragma once

class CPokerGame;

// A career game (that game, when one is given, being the focused one): a career event's
// save data, no demo, the player in the career's area.
bool gIsCareerGame(const CPokerGame* game);
// The current save data is a fantasy event's.
bool gIsFantasyGame();
// The current save data is a heads-up game's.
bool gIsHeadsUpGame();

// The ticker's line for a new hand of the focused table ("Dealing Hand #%d", a mixed game's
// change of game), or its blind increase on the hand the blinds go up; the result of the
// table's betting-increase check (0 in a demo or without a table).
int gInitNewHandTickerMessage();
// One log line of every seat's cash and the pot after a hand.
void gLogTableCash(const CPokerGame& game);
