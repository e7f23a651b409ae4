// The pause screen's pages and the poker-tool pages that share their texts: the leaders,
// one table's statistics, the opponents' statistics and the pre-flop odds of the hand.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/HandTypes.h"
#include "Game/Code/AI/LeaderBoard.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/StartingHands.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/Shell/ScrPauseMenu.h"
#include "Math/Random.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Builds the texts of the pause and poker-tool pages from the live session in two ways. The init
// functions write seven shared text buffers, one column of a page each and one line per player or
// hand type, and ShowTournamentLeadersString later hands a buffer to the script by number. The
// Make functions skip the buffers and lay out menu rows copied from a template table. Since the
// pages share the buffers, filling one page replaces the text of another, so a page's init must
// run before its texts are read. The table statistics also share gGameStatsGameIndex, which
// ScrInitGameStats sets and ChangeDisplayedGameStats steps.
char gTournamentInfoStr1[512];
char gTournamentInfoStr2[512];
char gTournamentInfoStr3[256];
char gTournamentInfoStr4[160];
char gTournamentInfoStr5[160];
char gTournamentInfoStr6[160];
char gTournamentInfoStr7[160];
// Zero-based index of the table on show. ShowDisplayedTableNumber adds 1 for the screen, so index
// 0 reads "Table #1".
int gGameStatsGameIndex;
// Starts at -1, which no phrase index equals, so the first phrase drawn is taken as it is.
int gLastChipLeaderVOIndex = -1;

namespace {

const int kMaxLeaders = 9;
const u32 kChipLeaderPhrases = 0xE295DE08;
const u32 kLeaderPlaceFormat = 0xDE0FAD03;
const u32 kStatsPlaceFormat = 0x076D19E2;
// The flops possible once two hole cards are known: 3 of the other 50 cards, 50 * 49 * 48 / 6 =
// 19600.
const int kNumFlops = 19600;

u32 ID(const char* name) { return CStringToID(name); }

struct SBuffer {
  char* text;
  int size;
};
// Pairs each buffer with its size, because sizeof works here on the arrays but would give a
// pointer's size once they are passed on as char*. Entry n - 1 is buffer n for Append and for the
// script's index.
const SBuffer kBuffers[kNumTournamentInfoStrings] = {
    {gTournamentInfoStr1, sizeof(gTournamentInfoStr1)}, {gTournamentInfoStr2, sizeof(gTournamentInfoStr2)},
    {gTournamentInfoStr3, sizeof(gTournamentInfoStr3)}, {gTournamentInfoStr4, sizeof(gTournamentInfoStr4)},
    {gTournamentInfoStr5, sizeof(gTournamentInfoStr5)}, {gTournamentInfoStr6, sizeof(gTournamentInfoStr6)},
    {gTournamentInfoStr7, sizeof(gTournamentInfoStr7)}};

// Cutting each text at its first byte is enough, since Append finds the end with strlen.
void ClearBuffers() {
  for (const SBuffer& buffer : kBuffers) {
    buffer.text[0] = '\0';
  }
}

// Appends to buffer n (1 to 7), cut at its end.
void Append(int n, const char* format, ...) {
  const SBuffer& buffer = kBuffers[n - 1];
  const size_t used = strlen(buffer.text);
  // Leaves when no character fits beside the terminator. It also keeps the size passed below from
  // reaching zero: in a 160-byte buffer holding 150 characters, 10 bytes remain, which is 9 more
  // characters and the terminator.
  if (used + 1 >= static_cast<size_t>(buffer.size)) {
    return;
  }
  va_list args;
  va_start(args, format);
  vsnprintf(buffer.text + used, buffer.size - used, format, args);
  va_end(args);
}

// The conversions of a format, in order ("ds" for "%d%s Place"); "%%" is none.
bool FormatTakes(const char* format, const char* conversions) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      continue;
    }
    ++p;
    // Steps over flags, width and precision. The test for the end must come first, because strchr
    // also finds the terminator of its own string.
    while (*p != '\0' && strchr("-+ #0123456789.", *p) != nullptr) {
      ++p;
    }
    if (*p == '%') {
      continue;
    }
    // A lone "%" at the end of the format is refused here, before the loop could step past the
    // terminator. A conversion too many fails as well, since the list then stands at its own
    // terminator.
    if (*p == '\0' || *p != *conversions) {
      return false;
    }
    ++conversions;
  }
  return *conversions == '\0';
}

