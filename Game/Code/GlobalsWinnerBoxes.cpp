// The message boxes of the focused table's game: who won it, and the players
// who joined the table. Player names (a peer chooses his own) go into the texts
// as plain text only.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/TableText.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

const char kCaller[] = "gPutUpGameWinnerMessageBox";
const int kLeaveDemoNewPlayers = 315;
const int kLeaveDemoGameWinner = 313;

const u32 kNewPlayersBox = 0x8636D775;
const u32 kNewPlayersTitleKey = 0x20796C56;
const u32 kNewPlayersMore = 0x776F9EAB;     // appended when the open box is rewritten
const u32 kNewPlayersClosing = 0xA281F7D0;  // appended to a new box
const u32 kNewPlayersBoxType = 0xABD6A431;
const u32 kNewPlayersBoxCode = 0x6F5F8BA1;

const u32 kWinnerBox = 0x9CFBD08B;
const u32 kWinnerStrings = 0x79AB28FC;
const u32 kWinnerNobody = 0xB5B0EE63;
const u32 kWinnerFixedTitle = 0x79833B77;
const u32 kWinnerTitle = 0xE9B6CE53;      // format: the name
const u32 kWinnerPrizeText = 0x59821684;  // format: name, place, suffix, prize
const u32 kWinnerPlaceText = 0x99CD806B;  // format: name, place, suffix
const u32 kWinnerText = 0xB3893A27;       // format: the name
// A network winner's name longer than this does not fit the formatted title.
const size_t kMaxTitleName = 16;
// A chip's table names the table whose blueprint the winner gets.
const u32 kChipBlueprintTable = 0xE181F1E9;
const u32 kBlueprintKey = 0x3F9C649B;

}  // namespace

// Follows the current wager to its chip, the chip's table to the id of an items table, and that
// table to the blueprint id. Any missing link gives 0, as does a chip the user already has, so
// callers can treat 0 as nothing to give or take.
u32 gWagerChipBlueprint() {
  CUnlockablesManager &unlockables = CUnlockablesManager::Get();
  const u32 wager = unlockables.GetCurrentWagerUnlockable(0);
  CUnlockable chip;
  u32 table = 0;
  CTable *items = nullptr;
  u32 blueprint = 0;
  // The order of the tests matters: each one fills the variable that the next one reads, and the
  // short-circuit stops before an unfilled chip or a null table is used.
  if (wager == 0 || unlockables.DoesUserHaveUnlockable(wager, UNLOCKABLE_TYPE_UNKNOWN) != 0 ||
      !unlockables.GetUnlockable(wager, chip, UNLOCKABLE_TYPE_UNKNOWN) || chip.m_pUnlockableTable == nullptr ||
      !chip.m_pUnlockableTable->TryToGetSysID(kChipBlueprintTable, table) ||
      !CTable::s_pGlobalTable->TryToGetTable(table, items) || !items->TryToGetSysID(kBlueprintKey, blueprint)) {
    return 0;
  }
  return blueprint;
}

void gClosePauseScreen() {
  CShManager *shell = CShManager::Get();
  // With no shell, or with screen 0 already current, there is nothing to close and the unpause
  // reason is left alone. Otherwise the reason is set before the shell moves to screen 0.
  if (shell != nullptr && shell->m_eCurrentScreen != 0) {
    CMasterFlow::SetUnpauseReason("Continue");
    shell->ForewardToShellScreen(0, 0);
  }
}

// Returns true only when a new box is put up. Rewriting a box that is already open also returns
// false, as do demo mode, a missing game or box table, and an empty list of new players.
bool gPutUpNewPlayersMessageBox(int refresh) {
  if (gIsDemoMode() != 0) {
    gSetLeaveDemoFlag(kLeaveDemoNewPlayers);
    return false;
  }
  const CPokerGame *game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  CTable *box = CTable::s_pGlobalTable->GetTable(kNewPlayersBox, false);
  if (game == nullptr || box == nullptr || game->m_NumNewTournPlayers <= 0) {
    return false;
  }
  char text[1024] = "";
  size_t length = 0;
  // Bounded by the seat count as well as the game's own counter, so a counter that is too large
  // cannot index past the seats. Empty entries are skipped.
  for (int i = 0; i < game->m_NumNewTournPlayers && i < CPokerGame::kMaxSeats && length < sizeof text; ++i) {
    const CPokerPlayer *player = game->m_pNewTournPlayers[i];
    if (player == nullptr) {
      continue;
    }
    char name[CPokerPlayer::kNameSize];
    gCopyPlainName(player->m_Name, name, sizeof name);
    char cash[32];
    gFormatMoneyString(cash, sizeof cash, player->GetCash(), 1);
    const int n = std::snprintf(text + length, sizeof text - length, "%s - %s\n", name, cash);
    // snprintf returns the length it wanted, not what it wrote. Capping at 1023 keeps the
    // remaining size at 1 or more: at length 1000 a line of 40 would give 1040, and the cap makes
    // it 1023. Later appends then have room for the terminator alone, and a failed format leaves
    // the length as it was.
    length = n > 0 ? std::min(sizeof text - 1, length + static_cast<size_t>(n)) : length;
  }
  const CTable &strings = *CTable::s_pGlobalTable;
  CShMessageBox &screenBox = CShManager::Get()->m_cScreenMessageBox;
  // While a box is showing, no second one is put up. Its text is replaced only if the caller asked
  // for a refresh and the message code proves it is the new-players box; any other box stays
  // untouched.
  if (screenBox.IsActive()) {
    if (refresh != 0 && screenBox.m_iMessageCode == kNewPlayersBoxCode) {
      std::snprintf(text + length, sizeof text - length, "%s", gTableString(strings, kNewPlayersMore));
      screenBox.NewMessage(true, static_cast<EShControlSource>(gGetDefaultControlPadNumber() + 1), kNewPlayersBoxType,
                           kNewPlayersBoxCode, gTableString(*box, kNewPlayersTitleKey), text);
    }
    return false;
  }
  std::snprintf(text + length, sizeof text - length, "%s", gTableString(strings, kNewPlayersClosing));
  box->AddString(SYSID("MessageText"), text);
  char title[64];
  if (game->m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
    // The session index counts from 0, the title from 1: index 0 shows as table #1.
    std::snprintf(title, sizeof title, "        YOU'VE JOINED TABLE #%d\t  ", game->m_SessionGameIndex + 1);
  } else {
    std::snprintf(title, sizeof title, "%s", "         NEW PLAYERS JOIN TABLE      ");
  }
  box->AddString(SYSID("MessageTitle"), title);
  screenBox.NewMessage(*box);
  return true;
}

