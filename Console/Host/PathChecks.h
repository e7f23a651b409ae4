// The paths of the command line, checked before the game starts, so that a wrong one is
// said once, plainly, instead of showing as a disc error, a hang or a message per frame.
#pragma once

#include <string>

#include "Console/Host/Options.h"

// The files a disc must hold at its root.
extern const char* const kHostDiscFiles[];

// False with the reason in error when the program cannot start: the disc folder is missing
// or lacks one of its files (or the archive is cut short), the pad script is not a
// readable regular file, or the screenshot cannot be written where it is asked for.
bool HostCheckStartPaths(const HostOptions& options, std::string& error);

// Empty when the save folder can be used; otherwise why not.
std::string HostSaveFolderProblem(const std::string& dir);
