// The session's networking. Offline form: no console is ever loading; the session
// networking replaces this when it lands.
#include "Game/Code/AI/PokerSession.h"

void CPokerSession::SetTableIsLoading(int, bool) {}
