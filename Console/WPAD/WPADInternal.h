// How the remote driver's parts work together. For the layer only.
#pragma once

#include <string>

#include "Console/Types.h"

// Forgets the remotes' feeds and the script (WPADHostReset).
void WPADHostResetFeeds();
// Loads the --input script, if any; false with the reason when it is not valid.
bool WPADHostLoadOptionScript(std::string& error);
