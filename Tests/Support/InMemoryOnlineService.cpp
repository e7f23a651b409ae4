/*
 * Calls on the friends list change plain fields, so a test plays the platform's part by setting
 * the next status itself and reading back what was recorded. Start installs the service and then
 * initialises it for the given number of users, and the destructor uninstalls it if it is still
 * the installed one.
 */
#include "Support/InMemoryOnlineService.h"

#include <cstdio>
#include <cstring>

bool CInMemoryFriend::IsSameFriend(const COnlineFriend* other) {
  char name[ms_MaxNameLength + 1];
  other->GetFriendName(name);
  // An empty name matches nothing, so two unfilled entries do not count as the same friend.
  return !other->HasEmptyName() && HasName(name);
}

void CInMemoryFriendsList::ProposeFriendship(const char* nickname) {
  (void)nickname;
  m_OutProposalStatus = PROPOSAL_PROCESSING;
}

void CInMemoryFriendsList::CancelProposal(const char* name) {
  (void)name;
  m_OutProposalStatus = PROPOSAL_PROCESSING;
}

void CInMemoryFriendsList::SelectFriend(const char* name) {
  for (u32 i = 0; i < m_FriendCount + m_PendingFriendCount; ++i) {
    if (m_pFriendsList[i]->HasName(name)) {
      char own[COnlineFriend::ms_MaxNameLength + 1];
      m_pFriendsList[i]->GetFriendName(own);
      // The entry's own stored name is copied; when nothing matches, the earlier selection stays.
      m_pSelectedFriend->SetFriendName(own);
      return;
    }
  }
}

bool CInMemoryFriendsList::UpdateFriends(FRIEND_LIST_STATUS) {
  ++m_iUpdates;
  // Reading the flag clears it, so one change is reported by one call.
  const bool changed = m_bChanged;
  m_bChanged = false;
  return changed;
}

COnlineFriend* CInMemoryFriendsList::AddFriend(const char* name, bool online, bool invite, bool proposal) {
  // Friends and proposals share one array, so the next free entry is at the sum of both counts,
  // which must lie within the array.
  COnlineFriend* f = m_pFriendsList[m_FriendCount + m_PendingFriendCount];
  f->SetFriendName(name);
  f->SetIsOnline(online);
  f->SetPendingInvite(invite);
  f->SetFriendshipProposal(proposal);
  f->m_bActiveFriend = true;
  ++(proposal ? m_PendingFriendCount : m_FriendCount);
  return f;
}

void CInMemoryFriendsList::Record(char action, unsigned long index) {
  // Appends to the earlier actions: accepting 2 and then removing 0 leaves "A2R0".
  const size_t at = std::strlen(m_aActions);
  std::snprintf(m_aActions + at, sizeof(m_aActions) - at, "%c%lu", action, index);
}

CInMemoryOnlineService::~CInMemoryOnlineService() {
  if (Get() == this) {
    Install(nullptr);
  }
}

void CInMemoryOnlineService::Update() {
  ++m_iUpdates;
  COnlineService::Update();
}

COnlineUser* CInMemoryOnlineService::CreateUser() {
  CInMemoryUser* user = new CInMemoryUser;
  user->m_iPadIndex = m_iNextPad++;
  return user;
}

void CInMemoryOnlineService::Start(u32 users) {
  Install(this);
  COnlineTitleData data;
  data.m_iMaxUsers = users;
  Init(&data);
}
