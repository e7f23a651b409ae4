// The career manager's script functions that its source files share.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameStats.h"

class CNamedClass;
class CTable;

// The career manager's script functions, in the order of its table.
int MakeCareerEventMenu(CNamedClass* caller, CTable* params);
int CareerEventMenuInput(CNamedClass* caller, CTable* params);
int CareerDebugMenuInput(CNamedClass* caller, CTable* params);
int LaunchCareerEvent(CNamedClass* caller, CTable* params);
int SimAllEvents(CNamedClass* caller, CTable* params);
int ClearCurrentCareerEvent(CNamedClass* caller, CTable* params);
int ExitPostGameScreen(CNamedClass* caller, CTable* params);
int GetCareerDisplayName(CNamedClass* caller, CTable* params);
int SetCareerDisplayNameFromKeyboard(CNamedClass* caller, CTable* params);
int GetCareerMoneyText(CNamedClass* caller, CTable* params);
int SetCalendarBackgroundSprite(CNamedClass* caller, CTable* params);
int GetCareerMenuCurrentGameTypeText(CNamedClass* caller, CTable* params);
int GetCareerTotalPoints(CNamedClass* caller, CTable* params);
int GetCurrentEventPlaceText(CNamedClass* caller, CTable* params);
int GetCurrentEventCongrats(CNamedClass* caller, CTable* params);
int GetCurrentEventPrizeMoneyText(CNamedClass* caller, CTable* params);
int GetCurrentEventDetailsText(CNamedClass* caller, CTable* params);
int GetCurrentEventNumAndDetailsText(CNamedClass* caller, CTable* params);
int GetCurrentEventHighestFinish(CNamedClass* caller, CTable* params);
int GetCurrentEventPointTotals(CNamedClass* caller, CTable* params);
int GetCurrentEventGameTypeText(CNamedClass* caller, CTable* params);
int GetCurrentEventLimitTypeText(CNamedClass* caller, CTable* params);
int GetCurrentEventBuyIn(CNamedClass* caller, CTable* params);
int GetCurrentEventStartingCash(CNamedClass* caller, CTable* params);
int GetCurrentEventAnteText(CNamedClass* caller, CTable* params);
int GetCurrentEventBlindsText(CNamedClass* caller, CTable* params);
int GetCurrentEventLevelText(CNamedClass* caller, CTable* params);
int GetCurrentEventNumPlayersText(CNamedClass* caller, CTable* params);
int ChangeShellChipTexture(CNamedClass* caller, CTable* params);
int ResetShellChipTexture(CNamedClass* caller, CTable* params);
int GetSelectedChipDisplayName(CNamedClass* caller, CTable* params);
int GetSelectedChipNumberOfChips(CNamedClass* caller, CTable* params);
int GetSelectedChipSeriesInfo(CNamedClass* caller, CTable* params);
int SetUpRoomAppearance(CNamedClass* caller, CTable* params);
int ScrGetCareerTitle(CNamedClass* caller, CTable* params);
int ScrCareerIncYear(CNamedClass* caller, CTable* params);
int ScrCareerRestart(CNamedClass* caller, CTable* params);
int ScrNewCareerFunc(CNamedClass* caller, CTable* params);
int ProcScrCareerMenu(CNamedClass* caller, CTable* params);
int CheckForInProgressVORNEvent(CNamedClass* caller, CTable* params);
int CheckForInProgressCustomTournament(CNamedClass* caller, CTable* params);
int CheckForInProgressCustomGame(CNamedClass* caller, CTable* params);
int CheckForInProgressQPGame(CNamedClass* caller, CTable* params);
int ShellGetCurrentEventMinPlaceToWinMoney(CNamedClass* caller, CTable* params);
int DisplayCareerStat(CNamedClass* caller, CTable* params);
int DisplayCareerGameStat(CNamedClass* caller, CTable* params);
int DisplayInGameStat(CNamedClass* caller, CTable* params);
int DisplayGameVariable(CNamedClass* caller, CTable* params);
int ProcScrCareerStatsMenu(CNamedClass* caller, CTable* params);
int InitScrCareerOptions(CNamedClass* caller, CTable* params);
int ProcScrCareerOptions(CNamedClass* caller, CTable* params);
int ExitScrCareerOptions(CNamedClass* caller, CTable* params);
int RemoveAllCareerPrizes(CNamedClass* caller, CTable* params);
int AddCareerCash(CNamedClass* caller, CTable* params);
int ForfeitCareerEvent(CNamedClass* caller, CTable* params);
int GetCurrentEventInProgressString(CNamedClass* caller, CTable* params);
int CheckForInProgressFantasyEvent(CNamedClass* caller, CTable* params);
int GetPrizeAwardedString(CNamedClass* caller, CTable* params);
int ScrInitFantasyLevelSelect(CNamedClass* caller, CTable* params);
int GetCurrentWagerChipSeriesText(CNamedClass* caller, CTable* params);
int SetCurrentWagerChipSeries(CNamedClass* caller, CTable* params);
int CheckWagerChipSeries(CNamedClass* caller, CTable* params);
int SetWagerChipSeriesBySelectedGame(CNamedClass* caller, CTable* params);
int TryToSelectWagerChip(CNamedClass* caller, CTable* params);
int CancelSelectingWagerChip(CNamedClass* caller, CTable* params);
int DetermineWagerChip(CNamedClass* caller, CTable* params);
int GetHeadsUpPlayoffPlayer(CNamedClass* caller, CTable* params);
int GetHeadsUpPlayoffPlayerSprite(CNamedClass* caller, CTable* params);
int LaunchHeadsUpGame(CNamedClass* caller, CTable* params);
int InitPlayoffChartScreen(CNamedClass* caller, CTable* params);
int RestartHeadsUpEvent(CNamedClass* caller, CTable* params);
int GetHeadsUpRoundString(CNamedClass* caller, CTable* params);
int LaunchBlindMansBluff(CNamedClass* caller, CTable* params);
int HandleEventOnCareerInProgress(CNamedClass* caller, CTable* params);
int DisplayEarnedCollectorChipsTask(CNamedClass* caller, CTable* params);
// Hides the award on screen and the task's caller and clears the flow's displaying flag.
void gHideEarnedCollectorChips(CNamedClass* caller);
int GetUnlockableDisplayName(CNamedClass* caller, CTable* params);
int GetCollectorChipSeriesDisplayName(CNamedClass* caller, CTable* params);
int FillCollectorChipMenu(CNamedClass* caller, CTable* params);
int GetAllItemsInSeries(CNamedClass* caller, CTable* params);
int DetermineObjectToBeDisplayed(CNamedClass* caller, CTable* params);
int InitializeCollectorChipSprites(CNamedClass* caller, CTable* params);
int ProcessCollectorChipFocusEvent(CNamedClass* caller, CTable* params);
int ProcessBackEventForCollectorChipScreen(CNamedClass* caller, CTable* params);
int ProcessChooseEventForCollectorChipScreen(CNamedClass* caller, CTable* params);
int GetCollectorChipSprite(CNamedClass* caller, CTable* params);
int GiveAllCollectorChips(CNamedClass* caller, CTable* params);
int ScriptFuncIsThisProAvailable(CNamedClass* caller, CTable* params);
int DisplayNumCollectorChips(CNamedClass* caller, CTable* params);
int DisplayNumCardProtectors(CNamedClass* caller, CTable* params);
int DisplayNumCAPPitems(CNamedClass* caller, CTable* params);
int DisplayNumPPRitems(CNamedClass* caller, CTable* params);
int GetUnlockableAwardedString(CNamedClass* caller, CTable* params);
int CheckIfItemHasBeenUnlocked(CNamedClass* caller, CTable* params);
int ShellSetGameOption(CNamedClass* caller, CTable* params);
int StartSNGandSetOption(CNamedClass* caller, CTable* params);
int ScrInitPlayerStatsMenu(CNamedClass* caller, CTable* params);
int ScrExitPlayerStatsMenu(CNamedClass* caller, CTable* params);
int ScrInitPlayerInfoMenu(CNamedClass* caller, CTable* params);
int LaunchHeadsUpGameLadderMode(CNamedClass* caller, CTable* params);
int GetHeadsUpLadderInfoString(CNamedClass* caller, CTable* params);
int GetHeadsUpPlayoffPlayerLadder(CNamedClass* caller, CTable* params);
int RestartHeadsUpEventLadder(CNamedClass* caller, CTable* params);
int ProcPlayoffChartScreen(CNamedClass* caller, CTable* params);
int ProcScrollAnyContainer(CNamedClass* caller, CTable* params);
int GetHeadsUpLadderPlayoffCurrentPlayerSprite(CNamedClass* caller, CTable* params);
int DoDeferredLoad(CNamedClass* caller, CTable* params);
// Binds the customisation manager to the custom player blueprint and its options; 0 when
// either is missing.
int gInitCustomizeManagerOnPlayer();
// The statistics the stats screens show, filled from the rookie's saved statistics.
extern CGameStats gCareerDisplayStats;
// Shows the global message box of that id; false when it is missing.
bool gShowCareerMessageBox(u32 box);
// Announces the next item of the dispatch queue in the unlocked-item box; whether it did.
int gDisplayJustUnlockedUnlockableMessageBox();
// The award task's skip-all text for that many queued awards (at most 31 characters).
const char* gFormatSkipAllAwards(int count);
// The career menu's options by the items earned and the introduction's stage.
int gCheckToEnableCareerMenuOptions();
int gHighlightTransferCareerMenuOption(u32 option);
// The calendar's next (or previous) circuit, wrapping over the selectable ones; the new one.
int gStepCareerCircuit(bool next);
// Choosing an event on the calendar: refused with the reason in "EventMessageBox", else the
// event becomes current and the event screen opens; whether it did.
bool gChooseCareerEvent(u32 id);
// The stage of a room stage list a career cash applies: the first whose "money" is at least
// the cash, the forced index (-1 for none), or the last; -1 without stages.
int gChooseRoomAppearanceStage(const CTable* stages, int cash, int forced);
