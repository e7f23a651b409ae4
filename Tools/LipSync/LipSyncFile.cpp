/*
 * Writes voice lines out as text mouth scripts plus one list of their names, then loads that text
 * through the engine and packs it into a single binary. The two steps hand each other no data in
 * memory, only files under the stage directory, so the writing has to come first. Both return
 * false and put the reason in error when a file cannot be written.
 */
#include "Tools/LipSync/LipSyncFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Container/RiffFile.h"
#include "Game/Code/VoiceAnim.h"
#include "Script/ScriptFile.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tools/TableCompiler/HostFile.h"
#include "Tools/TableCompiler/TableCompiler.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps each line end a single byte on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  // Tested after the close because buffered text may reach the disk only then. A failed open ends
  // here too, as the stream keeps its failed state.
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// Items A and B under key K give K = [ "A", "B" ]; and an empty list gives K = [ ];.
std::string StringList(const char* key, const std::vector<std::string>& items) {
  std::string text = std::string(key) + " = [";
  for (size_t i = 0; i < items.size(); ++i) {
    text += (i == 0 ? " \"" : ", \"") + items[i] + "\"";
  }
  return text + " ];\n";
}

// The linear search keeps the order of first appearance, which a sorted set would lose.
void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) {
    list.push_back(item);
  }
}
}  // namespace

bool gWriteLipSyncSources(const std::string& stage, const std::vector<SVoiceLine>& lines, std::string& error) {
  const std::filesystem::path mouth = std::filesystem::path(stage) / "Animations" / "Mouth";
  std::vector<std::string> alone, common, prefixes;
  for (const SVoiceLine& line : lines) {
    std::filesystem::path script;
    if (line.prefix.empty()) {
      AddOnce(alone, line.line);
      script = mouth / (line.line + ".txt");
    } else {
      // A line spoken by two prefixes is listed once here, while each prefix still gets a script
      // of its own.
      AddOnce(common, line.line);
      AddOnce(prefixes, line.prefix);
      script = mouth / line.prefix / (line.prefix + "_" + line.line + ".txt");
    }
    if (!WriteText(script, gMouthScriptText(line.keys), error)) {
      return false;
    }
  }
  std::string list = "// The voiced lines with mouth tracks: lines without a character, the lines each\n"
                     "// character speaks, and the characters' prefixes.\n";
  if (!alone.empty()) {
    list += StringList("SYSID_A0EAE833", alone);
  }
  // Common and prefixes are filled together, so testing one covers both.
  if (!common.empty()) {
    list += StringList("SYSID_8115FB31", common) + StringList("SYSID_E7A95D72", prefixes);
  }
  return WriteText(std::filesystem::path(stage) / "Shell" / "AnimSyncedVoices.vqs", list, error);
}

bool gCompileLipSyncFile(const std::string& stage, std::string& error) {
  // Taken before the stage is mounted, so that this directory can be mounted again at the end.
  const std::string previous = HostGetOptions().disc;
  if (!MountHostDirectory(stage)) {
    error = "cannot mount " + stage;
    return false;
  }
  if (!MemHeapExists(CStringToID("HeapDroneAnims"))) {
    MemAliasHeap(CStringToID("HeapDroneAnims"), STRATEGY_LO_HI, CStringToID("HeapPerm"));
  }
  LoadVoiceAnimScriptsFromSource();
  CTable file;
  file.AddTable(kAnimSyncedVoices)->MergeTable(*GetAnimSyncedVoicesTable());
  // The shape table's size is a count of entries, turned into bytes at four each; the mouth data's
  // size is passed on as it is.
  const SScriptBlob blobs[] = {{CStringToID("MouthAnimData"), g_pMouthAnimData, g_uMouthAnimDataSize},
                               {CStringToID("MouthAnimShapes"), g_pMouthAnimShapes, g_uNumMouthAnimShapes * 4}};
  const std::string out = (std::filesystem::path(stage) / kLipSyncFile).string();
  CHostFile* pOutput = new CHostFile;
  bool ok = pOutput->Open(out.c_str(), "wb");
  if (!ok) {
    delete pOutput;
    error = "cannot create " + out;
  } else {
    CRiffFile riff;
    riff.Attach(pOutput, false);
    ok = WriteScriptFile(riff, out.c_str(), file, true, kToolStreamBufferSize, blobs, 2);
    if (!ok) {
      error = "cannot write " + out;
    }
  }
  // Runs after a failed write as well, and only once the blobs made from the loader's data have
  // been used.
  FreeVoiceAnimData();
  CTable::s_pGlobalTable->Delete(kAnimSyncedVoices);
  if (!previous.empty() && std::filesystem::is_directory(previous)) {
    MountHostDirectory(previous);
  }
  return ok;
}
