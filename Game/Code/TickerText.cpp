// The ticker's texts: the scroll rotation (leaders, players remaining, hints, the venue),
// the left side's blinds and next increase, and the generic vital line.
#include <cstdio>
#include <cstring>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/LeaderBoard.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Math/Random.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Table/Table.h"

char gVitalTickerString[CTicker::kStaticStringSize];
char gTickerMessage[1][kTickerMessageSize];
int gTickerNumPlayersRemaining;
int gLeadersCash[8];
// Zero at start like other globals, so unless it is set elsewhere a first draw of index 0 is moved
// on to 1 in a table of several phrases. Both hint tables share this one number.
int gLastRandomGlobalPhraseNum;

namespace {

// Shown while no game exists, on unclaimed steps of the special version's rotation, and in place
// of a hint when the phrase table gives none.
const char kTitleLine[] = "Welcome to vorn2 - Poker at the casino table";
const char kDemoBanner[] = "vorn2 - Demo - Press A to play";
const u32 kHoldemHints = 0xBA23E951;
const u32 kOtherHints = 0x1033631F;
const u32 kShowVOListOption = 0xD03E8750;

// Chooses the hint table in gBuildGeneralPokerHint. Both Omaha games count as hold'em here; a type
// not listed gets the other table.
bool IsHoldemFamily(ePokerGameType type) {
  return type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_BLINDMANS_BLUFF || type == PG_OMAHA ||
         type == PG_OMAHA_HI_LOW;
}

bool InTournament(const CPokerGame& game) { return game.m_TournamentMode != TOURNAMENT_NONE; }

// Appends the formatted text to out (kTickerMessageSize bytes), cut at its end.
template <typename... Args>
void Append(char* out, const char* format, Args... args) {
  // out must already be a terminated string, so callers empty it first. With 255 characters used,
  // only the terminator's byte is left and nothing is added; below that, snprintf cuts the new
  // text to the remaining space.
  const size_t used = strlen(out);
  if (used + 1 < static_cast<size_t>(kTickerMessageSize)) {
    snprintf(out + used, kTickerMessageSize - used, format, args...);
  }
}

}  // namespace

// out must hold kTickerMessageSize bytes. A result of 0 can still leave the heading in out, so
// callers should go by the result. BuildLocalTickerString passes it on as the number of scrolls.
int gBuildLeadersString(char* out, int max) {
  out[0] = '\0';
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    return 0;
  }
  // Static, so this large array stays off the stack. Calls share it and must not overlap; rows at
  // or past count may hold data of an earlier call.
  static structSort1 rows[CPokerSession::kMaxGames * CPokerGame::kMaxSeats + 100];
  int count = 0;
  const char* heading = "CHIP LEADERS:  ";
  // A multi-table event or net game ranks players through the session; otherwise the current game
  // ranks its own.
  if (gs_Poker.IsMultiTableEvent() || CLevelManager::Get()->IsNetGame()) {
    count = gs_Poker.SortPlayersByCash(rows);
    heading = "TOURNAMENT CHIP LEADERS:  ";
  } else {
    count = game->SortPlayersByCash(rows, 0);
    if (InTournament(*game)) {
      heading = "TOURNAMENT CHIP LEADERS:  ";
    }
  }
  Append(out, "%s", heading);
  int listed = 0;
  for (int place = 1; place <= max && place <= count; ++place) {
    const structSort1& row = rows[place - 1];
    // The list ends at the first row without a name or money: if place 2 has no cash, place 3 is
    // not looked at and only one leader is shown.
    if (row.ptr == nullptr || row.ptr[0] == '\0' || row.value <= 0) {
      break;
    }
    char money[32];
    gFormatMoneyString(money, sizeof(money), row.value, 1);
    Append(out, "%d%s: %s - %s     ", place, gGetNumberSuffix(place), CPlainName(row.ptr).c_str(), money);
    // Places 1 to 8 go to slots 0 to 7, the whole array. Slots of places not listed this time keep
    // their earlier values.
    if (place <= 8) {
      gLeadersCash[place - 1] = row.value;
    }
    ++listed;
  }
  return listed > 0 ? 1 : 0;
}

