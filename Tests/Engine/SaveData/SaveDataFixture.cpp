/*
 * Runs the memory card processes without the game's screens: an owner object creates a process,
 * pumps it frame by frame and plays the screen's part by answering its requests. Frame pumps, logs
 * the state and the request, then passes the request's name to Serve, where the save, load and
 * autosave owners supply buffers and choices as argument words. Message boxes are logged and
 * closed at once, and tests answer them through AnswerBox. The fixture gives a test its own
 * directory and resets the globals that the processes share, so an owner has to be created after
 * SetUp.
 */
#include "SaveDataFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Console/Host/Options.h"
#include "Console/NAND/NANDHost.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/IO/wii/MemCardPlatformProcess.h"
#include "System/Memory/Memory.h"
#include "System/Platform/HomeButtonManager.h"
#include "System/Platform/LotCheck.h"
#include "Table/Table.h"

namespace savedata_test {
namespace {
const char* const kRequestNames[] = {
    "StartDirectoryRead", "ProcessData",     "ConfirmSave", "CallPreSaveFunctionsAndSetupSaveBuffer",
    "HandleFreeSpace",    "SaveSuccess",     "SaveGaveUp",  "FileSelected",
    "ValidateData",       "LoadGaveUp",      "CallStartFunction", "AutosaveWritten",
    "CallEndFunction",
};
const char* const kBoxNames[] = {"MsgBox_SaveDataDamaged", "MsgBox_SaveFileDamaged", "MsgBox_FlashMemoryCorrupt"};

// Requests arrive as hashed ids, so the name is found by hashing the known names again. An id not
// in the table becomes "unknown", which the owners' Serve methods report as a failure.
std::string RequestName(u32 id) {
  for (const char* pName : kRequestNames) {
    if (CStringToID(pName) == id) {
      return pName;
    }
  }
  return "unknown";
}

// The box the shell's screen message box shows (its text is the box's name) goes to the
// shown boxes, and the box is closed: the tests answer the process themselves.
void RecordShownBox() {
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  if (!box.IsActive()) {
    return;
  }
  for (const char* pName : kBoxNames) {
    // SetBox makes a box's text equal to its name, which is what allows this comparison. The count
    // is checked first because string 0 may not be filled in.
    if (box.m_iNumStrings > 0 && std::strcmp(box.m_aString[0].m_pStringBuffer, pName) == 0) {
      ShownBoxes().push_back(pName);
    }
  }
  box.ExitMessage();
}

class CSaveDataEnvironment : public CTableTestEnvironment {
 public:
  void SetUp() override {
    CTableTestEnvironment::SetUp();
    for (const char* pHeap : {"HeapTemp", "HeapRwPngImage"}) {
      // A heap that already exists under the name is left as it is.
      if (!MemHeapExists(CStringToID(pHeap))) {
        MemAliasHeap(CStringToID(pHeap), STRATEGY_LO_HI, CStringToID("HeapTest"));
      }
    }
    CScriptFunctions::Instantiate();
    CShManager::Instantiate()->m_cScreenMessageBox.Init();
  }
};
::testing::Environment* const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new CSaveDataEnvironment);
}  // namespace

// The list lives in a function-local static, so it exists on first use and is shared by all tests;
// SetUp empties it.
std::vector<std::string>& ShownBoxes() {
  static std::vector<std::string> s_aBoxes;
  return s_aBoxes;
}

// The term i >> 8 shifts the pattern by one in each block of 256 bytes, so a block written to the
// wrong place shows. With seed 1, byte 0 is 1 and byte 256 is 2.
std::vector<u8> CareerBytes(u8 seed, u32 size) {
  std::vector<u8> bytes(size);
  for (u32 i = 0; i < size; ++i) {
    bytes[i] = static_cast<u8>(seed + i * 7 + (i >> 8));
  }
  return bytes;
}

