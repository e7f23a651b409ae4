// The career: the calendar's events (CCareerEvent, a handle on one event's table) and the
// career manager, owner of the saved career data (year, cash, points, streak, results),
// the event flow, prizes and statistics.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameStats.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "Game/Code/AI/SavedGames.h"

class CShObjMenu;
class CTable;

// A handle on one event's table (not owned); copied freely.
class CCareerEvent {
 public:
  CCareerEvent() : m_pEventTable(nullptr) {}
  virtual ~CCareerEvent() {}

  void Init(CTable* table) { m_pEventTable = table; }

  u32 GetName() const;
  int GetMonth() const;
  int GetWeek() const;
  // "day" up to 7, else "day" modulo 7 with 0 shown as 7.
  int GetDay() const;
  int GetCircuitTourneyIndex() const;
  ePokerGameType GetGameType() const;
  // 7 for the stud family and HORSE, else 9.
  int GetMaxPlayersPerTable() const;
  int GetBuyIn() const;
  int GetStartingCash() const;
  int GetAnte() const;
  int GetAnteStartLevel() const;
  int GetBlind() const;
  int GetMinLimit() const;
  int GetNumPlayers() const;
  int GetNumTables() const;
  int GetEventClass() const;
  int GetEventNumber() const;
  int GetSatelliteWinnings() const;
  int GetSatelliteFinishPlace() const;
  f32 GetSatelliteFinishPercent() const;
  int GetPointsWin() const;
  int GetPointsFinalTable() const;
  int GetPointsInMoney() const;
  int GetPointsInMoney50Percent() const;
  eBetLimitType GetLimitType() const;
  u32 GetLevel() const;
  u32 GetChipPrize() const;
  u32 GetFinalTableChipPrize() const;
  u32 GetFeaturedPro() const;
  u32 GetWinEventChip() const;
  bool WinnerTakesAll() const;
  bool IsTournament() const;
  bool IsSatelliteEvent() const;
  bool IsChampionship() const;
  CTable* GetEventIntroVO() const;
  const char* GetEventOutroVO() const;
  // "" when absent.
  const char* GetDetails() const;
  const char* GetString(u32 key) const;
  u32 GetAnySysID(u32 key) const;
  CTable* GetAnyTable(u32 key) const;
  // The last place that wins a seat: "SatelliteFinishPlace", else the share of the field.
  int GetSatelliteEventMinPlaceToWinMoney(int tables) const;
  int GetCurrentPoints() const { return 0; }
  void SetCurrentPoints(int) {}

  CTable* m_pEventTable;

 private:
  int Integer(u32 key) const;
  bool Boolean(u32 key) const;
};

class CCareerManager {
 public:
  static constexpr int kFirstYear = 2005;
  static constexpr int kLastYear = 2014;
  static constexpr int kYearStartCash = 3625;
  static constexpr int kNameLength = 23;
  static constexpr int kNumPayoutRows = 25;
  static constexpr int kNumPayoutColumns = 19;
  static const f32 ms_TournamentPayoutTable[kNumPayoutRows * kNumPayoutColumns];

  static CCareerManager* Get();
  virtual ~CCareerManager() {}

