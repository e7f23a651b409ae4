// What the shell loads once at start-up: strings, the shell globals, variables, sprite sheets,
// the loading screen and the button aliases.
#include <cstdio>
#include <cstring>

#include "Container/TextFile.h"
#include "Script/ScriptFile.h"
#include "Shell/Code/ShInfFileLoader.h"
#include "Shell/Code/ShManager.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/DiscFileScope.h"
#include "System/File/wii/SystemFile.h"
#include "System/Memory/Memory.h"
#include "Table/TableItems.h"
#include "Table/TableTextLoader.h"

namespace {
constexpr u32 kTableBasedStringsKey = 0xD69F475C;
constexpr u32 kIndividualStringsKey = 0xB5DD6B0B;
constexpr u32 kTemporaryVariablesKey = 0x5533CF68;
// Longest name in a list file without its quotes; the buffer in LoadINFList adds one for the
// terminator.
constexpr int kMaxListNameLength = 63;

struct SStringFiles {
  const char* pTableBased;
  const char* pIndividual;
};

const SStringFiles kDefaultStrings = {"Shell/Strings_TableBased.vqs", "Shell/Strings_Individual.vqs"};

// America takes the default pair whatever the language. Spanish in Europe gives the _S files,
// while a language without a case gives _E in Europe and the default pair in other territories.
SStringFiles ChooseStringFiles(const CEngineConfig& config) {
  if (config.m_eTerritory == TERRITORY_AMERICA) {
    return kDefaultStrings;
  }
  switch (config.m_eLanguage) {
    case LANGUAGE_SPANISH:
      return {"Shell/Strings_TableBased_S.vqs", "Shell/Strings_Individual_S.vqs"};
    case LANGUAGE_ITALIAN:
      return {"Shell/Strings_TableBased_I.vqs", "Shell/Strings_Individual_I.vqs"};
    case LANGUAGE_GERMAN:
      return {"Shell/Strings_TableBased_G.vqs", "Shell/Strings_Individual_G.vqs"};
    case LANGUAGE_FRENCH:
      return {"Shell/Strings_TableBased_F.vqs", "Shell/Strings_Individual_F.vqs"};
    case LANGUAGE_UK_ENGLISH:
      break;
    default:
      if (config.m_eTerritory != TERRITORY_EUROPE) {
        return kDefaultStrings;
      }
      break;
  }
  return {"Shell/Strings_TableBased_E.vqs", "Shell/Strings_Individual_E.vqs"};
}

// A string file read into the table: true when it parsed and defined something. A default
// one that did not is fatal, naming what is wrong with it.
bool LoadStrings(const char* pFile, CTable& table, bool bRequired) {
  CDiscFileScope cReading(pFile);
  CTableTextLoader loader;
  const bool bLoaded = loader.LoadFromFile(pFile, table, false) && loader.m_iNumDefinitions > 0;
  if (!bLoaded && bRequired) {
    char aProblem[128];
    loader.DescribeProblem(aProblem, sizeof(aProblem));
    SysError("Could not load platform string files!\n%s\n", aProblem);
  }
  return bLoaded;
}

// The console's button pictures by element (wii and gcn; psp; xbox and x360; ps2 and others).
struct SButtonAlias {
  u32 iElement;
  u32 aTargets[4];
};
// A 0 target means no alias is made on that platform: 0x335F38EB has a target in column 0 but none
// in column 1, so psp gets no alias for it.
const SButtonAlias kButtonAliases[] = {
    {0x0E515E8B, {0xA16C7DD1, 0x6B6C0B16, 0xA309756E, 0x00D4CE86}},
    {0x1705535B, {0xD66B4D47, 0x723806C6, 0x5E6B8C14, 0x1980C356}},
    {0x09CFCF85, {0x5C0E84AB, 0xD621FB94, 0x296CBC82, 0x4C6E2C09}},
    {0xCE62EC8E, {0xC507D511, 0x05158278, 0x3A0024D4, 0x760BDBD6}},
    {0xAA566951, {0xFD578AE3, 0xD1BDD527, 0x2FFE63EC, 0x5C11C988}},
    {0x7E17568E, {0x0758B780, 0x2BB2E844, 0xFBBF5C33, 0x8850F657}},
    {0xE7CBB868, {0, 0, 0x67D74012, 0xEE6CF456}},
    {0x665536C6, {0, 0, 0xD605B21C, 0xA73D8C21}},
    {0x335F38EB, {0xFD578AE3, 0, 0x70C17D04, 0xC5189832}},
    {0xE71E0734, {0x0758B780, 0, 0xBB8B0A88, 0x1159A7ED}},
};

// The column order must match aTargets. A platform not named here, such as win32, takes column 3.
int ButtonAliasColumn(u32 platform) {
  if (platform == MAJOR_PLATFORM_WII || platform == SYSID("gcn")) return 0;
  if (platform == MAJOR_PLATFORM_PSP) return 1;
  if (platform == MAJOR_PLATFORM_XBOX || platform == MAJOR_PLATFORM_X360) return 2;
  return 3;
}
}  // namespace

