// Arbitrary bytes opened as a pak archive, once from memory and once from the disc, with
// every member of its index opened and read whole. Damaged archives and members must fail
// or read short, never read out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/PakFile.h"
#include "System/File/PakManager.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kHeapSize = 512u << 20;
const char* const kPakName = "FUZZ.PAK";
// One disc directory for every run; each process writes its archive under its own name and
// unlinks it once the archive is open, so nothing piles up.
const char* const kDiscDir = "/tmp/vorn-fuzz-pak";

std::string s_sDiscName;

bool SetUpOnce() {
  OSInit();
  MemInitSystem();
  MemCreateHeap(CStringToID("HeapFuzz"), STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapFuzz"));
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  g_cEngineConfig.m_bRunFromCD = true;
  std::filesystem::create_directories(kDiscDir);
  s_sDiscName = "FUZZ" + std::to_string(getpid()) + ".PAK";
  HostGetOptions().disc = kDiscDir;
  DVDInit();
  return true;
}

void ReadMember(CPakFile* pak, u32 name, u32 word, std::vector<u8>& buffer) {
  CCachedFile file;
  const bool compressed = (word & CDirectoryTree::kStoredBit) == 0;
  if (!pak->OpenMember(name, word & ~CDirectoryTree::kStoredBit, compressed, &file)) {
    return;
  }
  const u32 size = static_cast<u32>(buffer.size());
  while (file.fread(buffer.data(), 1, size) == size) {
  }
  file.fseek(static_cast<int>(file.length() / 2), CSystemFile::SET);
  file.fread(buffer.data(), 1, 100);
  PAK->CloseFile(&file);
}

void ReadEveryMember() {
  CPakFile* pak = PAK->m_ListBegin->pak;
  std::vector<u8> buffer(65536);
  std::vector<const CDirectoryTree::SSubDirectory*> pending = {pak->m_DirectoryTree.m_RootDirectory};
  while (!pending.empty()) {
    const CDirectoryTree::SSubDirectory* dir = pending.back();
    pending.pop_back();
    for (u32 i = 0; i < dir->m_SubDirectories.m_NumNodes; ++i) {
      pending.push_back(dir->m_SubDirectories.m_NodeArray[i].data);
    }
    for (u32 i = 0; i < dir->m_FileList.m_NumNodes; ++i) {
      ReadMember(pak, dir->m_FileList.m_NodeArray[i].key, dir->m_FileList.m_NodeArray[i].data, buffer);
    }
  }
  // Look-up by path, with the override, over the same index.
  CCachedFile file;
  if (PAK->OpenFile("Shell/Vars.vqs", &file, "r", false, false)) {
    PAK->CloseFile(&file);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  (void)s_bReady;
  if (size > 0xFFFFFFFFu) {
    return 0;
  }
  if (PAK->OpenPak(kPakName, false, data, static_cast<u32>(size))) {
    ReadEveryMember();
    PAK->ClosePak(kPakName);
  }
  const std::string hostPath = std::string(kDiscDir) + "/" + s_sDiscName;
  std::ofstream(hostPath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const bool opened = PAK->OpenPak(s_sDiscName.c_str(), false, nullptr, 0);
  std::filesystem::remove(hostPath);
  if (opened) {
    ReadEveryMember();
    PAK->ClosePak(s_sDiscName.c_str());
  }
  return 0;
}
