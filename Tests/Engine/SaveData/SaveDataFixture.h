// What the save-data tests share: a flash directory of the test's own, the engine services the
// processes use, and test owners that drive a process each frame and answer its requests as
// the save, load and card-check screens and the autosave manager do.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Console/NAND/NAND.h"
#include "Console/Types.h"
#include "System/IO/MemCardProcess.h"

namespace savedata_test {
// Bytes of a career buffer and of what a save writes of it.
const u32 kCareerBufferBytes = 76800;
const u32 kCareerFileBytes = 75776;
const u32 kMaxListed = 8;

// The bytes a career made from seed holds.
std::vector<u8> CareerBytes(u8 seed, u32 size = kCareerFileBytes);

// A process and its owner's loop: pump, then serve a pending request.
class CTestOwner {
 public:
  explicit CTestOwner(const char* pKind);
  virtual ~CTestOwner();

  // One frame of the owner's loop; false once the process has ended and nothing is pending.
  bool Frame();
  // Frames until the process ends (the flash memory's work is waited for between frames);
  // false when it is still running after iMaxFrames or the power has been cut.
  bool Run(int iMaxFrames = 500);
  // The process answered the way a message box's button answers it.
  void AnswerBox(const char* pResponse);

  CMemCardProcess* Process() const { return m_pProcess; }
  // Every state the outer process ran, in order, and the same without repeats.
  const std::vector<u32>& StatesRun() const { return m_aStatesRun; }
  std::vector<u32> StatesVisited() const;
  // The requests served, by name.
  const std::vector<std::string>& Requests() const { return m_aRequests; }
  bool Served(const char* pRequest) const;
  u32 WaitTimeOf(const char* pRequest) const;
  // Called before each request is served.
  std::function<void(const std::string&)> m_fnBeforeServe;

 protected:
  // Serves one request; the arguments are the process's words at the time.
  virtual void Serve(const std::string& request) = 0;
  uintptr_t Word(u32 i) const { return m_pProcess->GetUIArgument(i); }
  // Resets the words, appends these and answers; Reply answers alone.
  void Answer(u32 answer, std::initializer_list<uintptr_t> words);
  void Reply(u32 answer);

  CMemCardProcess* m_pProcess;

 private:
  // The state the outer process runs next, when it runs one (an answer runs it at once).
  void NoteState(bool bAnswering);
  std::vector<u32> m_aStatesRun;
  std::vector<std::string> m_aRequests;
  std::vector<u32> m_aWaitTimes;
};

// "Process_Save" answered as the save screen does: the file name to save to, the career.
class CSaveOwner : public CTestOwner {
 public:
  CSaveOwner(const char* pFileName, const std::vector<u8>& career);

  std::vector<std::string> m_aListed;
  u32 m_uFreeSpaceBits = 0;
  u32 m_uFreeSpaceUnits = 0;
  // The names buffer the screen gives the listing.
  char m_aNames[kMaxListed * kMemCardNameEntrySize] = {};

 protected:
  void Serve(const std::string& request) override;

 private:
  std::string m_sFileName;
  std::vector<u8> m_aCareer;
  std::vector<u8> m_aBuffer;
};

// "Process_Load" / "Process_List" answered as the load screen does: choose iChoice.
class CLoadOwner : public CTestOwner {
 public:
  CLoadOwner(const char* pKind, int iChoice);

  std::vector<std::string> m_aListed;
  u32 m_uListedCount = 0;
  std::vector<u8> m_aLoaded;  // what "ValidateData" was given
  int m_iChoice;
  char m_aNames[kMaxListed * kMemCardNameEntrySize] = {};

 protected:
  void Serve(const std::string& request) override;

 private:
  std::vector<u8> m_aBuffer;
};

// "Process_Autosave" answered as the autosave manager does.
class CAutosaveOwner : public CTestOwner {
 public:
  CAutosaveOwner(const char* pFileName, const std::vector<u8>& career, u32 answer = 0);
  bool m_bBufferFreed = false;
  // Word 0 of "CallEndFunction": the result that stopped the write, 0 when it was written.
  s32 m_iEndResult = 1;

 protected:
  void Serve(const std::string& request) override;

 private:
  std::string m_sFileName;
  std::vector<u8> m_aCareer;
  std::vector<u8> m_aBuffer;
  u32 m_uAnswer;
};

// The message boxes the error process showed, by name.
std::vector<std::string>& ShownBoxes();

class SaveDataTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string PathOf(const std::string& name) const { return m_sDir + "/" + name; }
  void WriteFile(const std::string& name, const std::vector<u8>& bytes) const;
  std::vector<u8> ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The files in the flash directory, hidden ones too.
  std::vector<std::string> Files() const;
  // Puts the message box in the global table (or takes it out).
  void SetBox(const char* pName, bool bPresent);

  std::string m_sRoot;  // the test's directory
  std::string m_sDir;   // the flash directory inside it
};
}  // namespace savedata_test
