// The heads-up competitions against the professionals: the 16-player knock-out playoff and
// the 8-rung pro ladder, their draws, results, simulated matches, launches, chart screen and
// texts.
#include <cstdio>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }
CCareerManager* Career() { return CCareerManager::Get(); }

// The id that stands for the user in both competitions. PlayerName turns it into the user's career
// name, and the playoff code finds the user's match by looking for it in the chart.
const u32 kRookie = 0xE5F7E890;
const u32 kExcludedPro = 0x070561C2;
const u32 kChampionChip = 0x73C95E75;
const u32 kProPool = 0xFE9AA174;
const u32 kLadder = 0x2D0D2B12;
const u32 kFewestGames = 0x0A270835;
const u32 kAssignedPlayers = 0xB3C27DAD;
const u32 kHeadsUpLevel = 0x67B78DDA;
const u32 kHeadsUpReturnScreen = 0xD43288E5;
const u32 kPlayoffCompleteBox = 0xAF36226C;
const u32 kLadderCompleteBox = 0xB4DBFB9B;
const u32 kChartContainer = 0x378EBFEC;
const u32 kRoundScreens = 0x871EF945;
const u32 kScreenOffsets = 0x188A19D1;
// Slots 0-15 hold the draw, 16-23 the first-round winners, 24-27 the quarterfinal winners, 28-29
// the finalists and 30 the champion. The matches use no slot above 30.
const int kChartSlots = 32;
const int kChampionSlot = 30;
const int kNumMatches = 15;
const int kLadderRungs = 8;
// Stands for "no ladder finished yet" in the fewest-games record. It is a high number, so the
// first finished ladder with fewer attempts replaces it through the ordinary less-than test.
const int kNoWinnerYet = 10000;
// Returned by ScreenOffset when there is no such entry. Callers compare with it exactly, so it
// must not equal a real offset in the list.
const f32 kMissingOffset = -1234.12f;

// One match as three chart slots: the two that feed it and the one that receives its winner. The
// winner slot of one match is a feeder slot of a match in the next round, so writing a winner also
// fills in the next pairing.
struct SMatch {
  int m_SlotA;
  int m_SlotB;
  int m_Winner;
};

// Maps match 0-14 to its slots. Matches 0-7 are the first round, 8-11 the quarterfinals, 12-13 the
// semifinals and 14 the final. For example, match 9 gives k = 1, so slots 18 and 19 feed slot 25.
// Feeders have lower match numbers than the match they lead to, so playing matches in rising order
// fills both sides first.
SMatch gPlayerChart16(int m) {
  if (m < 8) {
    return {2 * m, 2 * m + 1, 16 + m};
  }
  if (m < 12) {
    const int k = m - 8;
    return {16 + 2 * k, 17 + 2 * k, 24 + k};
  }
  if (m < 14) {
    const int k = m - 12;
    return {24 + 2 * k, 25 + 2 * k, 28 + k};
  }
  return {28, 29, 30};
}

int gPlayerChartRoundNum(int m) { return m < 8 ? 0 : m < 12 ? 1 : m < 14 ? 2 : 3; }

// The slot a player reaches by winning from the given slot. It must agree with gPlayerChart16:
// slots 18 and 19 both give 16 + 9 = 25, the winner slot of match 9. The champion slot maps to
// itself.
int gPlayerChartWinnerSlot(int slot) { return slot >= kChampionSlot ? kChampionSlot : 16 + slot / 2; }

const char* const PlayoffRoundStrings[6] = {"Current Round - First Round", "Current Round - Quarterfinals",
                                            "Current Round - Semifinals",  "Current Round - Finals",
                                            "Tournament has been Completed", "Error"};

// The round of the user's next undecided match, 0-3, or 4 when the user has none left. It also
// indexes PlayoffRoundStrings. FindNextPlayoffOpponent sets it together with s_RookieMatch, so
// call that after changing the chart and before relying on either.
int s_CurrentRound = 4;
int s_RookieMatch = -1;
// The chart is drawn at s_ChartOffset, which ProcPlayoffChartScreen moves towards
// s_DesiredChartOffset. To scroll smoothly, change the desired value; to jump, set both.
f32 s_ChartOffset = 0.0f;
f32 s_DesiredChartOffset = 0.0f;
f32 s_ScrollSpeed = 5.0f;
int s_DisplayIndex = 0;