// A place text from a format of the disc's strings taking (place, suffix); the fallback
// when the string is missing or takes other arguments.
void FormatPlace(char* out, int size, u32 formatId, const char* fallback, int place) {
  // Stays null when the lookup finds nothing, which selects the fallback. The fallback isn't
  // checked, so a caller must pass one that takes an int and then a string.
  const char* format = nullptr;
  CTable::s_pGlobalTable->TryToGetString(formatId, format);
  if (format == nullptr || !FormatTakes(format, "ds")) {
    format = fallback;
  }
  snprintf(out, size, format, place, gGetNumberSuffix(place));
}

void Money(char* out, int size, int amount) { gFormatMoneyString(out, size, amount, 1); }

// Returns the text to the script as "value", in capitals when the parameter All_Caps is set; a
// missing parameter counts as false.
void WriteValue(CTable* params, const char* text) {
  bool caps = false;
  params->TryToGetBoolean(ID("All_Caps"), caps);
  if (!caps) {
    params->AddString(ID("value"), text);
    return;
  }
  char upper[160];
  snprintf(upper, sizeof(upper), "%s", text);
  // The cast to unsigned char matters for accented letters: where char is signed they are
  // negative, and toupper is undefined for such values.
  for (char* p = upper; *p != '\0'; ++p) {
    *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
  }
  params->AddString(ID("value"), upper);
}

// The leaders by cash: the whole session's in a multi-table event, else the focused
// table's with the tournament's other players.
int SortLeaders(structSort1* rows) {
  if (gs_Poker.IsMultiTableEvent()) {
    return gs_Poker.SortPlayersByCash(rows);
  }
  const CPokerGame* game = gs_Poker.GetGame();
  return game != nullptr ? game->SortPlayersByCash(rows, 1) : 0;
}
// Has room for every seat of every table plus the tournament's other players. Both leader pages
// sort into it, so its rows hold until the next SortLeaders.
structSort1 s_aLeaderRows[CPokerSession::kMaxGames * CPokerGame::kMaxSeats + CPlayerManager::kNumTournPlayers];

// Says a random phrase about the leader, or nothing while the second voice channel is busy. The
// table is looked at after its lookup has succeeded, and an empty one is turned away before the
// modulo below could divide by zero.
void PlayChipLeaderPhrase() {
  CTable* phrases = nullptr;
  if (gIsVOPlaying(E_VOICE2) || !CTable::s_pGlobalTable->TryToGetTable(kChipLeaderPhrases, phrases) ||
      phrases->m_iNumItems == 0) {
    return;
  }
  int index = EngAsyncRandom.GetRandom(phrases->m_iNumItems);
  if (index == gLastChipLeaderVOIndex) {
    // Avoids the same phrase twice running by moving to the next one, round to the start: with 5
    // phrases, drawing 4 again gives 0. A table of one phrase still repeats it.
    index = (index + 1) % phrases->m_iNumItems;
  }
  gLastChipLeaderVOIndex = index;
  const char* phrase = nullptr;
  if (phrases->TryToGetStringByIndex(index, phrase)) {
    gPlayVoiceOver(phrase, E_VOICE2);
  }
}

// The table index the statistics show: the focused one, or the own index it or its key
// player reports.
int StatsTableIndex() {
  int index = gs_Poker.GetFocusedGameIndex();
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    return index;
  }
  if (game->m_SessionGameIndex != index) {
    index = game->m_SessionGameIndex;
  }
  const CPokerPlayer* key = game->GetKeyPlayer();
  // The key player's own table wins over the focused one when the two differ, so the statistics
  // open on the table where that player sits.
  if (key != nullptr && key->m_pGame != nullptr && key->m_pGame->m_SessionGameIndex != index) {
    index = key->m_pGame->m_SessionGameIndex;
  }
  return index;
}

