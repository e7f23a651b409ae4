// The named places of a level that the table scene needs: seats, dealer, pot, cards and
// money stacks, crowd and hosts, and the offsets of up to eight tables in one room, read
// from the level's node file. Table-relative places are shifted by the offset of the table
// now being placed; the focused table always stands at table place 0.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CTable;

class CPokerNodeManager {
 public:
  static const int kMaxSeats = 9;
  static const int kMaxTables = 8;
  static const int kMaxCommunityCards = 7;
  static const int kMaxBurnCards = 3;
  static const int kMaxNonPlayers = 280;
  static const int kMaxHosts = 4;

  // Node groups and single nodes of the level file. Their ids are fixed, so the level files
  // spell them with names of those ids: the groups "CharacterNodes_4jc5fub" and
  // "TableNodes_qf37smd", the nodes "Dealer_4a0n7ca", "Pot_agyi2ta", "DealDropCard_r7q3uag"
  // and "MoneyStackNeat_bxpc8cc", a crowd node's pose field "pose_w9b8xcb". The other nodes
  // are named by a word and their index: "PlayerRestart0" to "PlayerRestart8" (where the
  // seat's player stands), "PlayerCards<n>", "PlayerBet<n>", "PlayerChips<n>",
  // "PlayerButton<n>", "MoneyStackMessy<n>", "CommunityCard0" to "CommunityCard4",
  // "BurnCard0" to "BurnCard2", "Crowd0" to "Crowd279", "Host0" to "Host3" and
  // "TableOffset0" to "TableOffset7".
  static const u32 kCharacterGroup = 0x1806DDF8;
  static const u32 kTableGroup = 0xF0FF0841;
  static const u32 kLightsGroup = 0x19F92D99;
  static const u32 kDealerNode = 0x9450F165;
  static const u32 kPotNode = 0xB72AAEE8;
  static const u32 kDealDropCardNode = 0x01BB3BDE;
  static const u32 kMoneyStackNeatNode = 0x20DC9D95;
  static const u32 kPoseField = 0x8F998CDB;

  CPokerNodeManager();
  virtual ~CPokerNodeManager() {}

  // Zeroes every place, both counts and both table indices; the player count stays.
  void ClearNodes();
  // 1 when the node file was read; 0 when it cannot be loaded (the places stay as they were).
  int Initialize(const char* nodeFile, unsigned long numPlayers);

  // The seat mappings for the table's player count (2 to 9); no checks.
  unsigned long GetSeatNumByPlayerIndex(unsigned long index) const;
  int GetPlayerIndexBySeatNum(unsigned long seat) const;

  CVec3f GetPlayerPosition(unsigned long index) const;
  const CVec3f& GetPlayerOrientation(unsigned long index) const;
  CVec3f GetPlayerButtonPosition(unsigned long index) const;
  CVec3f GetPlayerPositionBySeatNum(unsigned long seat) const;
  const CVec3f& GetPlayerOrientationBySeatNum(unsigned long seat) const;
  CVec3f GetMoneyStackMessyPosition(unsigned long i) const;
  const CVec3f& GetMoneyStackMessyOrientation(unsigned long i) const;
  CVec3f GetPotPosition() const { return m_PotPosition + m_vCurrentTableOffset; }
  CVec3f GetDealerPosition() const { return m_DealerPosition + m_vCurrentTableOffset; }
  // Crowd and host places belong to the room: no table offset.
  const CVec3f& GetNonPlayerPosition(unsigned long i) const;
  const CVec3f& GetNonPlayerOrientation(unsigned long i) const;
  u32 GetNonPlayerPose(unsigned long i) const;
  const CVec3f& GetHostPosition(unsigned long i) const;
  const CVec3f& GetHostOrientation(unsigned long i) const;

  // Each recomputes the current offset only when its table changes.
  void SetFocusedTable(unsigned long table);
  void SetCurrentTable(unsigned long table);

  // For n players (row n - 2) the seat of player index 0 to n - 1, and its inverse (-1 for
  // an empty seat).
  static const u32 ms_SeatingArrangement[8][kMaxSeats];
  static const s32 ms_PlayerIndexBySeatNum[8][kMaxSeats];
  // The node names of the level files, one per place.
  static u32 ms_PlayerRestartNodes[kMaxSeats];
  static u32 ms_PlayerChipNodes[kMaxSeats];
  static u32 ms_PlayerBetNodes[kMaxSeats];
  static u32 ms_PlayerCardNodes[kMaxSeats];
  static u32 ms_PlayerButtonNodes[kMaxSeats];
  static u32 ms_CommunityCardNodes[kMaxCommunityCards];  // entries 5 and 6 are 0
  static u32 ms_BurnCardNodes[kMaxBurnCards];
  static u32 ms_NPCNodes[kMaxNonPlayers];
  static u32 ms_HostNodes[kMaxHosts];
  static u32 ms_TableOffsetNodes[kMaxTables];
  static u32 ms_MoneyStackMessyNodes[kMaxSeats];

  CVec3f m_TableOffsets[kMaxTables];
  CVec3f m_PlayerPositions[kMaxSeats];
  CVec3f m_PlayerOrientations[kMaxSeats];
  CVec3f m_PlayerCardPositions[kMaxSeats];
  CVec3f m_PlayerBetPositions[kMaxSeats];
  CVec3f m_PlayerChipPositions[kMaxSeats];
  CVec3f m_PlayerButtonPositions[kMaxSeats];
  CVec3f m_CommunityCardPositions[kMaxCommunityCards];
  CVec3f m_PotPosition;
  CVec3f m_DealerPosition;
  CVec3f m_DealerOrientation;
  CVec3f m_BurnCardPositions[kMaxBurnCards];
  CVec3f m_DealDropCardPosition;
  CVec3f m_MoneyStackNeatPosition;
  CVec3f m_MoneyStackMessyPositions[kMaxSeats];
  CVec3f m_MoneyStackMessyOrientations[kMaxSeats];
  CVec3f m_NonPlayerPositions[kMaxNonPlayers];
  CVec3f m_NonPlayerOrientations[kMaxNonPlayers];
  u32 m_NonPlayerPoses[kMaxNonPlayers];
  CVec3f m_HostPositions[kMaxHosts];
  CVec3f m_HostOrientations[kMaxHosts];
  u32 m_iNumPlayers;
  u32 m_iNumNonPlayerNodes;
  u32 m_iNumHosts;
  u32 m_uFocusedTable;
  u32 m_uCurrentTable;
  CVec3f m_vCurrentTableOffset;

 private:
  // Node index of the open group with its name's id; null when the entry is not a table
  // with a "name" string, which the level data then leaves out.
  static const CTable* NamedNode(u32 index, u32& name);
  void ReadCharacterNodes();
  void ReadTableNodes();
  // Where a table node of that name goes, null for none.
  CVec3f* TablePlace(u32 name);
  // The offset of the current table's place while the focused table is in force.
  void UpdateCurrentTableOffset();
};
