/*
 * Keeps a user's friends, received proposals and sent proposals in preallocated COnlineFriend
 * objects, which are cleared and refilled rather than replaced. Init() must run first: it gets the
 * objects from the installed COnlineService and takes the list out of STATUS_NOT_INITIALIZED. From
 * then on Update() polls the platform's UpdateFriends(), and a true result during an enumeration
 * marks the list as updated until ResetReadList() or StopEnumeration(). Sent proposals have their
 * own array, where m_bActiveFriend marks a slot in use.
 */
#include "OnlineService/COnlineFriendsList.h"

#include <strings.h>

#include <cstring>

#include "OnlineService/COnlineService.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// The scan stops after 33 characters, so an overlong name is rejected without reading all of it.
// 32 characters pass, 33 fail, and an empty name passes.
bool OnlineNameIsValid(const char* name) {
  return name != nullptr && strnlen(name, COnlineFriend::ms_MaxNameLength + 1) <= COnlineFriend::ms_MaxNameLength;
}

COnlineFriend::COnlineFriend()
    : m_FriendName(), m_bIsOnline(false), m_FriendshipProposal(false), m_bPendingInvite(false), m_bActiveFriend(false) {}

void COnlineFriend::Clear() {
  m_bActiveFriend = false;
  SetIsOnline(false);
  SetPendingInvite(false);
  SetFriendName("");
  SetFriendshipProposal(false);
}

// strncpy fills the rest of the array with zeros after a short name, which wipes what was left of
// the old one. A 32-character name leaves no room for a terminator, so read it through
// GetFriendName().
void COnlineFriend::SetFriendName(const char* name) { std::strncpy(m_FriendName, name, ms_MaxNameLength); }

void COnlineFriend::GetFriendName(char (&out)[ms_MaxNameLength + 1]) const {
  const size_t length = strnlen(m_FriendName, ms_MaxNameLength);
  std::memcpy(out, m_FriendName, length);
  // A full 32-character name gives length 32, and the terminator then lands in out[32], the last
  // element.
  out[length] = '\0';
}

bool COnlineFriend::HasName(const char* name) const {
  char own[ms_MaxNameLength + 1];
  GetFriendName(own);
  return strncasecmp(own, name, ms_MaxNameLength) == 0;
}

COnlineFriendsList::COnlineFriendsList(COnlineUser* parent)
    : m_pFriendsList(nullptr),
      m_FriendCount(0),
      m_PendingFriendCount(0),
      m_MaxFriends(0),
      m_MaxFriendProposals(0),
      m_pSelectedFriend(nullptr),
      m_pOutProposals(nullptr),
      m_ProposalCount(0),
      m_OutProposalStatus(PROPOSAL_IDLE),
      m_Parent(parent),
      m_eStatus(STATUS_NOT_INITIALIZED),
      m_ProposalListInitialized(false) {}

COnlineFriendsList::~COnlineFriendsList() { DestroyFriends(); }

// Deletes the friends before the arrays that hold them. The pointers end as null, so a further
// call from Init() or the destructor finds nothing to free.
void COnlineFriendsList::DestroyFriends() {
  if (m_pFriendsList != nullptr) {
    for (u32 i = 0; i < m_MaxFriends + m_MaxFriendProposals; ++i) {
      delete m_pFriendsList[i];
    }
    MemFree(m_pFriendsList);
  }
  if (m_pOutProposals != nullptr) {
    for (u32 i = 0; i < m_MaxFriendProposals; ++i) {
      delete m_pOutProposals[i];
    }
    MemFree(m_pOutProposals);
  }
  delete m_pSelectedFriend;
  m_pFriendsList = nullptr;
  m_pOutProposals = nullptr;
  m_pSelectedFriend = nullptr;
}

namespace {
// The service must be installed before a list is initialized: its CreateFriend() picks the
// concrete type, and the base version of that returns null.
COnlineFriend* NewFriend() {
  COnlineFriend* f = COnlineService::Get()->CreateFriend();
  SysAssert(f != nullptr, "COnlineFriendsList::Init - ERROR! CreateFriend returned NULL\n");
  return f;
}
}  // namespace

void COnlineFriendsList::Init(unsigned long maxFriends, unsigned long maxProposals) {
  if (maxFriends == 0) {
    SysMessage("COnlineFriendsList::Init - You must allow at least one friend to use the friends list. \n");
    return;
  }
  // Must come before the limits change, as DestroyFriends() walks the old arrays by the old
  // limits. With the new ones already set, growing from 10 to 20 friends would delete pointers
  // past the end.
  DestroyFriends();
  m_MaxFriends = static_cast<u32>(maxFriends);
  m_MaxFriendProposals = static_cast<u32>(maxProposals);
  // The pop below must match this push; an early return between them would leave this heap current
  // for later allocations.
  MemPushHeap(SYSID("HeapOnlineService"));
  // Friends and received proposals share one array: limits of 50 and 10 give 60 entries there, and
  // 10 more in the array of sent proposals.
  const u32 all = m_MaxFriends + m_MaxFriendProposals;
  m_pFriendsList = static_cast<COnlineFriend**>(MemMalloc(all * sizeof(COnlineFriend*)));
  m_pOutProposals = m_MaxFriendProposals == 0
                        ? nullptr
                        : static_cast<COnlineFriend**>(MemMalloc(m_MaxFriendProposals * sizeof(COnlineFriend*)));
  for (u32 i = 0; i < all; ++i) {
    m_pFriendsList[i] = NewFriend();
  }
  for (u32 i = 0; i < m_MaxFriendProposals; ++i) {
    m_pOutProposals[i] = NewFriend();
  }
  m_pSelectedFriend = NewFriend();
  MemPopHeap();
  m_eStatus = STATUS_LIST_IDLE;
}