// Writes one line per occupied seat into all seven buffers. Every column must get its line for
// each player, or the rows below would no longer stand side by side. With no such table the page
// stays blank.
void BuildGameStats() {
  ClearBuffers();
  const CPokerGame* game = gs_Poker.GetGame(gGameStatsGameIndex);
  if (game == nullptr) {
    return;
  }
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    const CPokerPlayer* player = game->GetPlayer(seat);
    if (player == nullptr) {
      continue;
    }
    const CGameStats& stats = player->m_GameStats;
    char cash[64];
    // A place above 0 means the player has finished, so the place is shown where the cash would
    // be.
    if (player->m_AwardPlace > 0) {
      FormatPlace(cash, sizeof(cash), kStatsPlaceFormat, "%d%s", player->m_AwardPlace);
    } else {
      Money(cash, sizeof(cash), player->GetCash());
    }
    // The temporary CPlainName lives to the end of the statement, long enough because Append
    // formats the text at once.
    Append(1, "%s\n", CPlainName(player->m_Name).c_str());
    Append(2, "%s\n", cash);
    Append(3, "%d\n", stats.m_HandsPlayed);
    Append(4, "%d\n", stats.m_HandsWon);
    Append(5, "%d\n", stats.m_HandsFolded);
    Append(6, "%d/%d\n", stats.m_NumShowdowns, stats.m_NumShowdownsWon);
    Append(7, "%d\n", stats.m_NumAllIns);
  }
}

// A whole percentage, rounded down, and 0 before any hand is played. Multiplying first keeps the
// fraction: 7 of 30 gives 700 / 30 = 23, while 7 / 30 would already be 0.
int Share(int count, int hands) { return hands > 0 ? 100 * count / hands : 0; }

// One row of a menu: a copy of the template whose children with a Field key show the
// text of that field; the row itself keeps every field too.
class CMenuRows {
 public:
  // Keeps a reference to the template, not a copy, so the template must outlive this object.
  CMenuRows(const CTable& rowTemplate) : m_Template(rowTemplate) {}
  CTable* NewRow() {
    CTable* row = m_Rows.AddTableToTail();
    row->CopyTable(m_Template);
    return row;
  }
  // Stores the text on the row under the field's name, then on each child whose Field key names
  // it. A row without children keeps the text for itself, and several children may show the same
  // field.
  static void SetText(CTable* row, const char* field, const char* text) {
    row->AddString(ID(field), text);
    CTable* children = nullptr;
    if (!row->TryToGetTable(ID("Children"), children)) {
      return;
    }
    for (int i = 0; i < children->m_iNumItems; ++i) {
      CTable* child = children->GetTableByIndex(i, false);
      u32 name = 0;
      if (child != nullptr && child->TryToGetSysID(ID("Field"), name) && name == ID(field)) {
        // Removes the ShowString the child brought from the template before the new text is added
        // under the same key.
        child->Delete(ID("ShowString"));
        child->AddString(ID("ShowString"), text);
      }
    }
  }
  // Lays the rows out under the caller; false when there are none.
  bool LayOut(CNamedClass* caller) {
    CShObject* parent = CShObject::CastToCShObject(caller);
    if (parent == nullptr || m_Rows.m_iNumItems == 0) {
      return false;
    }
    CShManager::Get()->CreateLayoutFromArray(m_Rows, parent, true);
    return true;
  }

 private:
  const CTable& m_Template;
  CTable m_Rows;
};

// The row template the parameter Template names, or null.
const CTable* RowTemplate(CNamedClass* caller, CTable* params) {
  u32 id = 0;
  CTable* rowTemplate = nullptr;
  if (caller == nullptr || params == nullptr || !params->TryToGetSysID(ID("Template"), id) ||
      !CTable::s_pGlobalTable->TryToGetTable(id, rowTemplate)) {
    return nullptr;
  }
  return rowTemplate;
}

}  // namespace

