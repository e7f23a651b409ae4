/*
 * Turns a level's node file into arrays of places and answers where things stand at the table now
 * being placed. The indexed node names become ids once, during static construction. Initialize
 * then matches each node's id against them and stores its position and angle under the same index.
 * Getters that take a player index first map it to a seat by the player count, and table-relative
 * positions then gain the current table's offset. That offset is shared state, so SetFocusedTable
 * and SetCurrentTable must be called before the positions are asked for.
 */
#include "Game/Code/AI/PokerNodeManager.h"

#include "Console/OS/OS.h"
#include "Scene/NodeManager.h"
#include "Scene/World.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Seats are spread evenly around seat 4, which stays empty for an even number of players: two
// players sit in seats 3 and 5, three in 2, 4 and 6. The zeros after a row's last player are
// padding, so an index at or above the player count yields seat 0.
const u32 CPokerNodeManager::ms_SeatingArrangement[8][kMaxSeats] = {
    {3, 5, 0, 0, 0, 0, 0, 0, 0}, {2, 4, 6, 0, 0, 0, 0, 0, 0}, {1, 3, 5, 7, 0, 0, 0, 0, 0},
    {0, 2, 4, 6, 8, 0, 0, 0, 0}, {1, 2, 3, 5, 6, 7, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 0, 0},
    {0, 1, 2, 3, 5, 6, 7, 8, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8},
};

// Must be changed together with ms_SeatingArrangement: with three players (row 1) index 1 sits in
// seat 4, and seat 4 here gives back 1.
const s32 CPokerNodeManager::ms_PlayerIndexBySeatNum[8][kMaxSeats] = {
    {-1, -1, -1, 0, -1, 1, -1, -1, -1}, {-1, -1, 0, -1, 1, -1, 2, -1, -1}, {-1, 0, -1, 1, -1, 2, -1, 3, -1},
    {0, -1, 1, -1, 2, -1, 3, -1, 4},    {-1, 0, 1, 2, -1, 3, 4, 5, -1},    {-1, 0, 1, 2, 3, 4, 5, 6, -1},
    {0, 1, 2, 3, -1, 4, 5, 6, 7},       {0, 1, 2, 3, 4, 5, 6, 7, 8},
};

u32 CPokerNodeManager::ms_PlayerRestartNodes[kMaxSeats];
u32 CPokerNodeManager::ms_PlayerChipNodes[kMaxSeats];
u32 CPokerNodeManager::ms_PlayerBetNodes[kMaxSeats];
u32 CPokerNodeManager::ms_PlayerCardNodes[kMaxSeats];
u32 CPokerNodeManager::ms_PlayerButtonNodes[kMaxSeats];
u32 CPokerNodeManager::ms_CommunityCardNodes[kMaxCommunityCards];
u32 CPokerNodeManager::ms_BurnCardNodes[kMaxBurnCards];
u32 CPokerNodeManager::ms_NPCNodes[kMaxNonPlayers];
u32 CPokerNodeManager::ms_HostNodes[kMaxHosts];
u32 CPokerNodeManager::ms_TableOffsetNodes[kMaxTables];
u32 CPokerNodeManager::ms_MoneyStackMessyNodes[kMaxSeats];