u32 Unknown() { return Key("Unknown"); }
CTable* Chart() { return Career()->m_pHeadsUpPlayersChart; }
// Returns 0 without a chart, which differs from the "Unknown" id that marks an undecided slot.
// Code that looks for undecided slots therefore finds none when there is no chart.
u32 Slot(int slot) { return Chart() != nullptr ? Chart()->GetSysIDByIndex(slot, false) : 0; }
// Needs a chart, as there is no null test here. Callers reach it after testing the chart
// themselves or after finding an undecided or user match, which cannot happen without one.
void SetSlot(int slot, u32 id) { Chart()->SetSysIDByIndex(slot, id, false); }

CTable* LadderInfo() {
  CTable* info = Global()->GetTable(Key("LadderTournamentInfo"), false);
  return info != nullptr ? info : Global()->AddTable(Key("LadderTournamentInfo"));
}

void AwardChampionChip() { CUnlockablesManager::Get().AwardUnlockable(kChampionChip, eUNLOCKABLE_COLLECTOR_CHIPS, 1); }

// The screen offset of a display index, kMissingOffset without the lists.
f32 ScreenOffset(int displayIndex) {
  const CShObject* container = CShManager::GetShObject(kChartContainer, false);
  const CTable* offsets = nullptr;
  if (container == nullptr || !container->m_cTags.TryToGetTable(kScreenOffsets, const_cast<CTable*&>(offsets)) ||
      displayIndex < 0 || displayIndex >= offsets->m_iNumItems) {
    return kMissingOffset;
  }
  return offsets->GetFloatByIndex(displayIndex, false);
}

// The display index at which a round begins on the chart, used as input to ScreenOffset. Without
// the list or for a round outside it, the result is 0, the first screen.
int RoundFirstScreen(int round) {
  const CShObject* container = CShManager::GetShObject(kChartContainer, false);
  const CTable* screens = nullptr;
  if (container == nullptr || !container->m_cTags.TryToGetTable(kRoundScreens, const_cast<CTable*&>(screens)) ||
      round < 0 || round >= screens->m_iNumItems) {
    return 0;
  }
  return screens->GetIntegerByIndex(round, false);
}

void SetContainerOffset(f32 offset) {
  CShObjContainer* container = static_cast<CShObjContainer*>(CShManager::GetShObject(kChartContainer, false));
  // The type is checked before m_fChildOffsY is touched, because the cast above does not verify
  // that the object really is a container.
  if (container != nullptr && container->GetType() == Key("CShObjContainer")) {
    container->m_fChildOffsY = offset;
  }
}

// Plays the undecided matches in rounds before the user's, so that the user's opponent is known.
// With s_CurrentRound at 2, matches 0-11 are covered. At 4 the user is out and all 15 are covered,
// which carries the chart through to a champion. s_CurrentRound must be up to date first.
void SimulateEarlierRounds() {
  if (Career()->IsPlayoffComplete() != 0) {
    return;
  }
  for (int m = 0; m < kNumMatches; ++m) {
    if (gPlayerChartRoundNum(m) < s_CurrentRound) {
      Career()->SimPlayoffMatch(m);
    }
  }
}

const char* PlayerName(u32 id) {
  if (id == kRookie) {
    return Career()->GetUserCareerName();
  }
  return gGetPlayerName(id);
}

// The assigned-players list with the rows given; false when it is missing.
bool FillAssignedPlayers(const u32* ids, int count) {
  CTable* list = Global()->GetTable(kAssignedPlayers, false);
  if (list == nullptr) {
    return false;
  }
  // The old rows go first, so the list ends up with exactly the given ids in the given order.
  list->DeleteAllItems();
  for (int i = 0; i < count; ++i) {
    list->AddTableToTail()->AddSysID(Key("id"), ids[i]);
  }
  return true;
}

