// A disc directory of a test's own, mounted as the console's disc. A death test's new
// process makes its disc inside the one of the test that started it, so removing the
// parent's removes both.
#pragma once

#include <string>

// Makes the directory (named after prefix), mounts it and forgets cached disc blocks.
// Empty when the directory cannot be made.
std::string MountTestDisc(const char* prefix);
// Removes the directory mounted by MountTestDisc.
void RemoveTestDisc(const std::string& root);
