// The game's side of the table's services: the options, flags, texts, save data, career and
// unlockables the poker engine asks for, registered before main runs.
#include "Game/Code/AI/TableFlowServices.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ProSelection.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"

namespace {

// Adapter between the poker engine's service interface and the game's globals and managers. It
// keeps no data of its own: each override forwards to a g-function, a program-wide variable, or
// the career, level or unlockables manager at the moment of the call, so answers follow the
// current state of those objects. New engine requests belong here as overrides, which keeps the
// engine code free of the managers' headers.
class CGameTableFlowServices : public CTableFlowServices {
 public:
  // Registration is a side effect of construction, so making the object is all that is needed to
  // put the services in place.
  CGameTableFlowServices() { Register(this); }

  int GetGameOption(u32 id) override { return gGetGameOption(id); }
  bool GetGameOption(u32 id, int& value) override { return gGetGameOption(id, value); }
  int SetGameOption(u32 id, int value) override { return gSetGameOption(id, value); }
  // Goes through the speed helper, not the raw option, so a network game gets 0 whatever speed the
  // player has stored.
  int GetGameSpeedOption() override { return gGetGameSpeedOption(); }

  int IsDemoMode() override { return gIsDemoMode(); }
  void SetLeaveDemoFlag(int reason) override { gSetLeaveDemoFlag(reason); }
  void SetGameInProgress() override { gSetGameInProgress(); }
  void ClearGameInProgress() override { gClearGameInProgress(); }
  bool IsE3Version() override { return gIsE3Version(); }
  int GetPlayerMaxAnimTicks() override { return gPlayerMaxAnimTicks; }
  void SetFocusedGameIndex(int index) override { gFocusedGameIndex = index; }

  // The result is the formatted length, not the number of characters stored. A text of 11
  // characters such as "-$1,234,567" gives 11 even when size is 4, so a result of size or more
  // means the text was cut.
  int FormatMoneyString(char* buffer, unsigned size, int amount, int dollar) override {
    return gFormatMoneyString(buffer, size, amount, dollar);
  }
  const char* GetNumberSuffix(int n) override { return gGetNumberSuffix(n); }
  const char* GetCurrentLevelDisplayName() override {
    return CLevelManager::Get()->GetLevelDisplayName(CLevelManager::Get()->GetCurrentLevelID());
  }

  void SetDataDirty(u32 mask) override { gSetDataDirty(mask); }

  // False means no event is running, and then neither output is written; callers must test the
  // result before using them.
  bool GetActiveCareerEvent(u32& event, u32& featuredPro) override {
    CCareerManager* career = CCareerManager::Get();
    if (!career->m_bCurrentEventIsActive) {
      return false;
    }
    event = career->m_iCurrentEvent;
    const CCareerEvent* info = career->GetCurrentEventInfo();
    // An active event without event info still counts as success: event is valid and featuredPro
    // is 0, meaning no featured pro.
    featuredPro = info != nullptr ? info->GetFeaturedPro() : 0;
    return true;
  }
  // The result tells only whether the event exists. What GetAnyTable gives for the key is passed
  // on as it is, and table stays unwritten when the event is not found.
  bool GetCareerEventTable(u32 event, u32 key, const CTable*& table) override {
    CCareerEvent info;
    if (!CCareerManager::Get()->GetEvent(event, info)) {
      return false;
    }
    table = info.GetAnyTable(key);
    return true;
  }
  bool IsCurrentEventKeyEvent() override { return gIsCurrentEventKeyEvent(); }
  int GetCurrentEventMinPlaceToWinMoney() override {
    return CCareerManager::Get()->GetCurrentEventMinPlaceToWinMoney();
  }
  int GetLowestMoneyPlace(int fieldSize) override { return CCareerManager::Get()->GetLowestMoneyPlace(fieldSize); }
  // One call feeds both the year's and the career's statistics, so the engine reports a finished
  // game's stats once and not per total.
  void AddCareerGameStats(const CGameStats& stats) override {
    CCareerManager* career = CCareerManager::Get();
    career->m_GameStatsYear.UpdateStats(&stats);
    career->m_GameStatsCareer.UpdateStats(&stats);
  }
  int FinishActiveCareerEvent(int place) override { return CCareerManager::Get()->FinishActiveEvent(place); }
  const char* GetUserCareerName() override { return CCareerManager::Get()->GetUserCareerName(); }
  void AddUserCash(int amount) override { CCareerManager::Get()->AddUserCash(amount); }
  const CTable* GetProPlayerInfoTable(u32 proID) override { return gGetPlayerInfoTable(proID); }
  bool GetProPlayerCutScene(u32 proID, u32& cutScene) override { return gGetProPlayerCutScene(proID, cutScene); }
  u32 GetProPlayerUnlockableObject(u32 proID, u32 kind) override { return gGetProPlayerUnlockableObject(proID, kind); }
  int IsProSelected(int index) override { return gIsProSelected(index); }
  int GetCheat(int index) override { return gGetCheat(index); }

  // The type narrows the lookup together with the id. When the manager finds no such unlockable,
  // name keeps whatever the caller had in it.
  bool GetUnlockableDisplayName(u32 id, int type, const char*& name) override {
    CUnlockable item;
    if (!CUnlockablesManager::Get().GetUnlockable(id, item, type)) {
      return false;
    }
    name = item.GetDisplayName();
    return true;
  }
  bool AwardUnlockable(u32 id, int type, u32 count) override {
    return CUnlockablesManager::Get().AwardUnlockable(id, type, count);
  }
  int DoesUserHaveUnlockable(u32 id, int type) override {
    return CUnlockablesManager::Get().DoesUserHaveUnlockable(id, type);
  }
  bool GiveUnlockableToUser(u32 id, int type) override { return CUnlockablesManager::Get().GiveUnlockableToUser(id, type); }
  int CheckForUnlockablesBasedOnConditions(int value, u32 condition, int flag) override {
    return CUnlockablesManager::Get().CheckForUnlockablesBasedOnConditions(value, condition, flag);
  }
  // The level must be recomputed before the field is read; in the other order the caller would get
  // the result of an earlier computation.
  int ComputeUnlockLevel() override {
    CUnlockablesManager& unlockables = CUnlockablesManager::Get();
    unlockables.ComputeUnlockLevel();
    return unlockables.m_UnlockLevel;
  }
  void MakeBlueprintItemsAvailable(u32 blueprint) override {
    CUnlockablesManager::Get().MakeBlueprintItemsAvailable(blueprint);
  }
  bool HasUnlockablesToShow() override { return gHasUnlockablesToShow(); }
};

// The single instance, whose constructor does the registering during static initialization.
// Nothing refers to it by name, yet removing it would leave the engine without these services.
CGameTableFlowServices s_Services;

}  // namespace