// The heads-up game set-up from the saved game in slot 4, or a new one.
void PrepareHeadsUpGame(eTournMode mode) {
  gSetCurrentSaveDataType(SAVED_DATA_HEADSUP);
  CLevelManager* levels = CLevelManager::Get();
  if (gIsSaveGameDataValid(SAVED_DATA_HEADSUP)) {
    ssavedGameInfo* saved = gGetSaveDataPtr(SAVED_DATA_HEADSUP);
    // A reference into the saved data, so the name and flags below are changed in the save itself
    // before it is handed to the level manager.
    SGameInitParameters& params = saved->sGameInitParams;
    std::snprintf(params.name, sizeof params.name, "Restored Heads Up Tournament");
    params.numTables = 1;
    params.restoreSavedData = 1;
    // A wrong player count is only logged; the restore still goes ahead with it.
    if (params.numPlayers != 2) {
      SysMessage("\n ERROR restarting Heads up - #players = %d\n", params.numPlayers);
    }
    levels->InitGameParameters(&params);
    levels->SetCurrentLevel(params.iCurrentLevel);
    return;
  }
  // The mode matters on this path alone. A resumed game keeps the mode stored with it, and both
  // the playoff and the ladder use the same SAVED_DATA_HEADSUP save.
  gInitDefaultGameParameters(&globalGameInitParams);
  std::snprintf(globalGameInitParams.name, sizeof globalGameInitParams.name, "Heads Up Tournament");
  globalGameInitParams.tournMode = mode;
  globalGameInitParams.numPlayers = 2;
  globalGameInitParams.numTables = 1;
  globalGameInitParams.restoreSavedData = 0;
  levels->InitGameParameters(&globalGameInitParams);
  levels->SetCurrentLevel(kHeadsUpLevel);
}

// Hands a text back to the caller through the "value" entry of params. The fixed result of 1 lets
// the text callbacks return this call directly.
int WriteValue(CTable* params, const char* text) {
  params->AddString(Key("value"), text);
  return 1;
}

}  // namespace

// Draws a new playoff: the chart is emptied, the first 16 slots take pros from the shuffled pool
// and the user then replaces one of them. On failure it returns false with the old chart still in
// place.
bool CCareerManager::InitializeNewPlayoff() {
  if (gPlayerManager.RandomizePros(kProPool, 16) == 0 || m_pHeadsUpPlayersChart == nullptr) {
    return false;
  }
  m_pHeadsUpPlayersChart->DeleteAllItems();
  // All slots must exist before the draw, because SetSlot writes by index. "Unknown" marks each
  // later slot as undecided, which is what the match search and the simulation test for.
  for (int i = 0; i < kChartSlots; ++i) {
    m_pHeadsUpPlayersChart->AddSysIDToTail(Unknown());
  }
  const CTable* pool = Global()->GetTable(kProPool, false);
  for (int i = 0, slot = 0; pool != nullptr && i < pool->m_iNumItems && slot < 16; ++i) {
    const u32 pro = pool->GetSysIDByIndex(i, false);
    // The slot number advances only when a pro is taken, so skipping the excluded one leaves no
    // gap in the draw.
    if (pro != kExcludedPro) {
      SetSlot(slot++, pro);
    }
  }
  // Done after the pros are placed, so the user takes over a drawn pro's slot and the field stays
  // the same size.
  SetSlot(GameRandom.GetRandom(16), kRookie);
  FindNextPlayoffOpponent();
  // A saved heads-up game would belong to the old draw, and PrepareHeadsUpGame would resume it in
  // place of the new match.
  gClearSaveGameData(SAVED_DATA_HEADSUP);
  return true;
}

// Returns the champion's id, or 0 while the final is undecided. A missing chart also gives 0,
// since Slot then returns 0.
u32 CCareerManager::IsPlayoffComplete() const {
  const u32 champion = Slot(kChampionSlot);
  return champion != Unknown() ? champion : 0;
}