// Returns true once the box is handed over, even when the game has no winner; the title and name
// then keep the defaults set first. Demo mode and a missing game return false. A winning key
// player is rewarded and gets the music before the texts are built.
bool gPutUpGameWinnerMessageBox() {
  if (gIsDemoMode() != 0) {
    gSetLeaveDemoFlag(kLeaveDemoGameWinner);
    return false;
  }
  CPokerGame *game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  if (game == nullptr) {
    return false;
  }
  gKillScreenMessageBox();
  CTable &box = *CTable::s_pGlobalTable->GetTable(kWinnerBox, true);
  const CTable &strings = *CTable::s_pGlobalTable->GetTable(kWinnerStrings, true);
  const bool network = game->m_netMode != SESSION_LOCAL;
  char name[CPokerPlayer::kNameSize];
  gCopyPlainName(gTableString(strings, kWinnerNobody), name, sizeof name);
  char title[128];
  std::snprintf(title, sizeof title, "%s", gTableString(strings, kWinnerFixedTitle));

  const CPokerPlayer *winner = game->GetGameWinner();
  if (winner != nullptr) {
    if (winner == game->GetKeyPlayer()) {
      // Collectables and the wagered chip's blueprint items are given in network games alone, and
      // only if this machine's key player is the winner. Another player's win still reaches the
      // title and text below.
      if (network) {
        CGameFlow::Get().AwardOnlineCollectables();
        if (const u32 blueprint = gWagerChipBlueprint()) {
          CUnlockablesManager::Get().MakeBlueprintItemsAvailable(blueprint);
        }
      }
      CMusic::Get()->Pause(E_AMBIENT);
      gPlayMusic("winFirstInEvent", true);
    }
    CancelSelectingWagerChip(nullptr, nullptr);
    gCopyPlainName(winner->m_Name, name, sizeof name);
    // Local names always go into the title. A network name of 17 characters or more keeps the
    // fixed title, and the message text still carries it in full as far as its buffer allows.
    if (!network || std::strlen(name) <= kMaxTitleName) {
      gFormatFromTable(title, sizeof title, kCaller, strings, kWinnerTitle, "s", name);
    }
  }

  char text[512];
  if (gIsCareerGame(nullptr)) {
    // The winner's place is always 1, so the prize is asked for place 1 and the suffix is "st". A
    // prize of 0 picks the text without a money argument.
    const int prize = CCareerManager::Get()->GetCurrentEventCashPrize(1);
    if (prize != 0) {
      char money[32];
      gFormatCareerEventWinningsString(money, sizeof money, prize, 1);
      // "sdss" lists the arguments in order: name, place, suffix, money. A change to the table's
      // format string must keep to this order.
      gFormatFromTable(text, sizeof text, kCaller, strings, kWinnerPrizeText, "sdss", name, 1, gGetNumberSuffix(1),
                       money);
    } else {
      gFormatFromTable(text, sizeof text, kCaller, strings, kWinnerPlaceText, "sds", name, 1, gGetNumberSuffix(1));
    }
  } else {
    gFormatFromTable(text, sizeof text, kCaller, strings, kWinnerText, "s", name);
    if (network) {
      gClosePauseScreen();
    }
  }
  // Runs after the name has been put in, so the name is upper case in the title while the message
  // text keeps its own case.
  gStrToUpper(title);
  box.AddString(SYSID("MessageTitle"), title);
  box.AddString(SYSID("MessageText"), text);
  CShManager::Get()->m_cScreenMessageBox.NewMessage(box);
  return true;
}
