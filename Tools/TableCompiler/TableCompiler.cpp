#include "Tools/TableCompiler/TableCompiler.h"

#include <filesystem>

#include "Container/RiffFile.h"
#include "Script/ScriptFile.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/HostFile.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// Mounts the file's directory; its name on that disc.
bool MountDirectoryOf(const std::string& path, std::string& discName, std::string& error) {
  const std::filesystem::path file = std::filesystem::absolute(path);
  if (!MountHostDirectory(file.parent_path().string())) {
    error = "cannot read the directory of " + path;
    return false;
  }
  discName = file.filename().string();
  return true;
}
}  // namespace

bool CompileTableFile(const std::string& textPath, const std::string& binaryPath, std::string& error) {
  std::string discName;
  if (!MountDirectoryOf(textPath, discName, error)) {
    return false;
  }
  CTable table;
  CTableTextLoader loader;
  if (!loader.LoadFromFile(discName.c_str(), table, true)) {
    error = "cannot load " + textPath;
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
  std::string discName;
  if (!MountDirectoryOf(binaryPath, discName, error)) {
    return false;
  }
  CTable table;
  if (!LoadTableFromFile(discName.c_str(), &table)) {
    error = "cannot load " + binaryPath;
    return false;
  }
  CHostFile output;
  if (!output.Open(textPath.c_str(), "w")) {
    error = "cannot create " + textPath;
    return false;
  }
  for (const CTableItem* pItem = table.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    pItem->PrintContents(&output);
  }
  if (!output.Close()) {
    error = "cannot write " + textPath;
    return false;
  }
  return true;
}