// Finds the undecided match that has the user in it and returns the other player. It also
// refreshes s_CurrentRound, s_RookieMatch and, while the user is still in, the chart's scroll
// target. The result is 0 when the user has no match left, and may be the "Unknown" id if the
// opposing feeder match has not been played.
u32 CCareerManager::FindNextPlayoffOpponent() {
  s_CurrentRound = 4;
  s_RookieMatch = -1;
  u32 opponent = 0;
  for (int m = kNumMatches - 1; m >= 0 && Chart() != nullptr; --m) {
    const SMatch match = gPlayerChart16(m);
    // Decided matches are passed over, so the user's earlier wins do not count. After a loss every
    // match with the user in it is decided, the loop finds nothing and the round stays at 4.
    if (Slot(match.m_Winner) != Unknown()) {
      continue;
    }
    if (Slot(match.m_SlotA) == kRookie || Slot(match.m_SlotB) == kRookie) {
      opponent = Slot(match.m_SlotA) == kRookie ? Slot(match.m_SlotB) : Slot(match.m_SlotA);
      s_RookieMatch = m;
      s_CurrentRound = gPlayerChartRoundNum(m);
      break;
    }
  }
  if (s_CurrentRound < 4) {
    s_DisplayIndex = RoundFirstScreen(s_CurrentRound);
    s_DesiredChartOffset = ScreenOffset(s_DisplayIndex);
  }
  return opponent;
}

// Decides one match by a random draw between its two players. It returns false for a bad number or
// a match already decided, so results are never overwritten. Both feeder slots should be filled
// first, or "Unknown" may be copied forward as the winner; callers ensure this by going through
// matches in rising order.
bool CCareerManager::SimPlayoffMatch(int m) {
  if (m < 0 || m >= kNumMatches || Slot(gPlayerChart16(m).m_Winner) != Unknown()) {
    return false;
  }
  const SMatch match = gPlayerChart16(m);
  const u32 a = Slot(match.m_SlotA);
  const u32 b = Slot(match.m_SlotB);
  SetSlot(match.m_Winner, GameRandom.GetRandom(100) < 50 ? a : b);
  // When the user was one of the players, the next match has changed and a saved game for this one
  // no longer applies.
  if (a == kRookie || b == kRookie) {
    FindNextPlayoffOpponent();
    gClearSaveGameData(SAVED_DATA_HEADSUP);
  }
  if (Slot(kChampionSlot) == kRookie) {
    AwardChampionChip();
  }
  return true;
}

// Records the result of a match the user really played. The match is looked up again from the
// chart, so nothing is written if the user has none open.
void CCareerManager::SetRookiePlayoffOutcome(bool userWon) {
  const u32 opponent = FindNextPlayoffOpponent();
  if (s_RookieMatch >= 0) {
    // The winner must be stored before the chart is revised. A win then moves the user's round up
    // by one and the rest of the old round is simulated; a loss leaves the user without a match
    // and the whole playoff is played out.
    SetSlot(gPlayerChart16(s_RookieMatch).m_Winner, userWon ? kRookie : opponent);
    RevisePlayoffChart();
  }
  if (Slot(kChampionSlot) == kRookie) {
    AwardChampionChip();
  }
}

void CCareerManager::RevisePlayoffChart() {
  FindNextPlayoffOpponent();
  SimulateEarlierRounds();
}

// Draws a new ladder of up to eight pros and resets the progress counters. The user starts at
// index 7 and climbs towards 0, so the list runs from the top of the ladder downwards.
bool CCareerManager::InitializeNewPlayoffLadder() {
  if (gPlayerManager.RandomizePros(kProPool, 8) == 0) {
    return false;
  }
  CTable* ladder = GetHeadsUpPlayerChartLadder();
  ladder->DeleteAllItems();
  const CTable* pool = Global()->GetTable(kProPool, false);
  for (int i = 0; pool != nullptr && i < pool->m_iNumItems && ladder->m_iNumItems < kLadderRungs; ++i) {
    const u32 pro = pool->GetSysIDByIndex(i, false);
    if (pro != kExcludedPro) {
      ladder->AddSysIDToTail(pro);
    }
  }
  CTable* info = GetHeadsUpLadderInfo();
  info->AddInteger(Key("CurrentAttempt"), 0);
  info->AddInteger(Key("CurrentIndex"), kLadderRungs - 1);
  // The record of fewest games survives a restart. It is created only if it is not there yet.
  if (!info->ContainsInteger(kFewestGames)) {
    info->AddInteger(kFewestGames, kNoWinnerYet);
  }
  gClearSaveGameData(SAVED_DATA_HEADSUP);
  return true;
}