namespace {

const u32 kName = SYSID("name");
const u32 kPos = SYSID("pos");
const u32 kAngle = SYSID("angle");

// The level files name each place by a word and its 0-based index: "PlayerRestart0",
// "Crowd279", ... Only the first five community cards have nodes.
struct SNodeNames {
  SNodeNames() {
    using M = CPokerNodeManager;
    IndexedCStringToIDs(M::ms_PlayerRestartNodes, M::kMaxSeats, "PlayerRestart%d", 0);
    IndexedCStringToIDs(M::ms_PlayerChipNodes, M::kMaxSeats, "PlayerChips%d", 0);
    IndexedCStringToIDs(M::ms_PlayerBetNodes, M::kMaxSeats, "PlayerBet%d", 0);
    IndexedCStringToIDs(M::ms_PlayerCardNodes, M::kMaxSeats, "PlayerCards%d", 0);
    IndexedCStringToIDs(M::ms_PlayerButtonNodes, M::kMaxSeats, "PlayerButton%d", 0);
    IndexedCStringToIDs(M::ms_CommunityCardNodes, 5, "CommunityCard%d", 0);
    IndexedCStringToIDs(M::ms_BurnCardNodes, M::kMaxBurnCards, "BurnCard%d", 0);
    IndexedCStringToIDs(M::ms_NPCNodes, M::kMaxNonPlayers, "Crowd%d", 0);
    IndexedCStringToIDs(M::ms_HostNodes, M::kMaxHosts, "Host%d", 0);
    IndexedCStringToIDs(M::ms_TableOffsetNodes, M::kMaxTables, "TableOffset%d", 0);
    IndexedCStringToIDs(M::ms_MoneyStackMessyNodes, M::kMaxSeats, "MoneyStackMessy%d", 0);
  }
};
// Its constructor fills the id tables above, so Initialize must not run before this file's static
// objects are built; until then the tables hold zeros and no indexed name is found.
const SNodeNames s_NodeNames;

// The position in the id table is also the index of the place, so callers use the result directly
// as an array index. The first match wins.
int FindNode(const u32* table, int count, u32 id) {
  for (int i = 0; i < count; ++i) {
    if (table[i] == id) {
      return i;
    }
  }
  return -1;
}

void Zero(CVec3f* v, int count) {
  for (int i = 0; i < count; ++i) {
    v[i] = CVec3f();
  }
}

}  // namespace

// ClearNodes leaves the player count alone, so it gets its first value here.
CPokerNodeManager::CPokerNodeManager() : m_iNumPlayers(0) { ClearNodes(); }

void CPokerNodeManager::ClearNodes() {
  Zero(m_TableOffsets, kMaxTables);
  Zero(m_PlayerPositions, kMaxSeats);
  Zero(m_PlayerOrientations, kMaxSeats);
  Zero(m_PlayerCardPositions, kMaxSeats);
  Zero(m_PlayerBetPositions, kMaxSeats);
  Zero(m_PlayerChipPositions, kMaxSeats);
  Zero(m_PlayerButtonPositions, kMaxSeats);
  Zero(m_CommunityCardPositions, kMaxCommunityCards);
  m_PotPosition = m_DealerPosition = m_DealerOrientation = CVec3f();
  Zero(m_BurnCardPositions, kMaxBurnCards);
  m_DealDropCardPosition = m_MoneyStackNeatPosition = CVec3f();
  Zero(m_MoneyStackMessyPositions, kMaxSeats);
  Zero(m_MoneyStackMessyOrientations, kMaxSeats);
  Zero(m_NonPlayerPositions, kMaxNonPlayers);
  Zero(m_NonPlayerOrientations, kMaxNonPlayers);
  for (u32& pose : m_NonPlayerPoses) {
    pose = 0;
  }
  Zero(m_HostPositions, kMaxHosts);
  Zero(m_HostOrientations, kMaxHosts);
  // Both counts are raised node by node while reading, so without this reset a second level would
  // add to the first one's.
  m_iNumNonPlayerNodes = 0;
  m_iNumHosts = 0;
  m_uFocusedTable = 0;
  m_uCurrentTable = 0;
  m_vCurrentTableOffset = CVec3f();
}

