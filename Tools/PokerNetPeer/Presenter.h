// A presentation that shows nothing: every queued nudge of every table of the session is
// played at once, its parameter table deleted as the game flow's handlers do.
#pragma once

class CPokerSession;

void gPresentAllNudges(CPokerSession& session);