// The ladder is complete once CurrentIndex has dropped below 0. Missing ladder info also counts as
// complete, because index starts at -1, so a ladder never set up can be started by the same
// restart action as a finished one.
bool CCareerManager::IsPlayoffCompleteLadder() const {
  const CTable* info = Global()->GetTable(Key("LadderTournamentInfo"), false);
  int index = -1;
  if (info != nullptr) {
    info->TryToGetInteger(Key("CurrentIndex"), index);
  }
  return index < 0;
}

// Counts one game and, on a win, moves the user up one rung. A loss costs an attempt but no rung.
// Eight straight wins take CurrentIndex from 7 to -1 with 8 attempts, the lowest total possible
// for a full ladder.
void CCareerManager::SetRookiePlayoffOutcomeLadder(bool userWon) {
  if (IsPlayoffCompleteLadder()) {
    return;
  }
  CTable* info = GetHeadsUpLadderInfo();
  const int attempts = info->GetInteger(Key("CurrentAttempt"), false) + 1;
  info->AddInteger(Key("CurrentAttempt"), attempts);
  if (!userWon) {
    return;
  }
  const int next = info->GetInteger(Key("CurrentIndex"), false) - 1;
  // Going below index 0 means the top pro has just been beaten. The completeness test at the start
  // stops later calls, so each ladder reaches this award and record update once.
  if (next < 0) {
    AwardChampionChip();
    int fewest = kNoWinnerYet;
    info->TryToGetInteger(kFewestGames, fewest);
    if (attempts < fewest) {
      info->AddInteger(kFewestGames, attempts);
    }
  }
  info->AddInteger(Key("CurrentIndex"), next);
}

void CCareerManager::SimPlayoffMatchLadder() {
  // Uses the same path as a real result, so attempts, record and chip are handled alike. The save
  // is cleared because the rung it was played for may have changed.
  if (!IsPlayoffCompleteLadder()) {
    SetRookiePlayoffOutcomeLadder(GameRandom.GetRandom(101) < 45);
    gClearSaveGameData(SAVED_DATA_HEADSUP);
  }
}

CTable* CCareerManager::GetHeadsUpPlayerChartLadder() const {
  CTable* ladder = Global()->GetTable(kLadder, false);
  return ladder != nullptr ? ladder : Global()->AddTable(kLadder);
}

CTable* CCareerManager::GetHeadsUpLadderInfo() const { return LadderInfo(); }

// Starts or resumes the user's next playoff match. The chart decides who plays; the
// assigned-players list passes both ids on to the game. Returns 1 when a game starts or the
// completion box is shown, and 0 if there is no match or no list.
int LaunchHeadsUpGame(CNamedClass*, CTable*) {
  CCareerManager* career = Career();
  if (career->IsPlayoffComplete() != 0) {
    gShowCareerMessageBox(kPlayoffCompleteBox);
    return 1;
  }
  gSetCurrentSaveDataType(SAVED_DATA_HEADSUP);
  if (career->FindNextPlayoffOpponent() == 0 || s_RookieMatch < 0) {
    return 0;
  }
  PrepareHeadsUpGame(TOURNAMENT_HEADS_UP);
  // s_RookieMatch was refreshed by the FindNextPlayoffOpponent call above and is known to be 0 or
  // more here, so it is a valid match number.
  const SMatch match = gPlayerChart16(s_RookieMatch);
  u32 rows[16];
  rows[0] = Slot(match.m_SlotA);
  rows[1] = Slot(match.m_SlotB);
  // The two real players come first, and the other 14 rows are filled with the user's id.
  for (int i = 2; i < 16; ++i) {
    rows[i] = kRookie;
  }
  if (!FillAssignedPlayers(rows, 16)) {
    return 0;
  }
  gTriggerStartofNewGame(kHeadsUpReturnScreen, 0);
  return 1;
}