int CPokerNodeManager::Initialize(const char* nodeFile, unsigned long numPlayers) {
  // Entries left by an earlier level are dropped before loading, so that they cannot mix with the
  // new ones. This happens even if the load then fails.
  if (CTable* root = CTable::s_pGlobalTable->GetTable(CNodeManager::kNodeArray, false)) {
    root->DeleteAllItems();
  }
  CNodeManager* nodes = CNodeManager::Instance();
  if (!nodes->Load(nodeFile)) {
    OSReport("CPokerNodeManager::Initialize - WARNING! Cannot read the node file %s; the table keeps its places.\n",
             nodeFile);
    return 0;
  }
  // Cleared only once the load has succeeded, which is what keeps the old places after a failure.
  // It must also come before the readers, which fill the arrays and raise the counts.
  ClearNodes();
  ReadCharacterNodes();
  ReadTableNodes();
  // The world's own loading stands before Unload, while the node data is still present.
  CWorld* world = CWorld::Instance();
  world->LoadFogSettings(true);
  world->LoadLights(kLightsGroup);
  world->LoadParticleSystems();
  world->LoadEntities();
  nodes->Unload();
  // Any count is accepted; outside 2 to 9 the seat mappings return their argument unchanged.
  m_iNumPlayers = static_cast<u32>(numPlayers);
  return 1;
}

void CPokerNodeManager::ReadCharacterNodes() {
  CNodeManager* nodes = CNodeManager::Instance();
  // NamedNode's index refers to the group opened here, so the loop must stay between this call and
  // FinishLoadingNodeInfo.
  const u32 count = nodes->BeginLoadingNodeInfo(kCharacterGroup);
  for (u32 i = 0; i < count; ++i) {
    u32 name;
    const CTable* node = NamedNode(i, name);
    if (node == nullptr) {
      continue;
    }
    CVec3f pos;
    CVec3f angle;
    // The results are ignored on purpose of the defaults: a node lacking either field is stored
    // with a zero vector for it.
    node->TryToGetVec3f(kPos, pos);
    node->TryToGetVec3f(kAngle, angle);
    int k;
    // The name selects at most one branch, and k is set by the search in the condition that
    // succeeds. A name that matches none is skipped.
    if (name == kDealerNode) {
      m_DealerPosition = pos;
      m_DealerOrientation = angle;
    } else if ((k = FindNode(ms_PlayerRestartNodes, kMaxSeats, name)) >= 0) {
      m_PlayerPositions[k] = pos;
      m_PlayerOrientations[k] = angle;
    } else if ((k = FindNode(ms_NPCNodes, kMaxNonPlayers, name)) >= 0) {
      // A crowd node without a pose field gets pose 0.
      int pose = 0;
      node->TryToGetInteger(kPoseField, pose);
      m_NonPlayerPositions[k] = pos;
      m_NonPlayerOrientations[k] = angle;
      m_NonPlayerPoses[k] = static_cast<u32>(pose);
      // Counts nodes read, not the highest index: a level with only Crowd0 and Crowd5 gives 2,
      // though entry 5 is filled.
      ++m_iNumNonPlayerNodes;
    } else if ((k = FindNode(ms_HostNodes, kMaxHosts, name)) >= 0) {
      m_HostPositions[k] = pos;
      m_HostOrientations[k] = angle;
      ++m_iNumHosts;
    } else if ((k = FindNode(ms_MoneyStackMessyNodes, kMaxSeats, name)) >= 0) {
      m_MoneyStackMessyPositions[k] = pos;
      m_MoneyStackMessyOrientations[k] = angle;
    }
  }
  nodes->FinishLoadingNodeInfo(false);
}

const CTable* CPokerNodeManager::NamedNode(u32 index, u32& name) {
  const CTable* node = CNodeManager::Instance()->GetNode(index);
  const char* text = nullptr;
  // On this path name is left unset, so callers must test the returned node before using it.
  if (node == nullptr || !node->TryToGetString(kName, text)) {
    return nullptr;
  }
  name = CStringToID(text);
  return node;
}