  // --- Core -----------------------------------------------------------------------------
  void Init(u32 eventsTable, u32 careerDataTable, u32 occupationsTable);
  void InitSavedDataPointers(u32 careerDataTable);
  void RestartCareer();
  void NewCareer();
  int GetNumEvents() const;
  // Calendar first, then the global table; false when absent.
  bool GetEvent(u32 id, CCareerEvent& out) const;
  bool GetEventByIndex(int index, CCareerEvent& out) const;
  int GetCurrentYear() const;
  void SetCurrentYear(int year);
  // Both bound the year to the career's years (with one diagnostic line).
  int GetCurrentYearIndex() const;
  u32 GetCurrentCareerYearBitMask() const;
  int GetUserCash() const;
  void SetUserCash(int cash);
  int AddUserCash(int delta);
  int GetCareerPoints() const;
  void SetCareerPoints(int points);
  int AddCareerPoints(int delta);
  int GetWinStreak() const;
  void SetWinStreak(int streak);
  u32 GetUserOccupation() const;
  bool SetUserOccupation(u32 id);
  int GetNumOccupations() const;
  u32 GetOccupationByIndex(int index) const;
  const char* GetOccupationDisplayName(u32 id) const;
  int GetOccupationSalary(u32 id) const;
  int GetOnlineCash() const;
  void SetOnlineCash(int value);
  int AddOnlineCash(int delta);
  int GetOnlineLosses() const;
  void SetOnlineLosses(int value);
  int AddOnlineLosses(int delta);
  int GetOnlineHandsPlayed() const;
  void SetOnlineHandsPlayed(int value);
  int AddOnlineHandsPlayed(int delta);
  int GetOnlineHandsWon() const;
  void SetOnlineHandsWon(int value);
  int AddOnlineHandsWon(int delta);
  void ResetOnlineData();
  const char* GetUserCareerName() const;
  // Acts on entry codes, then stores the name cut to 23 characters.
  void SetUserCareerName(const char* name);
  bool RookieIsMale() const;
  void ClearAllEventStats();
  int GetNumEventsCompleted() const;
  u32 GetCompletedEvent(int index) const;
  bool IsEventComplete(u32 id) const;
  int GetEventPlacement(u32 id) const;
  int GetEventHighestPlacement(u32 id) const;
  int GetEventPointsWon(u32 id) const;
  int GetEventPointsIncreased(u32 id) const;
  int GetEventCashWon(u32 id) const;
  // The next-year option: false (and the error sound) at the last year.
  bool IncrementYear();

  // --- Event flow -----------------------------------------------------------------------
  bool CanEventBeStarted(u32 id, char* message, int size);
  bool SetCurrentEvent(u32 id);
  bool ClearCurrentEvent();
  bool ActivateCurrentEvent();
  int SetEventParamenters(u32 id, eSavedDataType slot);
  int ReactivateEvent(u32 id);
  bool CancelActiveEvent();
  int FinishActiveEvent(int place);
  CCareerEvent* GetCurrentEventInfo();
  bool EventInProgress(u32 id) const;
  int GetNumTablesInThisEvent(u32 id) const;
  int ConvertEventIDToEventIndex(u32 id) const;
  void SetAllEventsNumTables();
  CTable* GetNumTablesPerEventTable() const;
  void SimCurrentEvent(int place);
  void SimAllEvents(int place);
  int IsCurrentEventKeyEvent();
  int ShouldPlayCareerFirstEventOutroVideo();
  int PlayCareerEventBasedVideo(u32 key);

  // --- Prizes ---------------------------------------------------------------------------
  int GetCurrentEventCashPrize(int place);
  int GetCurrentEventPointsPrize(int place);
  static f32 GetTournamentPayoutPct(int fieldSize, int place);
  static int GetTournamentPayoutColumnNum(int fieldSize);
  static int GetLowestMoneyPlace(int fieldSize);
  int GetCurrentEventMinPlaceToWinMoney();

  // --- Statistics -----------------------------------------------------------------------
  CTable* GetCurrentYearStats() const;
  CTable* GetCareerStats() const;
  void StatsClearStats(int career);
  int IncStat(u32 stat);
  int GetStat(u32 stat, int career) const;

  // --- Heads-up playoff and pro ladder ---------------------------------------------------
  bool InitializeNewPlayoff();
  bool SimPlayoffMatch(int match);
  u32 IsPlayoffComplete() const;
  u32 FindNextPlayoffOpponent();
  void SetRookiePlayoffOutcome(bool userWon);
  void RevisePlayoffChart();
  bool InitializeNewPlayoffLadder();
  void SimPlayoffMatchLadder();
  bool IsPlayoffCompleteLadder() const;
  void SetRookiePlayoffOutcomeLadder(bool userWon);
  CTable* GetHeadsUpPlayerChartLadder() const;
  CTable* GetHeadsUpLadderInfo() const;

  // --- Calendar -------------------------------------------------------------------------
  // Refills the menu with the circuit's events, their texts and results; the rows alone,
  // from the menu's make parameters, into rows.
  void FillEventMenu(CShObjMenu* menu, int circuit);
  void BuildEventMenuRows(const CTable& makeParams, int circuit, CTable& rows);

