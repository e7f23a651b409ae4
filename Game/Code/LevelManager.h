// The level manager: the venues (the all-levels table, the menu's levels and their lock
// states, the current level) and the set-up of the next game, kept consistent by clamping
// setters and remembered per game type.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "Game/Code/NetObserverStatus.h"

class CTable;

// A handle on one level's table (not owned).
class CLevel {
 public:
  CLevel() : m_pLevelTable(nullptr) {}
  virtual ~CLevel() {}

  CTable* m_pLevelTable;
};

// A level's name and the id of its table in the all-levels table.
struct SLevelLookup {
  const char* m_pName;
  const char* m_pLevelID;
};
extern const SLevelLookup gLevelLookup[];
extern const int gNumLevelLookups;

class CLevelManager {
 public:
  static CLevelManager* Get();
  virtual ~CLevelManager() {}

  // Levels.
  void Init(const char* allLevelsKey, const char* menuLevelsKey, const char* lockTableKey);
  CTable* GetLevelLockTable();
  int LevelIsLocked(int menuIndex);
  int LevelIsLocked(unsigned long levelId);
  void UnlockLevel(int menuIndex);
  void LockLevel(int menuIndex);
  // The menu index, or the negative index when the level is not in the menu (nothing done).
  int UnlockLevel(unsigned long levelId);
  int LockLevel(unsigned long levelId);
  int FindMenuLevelIndexByID(u32 levelId);
  // Row + 1 of the name in gLevelLookup (any case), its level unlocked when in the menu; 0
  // when no row has the name.
  int CheckToUnlockLevel(const char* name);
  void UnlockAllLevels();
  int SetCurrentLevel(u32 levelId);
  int SetCurrentLevelByIndex(int menuIndex);
  // Chooses a level among the owned level unlockables by "direction", "level", "LevelFrom"
  // or "Random", stepping with "WrapAround"; 0 when the search leaves the list unchanged.
  int ChooseOwnedLevel(CTable* params);
  u32 GetCurrentLevelID() const { return m_iCurrentLevel; }
  bool GetCurrentLevel(CLevel& level) const;
  bool GetLevel(u32 levelId, CLevel& level) const;
  bool GetLevelByIndex(int menuIndex, CLevel& level) const;
  bool GetLevelByAllLevelsIndex(int index, CLevel& level) const;
  int GetAllLevelsIndexOfLevel(u32 levelId) const;
  int GetNumberOfLevels() const;
  const char* GetLevelDisplayName(u32 levelId) const;
  u32 GetLevelChipPrize(u32 levelId) const;
  const char* GetCurrentLevelAmbience() const;

  // Set-up.
  static int GetMaxNumberOfPlayersBasedOnGameType(ePokerGameType type);
  int GetMaxNumberOfPlayersBasedOnGameType() const { return GetMaxNumberOfPlayersBasedOnGameType(m_eGameType); }
  static bool BlindsAreApplied(ePokerGameType type);
  bool BlindsAreApplied() const { return BlindsAreApplied(m_eGameType); }
  bool IsNetGame() const { return m_iIsNetGame != 0; }
  bool IsNetMultiTableGame() const { return IsNetGame() && m_eNetGameType == NETGAMETYPE_MULTITABLE; }
  int GetNumberOfPlayers() const;
  int SetNumberOfPlayers(int n);
  int GetNumberOfBots() const;
  int SetNumberOfBots(int n);
  int GetNumberOfObservers() const;
  int GetMaxObservers() const;
  int SetNumberOfObservers(int n);
  int SetMaxObservers(int n);
  int GetNumberOfTables() const;
  int SetGameAnte(int ante);
  int SetGameBlind(int blind, bool followMinLimit);
  int SetGameMinLimit(int minLimit);
  void SetGameLimitType(eBetLimitType type);
  void SetCurrentGameType(ePokerGameType type);
  void SetNetGame(int on);
  void ClearNetGame();
  void SetNetGameType(eNetGameType type);
  void SetCurrentGameTypeParameters(ePokerGameType type);
  SGameInitParameters* GetCurrentCustomGameParameters();
  SGameInitParameters* GetCurrentCustomTournyParameters();
  SGameInitParameters* GetCurrentNetGameParameters();
  int InitGameParameters(const SGameInitParameters* params);
  void SetGameParameters(SGameInitParameters* params) const;
  void SetGameDetails(const char* details);