void gBuildPlayersRemainingString(char* out, int size) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    out[0] = '\0';
    return;
  }
  // A won game counts as one player remaining. Otherwise the count also sets the grammar: 1 gives
  // "1 player remains", 3 gives "3 players remain".
  int remaining = 1;
  if (const CPokerPlayer* winner = game->GetGameWinner()) {
    snprintf(out, size, "%s has won the %s!", CPlainName(winner->m_Name).c_str(), InTournament(*game) ? "tournament" : "game");
  } else {
    remaining = game->GetRemainingTourneyPlayers();
    snprintf(out, size, "%d player%s remain%s %s", remaining, remaining == 1 ? "" : "s", remaining == 1 ? "s" : "",
             InTournament(*game) ? "in the tournament" : "at the table");
  }
  if (remaining != gTickerNumPlayersRemaining) {
    gTickerNumPlayersRemaining = remaining;
  }
}

void gBuildGeneralPokerHint(char* out) {
  const CPokerGame* game = gs_Poker.GetGame();
  const u32 id = game != nullptr && IsHoldemFamily(game->m_GameType) ? kHoldemHints : kOtherHints;
  CTable* phrases = nullptr;
  const char* hint = nullptr;
  // An empty table has to be turned away here, because the count is both the random range and the
  // divisor below.
  if (CTable::s_pGlobalTable->TryToGetTable(id, phrases) && phrases->m_iNumItems > 0) {
    const int count = phrases->m_iNumItems;
    // Not the game-decision generator: what the ticker shows never changes the table's play.
    int index = EngAsyncRandom.GetRandom(count);
    // A repeat moves to the next phrase and wraps: with 5 phrases, drawing 4 again gives (4 + 1) %
    // 5 = 0. A table of one phrase has to repeat it.
    if (index == gLastRandomGlobalPhraseNum) {
      index = (index + 1) % count;
    }
    gLastRandomGlobalPhraseNum = index;
    phrases->TryToGetStringByIndex(index, hint);
  }
  snprintf(out, kTickerMessageSize, "%s", hint != nullptr ? hint : kTitleLine);
}

// m_ScrollMode picks the row of gTickerMessage, which has a single row, so it must be 0 here.
void CTicker::BuildCurrentScrollModeString() {
  m_NumScrolls = 1;
  char* out = gTickerMessage[m_ScrollMode];
  if (gs_Poker.GetGame() == nullptr) {
    snprintf(out, kTickerMessageSize, "%s", kTitleLine);
  } else if (gIsDemoMode() != 0) {
    snprintf(out, kTickerMessageSize, "%s", kDemoBanner);
  } else {
    m_NumScrolls = BuildLocalTickerString(-1);
  }
}

// A negative index follows the running counter; another index asks for a fixed step, though the
// counter advances then too. By the counter, steps 0 to 7 give leaders, hint, players remaining,
// hint, leaders, hint, venue, hint, and then repeat.
int CTicker::BuildLocalTickerString(int index) {
  int n = index >= 0 ? index : m_ScrollModeCount[0];
  ++m_ScrollModeCount[0];
  char* out = gTickerMessage[m_ScrollMode];
  const CPokerGame* game = gs_Poker.GetGame();
  // A fixed index skips the odd-step hint: index 3 gives 3 / 2 = 1, players remaining, where the
  // counter at 3 gives a hint. Without a game the hint is the one text that needs none.
  const bool odd = game == nullptr || (index < 0 && n % 2 == 1);
  if (gIsAnySpecialVersion()) {
    switch (n % 7) {
      case 1:
        snprintf(out, kTickerMessageSize, "Hold RB for Help");
        return 1;
      case 2:
        return gBuildLeadersString(out, 3);
      case 4:
        snprintf(out, kTickerMessageSize, "Hold RT to access the Poker Tools");
        return 1;
      case 5:
        gBuildPlayersRemainingString(out, kTickerMessageSize);
        return 1;
      case 6:
        gBuildGeneralPokerHint(out);
        return 1;
      default:
        snprintf(out, kTickerMessageSize, "%s", kTitleLine);
        return 1;
    }
  }
  if (odd) {
    gBuildGeneralPokerHint(out);
    return 1;
  }
  switch ((n / 2) % 4) {
    case 1:
      gBuildPlayersRemainingString(out, kTickerMessageSize);
      return 1;
    case 3: {
      CLevelManager* levels = CLevelManager::Get();
      const char* venue = levels->GetLevelDisplayName(levels->GetCurrentLevelID());
      snprintf(out, kTickerMessageSize, "You are playing at %s", venue != nullptr ? venue : "");
      return 1;
    }
    default:
      return gBuildLeadersString(out, 3);
  }
}

