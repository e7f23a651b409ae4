// The table compiler's two jobs, with the engine started (Tools/TableCompiler/ToolEngine.h):
// a table text file into a binary table file that also carries the text of every name, and a
// binary table file back into table text. Paths are host paths; the engine reads the input
// through the disc, so its directory is the disc while it is read, and then the disc mounted
// before comes back.
#pragma once

#include <string>

#include "Console/Types.h"

// The stream buffer of the tools' writes: the console's 1 MB is too small for some tables.
constexpr u32 kToolStreamBufferSize = 8u << 20;

class CTable;

// False with a message in error; the loader's own messages go to the debug channel.
bool LoadTableTextFile(const std::string& textPath, CTable& table, std::string& error);
// A check of a loaded table before it is written: false with a message in fault (size bytes).
typedef bool (*TableCheck)(const CTable& table, char* fault, int size);
// With a check, a table that fails it is not written.
bool CompileTableFile(const std::string& textPath, const std::string& binaryPath, std::string& error,
                      TableCheck check = nullptr);
bool DumpTableFile(const std::string& binaryPath, const std::string& textPath, std::string& error);