  // Network match filters: set stores and marks, clear only unmarks, get writes the value
  // only when the filter is set and says whether it is.
  class NetFilterValue {
   public:
    virtual ~NetFilterValue() {}
    bool filterSet = false;
    u32 value = 0;  // booleans as 0 or 1
  };
  enum { NETFILTER_NET_GAME_TYPE, NETFILTER_GAME_TYPE, NETFILTER_LIMIT_TYPE, NETFILTER_BUY_IN, NETFILTER_COLLECTOR_CHIP,
         NETFILTER_WEBCAM_ALLOWED, NETFILTER_OBSERVERS_ALLOWED, NETFILTER_DIGIMASK_ALLOWED, NUM_NET_FILTERS };
  void SetNetGameTypeNetFilter(eNetGameType type);
  void ClearNetGameTypeNetFilter();
  bool GetNetGameTypeNetFilter(eNetGameType& type) const;
  void SetPokerGameTypeNetFilter(ePokerGameType type);
  void ClearPokerGameTypeNetFilter();
  bool GetPokerGameTypeNetFilter(ePokerGameType& type) const;
  void SetLimitTypeNetFilter(eBetLimitType type);
  void ClearLimitTypeNetFilter();
  bool GetLimitTypeNetFilter(eBetLimitType& type) const;
  void SetBuyInNetFilter(unsigned long buyIn);
  void ClearBuyInNetFilter();
  bool GetBuyInNetFilter(unsigned long& buyIn) const;
  void SetCollectorChipNetFilter(unsigned long chip);
  void ClearCollectorChipNetFilter();
  bool GetCollectorChipNetFilter(unsigned long& chip) const;
  void SetWebCamAllowedNetFilter(bool allowed);
  void ClearWebCamAllowedNetFilter();
  bool GetWebCamAllowedNetFilter(bool& allowed) const;
  void SetObserversAllowedNetFilter(bool allowed);
  void ClearObserversAllowedNetFilter();
  bool GetObserversAllowedNetFilter(bool& allowed) const;
  void SetDigiMaskAllowedNetFilter(bool allowed);
  void ClearDigiMaskAllowedNetFilter();
  bool GetDigiMaskAllowedNetFilter(bool& allowed) const;

  // The wish to join as an observer: the global boolean "ClientObserving" and the flag of the
  // connection payload every join request carries.
  void SetClientObserving(bool observe);
  bool IsClientObserving() const { return m_conPayload.m_bWantsToObserve; }

  CTable* m_pAllLevelsTable;
  CTable* m_pMenuLevelsTable;
  CTable* m_pLevelLockTable;
  u32 m_iCurrentLevel;
  eBetLimitType m_eLimit;
  u32 m_iMinLimit;
  u32 m_iBuyIn;
  u32 m_iAnte;
  u32 m_iBlind;
  u32 m_iDecisionTime;
  u32 m_iNumPlayers;
  u32 m_iNumBots;
  s32 m_iNumTables;
  ePokerGameType m_eGameType;
  eTournMode m_iIsTournament;
  s32 m_iIsNetGame;
  eNetGameType m_eNetGameType;
  u32 m_iNumObservers;
  u32 m_iMaxObservers;
  s32 m_iAnteStart;
  bool m_bAllowPokerTools;
  bool m_bAllowDigiMask;
  ePMAssignmentTypes m_PlayerAssignmentMode;
  u32 m_LevelUnlockMessage;
  char m_pDetails[64];
  ePokerGameType m_CurrCustomGameType;
  ePokerGameType m_CurrCustomTournyGameType;
  ePokerGameType m_CurrNetGameType;
  s32 m_SimultaneousGames;
  NetFilterValue m_netFilters[NUM_NET_FILTERS];
  CNetMsg_ObserverStatus m_conPayload;

 private:
  void SetNetFilter(int index, u32 value);
  CLevelManager();
  CLevelManager(const CLevelManager&) = delete;
  CLevelManager& operator=(const CLevelManager&) = delete;

  // The seat limit of SetNumberOfPlayers and SetNumberOfBots.
  int GetSeatLimit() const;
  // Cuts the bots to the seat limit and, outside multi-table games, the observer places to 21
  // seats and places in all.
  void CutBotsAndObservers();
  CTable* GetLevelTable(u32 levelId) const;
  // The remembered-settings table of the active mode and its remembered game type.
  SGameInitParameters** GetActiveParamTable(ePokerGameType*& remembered);
};

// The remembered settings per game type (13 record pointers each), the last settings used
// per game type and mode.
extern SGameInitParameters* gCustomGameParamTable[];
extern SGameInitParameters* gCustomTournyParamTable[];
extern SGameInitParameters* gNetGameParamTable[];
const int kNumCustomGameTypes = 13;
const int kNumNetGameTypes = 8;

// The game types a set-up screen steps through, ended by -1.
extern const int NormalSelectableGames[];
extern const int NetSelectableGames[];
extern const int NetMTTSelectableGames[];
extern const int PSPSelectableGames[];
extern const int AllSelectableGames[];

// A stepping table: row 0 holds the minimum (threshold) and maximum (incVal); later rows a
// threshold and the step used below it.
struct sOptionIncStruct {
  s32 threshold;
  s32 incVal;
};
extern const sOptionIncStruct gNumTablesIncArray[];
const int kNumTablesIncRows = 7;

// Adds the step of the first row whose threshold is above value, then clamps to the maximum;
// 1 when clamped.
int gOptionIncViaTable(const sOptionIncStruct* table, int rows, int& value);
// Subtracts the step of the first row whose threshold is at or above value, then clamps to
// the minimum; 1 when clamped.
int gOptionDecViaTable(const sOptionIncStruct* table, int rows, int& value);
// Rounds value down to the step of its row, within the minimum and the last threshold.
void gOptionIncSetToClosest(const sOptionIncStruct* table, int rows, int& value);
// The next bet or ante up (direction not negative) or down the ladders of the set-up screens.
int gChangeAnyBetAmount(int direction, int value, int floor);
int gChangeAnyAnteAmount(int direction, int value, int floor);
// "MenuLeftRight" for 0, "MenuError" otherwise.
void gPlayOptionSound(int clamped);

// Leaves the front end into the new game; the front end reopens at returnScreen after it.
void gTriggerStartofNewGame(u32 returnScreen, int simultaneousGames);
