/*
 * Makes a temporary disc directory and publishes its path in an environment variable, which child
 * processes inherit and use as the place for their own discs.
 */
#include "Support/TestDisc.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const char* const kParentDiscVariable = "VORN_TEST_DISC";
}  // namespace

std::string MountTestDisc(const char* prefix) {
  const char* parent = std::getenv(kParentDiscVariable);
  std::string pattern =
      parent != nullptr ? std::string(parent) + "/child-XXXXXX" : std::string("/tmp/") + prefix + "-XXXXXX";
  // Replaces the X's in pattern with the name it chose.
  if (mkdtemp(&pattern[0]) == nullptr) {
    return std::string();
  }
  if (parent == nullptr) {
    setenv(kParentDiscVariable, pattern.c_str(), 1);
  }
  MountHostDirectory(pattern);
  return pattern;
}

void RemoveTestDisc(const std::string& root) {
  std::filesystem::remove_all(root);
  // Removing a child's disc leaves the variable set for the parent's.
  if (const char* parent = std::getenv(kParentDiscVariable); parent != nullptr && root == parent) {
    unsetenv(kParentDiscVariable);
  }
}
