// The sample disc's AI tables for the benchmarks that seat its computer characters.
#pragma once


#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerSession.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/ToolEngine.h"

// The AI defaults and the character profiles from their sources in the repository,
// into the global table; false when one does not load.
inline bool LoadAITables() {
  if (!MountHostDirectory(VORN_SOURCE_DIR "/Data/DATA.PAK/AI")) {
    return false;
  }
  bool ok = true;
  for (const char* file : {"AIDefaults.vqs", "CharacterProfiles.vqs"}) {
    ok = CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false) && ok;
  }
  return ok;
}

// A fresh local No Limit hold'em game of nine computer players with the given characters
// (blind 20, 2,000 each, no decision timer), closing the previous session first.
inline CPokerGame& StartNineCharacterHoldem(CPokerSession*& session, const char* const* characters) {
  const u32 kAssignedPlayers = 0xB3C27DAD;
  const u32 kProfileID = 0x40C698AF;  // "ID"
  if (session != nullptr) {
    session->Close();
    delete session;
  }
  CTable* assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  for (int i = 0; i < 9; ++i) {
    assigned->AddTableToTail()->AddSysID(kProfileID, CStringToID(characters[i]));
  }
  SGameInitParameters params;
  gInitDefaultGameParameters(&params);
  params.decisionTimer = 0;
  params.aiGame = 1;
  params.gameType = PG_TEXAS_HOLD_EM;
  params.bettingType = BETLIMIT_NO_LIMIT;
  params.numPlayers = 9;
  params.blind = 20;
  params.startingCash = 2000;
  session = new CPokerSession;
  session->CreateSession(&params, SESSION_LOCAL);
  CTable::s_pGlobalTable->Delete(kAssignedPlayers);
  return *session->GetGame(0);
}