// The order matters: the files under Loading/ are read before the loading screen is made, and that
// screen is enabled before the graphics lists are read.
int CShManager::LoadPermanentStuff() {
  // The load itself is the asserted condition, here and for other loads below, so SysAssert has to
  // evaluate its argument in each build.
  SysAssert(LoadLocalizedStrings() != 0, "CShManager::LoadPermanentStuff() - Failed to LoadLocalizedStrings!\n");
  // The text form of the screens is for a developer option table, which this build never loads.
  const char* pGlobals = "Shell/ShellGlobals.vqb";
  CDiscFileScope cReadingGlobals(pGlobals);
  SysAssert(LoadScriptBinary(pGlobals, SYSID("HeapRwDriverData")),
            "Error loading global info from ShellGlobals.vqb!\n");
  SysMessage("CShManager::LoadPermanentStuff - loaded %s\n", pGlobals);
  SysAssert(LoadVariables("Shell/Vars.vqs"), "CShManager::LoadPermanentStuff() - Failed to LoadVariables!\n");

  LoadINF("Loading/", true);
  CreateLoadingScreen("Loading/ScrLoadingScreen.vqs");
  EnableLoadingScreen(1);

  struct SGraphicsList {
    const char* pKey;
    bool bPermanent;
    const char* pIllegal;
    const char* pFailed;
  };
  const SGraphicsList aLists[] = {
      {"ShellPermanentGraphics", true, "ShellPermanentGraphics contains illegal data!\n",
       "CShManager::LoadPermanentStuff() - Failed to preload permanent INF files.\n"},
      {"ShellTemporaryGraphics", false, "ShellTemporaryGraphics contains illegal data!\n",
       "CShManager::LoadPermanentStuff() - Failed to preload temporary INF files.\n"},
  };
  for (const SGraphicsList& list : aLists) {
    CTable* pDirs = nullptr;
    // A list that is missing, empty or no array is skipped without a message; within a list, each
    // entry must be a string whose directory loads.
    if (!CTable::s_pGlobalTable->TryToGetTable(CStringToID(list.pKey), pDirs) || pDirs->m_iNumItems == 0 ||
        !pDirs->IsArray()) {
      continue;
    }
    for (int i = 0; i < pDirs->m_iNumItems; ++i) {
      const char* pDir = nullptr;
      SysAssert(pDirs->TryToGetStringByIndex(i, pDir), "%s", list.pIllegal);
      SysAssert(LoadINF(pDir, list.bPermanent), "%s", list.pFailed);
    }
  }
  // The aliases are added before SetAllPermanent so that they are marked too; FreeScreenElements
  // deletes temporary elements whenever a screen is freed.
  CreateButtonAliases();
  m_cElements.SetAllPermanent();
  return 1;
}