// Empties the entries but keeps the objects, the limits and the enumeration state, so the list can
// be filled again without another Init().
void COnlineFriendsList::Reset() {
  if (m_pFriendsList != nullptr) {
    for (u32 i = 0; i < m_MaxFriends + m_MaxFriendProposals; ++i) {
      m_pFriendsList[i]->Clear();
    }
  }
  for (u32 i = 0; m_pOutProposals != nullptr && i < m_MaxFriendProposals; ++i) {
    m_pOutProposals[i]->Clear();
  }
  m_ProposalCount = 0;
  m_FriendCount = 0;
  m_PendingFriendCount = 0;
}

bool COnlineFriendsList::StartEnumeration() {
  switch (m_eStatus) {
    case STATUS_LIST_IDLE:
      m_eStatus = STATUS_ENUMERATING;
      return true;
    case STATUS_NOT_INITIALIZED:
      SysMessage("COnlineFriendsList::StartEnumeration - Friends list has not been properly initialized\n");
      return false;
    default:
      SysMessage("COnlineFriendsList::StartEnumeration - The friends list is already being enumerated\n");
      return true;
  }
}

void COnlineFriendsList::StopEnumeration() {
  if (m_eStatus == STATUS_NOT_INITIALIZED) {
    SysMessage("COnlineFriendsList::StopEnumeration - Friends list not initialized\n");
    return;
  }
  m_eStatus = STATUS_LIST_IDLE;
}

// Takes an updated list back to enumerating, so that the next true result of UpdateFriends() shows
// up as a new change.
void COnlineFriendsList::ResetReadList() {
  if (m_eStatus == STATUS_ENUMERATING || m_eStatus == STATUS_FRIENDS_UPDATED) {
    m_eStatus = STATUS_ENUMERATING;
    return;
  }
  SysMessage("COnlineFriendsList::ResetReadList - Not in a valid state for reset\n");
}

void COnlineFriendsList::Update() {
  if (m_eStatus == STATUS_NOT_INITIALIZED) {
    return;
  }
  // The status is read again after the call, so an enumeration that UpdateFriends() itself has
  // stopped is not marked as updated.
  if (UpdateFriends(m_eStatus) && m_eStatus == STATUS_ENUMERATING) {
    m_eStatus = STATUS_FRIENDS_UPDATED;
  }
}

COnlineFriend* COnlineFriendsList::GetFriend(int index) const {
  if (m_eStatus == STATUS_NOT_INITIALIZED) {
    SysMessage("COnlineFriendsList::GetFriendsList - WARNING! Friends list was not initialized\n");
    return nullptr;
  }
  return m_pFriendsList[index];
}

void COnlineFriendsList::AddNewOutProposal(const char* name) {
  if (!OnlineNameIsValid(name)) {
    SysMessage("COnlineFriendsList::AddNewProposal - New Peer information invalid\n");
    return;
  }
  if (m_ProposalCount >= m_MaxFriendProposals) {
    SysMessage("COnlineFriendsList::AddNewProposal - Proposal list is FULL!!!!\n");
    return;
  }
  COnlineFriend* slot = nullptr;
  // Runs to the end even after finding a free slot, because a duplicate may sit further on. The
  // last free slot is therefore the one taken: with slots 0 and 3 of 4 in use, the name goes into
  // slot 2.
  for (u32 i = 0; i < m_MaxFriendProposals; ++i) {
    if (m_pOutProposals[i]->HasName(name)) {
      SysMessage("COnlineFriendsList::AddNewProposal - Peer already found in recent peer list.\n");
      return;
    }
    if (!m_pOutProposals[i]->m_bActiveFriend) {
      slot = m_pOutProposals[i];
    }
  }
  if (slot == nullptr) {
    SysMessage("COnlineFriendsList::AddNewProposal - Could not add a proposal to the alredy crowded list.\n");
    return;
  }
  slot->SetFriendName(name);
  slot->m_bActiveFriend = true;
  ++m_ProposalCount;
}

void COnlineFriendsList::RemoveOutProposal(const char* name) {
  for (u32 i = 0; i < m_MaxFriendProposals; ++i) {
    if (m_pOutProposals[i]->HasName(name)) {
      m_pOutProposals[i]->m_bActiveFriend = false;
      // The name must go too: AddNewOutProposal() compares names without looking at the flag, so
      // an old name would block a new proposal to the same player.
      m_pOutProposals[i]->SetFriendName("");
      --m_ProposalCount;
      return;
    }
  }
}
