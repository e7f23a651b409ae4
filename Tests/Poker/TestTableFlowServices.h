// The table's services for the poker engine's tests, which link no game: options the test
// sets, the flags and calls the table makes kept for the test to read, the career event the
// test makes active, the awards asked for and the items given.
#pragma once

#include "Game/Code/AI/TableFlowServices.h"

class CTestTableFlowServices : public CTableFlowServices {
 public:
  static constexpr int kMaxOptions = 32;

  // The one registered before main runs.
  static CTestTableFlowServices& Instance();

  // Forgets the options and what the table told.
  void Reset();
  void ClearGameOption(u32 id);

  int GetGameOption(u32 id) override;
  bool GetGameOption(u32 id, int& value) override;
  int SetGameOption(u32 id, int value) override;
  int GetGameSpeedOption() override { return 0; }

  int IsDemoMode() override { return m_iDemoMode; }
  void SetLeaveDemoFlag(int reason) override { m_iLeaveDemoReason = reason; }
  void SetGameInProgress() override { m_bGameInProgress = true; }
  void ClearGameInProgress() override { m_bGameInProgress = false; }
  bool IsE3Version() override { return false; }
  int GetPlayerMaxAnimTicks() override { return kPlayerMaxAnimTicks; }
  void SetFocusedGameIndex(int index) override { m_iFocusedGameIndex = index; }

  // Plain digits with a leading "$" when dollar is set, and "th" for every place.
  int FormatMoneyString(char* buffer, unsigned size, int amount, int dollar) override;
  const char* GetNumberSuffix(int) override { return "th"; }
  const char* GetCurrentLevelDisplayName() override { return m_pLevelDisplayName; }

  void SetDataDirty(u32 mask) override { m_uDirty |= mask; }

  bool GetActiveCareerEvent(u32& event, u32& featuredPro) override {
    event = m_uCareerEvent;
    featuredPro = m_uFeaturedPro;
    return m_bCareerEventActive;
  }
  bool GetCareerEventTable(u32, u32, const CTable*&) override { return false; }
  bool IsCurrentEventKeyEvent() override { return false; }
  int GetCurrentEventMinPlaceToWinMoney() override { return 0; }
  int GetLowestMoneyPlace(int) override { return 0; }
  void AddCareerGameStats(const CGameStats&) override {}
  int FinishActiveCareerEvent(int) override { return 0; }
  const char* GetUserCareerName() override { return m_pUserCareerName; }
  void AddUserCash(int amount) override { m_iUserCashAdded += amount; }
  const CTable* GetProPlayerInfoTable(u32) override { return nullptr; }
  bool GetProPlayerCutScene(u32, u32&) override { return false; }
  u32 GetProPlayerUnlockableObject(u32, u32) override { return 0; }
  int IsProSelected(int index) override { return index >= 0 && index < 32 ? m_aProSelected[index] : 0; }
  int GetCheat(int index) override { return index == 0 ? m_iNameCheat : 0; }

  bool GetUnlockableDisplayName(u32, int, const char*&) override { return false; }
  // Recorded (the oldest kept when full) and given.
  bool AwardUnlockable(u32 id, int type, u32 count) override;
  // The ids given, once each; the type is not looked at.
  int DoesUserHaveUnlockable(u32 id, int type) override;
  bool GiveUnlockableToUser(u32 id, int type) override;
  int CheckForUnlockablesBasedOnConditions(int, u32, int) override { return 0; }
  int ComputeUnlockLevel() override { return 0; }
  void MakeBlueprintItemsAvailable(u32) override {}
  bool HasUnlockablesToShow() override { return false; }

  static constexpr int kPlayerMaxAnimTicks = 100;

  int m_iDemoMode = 0;
  int m_iLeaveDemoReason = 0;
  bool m_bGameInProgress = false;
  int m_iFocusedGameIndex = 0;
  u32 m_uDirty = 0;
  int m_iUserCashAdded = 0;
  const char* m_pUserCareerName = "";
  const char* m_pLevelDisplayName = nullptr;
  struct SAward {
    u32 m_ID;
    int m_Type;
    u32 m_Count;
  };
  static constexpr int kMaxAwards = 16;
  SAward m_aAwards[kMaxAwards] = {};
  int m_NumAwards = 0;
  static constexpr int kMaxOwned = 16;
  u32 m_aOwned[kMaxOwned] = {};
  int m_NumOwned = 0;
  bool m_bCareerEventActive = false;
  u32 m_uCareerEvent = 0;
  u32 m_uFeaturedPro = 0;
  int m_aProSelected[32] = {};
  int m_iNameCheat = 0;

 private:
  struct SOption {
    u32 m_ID;
    int m_Value;
  };
  SOption* Find(u32 id);

  SOption m_aOptions[kMaxOptions] = {};
  int m_NumOptions = 0;
};