// Starts or resumes the game against the pro on the current rung. Only that pro is taken from the
// ladder; the other nine rows carry the user's id.
int LaunchHeadsUpGameLadderMode(CNamedClass*, CTable*) {
  CCareerManager* career = Career();
  const int index = career->GetHeadsUpLadderInfo()->GetInteger(Key("CurrentIndex"), false);
  // Must come before index is used on the ladder, since a finished ladder has an index of -1.
  if (career->IsPlayoffCompleteLadder()) {
    gShowCareerMessageBox(kLadderCompleteBox);
    return 1;
  }
  PrepareHeadsUpGame(TOURNAMENT_HEADS_UP_LADDER);
  u32 rows[10];
  rows[0] = career->GetHeadsUpPlayerChartLadder()->GetSysIDByIndex(index, false);
  for (int i = 1; i < 10; ++i) {
    rows[i] = kRookie;
  }
  if (!FillAssignedPlayers(rows, 10)) {
    return 0;
  }
  gTriggerStartofNewGame(CShManager::Get()->m_eCurrentScreen, 0);
  return 1;
}

int RestartHeadsUpEvent(CNamedClass*, CTable*) {
  Career()->InitializeNewPlayoff();
  return 1;
}

int RestartHeadsUpEventLadder(CNamedClass*, CTable*) {
  Career()->InitializeNewPlayoffLadder();
  return 1;
}

int InitPlayoffChartScreen(CNamedClass*, CTable*) {
  s_ChartOffset = 0.0f;
  s_DesiredChartOffset = 0.0f;
  // The user's round has to be found first, because SimulateEarlierRounds plays the matches before
  // that round.
  Career()->FindNextPlayoffOpponent();
  SimulateEarlierRounds();
  f32 speed = 0.0f;
  Global()->TryToGetFloat(Key("gPOScrollPixels"), speed);
  // A missing or zero setting falls back to 5, as a speed of 0 would leave the chart unable to
  // scroll.
  s_ScrollSpeed = speed != 0.0f ? speed : 5.0f;
  s_DisplayIndex = RoundFirstScreen(s_CurrentRound < 4 ? s_CurrentRound : 0);
  // Both offsets are set alike so that the screen opens at the user's round without scrolling
  // there. With no match left it opens at the first round.
  s_ChartOffset = s_DesiredChartOffset = ScreenOffset(s_DisplayIndex);
  SetContainerOffset(s_ChartOffset);
  return 1;
}

// Moves the chart one step per call towards the desired offset and stops exactly on it. From 0 to
// 12 at speed 5, the offset goes 5, 10, 12; the clamp prevents it from swinging back and forth
// around the target.
int ProcPlayoffChartScreen(CNamedClass*, CTable*) {
  if (s_ChartOffset < s_DesiredChartOffset) {
    s_ChartOffset = s_ChartOffset + s_ScrollSpeed < s_DesiredChartOffset ? s_ChartOffset + s_ScrollSpeed
                                                                           : s_DesiredChartOffset;
  } else if (s_ChartOffset > s_DesiredChartOffset) {
    s_ChartOffset = s_ChartOffset - s_ScrollSpeed > s_DesiredChartOffset ? s_ChartOffset - s_ScrollSpeed
                                                                           : s_DesiredChartOffset;
  }
  SetContainerOffset(s_ChartOffset);
  return 1;
}

int ProcScrollAnyContainer(CNamedClass*, CTable*) { return 1; }

