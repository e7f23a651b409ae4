// A user's friends list: friends and received proposals (filled by the platform), the
// proposals this user sent, the friend chosen on screen, and the enumeration state.
#pragma once

#include "Console/Types.h"

class COnlineUser;

// One entry of a list. The lists keep these objects and reuse them through Clear() and the
// setters, so a pointer to an entry can later stand for another player.
class COnlineFriend {
 public:
  static constexpr u32 ms_MaxNameLength = 32;

  COnlineFriend();
  virtual ~COnlineFriend() = default;
  virtual bool IsSameFriend(const COnlineFriend* other) = 0;
  virtual void Clear();
  virtual void SetFriendName(const char* name);
  virtual void SetIsOnline(bool online) { m_bIsOnline = online; }
  virtual void SetPendingInvite(bool pending) { m_bPendingInvite = pending; }
  virtual void SetFriendshipProposal(bool proposal) { m_FriendshipProposal = proposal; }

  // The name as a terminated string: a 32-character name fills the array without one.
  void GetFriendName(char (&out)[ms_MaxNameLength + 1]) const;
  // Case-insensitive comparison of at most 32 characters.
  bool HasName(const char* name) const;
  // The first character is enough, because SetFriendName("") fills the whole array with zeros.
  bool HasEmptyName() const { return m_FriendName[0] == '\0'; }

  char m_FriendName[ms_MaxNameLength];
  bool m_bIsOnline;
  bool m_FriendshipProposal;
  bool m_bPendingInvite;
  // Marks a slot in use among the sent proposals and the recent players.
  bool m_bActiveFriend;
};

// The base class holds the storage and the enumeration state. The derived platform class carries
// out the requests and reports its results through the status getters and UpdateFriends().
class COnlineFriendsList {
 public:
  // Init() leads to idle, StartEnumeration() to enumerating, and a true UpdateFriends() from there
  // to updated. ResetReadList() goes back to enumerating, StopEnumeration() to idle.
  enum FRIEND_LIST_STATUS { STATUS_NOT_INITIALIZED = 0, STATUS_LIST_IDLE = 1, STATUS_ENUMERATING = 2, STATUS_FRIENDS_UPDATED = 3 };
  enum ProposalState {
    PROPOSAL_IDLE = 0,
    PROPOSAL_PROCESSING = 1,
    PROPOSAL_SUCCESS = 2,
    PROPOSAL_FRIENDSHIP_EXISTS = 3,
    PROPOSAL_PROPOSAL_EXISTS = 4,
    PROPOSAL_INCOMING_PROPOSAL_EXISTS = 5,
    PROPOSAL_ERROR = 6,
  };
  enum FRIEND_RESPONSE_STATUS {
    STATUS_FRIEND_RESPONSE_IDLE = 0,
    STATUS_FRIEND_RESPONSE_PROCESSING = 1,
    STATUS_FRIEND_RESPONSE_COMPLETE = 2,
    STATUS_FRIEND_RESPONSE_ALREADY_CURRENT_SESSION = 3,
    STATUS_FRIEND_RESPONSE_ERROR = 4,
  };
  enum REMOVE_FRIEND_STATUS { STATUS_REMOVE_IDLE = 0, STATUS_REMOVE_PROCESSING = 1, STATUS_REMOVE_COMPLETE = 2, STATUS_REMOVE_ERROR = 3 };
  enum INVITE_SEND_STATUS {
    STATUS_SEND_INVITE_IDLE = 0,
    STATUS_SEND_INVITE_PROCESSING = 1,
    STATUS_SEND_INVITE_COMPLETE = 2,
    STATUS_SEND_INVITE_ERROR = 3,
  };

  explicit COnlineFriendsList(COnlineUser* parent);
  virtual ~COnlineFriendsList();
  virtual bool SortFriendList() const { return false; }
  virtual INVITE_SEND_STATUS GetInviteSendStatus() = 0;
  virtual REMOVE_FRIEND_STATUS GetRemoveStatus() = 0;
  virtual FRIEND_RESPONSE_STATUS GetResponseStatus() = 0;
  virtual void ProposeFriendship(const char* nickname) = 0;
  virtual void CancelProposal(const char* name) = 0;
  virtual void Init(unsigned long maxFriends, unsigned long maxProposals);
  virtual void Reset();
  virtual void AcceptInvite(unsigned long index) = 0;
  virtual void DeclineInvite(unsigned long index) = 0;
  virtual void InviteFriend(unsigned long index) = 0;
  virtual void RemoveFriend(unsigned long) {}
  virtual void AcceptProposal(unsigned long index) = 0;
  virtual void DeclineProposal(unsigned long index) = 0;
  virtual void SelectFriend(const char* name) = 0;
  // Update() calls this in the idle state too, and COnlineUser::UserLoggedOn() calls it directly,
  // so an implementation must go by the status it is given.
  virtual bool UpdateFriends(FRIEND_LIST_STATUS status) = 0;

  // Also true when an enumeration is already running; false means that Init() has not succeeded
  // yet.
  bool StartEnumeration();
  void StopEnumeration();
  void ResetReadList();
  void Update();
  // Null before Init(). The index counts through friends and received proposals together, from 0
  // to m_MaxFriends + m_MaxFriendProposals - 1.
  COnlineFriend* GetFriend(int index) const;
  void AddNewOutProposal(const char* name);
  void RemoveOutProposal(const char* name);

  // Owned by the list, with every entry allocated up front, so a non-null entry does not mean that
  // a friend is there.
  COnlineFriend** m_pFriendsList;
  u32 m_FriendCount;
  u32 m_PendingFriendCount;
  u32 m_MaxFriends;
  u32 m_MaxFriendProposals;
  // An object of its own, owned by the list, and not a pointer into m_pFriendsList.
  COnlineFriend* m_pSelectedFriend;
  // Null when m_MaxFriendProposals is 0, so check it or loop up to that limit.
  COnlineFriend** m_pOutProposals;
  u32 m_ProposalCount;
  ProposalState m_OutProposalStatus;
  COnlineUser* m_Parent;
  FRIEND_LIST_STATUS m_eStatus;
  bool m_ProposalListInitialized;

 private:
  void DestroyFriends();
};

// A name the front end accepts: not null and at most 32 characters.
bool OnlineNameIsValid(const char* name);
