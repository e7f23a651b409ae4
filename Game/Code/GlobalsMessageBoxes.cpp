// The game flow's message boxes at the end of a player's game: the box that tells the key
// player he is out.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/TableText.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

const char kCaller[] = "gPutUpHumanLostMessageBox";
const int kLeaveDemoHumanLost = 314;

// The lost box's strings and its two descriptions with their extra lines.
const u32 kLostStrings = 0x04AC8496;
const u32 kLostPlaceTitle = 0x6592ED92;  // format: the place and its suffix
const u32 kLostTitle = 0x547983C1;
const u32 kLostText = 0xE49869B6;
const u32 kLostLineGoOn = 0x83B96242;      // an open table or a custom game: play can go on
const u32 kLostLineGameOver = 0x61A21949;  // any other game
const u32 kLostPrizeText = 0x59821684;     // format: place, suffix, prize
const u32 kLostPlaceText = 0x99CD806B;     // format: place, suffix
const u32 kLostBoxOpenTable = 0x35AB350C;
const u32 kLostBoxNetGame = 0xACA264B6;
const u32 kLostBoxCustomGame = 0x6FAA527E;
const u32 kLostBoxOtherGame = 0x1A259FE4;

}  // namespace

// Returns true once a box has been handed to the screen message box. Demo mode returns false after
// setting the leave-demo flag, and a missing game returns false with nothing changed. The kind of
// game picks the description table and the closing line, the key player's place picks title and
// text, and both strings are then written into that table.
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
  // These defaults stand for a local game that is not a custom game. The branches below override
  // just what differs, so a network game other than an open table takes its own box but keeps the
  // game-over line and the place.
  bool showPlace = true;
  u32 box = kLostBoxOtherGame;
  u32 line = kLostLineGameOver;
  if (game->m_netMode != SESSION_LOCAL) {
    gClosePauseScreen();
    if (CLevelManager::Get()->m_eNetGameType == NETGAMETYPE_OPEN_TABLE) {
      box = kLostBoxOpenTable;
      line = kLostLineGoOn;
      showPlace = false;
    } else {
      box = kLostBoxNetGame;
    }
    // The lookup gives 0 when nothing is wagered, when the user already has the wagered chip or
    // when a table on the way is missing, and then nothing is removed. The winner box makes the
    // same blueprint's items available instead.
    if (const u32 blueprint = gWagerChipBlueprint()) {
      CUnlockablesManager::Get().RemoveBlueprintItems(blueprint);
    }
  } else if (gGetCurrentSaveDataType() == SAVED_DATA_CUSTOM_GAME) {
    box = kLostBoxCustomGame;
    line = kLostLineGoOn;
  }
  CTable& description = *CTable::s_pGlobalTable->GetTable(box, true);

  char title[128];
  std::snprintf(title, sizeof title, "%s", gTableString(strings, kLostTitle));
  // Zero means no place to show. It stays so at an open table or without a key player, and the
  // test further down then falls back to the plain lost text, even in a career game.
  int place = 0;
  const CPokerPlayer* key = game->GetKeyPlayer();
  if (key != nullptr) {
    gPlayMusic("loseMusic", true);
    if (showPlace) {
      place = key->m_AwardPlace;
      // The type string must match the arguments in order: "ds" is an int and then a string, so
      // place 3 passes 3 and "rd". This overwrites the fixed title copied above.
      gFormatFromTable(title, sizeof title, kCaller, strings, kLostPlaceTitle, "ds", place, gGetNumberSuffix(place));
    }
  }
  char text[512];
  if (place > 0 && gIsCareerGame(nullptr)) {
    char result[256];
    const int prize = CCareerManager::Get()->GetCurrentEventCashPrize(place);
    if (prize != 0) {
      char money[32];
      gFormatCareerEventWinningsString(money, sizeof money, prize, 1);
      gFormatFromTable(result, sizeof result, kCaller, strings, kLostPrizeText, "dss", place, gGetNumberSuffix(place),
                       money);
      // This request comes after the "loseMusic" one above, which has already been made because a
      // place above 0 implies a key player.
      gPlayMusic("winMoney", true);
    } else {
      gFormatFromTable(result, sizeof result, kCaller, strings, kLostPlaceText, "ds", place, gGetNumberSuffix(place));
      gPlayMusic("loseMusic", true);
    }
    // The prize or place sentence comes first and the closing line follows directly, so any space
    // or line break between them has to be in the table strings. snprintf cuts an overlong text to
    // 511 characters.
    std::snprintf(text, sizeof text, "%s%s", result, gTableString(strings, line));
  } else {
    std::snprintf(text, sizeof text, "%s%s", gTableString(strings, kLostText), gTableString(strings, line));
  }

  const u32 textKey = SYSID("MessageText");
  CTable* lines = nullptr;
  // The description may hold the message text as a table of lines. Then its head line alone is
  // replaced and the later lines stay; without such a table the text goes in as a single string.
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
