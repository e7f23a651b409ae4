// Where the PC program finds its executable, its disc and its flash memory.
#pragma once

#include <string>

// The folder that holds the running executable (from /proc/self/exe); "." if unknown.
std::string HostExecutableDir();

// "<executable folder>/../disc": build/disc when the program is build/bin/vorn2.
std::string HostDefaultDiscDir();

// $XDG_DATA_HOME/vorn2/nand, or ~/.local/share/vorn2/nand.
std::string HostDefaultNandDir();