CTestOwner::CTestOwner(const char* pKind) : m_pProcess(CreateMemCardProcess(CStringToID(pKind))) {
  // An unknown kind leaves the process null and nothing is launched. Frame and the answer methods
  // use the pointer unchecked, so such an owner must not be run.
  if (m_pProcess != nullptr) {
    m_pProcess->LaunchProcess();
  }
}

CTestOwner::~CTestOwner() { DestroyMemCardProcess(m_pProcess); }

// Logs a state when it is about to do work. A frame spent waiting for the owner or for a running
// child is left out, while an answer counts even though the process is still marked as waiting. It
// must be called before the pump or the answer, since both can change the state.
void CTestOwner::NoteState(bool bAnswering) {
  const CMemCardProcess* p = m_pProcess;
  if (p->IsRunning() && (bAnswering || !p->m_bWaitingForUIResponse) &&
      (p->m_pChildProcess == nullptr || !p->m_pChildProcess->IsRunning())) {
    m_aStatesRun.push_back(p->m_CurrentState);
  }
}

bool CTestOwner::Frame() {
  // A process may raise its last request and stop in the same pump, so the owner is done when the
  // process has ended and nothing is pending.
  if (!m_pProcess->IsRunning() && !m_pProcess->HasPendingUIRequest()) {
    return false;
  }
  if (m_pProcess->IsRunning()) {
    NoteState(false);
    m_pProcess->Pump();
    RecordShownBox();
  }
  if (m_pProcess->HasPendingUIRequest()) {
    const std::string request = RequestName(m_pProcess->GetPendingUIRequest());
    m_aRequests.push_back(request);
    m_aWaitTimes.push_back(m_pProcess->GetUIWaitTime());
    // Cleared before Serve, so that a request raised while the answer is being taken is not wiped.
    // The wait time is read before this for the same reason of order.
    m_pProcess->ClearPendingUIRequest();
    if (m_fnBeforeServe) {
      m_fnBeforeServe(request);
    }
    Serve(request);
  }
  return true;
}

// True means the process ended and its last request was served. False means that the frames ran
// out or the power was cut. Noticing the end takes one extra frame, so the limit has to be larger
// than the number of working frames.
bool CTestOwner::Run(int iMaxFrames) {
  for (int i = 0; i < iMaxFrames; ++i) {
    if (!Frame()) {
      return true;
    }
    // Lets the storage finish its commands between frames, so that the number of frames does not
    // depend on thread timing.
    NANDHostWaitIdle();
    if (NANDHostIsPowerCut()) {
      return false;
    }
  }
  return false;
}

// Starts the argument words from index 0 and then completes the request. Reply differs in leaving
// the process's words as they are.
void CTestOwner::Answer(u32 answer, std::initializer_list<uintptr_t> words) {
  m_pProcess->m_NumUIArguments = 0;
  for (uintptr_t w : words) {
    m_pProcess->AddUIArgument(w);
  }
  NoteState(true);
  m_pProcess->CompleteUIRequest(answer);
}

void CTestOwner::Reply(u32 answer) {
  NoteState(true);
  m_pProcess->CompleteUIRequest(answer);
}

// Takes the same route as a button on the real box: the script function with a parameter table. A
// null response sends the table empty.
void CTestOwner::AnswerBox(const char* pResponse) {
  CTable cParams;
  if (pResponse != nullptr) {
    cParams.AddSysID(CStringToID("response"), CStringToID(pResponse));
  }
  NoteState(true);
  CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID("ScrRespondToMemCardError"), nullptr, &cParams,
                                                     false, false);
}

// Folds runs of the same state into one entry: 0, 2, 1, 1, 1, 4 becomes 0, 2, 1, 4. A state that
// is entered again later is listed again.
std::vector<u32> CTestOwner::StatesVisited() const {
  std::vector<u32> visited;
  for (u32 s : m_aStatesRun) {
    if (visited.empty() || visited.back() != s) {
      visited.push_back(s);
    }
  }
  return visited;
}

bool CTestOwner::Served(const char* pRequest) const {
  return std::find(m_aRequests.begin(), m_aRequests.end(), pRequest) != m_aRequests.end();
}