void CTicker::BuildLeftSideStrings(int clear) {
  char* blinds = m_StaticTickerStrings[2];
  char* increase = m_StaticTickerStrings[3];
  if (clear != 0) {
    blinds[0] = increase[0] = '\0';
    return;
  }
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    snprintf(blinds, kStaticStringSize, "Game about to start");
    // The increase line keeps its text on this path.
    return;
  }
  // The first amount above zero wins: blind, then limit, then ante. With none set, the old line
  // stays. A minimum limit of 10 reads "Limits: 10/20".
  if (game->m_Blind > 0) {
    snprintf(blinds, kStaticStringSize, "Blinds: %d/%d", gFigureSmallBlind(game->m_Blind), game->m_Blind);
  } else if (game->m_MinLimit > 0) {
    if (game->m_GameType == PG_INDIAN || game->m_GameType == PG_INDIAN_GUTS) {
      snprintf(blinds, kStaticStringSize, "Limit: %d", game->m_MinLimit);
    } else {
      snprintf(blinds, kStaticStringSize, "Limits: %d/%d", game->m_MinLimit, 2 * game->m_MinLimit);
    }
  } else if (game->m_Ante > 0) {
    snprintf(blinds, kStaticStringSize, "Ante: %d", game->m_Ante);
  }
  int showVOList = 0;
  // When this option is on, a phrase takes the place of the next increase, so the hand count below
  // is not reached.
  if (gGetGameOption(kShowVOListOption, showVOList) && showVOList != 0) {
    const char* phrase = gGetVOListPhrase(0);
    snprintf(increase, kStaticStringSize, "%s", phrase != nullptr ? phrase : "");
    return;
  }
  const int next = game->GetNextBlindIncreaseHandNumber();
  // With the increase at hand 12 and 9 hands counted, this is 3, "Increase in 3 Hands"; at 11 it
  // is "Increase next Hand". An increase already reached shows N/A.
  const int hands = next - game->m_NumHands;
  if (next <= 0 || hands <= 0) {
    snprintf(increase, kStaticStringSize, "Next Increase: N/A");
  } else if (hands == 1) {
    snprintf(increase, kStaticStringSize, "Increase next Hand");
  } else {
    snprintf(increase, kStaticStringSize, "Increase in %d Hand%s", hands, "s");
  }
}

// Alternates two texts by the old value of m_TickerCount: even gives the players remaining, odd
// the title and game name. It leaves the row alone while a vital message is active, since it
// writes to that same row and would replace it.
void CTicker::BuildGenericVitalAreaString() {
  const CPokerGame* game = gs_Poker.GetGame();
  if (m_ActiveVitalInfo != TICKER_PENDING_NONE || game == nullptr) {
    return;
  }
  const int previous = m_TickerCount++;
  if (previous % 2 == 1) {
    char* out = CurrentTopRowText();
    // The precisions keep both names whole or cut evenly: 60 + 3 + 60 = 123 characters at most,
    // which fits the 128-byte row with its terminator.
    const int length = snprintf(out, kStaticStringSize, "%.60s - %.60s", game->m_Title, gGetGameName(game->m_GameType));
    (void)length;
  } else {
    gBuildPlayersRemainingString(CurrentTopRowText(), kStaticStringSize);
  }
}

void CTicker::BuildAllTickerStrings() {
  if (gs_Poker.GetGame() != nullptr) {
    BuildLeftSideStrings(0);
    BuildGenericVitalAreaString();
  } else {
    snprintf(CurrentTopRowText(), kStaticStringSize, "Game about to start");
    snprintf(m_StaticTickerStrings[3], kStaticStringSize, "Game about to start");
  }
  BuildCurrentScrollModeString();
}
