// An online service held in memory for tests: users with friends lists whose statuses the
// test sets, friends that are the same when their names are, and a count of updates.
#pragma once

#include "OnlineService/COnlineService.h"

class CInMemoryFriend : public COnlineFriend {
 public:
  bool IsSameFriend(const COnlineFriend* other) override;
};

class CInMemoryFriendsList : public COnlineFriendsList {
 public:
  explicit CInMemoryFriendsList(COnlineUser* parent) : COnlineFriendsList(parent) {}
  bool SortFriendList() const override { return m_bSort; }
  INVITE_SEND_STATUS GetInviteSendStatus() override { return m_eInviteSend; }
  REMOVE_FRIEND_STATUS GetRemoveStatus() override { return m_eRemove; }
  FRIEND_RESPONSE_STATUS GetResponseStatus() override { return m_eResponse; }
  void ProposeFriendship(const char* nickname) override;
  void CancelProposal(const char* name) override;
  void AcceptInvite(unsigned long index) override { Record('A', index); }
  void DeclineInvite(unsigned long index) override { Record('D', index); }
  void InviteFriend(unsigned long index) override { Record('I', index); }
  void RemoveFriend(unsigned long index) override { Record('R', index); }
  void AcceptProposal(unsigned long index) override { Record('P', index); }
  void DeclineProposal(unsigned long index) override { Record('X', index); }
  void SelectFriend(const char* name) override;
  bool UpdateFriends(FRIEND_LIST_STATUS status) override;
  // Puts a friend (or a received proposal) at the end of the filled entries.
  COnlineFriend* AddFriend(const char* name, bool online, bool invite, bool proposal);

  void Record(char action, unsigned long index);

  bool m_bSort = false;
  bool m_bChanged = false;
  int m_iUpdates = 0;
  INVITE_SEND_STATUS m_eInviteSend = STATUS_SEND_INVITE_IDLE;
  REMOVE_FRIEND_STATUS m_eRemove = STATUS_REMOVE_IDLE;
  FRIEND_RESPONSE_STATUS m_eResponse = STATUS_FRIEND_RESPONSE_IDLE;
  char m_aActions[64] = {};  // one letter and one index digit per platform action
};

class CInMemoryUser : public COnlineUser {
 public:
  CInMemoryUser() : m_cFriends(this) { m_pFriendsList = &m_cFriends; }
  ~CInMemoryUser() override { m_pFriendsList = nullptr; }
  CInMemoryFriendsList m_cFriends;
};

class CInMemoryOnlineService : public COnlineService {
 public:
  ~CInMemoryOnlineService() override;
  void Update() override;
  u32 GetMaxUsers() override { return m_iPlatformMax; }
  u32 GetMinUsers() override { return m_iPlatformMin; }
  COnlineFriend* CreateFriend() override { return new CInMemoryFriend; }
  COnlineUser* CreateUser() override;
  void OnNetStateChanged(NetState state) override { m_eLastNetState = state; }
  // Installs the service and initialises it for users.
  void Start(u32 users);
  CInMemoryUser* User(u32 index) { return static_cast<CInMemoryUser*>(GetUserByIndex(index)); }

  u32 m_iPlatformMax = 4;
  u32 m_iPlatformMin = 1;
  u32 m_iNextPad = 0;
  int m_iUpdates = 0;
  NetState m_eLastNetState = NET_STATE_INVALID;
};