// Writes the chance and the odds of a hand type for the number of flops, out of 19600, that give
// it. Both texts end in a newline because they are appended as lines of a column.
void gFormatPreFlopOdds(int flops, char* share, int shareSize, char* odds, int oddsSize) {
  // Handles zero before the division by flops below.
  if (flops <= 0) {
    snprintf(share, shareSize, "Impossible\n");
    snprintf(odds, oddsSize, "N/A\n");
    return;
  }
  const double p = 100.0 * flops / kNumFlops;
  // Small chances get three decimals, as one would show them as zero: 4 flops are 0.0204 percent
  // and print as "0.020%".
  if (p < 0.1) {
    snprintf(share, shareSize, "%5.3f%%\n", p);
  } else {
    snprintf(share, shareSize, "%4.1f%%\n", p + 0.05);
  }
  const double o = static_cast<double>(kNumFlops) / flops;
  // Below 100 one decimal is kept: 2450 flops give 19600 / 2450 = 8, printed as "8.0 : 1".
  if (o < 100.0) {
    snprintf(odds, oddsSize, "%2.1f : 1\n", o);
  } else {
    snprintf(odds, oddsSize, "%2.0f : 1\n", o + 0.5);
  }
}

// Fills buffer 1 with cash or places and buffer 2 with names, up to nine leaders, in the order
// SortLeaders gives. The other buffers are left as they were.
int ScrInitTournamentInfo(CNamedClass*, CTable*) {
  gTournamentInfoStr1[0] = gTournamentInfoStr2[0] = '\0';
  const int count = SortLeaders(s_aLeaderRows);
  PlayChipLeaderPhrase();
  const bool multiTable = gs_Poker.IsMultiTableEvent() != 0;
  int listed = 0;
  for (int i = 0; i < count && listed < kMaxLeaders; ++i) {
    const structSort1& row = s_aLeaderRows[i];
    if (row.ptr == nullptr || row.ptr[0] == '\0') {
      continue;
    }
    ++listed;
    if (multiTable) {
      Append(2, "- %s (T. #%d)\n", CPlainName(row.ptr).c_str(), row.value3 + 1);
    } else {
      Append(2, "- %s\n", CPlainName(row.ptr).c_str());
    }
    char amount[64];
    // A value2 of 0 means the row shows cash. Otherwise it holds the finishing place negated, so
    // -3 is formatted as place 3.
    if (row.value2 == 0) {
      Money(amount, sizeof(amount), row.value);
      Append(1, "%s\n", amount);
    } else {
      FormatPlace(amount, sizeof(amount), kLeaderPlaceFormat, "%d%s\n", -row.value2);
      Append(1, "%s", amount);
    }
  }
  return 1;
}

// The script counts the buffers from 1. A missing index stays 0 and so gives "Error", as does a
// number above the last buffer.
int ShowTournamentLeadersString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  int index = 0;
  params->TryToGetInteger(ID("index"), index);
  params->AddString(ID("value"), index >= 1 && index <= kNumTournamentInfoStrings ? kBuffers[index - 1].text : "Error");
  return 1;
}

int ShowTournamentLeadersTitle(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CPokerGame* game = gs_Poker.GetGame();
  const bool leaders =
      gs_Poker.IsMultiTableEvent() != 0 || (game != nullptr && game->m_TournamentMode != TOURNAMENT_NONE);
  WriteValue(params, leaders ? "Tournament Leaders" : "Chip Count");
  return 1;
}

int ScrInitGameStats(CNamedClass*, CTable*) {
  gGameStatsGameIndex = StatsTableIndex();
  BuildGameStats();
  return 1;
}

// Every direction other than "previous" goes forward. The buffers are rebuilt after the step, so
// the columns match the table number that ShowDisplayedTableNumber reads from the same index.
int ChangeDisplayedGameStats(CNamedClass*, CTable* params) {
  u32 direction = 0;
  if (params == nullptr || !params->TryToGetSysID(ID("direction"), direction)) {
    return 0;
  }
  if (direction == ID("previous")) {
    gs_Poker.DecGameIndex(gGameStatsGameIndex);
  } else {
    gs_Poker.IncGameIndex(gGameStatsGameIndex);
  }
  BuildGameStats();
  return 1;
}