int CareerDebugMenuInput(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CCareerManager* career = Career();
  const u32 action = params->GetSysID(Key("action"), false);
  switch (action) {
    case 0x1EA9A3C3:
      if (career->IsPlayoffComplete() != 0) {
        gShowCareerMessageBox(kPlayoffCompleteBox);
        break;
      }
      // Plays just the first undecided match: SimPlayoffMatch returns false for decided ones, and
      // the inner break leaves only this loop.
      for (int m = 0; m < kNumMatches; ++m) {
        if (career->SimPlayoffMatch(m)) {
          break;
        }
      }
      // SimPlayoffMatch refreshes the user's round only when the user took part, so it is done
      // here for the other matches too. If the user just lost, the following call then plays out
      // the rest of the playoff.
      career->FindNextPlayoffOpponent();
      SimulateEarlierRounds();
      break;
    case 0x475079DB:
      if (career->IsPlayoffComplete() != 0) {
        career->InitializeNewPlayoff();
      } else {
        gShowCareerMessageBox(0x9404E5A3);
      }
      break;
    case 0xB49CE733:
      if (career->IsPlayoffCompleteLadder()) {
        career->InitializeNewPlayoffLadder();
      } else {
        gShowCareerMessageBox(0x2C10045E);
      }
      break;
    case 0x005F4C2F:
      if (career->IsPlayoffCompleteLadder()) {
        gShowCareerMessageBox(kLadderCompleteBox);
      } else {
        career->SimPlayoffMatchLadder();
      }
      break;
    case 0x24C58576:
    case 0xD11CFAC3: {
      const int next = s_DisplayIndex + (action == 0x24C58576 ? 1 : -1);
      const f32 offset = ScreenOffset(next);
      // Past either end ScreenOffset returns kMissingOffset, so the index and target stay as they
      // are and the other sound is played.
      if (next >= 0 && offset != kMissingOffset) {
        s_DisplayIndex = next;
        s_DesiredChartOffset = offset;
        PlayShellSound("MenuOption0");
      } else {
        PlayShellSound("MenuOption1");
      }
      break;
    }
    default:
      return 0;
  }
  return 1;
}

// Writes the name for a chart slot: "TBD" while it is undecided, "Error" without an index and
// "Error 2" for an id with no player info. The user is exempt from that last check because the
// name comes from the career instead.
int GetHeadsUpPlayoffPlayer(CNamedClass*, CTable* params) {
  int index = -1;
  if (params == nullptr || !params->TryToGetInteger(Key("index"), index)) {
    return params != nullptr ? WriteValue(params, "Error") : 0;
  }
  const u32 id = Slot(index);
  if (id == Unknown()) {
    return WriteValue(params, "TBD");
  }
  if (id != kRookie && gGetPlayerInfoTable(id) == nullptr) {
    return WriteValue(params, "Error 2");
  }
  return WriteValue(params, PlayerName(id));
}

// Supplies the picture for a chart slot and tints the calling object if that player has been
// knocked out. An undecided slot or a player without a sprite returns 0 and leaves the object's
// colour alone.
int GetHeadsUpPlayoffPlayerSprite(CNamedClass* caller, CTable* params) {
  int index = -1;
  if (params == nullptr || !params->TryToGetInteger(Key("index"), index)) {
    return 0;
  }
  const u32 id = Slot(index);
  const CTable* profile = id != Unknown() ? gGetPlayerInfoTable(id) : nullptr;
  u32 sprite = 0;
  if (profile == nullptr || !profile->TryToGetSysID(Key("sprite"), sprite)) {
    return 0;
  }
  params->AddSysID(Key("element"), sprite);
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr) {
    const u32 winner = Slot(gPlayerChartWinnerSlot(index));
    // A player has lost when the next slot is decided and holds someone else. With slot 4 the
    // check looks at slot 18; while that is "Unknown" the picture stays white. The champion has no
    // further slot to lose.
    const bool lost = winner != Unknown() && winner != id && index != kChampionSlot;
    CVec4f tint(100.0f, 100.0f, 100.0f, 255.0f);
    Global()->TryToGetVec4f(0x08DD9158, tint);
    // The fourth component is passed first, so the starting tint of 100, 100, 100, 255 becomes
    // gColor4(255, 100, 100, 100).
    object->m_cColor = lost ? gColor4(static_cast<u8>(tint.mAxis[3]), static_cast<u8>(tint.mAxis[0]),
                                     static_cast<u8>(tint.mAxis[1]), static_cast<u8>(tint.mAxis[2]))
                            : gColor4(255, 255, 255, 255);
  }
  return 1;
}

int GetHeadsUpRoundString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  return WriteValue(params, PlayoffRoundStrings[s_CurrentRound >= 0 && s_CurrentRound <= 5 ? s_CurrentRound : 5]);
}