  // --- Entry codes ----------------------------------------------------------------------
  void ValidateName(const char* name);

  CTable* m_pEvents;
  CTable* m_pCareerData;
  CTable* m_pEventsCompletedData;
  CTable* m_pPlayerOccupations;
  CTable* m_pHeadsUpPlayersChart;
  u32 m_iCurrentEvent;
  bool m_bCurrentEventIsActive;
  u32 m_iCurrentEventNumTables;
  // The game being started is quick play's hold'em-or-fold'em variant.
  int m_HoldemFoldemMode;
  CGameStats m_GameStatsYear;
  CGameStats m_GameStatsCareer;
  CCareerEvent m_CurrentEventInfo;
  bool m_bOnlineBuyInDataDownloaded;
  u32 m_CareerSaveFileNumber;
  u32 m_NumCreatedCareers;

 private:
  CCareerManager();
  CTable* FindEventTable(u32 id) const;
  CTable* EventRecord(u32 id) const;
  int RecordValue(u32 id, u32 key) const;
  int DataInteger(u32 key) const;
  void SetDataInteger(u32 key, int value);
  int AddDataInteger(u32 key, int delta);
  int CurrentFieldSize();
  void AwardVenueRewards();
};

// An event's "gameType" and "limitType" ids as the game reads them (PG_UNKNOWN, No Limit for
// any other id).
ePokerGameType gCareerGameTypeFromID(u32 id);
eBetLimitType gCareerLimitTypeFromID(u32 id);
// The calendar's current circuit and each circuit's remembered menu item (the first entry -1
// until the first calendar build).
extern int gCareerEventLastGameTypeIndex;
extern int CalendarSubMenuCurItem[16];
// The circuits (calendar pages): the cached table, one circuit, its name and event list, the
// selectable circuit number i, and how many the player can page through (5 by default).
CTable* GetAllCircuitInfoTable();
CTable* gGetCircuitInfo(int index);
const char* gGetCircuitName(int index);
CTable* gGetCircuitEvents(int index);
int gGetCareerSelectableGameType(int index);
int gGetNumSelectableCircuits();
// Set bits among the lowest n bits of value.
int gGetNumBitsInInt(u32 value, int n);
// The career's introduction stage, the game option "CareerIntroStatus" (3 new career, 2 the
// introductory event launching, 1 back from it, 0 over).
int gGetCareerIntroStatus();
void gSetCareerIntroStatus(int status);
// Leaving a game: after the introductory event its outro video (by the place) and the end of
// the career's introduction.
void gPlayCareerFirstEventOutro();
// The event of the career's saved game in progress, 0 when none.
u32 gIsAnyCareerEventInProgress();
int gGetEventPointsNeededtoStart(const CCareerEvent* event);
int gGetEventPointsNeededtoStart(u32 id);
u32 gGetRandomLevelIDFromTable(u32 listId);
// Writes the amount as money; nothing for a negative amount.
void gFormatCareerEventWinningsString(char* buffer, int size, int amount, int flag);

// The professionals' table "character_profiles".
CTable* gGetPlayerInfoTable(u32 proId);
u32 gGetProCollectorChip(u32 proId);
// A professional's tip cut scene (false when he has no profile) and his unlockable of that
// kind (0 for none).
bool gGetProPlayerCutScene(u32 proID, u32& cutScene);
u32 gGetProPlayerUnlockableObject(u32 proID, u32 kind);
// The career's current event is one of its key events.
bool gIsCurrentEventKeyEvent();
// The career name for the rookie, else the pro's "displayName" (or "name"); "" without a
// table.
const char* gGetPlayerName(u32 id);
bool gAddNewPlayer(u32 id);

// Entry codes typed as the career name.
void gSetCheat(int index);
void gSetAllCheats();
int gGetCheat(int index);
int gSetIamACheater();

// "CustomRoomBlueprint" and "CustomDealerBlueprint" reset from their defaults (a missing
// one or default is skipped with a warning), "PersonalRoomLayout" emptied; 1 when the room's
// blueprint was reset.
int gInitCustomRoomBlueprint();