// Returns the address of the member itself, so the caller can write the position without knowing
// which kind of place it is. "PlayerBet3", for example, leads to m_PlayerBetPositions[3].
CVec3f* CPokerNodeManager::TablePlace(u32 name) {
  if (name == kPotNode) {
    return &m_PotPosition;
  }
  if (name == kDealDropCardNode) {
    return &m_DealDropCardPosition;
  }
  if (name == kMoneyStackNeatNode) {
    return &m_MoneyStackNeatPosition;
  }
  for (int k = 0; k < kMaxSeats; ++k) {
    if (name == ms_PlayerCardNodes[k]) {
      return &m_PlayerCardPositions[k];
    }
    if (name == ms_PlayerBetNodes[k]) {
      return &m_PlayerBetPositions[k];
    }
    if (name == ms_PlayerChipNodes[k]) {
      return &m_PlayerChipPositions[k];
    }
    if (name == ms_PlayerButtonNodes[k]) {
      return &m_PlayerButtonPositions[k];
    }
  }
  int k;
  // The search stops at five because the last two entries are 0 and would match a name whose id is
  // 0.
  if ((k = FindNode(ms_CommunityCardNodes, 5, name)) >= 0) {
    return &m_CommunityCardPositions[k];
  }
  if ((k = FindNode(ms_BurnCardNodes, kMaxBurnCards, name)) >= 0) {
    return &m_BurnCardPositions[k];
  }
  if ((k = FindNode(ms_TableOffsetNodes, kMaxTables, name)) >= 0) {
    return &m_TableOffsets[k];
  }
  return nullptr;
}

void CPokerNodeManager::ReadTableNodes() {
  CNodeManager* nodes = CNodeManager::Instance();
  const u32 count = nodes->BeginLoadingNodeInfo(kTableGroup);
  for (u32 i = 0; i < count; ++i) {
    u32 name;
    const CTable* node = NamedNode(i, name);
    // The node is tested first, since name has no value when NamedNode returns null.
    CVec3f* place = node != nullptr ? TablePlace(name) : nullptr;
    if (place != nullptr) {
      *place = CVec3f();
      // The place has just been zeroed, so a node without a position ends at zero; if a name
      // occurs twice, the later node wins.
      node->TryToGetVec3f(kPos, *place);
    }
  }
  nodes->FinishLoadingNodeInfo(false);
}

// Without a level's nodes (no arrangement for fewer than two players) a seat is its
// player's index.
unsigned long CPokerNodeManager::GetSeatNumByPlayerIndex(unsigned long index) const {
  // The lower bound also protects the row number, which is unsigned: a count of 0 less 2 would
  // wrap to a huge index.
  if (m_iNumPlayers < 2 || m_iNumPlayers > 9 || index >= kMaxSeats) {
    return index;
  }
  // With five players (row 3), index 1 gives seat 2.
  return ms_SeatingArrangement[m_iNumPlayers - 2][index];
}

int CPokerNodeManager::GetPlayerIndexBySeatNum(unsigned long seat) const {
  if (m_iNumPlayers < 2 || m_iNumPlayers > 9 || seat >= kMaxSeats) {
    return static_cast<int>(seat);
  }
  // With five players seat 2 gives index 1, while seat 1 is empty and gives -1, so callers must
  // check for a negative result before using it as an index.
  return ms_PlayerIndexBySeatNum[m_iNumPlayers - 2][seat];
}

namespace {
void CheckIndex(unsigned long i, int limit, const char* what) {
  // A negative argument arrives as a very large unsigned number, so the single comparison covers
  // both ends.
  SysAssert(i < static_cast<unsigned long>(limit), "CPokerNodeManager - %s index %lu out of range!\n", what, i);
}
}  // namespace

CVec3f CPokerNodeManager::GetPlayerPosition(unsigned long index) const {
  CheckIndex(index, kMaxSeats, "player");
  // The seat picks the place within the table's layout, and the offset then moves it to where that
  // table stands.
  return m_PlayerPositions[GetSeatNumByPlayerIndex(index)] + m_vCurrentTableOffset;
}

const CVec3f& CPokerNodeManager::GetPlayerOrientation(unsigned long index) const {
  CheckIndex(index, kMaxSeats, "player");
  // Angles take no offset: tables are shifted in the room, never turned.
  return m_PlayerOrientations[GetSeatNumByPlayerIndex(index)];
}