// Serves two kinds of text. A missing or negative index gives the heading, either the current
// pairing or the champion line; an index of 0 or more gives the name on that rung and colours the
// calling object by its state.
int GetHeadsUpPlayoffPlayerLadder(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CCareerManager* career = Career();
  // Looked up directly and not through the career getters, which would create empty tables and
  // hide the "Error" case.
  const CTable* ladder = Global()->GetTable(kLadder, false);
  const CTable* info = Global()->GetTable(Key("LadderTournamentInfo"), false);
  if (ladder == nullptr || info == nullptr) {
    return WriteValue(params, "Error");
  }
  int index = -1;
  params->TryToGetInteger(Key("index"), index);
  const int current = info->GetInteger(Key("CurrentIndex"), false);
  char text[128];
  if (index < 0) {
    if (career->IsPlayoffCompleteLadder()) {
      std::snprintf(text, sizeof text, "%s - Champion", career->GetUserCareerName());
    } else {
      std::snprintf(text, sizeof text, "%s vs. %s%s", career->GetUserCareerName(),
                    PlayerName(ladder->GetSysIDByIndex(current, false)),
                    gIsSaveGameDataValid(SAVED_DATA_HEADSUP) ? "\n*** In Progress ***" : "");
    }
    return WriteValue(params, text);
  }
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr) {
    // Progress runs downwards, so with current at 5 rungs 6 and 7 are beaten, 5 is being played
    // and 0-4 are still to come. On a finished ladder current is -1 and every rung counts as
    // beaten.
    const u32 colour = index == current ? 0xEF644355 : index > current ? 0x77CEED3F : 0xE6D4093D;
    CVec4f tint(100.0f, 100.0f, 100.0f, 255.0f);
    Global()->TryToGetVec4f(colour, tint);
    object->m_cColor = gColor4(static_cast<u8>(tint.mAxis[3]), static_cast<u8>(tint.mAxis[0]),
                              static_cast<u8>(tint.mAxis[1]), static_cast<u8>(tint.mAxis[2]));
  }
  return WriteValue(params, PlayerName(ladder->GetSysIDByIndex(index, false)));
}

// Index 1 asks for the record; any other index, or none, gives the number of games in the current
// ladder, worded differently once it is complete.
int GetHeadsUpLadderInfoString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CTable* info = Career()->GetHeadsUpLadderInfo();
  int index = 0;
  params->TryToGetInteger(Key("index"), index);
  char text[96];
  if (index == 1) {
    int fewest = kNoWinnerYet;
    info->TryToGetInteger(kFewestGames, fewest);
    if (fewest >= kNoWinnerYet) {
      std::snprintf(text, sizeof text, "Fewest Games to reach the top: N/A");
    } else {
      std::snprintf(text, sizeof text, "Fewest Games to reach the top: %d", fewest);
    }
  } else if (Career()->IsPlayoffCompleteLadder()) {
    std::snprintf(text, sizeof text, "It took you %d games to reach the top!",
                  info->GetInteger(Key("CurrentAttempt"), false));
  } else {
    std::snprintf(text, sizeof text, "Games Played: %d", info->GetInteger(Key("CurrentAttempt"), false));
  }
  return WriteValue(params, text);
}

// Supplies the picture of the current ladder opponent, or of the user once the ladder is complete.
// A flag in params can suppress the user's picture, in which case the result is 0 and no element
// is written.
int GetHeadsUpLadderPlayoffCurrentPlayerSprite(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CCareerManager* career = Career();
  const int index = career->GetHeadsUpLadderInfo()->GetInteger(Key("CurrentIndex"), false);
  // Completion is tested before the ladder is read, so the index of -1 left by a finished ladder
  // is never used for a lookup.
  const u32 id =
      career->IsPlayoffCompleteLadder() ? kRookie : career->GetHeadsUpPlayerChartLadder()->GetSysIDByIndex(index, false);
  bool hideRookie = false;
  params->TryToGetBoolean(0xD1EA64E8, hideRookie);
  if ((id == kRookie && hideRookie) || id == Unknown()) {
    return 0;
  }
  const CTable* profile = gGetPlayerInfoTable(id);
  u32 sprite = 0;
  if (profile == nullptr || !profile->TryToGetSysID(Key("sprite"), sprite)) {
    return 0;
  }
  params->AddSysID(Key("element"), sprite);
  return 1;
}