int CShManager::LoadLocalizedStrings() {
  CTable& global = *CTable::s_pGlobalTable;
  const SStringFiles files = ChooseStringFiles(g_cEngineConfig);
  global.AddString(kTableBasedStringsKey, files.pTableBased);
  global.AddString(kIndividualStringsKey, files.pIndividual);
  // Both files are tried before the test, and one failure loads both defaults. Where the chosen
  // pair is already the default, the same files are read again, this time as required.
  const bool bFirst = LoadStrings(files.pTableBased, global, false);
  const bool bSecond = LoadStrings(files.pIndividual, global, false);
  if (!bFirst || !bSecond) {
    LoadStrings(kDefaultStrings.pTableBased, global, true);
    LoadStrings(kDefaultStrings.pIndividual, global, true);
  }
  const u32 platformKey = SYSID("PlatformSpecificStrings");
  CTable* pPlatforms = nullptr;
  if (!global.TryToGetTable(platformKey, pPlatforms)) {
    pPlatforms = global.AddTable(platformKey);
  }
  CTable* pOwn = nullptr;
  // Only the block of the running platform is merged into the global strings. The merge precedes
  // the Delete because pOwn lives inside that table.
  if (pPlatforms->TryToGetTable(g_cEngineConfig.m_eEffectivePlatform, pOwn) && pOwn->m_iNumItems > 0 &&
      pOwn->IsStruct()) {
    global.MergeTable(*pOwn);
  }
  global.Delete(platformKey);
  return 1;
}

bool CShManager::LoadVariables(const char* pFile) {
  CDiscFileScope cReading(pFile);
  CTable& global = *CTable::s_pGlobalTable;
  // The file goes into a table of its own so its top-level items can be walked as variables
  // without the rest of the global table.
  CTable* pTemporary = global.AddTable(kTemporaryVariablesKey);
  CTableTextLoader loader;
  if (!loader.LoadFromFile(pFile, *pTemporary, false)) {
    char aProblem[128];
    loader.DescribeProblem(aProblem, sizeof(aProblem));
    SysError("Error loading shell variables file \"%s\"\n%s\n", pFile, aProblem);
  }
  SysMessage("CShManager::LoadVariables - loaded %s\n", pFile);
  const int result = LoadVariables(*pTemporary);
  // The descriptions go once the variables are set up, so a CShVariable cannot lean on its table
  // after Init.
  global.Delete(kTemporaryVariablesKey);
  return result != 0;
}

int CShManager::LoadVariables(CTable& variables) {
  for (int i = 0; i < variables.m_iNumItems; ++i) {
    CTableItem* pItem = variables.GetItemByIndex(i);
    SysAssert(pItem->GetType() == CTable::ms_iTypeID, "Item %s is not a CTable.", GetStringFromSysID(pItem->GetName()));
    const u32 name = pItem->GetName();
    // A variable that already exists keeps its state; with a duplicate name the first description
    // wins.
    if (m_cVariables.GetVariable(name) != nullptr) {
      continue;
    }
    CShVariable* pVariable = m_cVariables.AddVariable(name);
    SysAssert(pVariable->Init(*static_cast<CTable*>(pItem)) != 0, "Error initializing variable %s from table.",
              GetStringFromSysID(name));
  }
  return 1;
}