CVec3f CPokerNodeManager::GetPlayerButtonPosition(unsigned long index) const {
  CheckIndex(index, kMaxSeats, "player");
  return m_PlayerButtonPositions[GetSeatNumByPlayerIndex(index)] + m_vCurrentTableOffset;
}

CVec3f CPokerNodeManager::GetPlayerPositionBySeatNum(unsigned long seat) const {
  CheckIndex(seat, kMaxSeats, "seat");
  // The seat is used as it is, so this also works for a seat no player occupies.
  return m_PlayerPositions[seat] + m_vCurrentTableOffset;
}

const CVec3f& CPokerNodeManager::GetPlayerOrientationBySeatNum(unsigned long seat) const {
  CheckIndex(seat, kMaxSeats, "seat");
  return m_PlayerOrientations[seat];
}

CVec3f CPokerNodeManager::GetMoneyStackMessyPosition(unsigned long i) const {
  CheckIndex(i, kMaxSeats, "money stack");
  // The index names the stack's node directly and is not mapped through the seating.
  return m_MoneyStackMessyPositions[i] + m_vCurrentTableOffset;
}

const CVec3f& CPokerNodeManager::GetMoneyStackMessyOrientation(unsigned long i) const {
  CheckIndex(i, kMaxSeats, "money stack");
  return m_MoneyStackMessyOrientations[i];
}

const CVec3f& CPokerNodeManager::GetNonPlayerPosition(unsigned long i) const {
  CheckIndex(i, kMaxNonPlayers, "crowd");
  return m_NonPlayerPositions[i];
}

const CVec3f& CPokerNodeManager::GetNonPlayerOrientation(unsigned long i) const {
  CheckIndex(i, kMaxNonPlayers, "crowd");
  return m_NonPlayerOrientations[i];
}

u32 CPokerNodeManager::GetNonPlayerPose(unsigned long i) const {
  CheckIndex(i, kMaxNonPlayers, "crowd");
  return m_NonPlayerPoses[i];
}

const CVec3f& CPokerNodeManager::GetHostPosition(unsigned long i) const {
  // The limit is the array's size, not m_iNumHosts, so a host the level does not define yields a
  // zero vector.
  CheckIndex(i, kMaxHosts, "host");
  return m_HostPositions[i];
}

const CVec3f& CPokerNodeManager::GetHostOrientation(unsigned long i) const {
  CheckIndex(i, kMaxHosts, "host");
  return m_HostOrientations[i];
}

void CPokerNodeManager::UpdateCurrentTableOffset() {
  const u32 c = m_uCurrentTable;
  const u32 f = m_uFocusedTable;
  // The focused table takes place 0 and those numbered below it move up one to make room. With
  // table 2 focused, tables 0, 1, 2 and 3 stand at places 1, 2, 0 and 3. No two tables share a
  // place, and the result stays below kMaxTables.
  const u32 place = c == f ? 0 : c < f ? c + 1 : c;
  m_vCurrentTableOffset = m_TableOffsets[place];
}

void CPokerNodeManager::SetFocusedTable(unsigned long table) {
  CheckIndex(table, kMaxTables, "table");
  if (table == m_uFocusedTable) {
    return;
  }
  m_uFocusedTable = static_cast<u32>(table);
  // A new focus can move the current table although its number is unchanged: with current table 0,
  // a focus going from 0 to 2 takes it from place 0 to place 1.
  UpdateCurrentTableOffset();
}

void CPokerNodeManager::SetCurrentTable(unsigned long table) {
  CheckIndex(table, kMaxTables, "table");
  if (table == m_uCurrentTable) {
    return;
  }
  m_uCurrentTable = static_cast<u32>(table);
  // From here on the table-relative getters answer for this table, so scene code that handles
  // several tables must switch before each one.
  UpdateCurrentTableOffset();
}