int ShowDisplayedTableNumber(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CPokerGame* game = gs_Poker.GetGame(gGameStatsGameIndex);
  char text[48];
  // The comparison depends on the order of the game states: GS_WONGAME and all states after it
  // count as closed.
  snprintf(text, sizeof(text), "Table #%d%s", gGameStatsGameIndex + 1,
           game != nullptr && game->GetState() >= GS_WONGAME ? " - CLOSED" : "");
  WriteValue(params, text);
  return 1;
}

// Fills buffers 1 to 5 with names, then flops seen and raised in this game, then the same two for
// the career, all as shares of hands played. Players no longer in the game are left out.
int InitPokerToolOppStats(CNamedClass* caller, CTable* params) {
  if (const ScriptFunction focusable = CShManager::GetFunction(ID("HUDSetChildrenObjectsFocusableState"), true)) {
    focusable(caller, params);
  }
  ClearBuffers();
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    return 0;
  }
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    const CPokerPlayer* player = game->GetPlayer(seat);
    if (player == nullptr || !player->IsInGame()) {
      continue;
    }
    const CGameStats& now = player->m_GameStats;
    const CGameStats& career = player->m_CareerStats;
    Append(1, "%s\n", CPlainName(player->m_Name).c_str());
    Append(2, "%d%%\n", Share(now.m_FlopsSeen, now.m_HandsPlayed));
    Append(3, "%d%%\n", Share(now.m_FlopsRaised, now.m_HandsPlayed));
    Append(4, "%d%%\n", Share(career.m_FlopsSeen, career.m_HandsPlayed));
    Append(5, "%d%%\n", Share(career.m_FlopsRaised, career.m_HandsPlayed));
  }
  return 1;
}

int InitPokerToolPreFlopOuts(CNamedClass* caller, CTable* params) {
  if (const ScriptFunction focusable = CShManager::GetFunction(ID("HUDSetChildrenObjectsFocusableState"), true)) {
    focusable(caller, params);
  }
  ClearBuffers();
  CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    return 1;
  }
  // Other games get a notice in buffer 2 in place of the percentages; the spaces and line breaks
  // place it within that column.
  if (game->m_GameType != PG_TEXAS_HOLD_EM && game->m_GameType != PG_TEXAS_HOLD_EM_WC) {
    Append(2, " \n \n \nHand Odds only available   \n \nin Texas Hold 'em games   ");
    return 1;
  }
  CPokerPlayer* key = game->GetKeyPlayer();
  if (key == nullptr || key->m_PreFlopHandRank <= 0) {
    return 1;
  }
  // The hand rank counts from 1, hence the check above for 0 or less, while the lookup takes it
  // less 1.
  const int outs = gGetPreFlopOutsIndex(key->m_PreFlopHandRank - 1);
  // The hand the key player holds now gets its row marked with stars. After folding or leaving the
  // game there is none, and -1 stands for that.
  const int marked = key->IsInGame() && !key->m_bIsFolded ? gGetTrueHandType(key->GetHandType()) : -1;
  // Runs from the best hand type down to the lowest, adding one line to each of the three columns
  // per type so that they stay level.
  for (int type = HTT_ROYALFLUSH; type >= HTT_HIGHCARD; --type) {
    Append(1, type == marked ? "***%s***\n" : "%s\n", gGetTrueHandTypeString(type));
    char share[32];
    char odds[32];
    gFormatPreFlopOdds(gGetPreFlopChanceFromTable(outs, type), share, sizeof(share), odds, sizeof(odds));
    Append(2, "%s", share);
    Append(3, "%s", odds);
  }
  return 1;
}

