// What the poker engine asks of the game around it: the game options, the program's flags,
// money and place texts, the level's name, the save data, the career and the unlockables.
// The game registers its services before the first table is made; the poker engine reaches
// the game through them alone.
#pragma once

#include "Console/Types.h"

class CGameStats;
class CTable;

class CTableFlowServices {
 public:
  // The registered services; none registered stops the program.
  static CTableFlowServices& Get();
  // Replaces the registered services (null takes them away).
  static void Register(CTableFlowServices* pServices);

  virtual ~CTableFlowServices() {}

  // --- Game options (0 when an option is missing) ------------------------------------
  virtual int GetGameOption(u32 id) = 0;
  // Reads the option into value when it exists; value is unchanged otherwise.
  virtual bool GetGameOption(u32 id, int& value) = 0;
  virtual int SetGameOption(u32 id, int value) = 0;
  // 0 standard, 1 fast, 2 maximum; 0 in a network game.
  virtual int GetGameSpeedOption() = 0;

  // --- The program's flags -------------------------------------------------------------
  virtual int IsDemoMode() = 0;
  // Asks the game to leave the running game (a reason code).
  virtual void SetLeaveDemoFlag(int reason) = 0;
  // A table exists from its construction to its destruction.
  virtual void SetGameInProgress() = 0;
  virtual void ClearGameInProgress() = 0;
  virtual bool IsE3Version() = 0;
  // The players' usual wait in updates outside AI-only games.
  virtual int GetPlayerMaxAnimTicks() = 0;
  // The session index of the focused table, told on each of its updates.
  virtual void SetFocusedGameIndex(int index) = 0;

  // --- Texts ---------------------------------------------------------------------------
  // Money for display, "-$1,234,567" (the dollar sign when dollar is nonzero); the
  // formatted length.
  virtual int FormatMoneyString(char* buffer, unsigned size, int amount, int dollar) = 0;
  // "st", "nd", "rd" or "th" for |n|.
  virtual const char* GetNumberSuffix(int n) = 0;
  // The display name of the current level, null without one.
  virtual const char* GetCurrentLevelDisplayName() = 0;

  // --- Save data -----------------------------------------------------------------------
  // Marks the parts of the save data in mask unsaved.
  virtual void SetDataDirty(u32 mask) = 0;

  // --- Career --------------------------------------------------------------------------
  // The active career event and its featured professional (0 for none); false when no
  // event is active.
  virtual bool GetActiveCareerEvent(u32& event, u32& featuredPro) = 0;
  // The table under key of a career event (null when it has none); false when there is
  // no such event.
  virtual bool GetCareerEventTable(u32 event, u32 key, const CTable*& table) = 0;
  // The career's current event is one of its key events.
  virtual bool IsCurrentEventKeyEvent() = 0;
  // The lowest place of the current event that wins money, and of a tournament field.
  virtual int GetCurrentEventMinPlaceToWinMoney() = 0;
  virtual int GetLowestMoneyPlace(int fieldSize) = 0;
  // Adds a finished game's statistics to the year's and the career's.
  virtual void AddCareerGameStats(const CGameStats& stats) = 0;
  // Ends the active event with the key player's place; the money won.
  virtual int FinishActiveCareerEvent(int place) = 0;
  virtual const char* GetUserCareerName() = 0;
  virtual void AddUserCash(int amount) = 0;
  // A professional's profile table (null without one), his tip cut scene (false when he
  // has no profile) and his unlockable of that kind (0 for none).
  virtual const CTable* GetProPlayerInfoTable(u32 proID) = 0;
  virtual bool GetProPlayerCutScene(u32 proID, u32& cutScene) = 0;
  virtual u32 GetProPlayerUnlockableObject(u32 proID, u32 kind) = 0;
  // Whether the user chose the professional at index of the pro list to play (0 not).
  virtual int IsProSelected(int index) = 0;
  // Whether the name-entry code of index is on (0 off).
  virtual int GetCheat(int index) = 0;

  // --- Unlockables (types as in UnlockableTypes.h) ---------------------------------------
  // The item's display name; false when there is no such item.
  virtual bool GetUnlockableDisplayName(u32 id, int type, const char*& name) = 0;
  // Gives the item unless the user owns it already; true when it was given.
  virtual bool AwardUnlockable(u32 id, int type, u32 count) = 0;
  // The owned count, 0 when not owned.
  virtual int DoesUserHaveUnlockable(u32 id, int type) = 0;
  virtual bool GiveUnlockableToUser(u32 id, int type) = 0;
  // The number of items awarded for reaching value of the condition.
  virtual int CheckForUnlockablesBasedOnConditions(int value, u32 condition, int flag) = 0;
  // Works the unlock level out again; the level.
  virtual int ComputeUnlockLevel() = 0;
  virtual void MakeBlueprintItemsAvailable(u32 blueprint) = 0;
  // Unlockables wait to be shown.
  virtual bool HasUnlockablesToShow() = 0;

 private:
  static CTableFlowServices* ms_pServices;
};
