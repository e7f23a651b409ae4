// The game flow's message boxes at the end of a player's game: the box that tells the key
// player he is out.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "System/Core/SysAssert.h"
#include "System/String/FormatCheck.h"
#include "Table/Table.h"

namespace {

const int kLeaveDemoHumanLost = 314;

// The lost box's strings and its two descriptions with their extra lines.
const u32 kLostStrings = 0x04AC8496;
const u32 kLostPlaceTitle = 0x6592ED92;  // format: the place and its suffix
const u32 kLostTitle = 0x547983C1;
const u32 kLostText = 0xE49869B6;
const u32 kLostLineGoOn = 0x83B96242;      // an open table or a custom game: play can go on
const u32 kLostLineGameOver = 0x61A21949;  // any other game
const u32 kLostBoxOpenTable = 0x35AB350C;
const u32 kLostBoxNetGame = 0xACA264B6;
const u32 kLostBoxCustomGame = 0x6FAA527E;
const u32 kLostBoxOtherGame = 0x1A259FE4;

const char* String(const CTable& strings, u32 id) {
  const char* text = strings.GetString(id, false);
  return text != nullptr ? text : "";
}

}  // namespace

bool gPutUpHumanLostMessageBox() {
  if (gIsDemoMode() != 0) {
    gSetLeaveDemoFlag(kLeaveDemoHumanLost);
    return false;
  }
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    return false;
  }
  gKillScreenMessageBox();
  const CTable& strings = *CTable::s_pGlobalTable->GetTable(kLostStrings, true);
  bool showPlace = true;
  u32 box = kLostBoxOtherGame;
  u32 line = kLostLineGameOver;
  if (game->m_netMode != SESSION_LOCAL) {
    if (CLevelManager::Get()->m_eNetGameType == NETGAMETYPE_OPEN_TABLE) {
      box = kLostBoxOpenTable;
      line = kLostLineGoOn;
      showPlace = false;
    } else {
      box = kLostBoxNetGame;
    }
  } else if (gGetCurrentSaveDataType() == SAVED_DATA_CUSTOM_GAME) {
    box = kLostBoxCustomGame;
    line = kLostLineGoOn;
  }
  CTable& description = *CTable::s_pGlobalTable->GetTable(box, true);

  char title[128];
  std::snprintf(title, sizeof title, "%s", String(strings, kLostTitle));
  const CPokerPlayer* key = game->GetKeyPlayer();
  if (key != nullptr) {
    gPlayMusic("loseMusic", true);
  }
  if (key != nullptr && showPlace) {
    const char* format = String(strings, kLostPlaceTitle);
    char fault[96];
    if (gFormatTakes(format, "ds", fault, sizeof fault)) {
      std::snprintf(title, sizeof title, format, key->m_AwardPlace, gGetNumberSuffix(key->m_AwardPlace));
    } else {
      SysMessage("gPutUpHumanLostMessageBox - ERROR! the place title has %s.\n", fault);
    }
  }
  char text[512];
  std::snprintf(text, sizeof text, "%s%s", String(strings, kLostText), String(strings, line));

  const u32 textKey = SYSID("MessageText");
  CTable* lines = nullptr;
  if (description.TryToGetTable(textKey, lines)) {
    lines->DeleteHeadItem();
    lines->AddStringToHead(text);
  } else {
    description.AddString(textKey, text);
  }
  description.AddString(SYSID("MessageTitle"), title);
  CShManager::Get()->m_cScreenMessageBox.NewMessage(description);
  return true;
}
