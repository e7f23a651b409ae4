// The player's side of his AI: its set-up from the AI defaults and his profile, his hand
// score and the strategy text.
#include "Game/Code/AI/PokerPlayer.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

void CPokerPlayer::SetupAI(CTable* extra) {
  SysAssert(m_pPlayerProfile != nullptr, "need a player profile");
  CTable* global = CTable::s_pGlobalTable;
  CTable* aiTable = global->AddUniqueTable();
  CTable* defaults = nullptr;
  if (global->TryToGetTable(SYSID("ai_defaults"), defaults)) {
    aiTable->MergeTable(*defaults);
  }
  aiTable->MergeTable(*m_pPlayerProfile);
  if (extra != nullptr) {
    aiTable->MergeTable(*extra);
  }
  m_PokerAI.InitAIComponents(aiTable);
  global->Delete(aiTable->GetName());
}

int CPokerPlayer::CalculatePlayerHandScore() { return m_PokerAI.CalculatePlayerHandScore(); }

const char* CPokerPlayer::DisplayCurrentStrategy() { return m_PokerAI.DisplayCurrentStrategy(); }