// Reads one list file and loads each INF file it names. Returns false only when the list does not
// open; a bad entry or an empty list asserts.
bool CShManager::LoadINFList(const char* pListPath, const char* pDirectory, bool bPermanent) {
  CDiscFileScope cReadingList(pListPath);
  // The pushed heap covers just this allocation; popping at once keeps the files loaded below from
  // being allocated under it.
  MemPushHeap(SYSID("HeapTemp"));
  CTextFile* pList = new CTextFile;
  MemPopHeap();
  pList->Init();
  const u8 bOverrideWasDisabled = g_cEngineConfig.m_bDisablePathOverride;
  // The override is off only while opening, so that pListPath is opened as given: LoadINF has
  // already worked out the platform path and reads both lists itself. The former value is put
  // back, not simply 0.
  g_cEngineConfig.m_bDisablePathOverride = 1;
  const bool bOpened = pList->Open(pListPath);
  g_cEngineConfig.m_bDisablePathOverride = bOverrideWasDisabled;
  if (bOpened) {
    int length = 0;
    const char* pToken = nullptr;
    int iNames = 0;
    for (int token = pList->ReadNextToken(length, pToken); token != TOK_EOF;
         token = pList->ReadNextToken(length, pToken)) {
      SysAssert(token == TOK_STRING && length >= 2,
                "CShManager::LoadINF - Unexpected data in %s, expected string.\n", pListPath);
      // The token includes both quotes, hence the minimum length of 2: an 11 character token
      // "Icons.inf" gives 9 characters copied from pToken + 1.
      const int nameLength = length - 2;
      SysAssert(nameLength <= kMaxListNameLength, "CShManager::LoadINF - A name in %s is too long (%d characters)!\n",
                pListPath, nameLength);
      char aName[kMaxListNameLength + 1];
      CTokenFile::CopyToken(aName, pToken + 1, nameLength);
      char aInf[CShTextureFile::kMaxPathLength + 1];
      std::snprintf(aInf, sizeof(aInf), "%s%s", pDirectory, aName);
      CDiscFileScope cReadingInf(aInf);
      CNamedClass* pNewFile = nullptr;
      SysAssert(CShInfFileLoader::Get()->LoadFromFile(pDirectory, aName, &pNewFile) != 0,
                "CShManager::LoadINF - Failed to read %s\n", aInf);
      ++iNames;
      // The null check covers a load that hands back no file. The cast is unchecked, so it relies
      // on the loader handing out CShTextureFile objects. Permanent files load at once; for
      // temporary ones LoadFile is not called here.
      if (bPermanent && pNewFile != nullptr) {
        CShTextureFile* pTextureFile = static_cast<CShTextureFile*>(pNewFile);
        pTextureFile->m_bPermanent = true;
        pTextureFile->LoadFile();
      }
    }
    SysAssert(iNames > 0, "CShManager::LoadINF - %s names no file!\n", pListPath);
    pList->Close();
  }
  pList->Exit();
  delete pList;
  return bOpened;
}

bool CShManager::LoadINF(const char* pDirectory, bool bPermanent) {
  char aPlain[CShTextureFile::kMaxPathLength + 1];
  char aPlatform[CShTextureFile::kMaxPathLength + 1];
  std::snprintf(aPlain, sizeof(aPlain), "%sINF_LIST.TXT", pDirectory);
  CSystemFile::GetPlatformOverridePath(aPlain, aPlatform, sizeof(aPlatform));
  bool bRead = false;
  // An empty or identical override path is skipped, so the plain list is not read twice.
  if (aPlatform[0] != '\0' && std::strcmp(aPlatform, aPlain) != 0) {
    bRead = LoadINFList(aPlatform, pDirectory, bPermanent);
  }
  // The call has to stay on the left of ||: with bRead first, a platform list that was read would
  // keep the plain list from being read.
  return LoadINFList(aPlain, pDirectory, bPermanent) || bRead;
}

void CShManager::CreateButtonAliases() {
  CTable* pAliases = nullptr;
  // A ShellButtonAliases table replaces the built-in aliases as a whole, even when it is empty.
  if (CTable::s_pGlobalTable->TryToGetTable(SYSID("ShellButtonAliases"), pAliases)) {
    for (int i = 0; i < pAliases->m_iNumItems; ++i) {
      CTable* pPair = pAliases->GetTableByIndex(i, false);
      u32 element = 0;
      u32 target = 0;
      // Each entry should be a pair of element and target ids; one that is not is passed over
      // silently.
      if (pPair != nullptr && pPair->TryToGetSysIDByIndex(0, element) && pPair->TryToGetSysIDByIndex(1, target)) {
        m_cElements.AddElement(element)->InitAlias(target);
      }
    }
    return;
  }
  const int column = ButtonAliasColumn(g_cEngineConfig.m_eEffectivePlatform);
  for (const SButtonAlias& alias : kButtonAliases) {
    if (alias.aTargets[column] != 0) {
      m_cElements.AddElement(alias.iElement)->InitAlias(alias.aTargets[column]);
    }
  }
}