// Requests and wait times are stored in step, so one index fits both. The first match counts, and
// 0xFFFFFFFF means the request was not raised.
u32 CTestOwner::WaitTimeOf(const char* pRequest) const {
  for (size_t i = 0; i < m_aRequests.size(); ++i) {
    if (m_aRequests[i] == pRequest) {
      return m_aWaitTimes[i];
    }
  }
  return 0xFFFFFFFF;
}

namespace {
// Names sit in entries of a fixed size, each read up to its terminating zero; count must not
// exceed the entries in the buffer.
std::vector<std::string> NamesOf(const char* pNames, u32 count) {
  std::vector<std::string> names;
  for (u32 i = 0; i < count; ++i) {
    names.push_back(pNames + i * kMemCardNameEntrySize);
  }
  return names;
}
const char kSaves[] = "saves";
const char kPattern[] = "saves/*.sav";
}  // namespace

CSaveOwner::CSaveOwner(const char* pFileName, const std::vector<u8>& career)
    : CTestOwner("Process_Save"), m_sFileName(pFileName), m_aCareer(career) {}

void CSaveOwner::Serve(const std::string& request) {
  if (request == "StartDirectoryRead") {
    Answer(0, {0, 0, reinterpret_cast<uintptr_t>(m_aNames), kMaxListed, kCareerBufferBytes});
  } else if (request == "ProcessData") {
    m_aListed = NamesOf(m_aNames, static_cast<u32>(Word(0)));
    Answer(0, {0, reinterpret_cast<uintptr_t>(m_sFileName.c_str()), reinterpret_cast<uintptr_t>(kSaves)});
  } else if (request == "ConfirmSave") {
    Reply(0);
  } else if (request == "CallPreSaveFunctionsAndSetupSaveBuffer") {
    // The buffer has its full size with zeros behind the career, but the size word gives the
    // career's own length. The process keeps the pointer, so the buffer must live until the save
    // reports its end.
    m_aBuffer.assign(kCareerBufferBytes, 0);
    std::copy(m_aCareer.begin(), m_aCareer.end(), m_aBuffer.begin());
    Answer(0, {0, 0, 0, static_cast<uintptr_t>(m_aCareer.size()), reinterpret_cast<uintptr_t>(m_aBuffer.data()),
               reinterpret_cast<uintptr_t>(kSaves), reinterpret_cast<uintptr_t>(m_sFileName.c_str())});
  } else if (request == "HandleFreeSpace") {
    // This request is recorded without completing it.
    m_uFreeSpaceBits = static_cast<u32>(Word(0));
    m_uFreeSpaceUnits = static_cast<u32>(Word(1));
  } else if (request == "SaveSuccess" || request == "SaveGaveUp") {
    m_aBuffer.clear();
  } else {
    // A request without a handler fails the test by name, where it would otherwise just leave the
    // process waiting.
    ADD_FAILURE() << "UI Request " << request << " called but does not exist!";
  }
}

CLoadOwner::CLoadOwner(const char* pKind, int iChoice) : CTestOwner(pKind), m_iChoice(iChoice) {}

void CLoadOwner::Serve(const std::string& request) {
  if (request == "StartDirectoryRead") {
    Answer(0, {0, reinterpret_cast<uintptr_t>(kPattern), reinterpret_cast<uintptr_t>(m_aNames), kMaxListed});
  } else if (request == "ProcessData") {
    m_uListedCount = static_cast<u32>(Word(0));
    m_aListed = NamesOf(m_aNames, m_uListedCount);
    // A choice of -1 reaches the process as 0xFFFFFFFF and means that nothing was picked.
    Reply(static_cast<u32>(m_iChoice));
  } else if (request == "FileSelected") {
    m_aBuffer.assign(kCareerBufferBytes, 0);
    // The choice is used as an index into the listed names, so a request to open a file needs a
    // choice of 0 or more.
    Answer(0, {0, static_cast<uintptr_t>(m_iChoice), kCareerBufferBytes, reinterpret_cast<uintptr_t>(m_aBuffer.data()),
               reinterpret_cast<uintptr_t>(kSaves), reinterpret_cast<uintptr_t>(m_aNames + m_iChoice * kMemCardNameEntrySize)});
  } else if (request == "ValidateData") {
    const u8* pBuffer = reinterpret_cast<const u8*>(Word(1));
    // Copies as many bytes as the process reports, which can be fewer than the buffer holds.
    m_aLoaded.assign(pBuffer, pBuffer + Word(2));
    Reply(0);
  } else if (request != "LoadGaveUp") {
    ADD_FAILURE() << "UI Request " << request << " called but does not exist!";
  }
}

