// The unlockables: per type a table of items bound from "UnlockableInfo" and the player's
// owned counts in "SavedUnlockables". What the levels and the launches use of them; the
// career's issue adds series, awards, conditions, codes and display.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/UnlockableTypes.h"

class CGObject;
class CTable;

// The platform achievements that progress is reported for.
enum enumAchievementTypes {
  eACHIEVEMENT_EVENT_ITM = 0,
  eACHIEVEMENT_EVENT_FT = 1,
  eACHIEVEMENT_EVENT_WIN = 2,
  eACHIEVEMENT_EVENT_UNLOCK = 3,
  eACHIEVEMENT_CHIPS = 4,
};

// Unlockables wait to be shown.
bool gHasUnlockablesToShow();
// The unlockables list's item whose id (0xe181f1e9) is the one given; the list is empty
// before the unlockables land.
const CTable* gFindUnlockableByID(u32 id);

// A handle on one item's table (not owned).
class CUnlockable {
 public:
  CUnlockable() : m_pUnlockableTable(nullptr), m_InfoTableID(0), m_pAdditionalInfoTable(nullptr) {}
  virtual ~CUnlockable() {}

  // Binds the item and follows its "InfoTable" path of ids down from the global table; a
  // broken path leaves no additional-info table and an info id of 0.
  void Init(CTable* table);
  // The item id, 0 when unbound.
  u32 GetName() const;
  // The ids under "TypeName", "SeriesName", "modelName" and "Thumbnail", 0 when absent.
  u32 GetTypeName() const;
  u32 GetSeriesName() const;
  u32 GetModelName() const;
  u32 GetThumbnailName() const;
  // "displayName" of the additional-info table, else of the item, else the id's name; ""
  // when unbound.
  const char* GetDisplayName() const;

  CTable* m_pUnlockableTable;
  u32 m_InfoTableID;
  CTable* m_pAdditionalInfoTable;

 private:
  u32 IDUnder(u32 key) const;
};

// A handle on one series' table (not owned).
class CUnlockableSeries {
 public:
  CUnlockableSeries() : m_pSeriesTable(nullptr) {}
  virtual ~CUnlockableSeries() {}

  void Init(CTable* table) { m_pSeriesTable = table; }
  const char* GetDisplayName() const;
  const char* GetDescriptiveName() const;
  // The items of every type whose "SeriesName" is this series.
  int GetNumUnlockablesInSeries() const;
  // The i-th item of the series among the items of the series' own "TypeName"; 0 for none.
  u32 GetUnlockableNameBySeriesIndex(int i) const;

  CTable* m_pSeriesTable;
};

class CUnlockablesManager {
 public:
  static constexpr int kMaxRecordedCalls = 64;
  // The calls of the table's career hooks, kept for the career's issue, which builds the
  // conditions, the unlock level and the blueprints.
  enum eCallKind {
    CALL_AWARD,
    CALL_CONDITIONS,
    CALL_UNLOCK_LEVEL,
    CALL_BLUEPRINT,
    CALL_GAMER_SCORE,
    CALL_REMOVE_BLUEPRINT
  };
  struct SCall {
    eCallKind m_Kind;
    u32 m_ID;     // the unlockable, condition or blueprint
    int m_Value;  // the type or the condition value
  };

  static CUnlockablesManager& Get();
  virtual ~CUnlockablesManager() {}

