// A presentation that shows nothing: every queued nudge of every table of the session is
// played at once, its parameter table deleted as the game flow's handlers do.
#pragma once

class CPokerSession;

// True when one of the nudges showed the key player's turn, as the HUD's menubar would.
bool gPresentAllNudges(CPokerSession& session);