CAutosaveOwner::CAutosaveOwner(const char* pFileName, const std::vector<u8>& career, u32 answer)
    : CTestOwner("Process_Autosave"), m_sFileName(pFileName), m_aCareer(career), m_uAnswer(answer) {}

void CAutosaveOwner::Serve(const std::string& request) {
  if (request == "CallPreSaveFunctionsAndSetupSaveBuffer") {
    m_aBuffer = m_aCareer;
    // The answer value comes from the test, while the words are the same whatever it is.
    Answer(m_uAnswer, {0, static_cast<uintptr_t>(m_aBuffer.size()), reinterpret_cast<uintptr_t>(m_aBuffer.data()),
                       reinterpret_cast<uintptr_t>(kSaves), reinterpret_cast<uintptr_t>(m_sFileName.c_str())});
  } else if (request == "AutosaveWritten") {
    // Compares addresses: the process must hand back the very buffer it was given.
    m_bBufferFreed = Word(1) == reinterpret_cast<uintptr_t>(m_aBuffer.data());
  } else if (request == "CallEndFunction") {
    // Going through the signed type of pointer width keeps a negative result negative.
    m_iEndResult = static_cast<s32>(static_cast<intptr_t>(Word(0)));
  } else if (request != "CallStartFunction") {
    ADD_FAILURE() << "UI Request " << request << " called but does not exist!";
  }
}

void SaveDataTest::SetUp() {
  // mkdtemp writes the chosen name into this array, so it cannot be a string literal.
  char pattern[] = "/tmp/vorn-nand-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_sRoot = pattern;
  m_sDir = m_sRoot + "/nand";
  // The directory has to be set before NANDInit, and the limits return to their usual values
  // because a test may have lowered them.
  HostGetOptions().nand = m_sDir;
  NANDHostSetLimits(2048, 64);
  ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
  // A new run starts with no file open.
  gs_pCurrentFileName = nullptr;
  MemCardForgetOpenFile();
  g_ResetIsAllowed = 1;
  CHomeButtonManager::Get()->m_bIsEnabled = 1;
  ShownBoxes().clear();
}

void SaveDataTest::TearDown() {
  // Commands still running could write into the directory while it is being deleted.
  NANDHostWaitIdle();
  for (const char* pName : kBoxNames) {
    // The global table is shared, and a box left in it would make a later test's error process
    // wait for an answer.
    SetBox(pName, false);
  }
  std::filesystem::remove_all(m_sRoot);
}

void SaveDataTest::WriteFile(const std::string& name, const std::vector<u8>& bytes) const {
  // The stream is a temporary, so the file is closed and complete when the statement ends.
  std::ofstream(PathOf(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<u8> SaveDataTest::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty vector; use Exists to tell it from an empty
  // file.
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SaveDataTest::Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

std::vector<std::string> SaveDataTest::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_sDir)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

void SaveDataTest::SetBox(const char* pName, bool bPresent) {
  if (bPresent) {
    // The name doubles as the message text, by which RecordShownBox recognises the box.
    CTable::s_pGlobalTable->AddTable(CStringToID(pName))->AddString(CStringToID("MessageText"), pName);
  } else {
    CTable::s_pGlobalTable->Delete(CStringToID(pName));
  }
}
}  // namespace savedata_test