  // Binds the tables of every row of "UnlockableInfo" (a row of fewer than three ids is
  // skipped) and gives the default items; once unless forced.
  void Init(bool force);
  // Takes every type's items and series tables out of the global table and forgets them.
  void Shutdown();
  // Binds the type's owned-counts table in "SavedUnlockables", added when missing.
  void SetSavedUnlockedTablePtr(int type);
  // Rebinding after a career load.
  void RestoreUnlockablePointers() { Init(true); }
  // A type outside the bound ones, or -1, becomes the first type whose items hold the id;
  // -1 when none does.
  int ValidateUnlockableType(u32 id, int type) const;
  bool GetUnlockable(u32 id, CUnlockable& item, int type) const;
  bool GetUnlockableByIndex(int index, CUnlockable& item, int type) const;
  int GetNumUnlockables(int type) const;
  // Entries of the type's owned counts (items taken back to 0 too).
  int GetNumUnlockablesEarned(int type) const;
  bool GetUnlockableSeries(u32 series, CUnlockableSeries& handle, int type) const;
  bool GetUnlockableSeriesByIndex(int index, CUnlockableSeries& handle, int type) const;
  // The type whose "TypeName" is typeName.
  bool GetArrayIndexFromSysIDForSeriesTable(u32 typeName, unsigned& index) const;
  // The type of an items-table id, -1 when none.
  int GetTypeFromID(u32 itemsTable) const;
  // The owned count, 0 when not owned.
  int DoesUserHaveUnlockable(u32 id, int type) const;
  bool DoesUserHaveUnlockablesSeries(u32 series, int type) const;
  bool GiveUnlockableToUser(u32 id, int type);
  // One fewer owned (the entry stays at 0); an item not owned re-grants the defaults and
  // answers false.
  bool RemoveUnlockableFromUser(u32 id, int type);
  // Gives each member of the group's "ItemList" not owned yet; the number given.
  int UnlockGroupOfUnlockables(u32 group);
  int GiveAllUnlockablesOfSpecifiedType(int type, unsigned max);
  void MakeUnlockablesAvailableByDefault();
  // A random owned item of the type; with none owned the last item when fallback is set,
  // else 0.
  u32 BuildUnlockedTable(int type, bool fallback);
  // Gives the item while the user owns it fewer than max times; true when it was given, and
  // then it waits in the dispatch queue to be announced.
  bool AwardUnlockable(u32 id, int type, u32 max);
  // Awards the items of the rows of the conditions table whose condition value reaches
  // (recorded); the number awarded. An unknown condition stops the program.
  int CheckForUnlockablesBasedOnConditions(int value, u32 conditions, int index);
  // The sum of "UnlockLevel" over the saved unlock-level entries (recorded).
  void ComputeUnlockLevel();
  // Gives the eight clothing items of the blueprint's gender not owned yet (recorded); the
  // number given. RemoveBlueprintItems takes one of each back (recorded); the number taken.
  int MakeBlueprintItemsAvailable(u32 blueprint);
  int RemoveBlueprintItems(u32 blueprint);
  // Progress on a platform achievement. This console has no achievement service: the call is
  // recorded (the achievement as the id, the progress as the value) and nothing else happens.
  void UpdateGamerScore(enumAchievementTypes type, int value, bool unused) {
    (void)unused;
    Record(CALL_GAMER_SCORE, static_cast<u32>(type), value);
  }
  // The items awarded and not yet announced, oldest first (Career II's until its
  // unlockables land): how many, the next (0 for none), and removing it (the number left).
  int GetUnlockablesInDispatchQueue() const { return m_NumInDispatchQueue; }
  u32 GetNextUnlockableToDispatch() const { return m_NumInDispatchQueue > 0 ? m_aDispatchQueue[0] : 0; }
  int DispatchNextUnlockable();
  void ClearDispatchQueue() { m_NumInDispatchQueue = 0; }
  void Queue(u32 id);
  // "%s %s" with the item's "DisplayName" and its type's display name (the global string
  // the fourth entry of its "UnlockableInfo" row names); 0 when the buffer is null, the item is not found, or either
  // name is missing.
  int GetCompositeStringForUnlockable(u32 id, char* buffer, int size, int type) const;
  // The "DisplayName" of a series of the type's series table (the second entry of its row),
  // null when missing; the series of every type when type is -1.
  const char* GetSeriesDisplayName(u32 series, int type) const;
  // The collector chip and the chip series the user wagers at a network table, 0 for none.
  u32 GetCurrentWagerUnlockable(int type) const { return type == eUNLOCKABLE_COLLECTOR_CHIPS ? m_CurrentWagerChip : 0; }
  u32 GetCurrentWagerUnlockableSeries(int type) const {
    return type == eUNLOCKABLE_COLLECTOR_CHIPS ? m_CurrentWagerSeries : 0;
  }
  bool SetCurrentWagerUnlockable(u32 id, int type);
  bool SetCurrentWagerUnlockableSeries(u32 id, int type);
  u32 m_CurrentWagerChip = 0;
  u32 m_CurrentWagerSeries = 0;
  // Takes every owned item of the type (of every type, and the saved unlock levels) away
  // and gives the defaults again; gives the items not owned whose "UnlockCode" is the code,
  // ignoring case (the number given).
  void RemoveAllUnlockablesOfSpecifiedType(int type);
  void RemoveAllUnlockables();
  int GiveUnlockablesToUserBasedOnUnlockCode(const char* code);
  // Forgets the recorded calls and empties the dispatch queue.
  void ClearRecordedCalls();
  // Career II's, for the front end's 3-D elements: puts the item's model on the object and
  // its textures on the model's materials (the previous item's released); false for a null
  // object, an unknown item, or, unless showUnowned, one not owned (shown with its model's
  // own textures), and for a collector chip without "TexturePrefix".
  bool SetUnlockableObjectTexture(CGObject* object, u32 id, int type, bool showUnowned);
  // Releases the textures loaded for the item shown last and gives the object its own back.
  void ReleaseCurrentUnlockableTextures(CGObject* object);
  static constexpr int kNumDisplayTextures = 6;
  static constexpr int kMaxSwapTextures = 16;
  CTable* m_pTextureSwapList = nullptr;  // the swap list of the item shown last
  u32 m_sysIDTextures[kNumDisplayTextures] = {};  // the chip's face (0) and edge (3); 0 = none
  // The textures loaded for the entries of m_pTextureSwapList; 0 = none.
  u32 m_aSwapTextures[kMaxSwapTextures] = {};

  CTable* m_apItems[MAX_UNLOCKABLE_TYPES];
  CTable* m_apOwned[MAX_UNLOCKABLE_TYPES];
  u32 m_aTypeNames[MAX_UNLOCKABLE_TYPES];  // the "TypeName" of each type's first item
  u32 m_aTypeIDs[MAX_UNLOCKABLE_TYPES];    // each type's items-table id
  CTable* m_apSeries[MAX_UNLOCKABLE_TYPES];
  const char* m_apTypeDisplayNames[MAX_UNLOCKABLE_TYPES];
  int m_NumLockableTypes;
  bool m_bInitialized;
  int m_UnlockLevel;
  static constexpr int kMaxDispatchQueue = 64;
  u32 m_aDispatchQueue[kMaxDispatchQueue];
  int m_NumInDispatchQueue;
  SCall m_Calls[kMaxRecordedCalls];
  int m_NumCalls;  // the recorded calls, the oldest kept when full

 private:
  CUnlockablesManager();
  bool IsValidType(int type) const { return type >= 0 && type < m_NumLockableTypes && m_apItems[type] != nullptr; }
  void Record(eCallKind kind, u32 id, int value);
  int GiveBlueprintItems(u32 blueprint, bool give);
  void SumUnlockLevel();
  int AwardByCondition(const CTable& row, int value, int index);
};