// Gives the script an empty text when no phrase is found, so "value" is set in either case.
int DisplayLastVOFilename(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  int index = 0;
  params->TryToGetInteger(ID("index"), index);
  const char* phrase = gGetVOListPhrase(index);
  params->AddString(ID("value"), phrase != nullptr ? phrase : "");
  return 1;
}

// The leaders as menu rows, with the same order, limit and skipped names as ScrInitTournamentInfo.
// Each row also carries a PeerID for its player.
int MakeTournamentLeadersMenu(CNamedClass* caller, CTable* params) {
  const CTable* rowTemplate = RowTemplate(caller, params);
  if (rowTemplate == nullptr) {
    return 0;
  }
  const int count = SortLeaders(s_aLeaderRows);
  const bool multiTable = gs_Poker.IsMultiTableEvent() != 0;
  CMenuRows rows(*rowTemplate);
  for (int i = 0, listed = 0; i < count && listed < kMaxLeaders; ++i) {
    const structSort1& entry = s_aLeaderRows[i];
    if (entry.ptr == nullptr || entry.ptr[0] == '\0') {
      continue;
    }
    ++listed;
    CTable* row = rows.NewRow();
    // One scratch text serves both fields in turn, so each must be handed to SetText before the
    // next is written.
    char text[64];
    if (multiTable) {
      snprintf(text, sizeof(text), "- %s (Table %d)", CPlainName(entry.ptr).c_str(), entry.value3 + 1);
    } else {
      snprintf(text, sizeof(text), "- %s", CPlainName(entry.ptr).c_str());
    }
    CMenuRows::SetText(row, "PlayerName", text);
    if (entry.value2 != 0) {
      snprintf(text, sizeof(text), "%d%s Place", -entry.value2, gGetNumberSuffix(-entry.value2));
    } else {
      Money(text, sizeof(text), entry.value);
    }
    CMenuRows::SetText(row, "Place", text);
    row->AddInteger(ID("PeerID"), entry.value4);
  }
  rows.LayOut(caller);
  return 1;
}

int MakeTableStatsMenu(CNamedClass* caller, CTable* params) {
  const CTable* rowTemplate = RowTemplate(caller, params);
  if (rowTemplate == nullptr) {
    return 0;
  }
  const CPokerGame* game = gs_Poker.GetGame(gGameStatsGameIndex);
  CMenuRows rows(*rowTemplate);
  // The test for the game sits in the loop condition, so without a table no row is made, LayOut
  // does nothing and the function still returns 1.
  for (int seat = 0; game != nullptr && seat < CPokerGame::kMaxSeats; ++seat) {
    const CPokerPlayer* player = game->GetPlayer(seat);
    if (player == nullptr) {
      continue;
    }
    const CGameStats& stats = player->m_GameStats;
    CTable* row = rows.NewRow();
    char text[64];
    CMenuRows::SetText(row, "PlayerName", CPlainName(player->m_Name).c_str());
    if (player->m_AwardPlace > 0) {
      snprintf(text, sizeof(text), "%d%s Pl.", player->m_AwardPlace, gGetNumberSuffix(player->m_AwardPlace));
    } else {
      Money(text, sizeof(text), player->GetCash());
    }
    CMenuRows::SetText(row, "Status", text);
    // Pairs each field name of the template with its count. A further plain number needs one more
    // entry here and a child with that Field key.
    const struct {
      const char* field;
      int value;
    } kCounts[] = {{"HandsPlayed", stats.m_HandsPlayed},
                   {"HandsWon", stats.m_HandsWon},
                   {"HandsFolded", stats.m_HandsFolded},
                   {"AllIns", stats.m_NumAllIns}};
    for (const auto& count : kCounts) {
      snprintf(text, sizeof(text), "%d", count.value);
      CMenuRows::SetText(row, count.field, text);
    }
    snprintf(text, sizeof(text), "%d/%d\n", stats.m_NumShowdowns, stats.m_NumShowdownsWon);
    CMenuRows::SetText(row, "Showdowns", text);
    row->AddInteger(ID("PeerID"), static_cast<int>(player->m_peerID));
  }
  rows.LayOut(caller);
  return 1;
}
