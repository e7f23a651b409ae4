// Every script-function array that a source file of the program announces is linked into the
// program: nothing references those static objects, so a link that drops unreferenced objects
// would lose them silently.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {
// The names of the CScriptFuncTable objects defined in the program's sources.
std::set<std::string> AnnouncedTables() {
  const std::regex definition(R"(CScriptFuncTable\s+([A-Za-z_]\w*)\s*\(\s*[A-Za-z_]\w*\s*\)\s*;)");
  std::set<std::string> names;
  for (const char* pLayer : {"Engine2/Code", "Network2/Code", "Shell/Code", "Game/Code"}) {
    const std::filesystem::path root = std::filesystem::path(VORN_SOURCE_DIR) / pLayer;
    if (!std::filesystem::exists(root)) {
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp") {
        continue;
      }
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it) {
        names.insert((*it)[1].str());
      }
    }
  }
  return names;
}

// The data symbols of the program, demangled.
std::string ProgramSymbols() {
  const std::string command = std::string("nm -C --defined-only '") + VORN_BIN_DIR + "/vorn2' 2>/dev/null";
  std::string symbols;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
      symbols.append(buffer, n);
    }
    pclose(pipe);
  }
  return symbols;
}

TEST(ScriptRegistrationTest, EveryAnnouncedArrayIsInTheProgram) {
  const std::string symbols = ProgramSymbols();
  ASSERT_NE(symbols.find(" main\n"), std::string::npos) << "the program's symbols could not be read";
  for (const std::string& name : AnnouncedTables()) {
    const std::regex symbol("[ :]" + name + "\n");
    EXPECT_TRUE(std::regex_search(symbols, symbol)) << name << " is not linked into the program";
  }
}
}  // namespace
