/*
 * Converts tables between text and binary by way of the engine's own loaders and writers. Each job
 * mounts the input's directory as the disc, loads a CTable from it, and writes the result through
 * a CHostFile to a host path. The mount is a global setting, so a scoped object changes it and
 * puts it back.
 */
#include "Tools/TableCompiler/TableCompiler.h"

#include <filesystem>

#include "Container/RiffFile.h"
#include "Script/ScriptFile.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/HostFile.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// The directory of a file mounted as the disc for one job; the disc before it comes back after,
// when there was one (a tool starts with the program's default disc folder, which the build
// has not made yet).
class CFileDirectoryDisc {
 public:
  // The old disc is saved first, because mounting overwrites the option it is read from.
  explicit CFileDirectoryDisc(const std::string& path) : m_previous(HostGetOptions().disc) {
    // Made absolute so that a bare file name still has a parent directory to mount.
    const std::filesystem::path file = std::filesystem::absolute(path);
    m_bMounted = MountHostDirectory(file.parent_path().string());
    m_name = file.filename().string();
  }
  ~CFileDirectoryDisc() {
    std::error_code error;
    // The error code form reports a missing directory as false instead of throwing.
    if (std::filesystem::is_directory(m_previous, error)) {
      MountHostDirectory(m_previous);
    }
  }
  // A copy would restore the disc a second time.
  CFileDirectoryDisc(const CFileDirectoryDisc&) = delete;
  CFileDirectoryDisc& operator=(const CFileDirectoryDisc&) = delete;

  bool Mounted() const { return m_bMounted; }
  // The file's name on that disc.
  const char* Name() const { return m_name.c_str(); }

 private:
  std::string m_previous;
  std::string m_name;
  bool m_bMounted;
};
}  // namespace

bool LoadTableTextFile(const std::string& textPath, CTable& table, std::string& error) {
  // Stays mounted until the function returns, on failure too.
  CFileDirectoryDisc disc(textPath);
  if (!disc.Mounted() || !CTableTextLoader().LoadFromFile(disc.Name(), table, true)) {
    error = "cannot load " + textPath;
    return false;
  }
  return true;
}

bool CompileTableFile(const std::string& textPath, const std::string& binaryPath, std::string& error,
                      TableCheck check) {
  CTable table;
  if (!LoadTableTextFile(textPath, table, error)) {
    return false;
  }
  char fault[256];
  // Runs before the output is opened, so a rejected table leaves an existing binary file
  // untouched.
  if (check != nullptr && !check(table, fault, sizeof fault)) {
    error = textPath + ": " + fault;
    return false;
  }
  CHostFile* pOutput = new CHostFile;
  if (!pOutput->Open(binaryPath.c_str(), "wb")) {
    delete pOutput;
    error = "cannot create " + binaryPath;
    return false;
  }
  CRiffFile riff;
  riff.Attach(pOutput, false);
  if (!WriteScriptFile(riff, binaryPath.c_str(), table, true, kToolStreamBufferSize)) {
    error = "cannot write " + binaryPath;
    return false;
  }
  return true;
}

bool DumpTableFile(const std::string& binaryPath, const std::string& textPath, std::string& error) {
  CTable table;
  {
    // The inner block ends the mount once the table is loaded; the table itself lives on for
    // printing.
    CFileDirectoryDisc disc(binaryPath);
    if (!disc.Mounted() || !LoadTableFromFile(disc.Name(), &table)) {
      error = "cannot load " + binaryPath;
      return false;
    }
  }
  CHostFile output;
  if (!output.Open(textPath.c_str(), "w")) {
    error = "cannot create " + textPath;
    return false;
  }
  for (const CTableItem* pItem = table.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    pItem->PrintContents(&output);
  }
  // Closed explicitly because buffered text may fail to reach the disk only now, and the
  // destructor would drop that result.
  if (!output.Close()) {
    error = "cannot write " + textPath;
    return false;
  }
  return true;
}
