// Messages 45 to 53 of the pre-game lobby. Integers are 32 bits big-endian, flags one byte,
// tables the network buffer's table form (a byte count, then pad and image). A blueprint
// message is sent from table pointers; read, it keeps the bytes after its id (and 48 after
// its peer id) undecoded, checked only for the tables' framing, so the host can relay them
// unchanged and the receiver decodes them through the checked table reader.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"
#include "NetMessages/CNetMessage.h"

class CTable;

enum ePregameMessageID : u32 {
  NETMSG_PREGAME_PLAYER_DETAILS = 45,
  NETMSG_PREGAME_ROOM_BLUEPRINT = 46,
  NETMSG_PREGAME_DEALER_BLUEPRINT = 47,
  NETMSG_PREGAME_PLAYER_BLUEPRINT = 48,
  NETMSG_PREGAME_BLUEPRINT_ACK = 49,
  NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER = 50,
  NETMSG_PREGAME_GAME_INFO = 51,
  NETMSG_PREGAME_DATA_READY = 52,
  NETMSG_PREGAME_RANK_NOTIFY = 53,
};

class CNetMsg_PregamePlayerDetails : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PregamePlayerDetails)
 public:
  CNetMsg_PregamePlayerDetails() : CNetMessage(NETMSG_PREGAME_PLAYER_DETAILS) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  u32 m_iPeerID = 0xFFFFFFFF;
  u32 m_iCollectableWager = 0;  // 0: none
  bool m_bObserver = false;
};

// Two tables: the personal room's blueprint, then its layout.
class CNetMsg_PokerRoomBlueprint : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PokerRoomBlueprint)
 public:
  CNetMsg_PokerRoomBlueprint() : CNetMessage(NETMSG_PREGAME_ROOM_BLUEPRINT) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  const CTable* m_pBPOut = nullptr;
  const CTable* m_pLayoutOut = nullptr;
  const u8* m_pBPData = nullptr;  // the read message's bytes after the id, in its buffer
  u32 m_iBPDataSize = 0;
};

class CNetMsg_DealerBlueprint : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_DealerBlueprint)
 public:
  CNetMsg_DealerBlueprint() : CNetMessage(NETMSG_PREGAME_DEALER_BLUEPRINT) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  const CTable* m_pBPOut = nullptr;
  const u8* m_pBPData = nullptr;
  u32 m_iBPDataSize = 0;
};

// Whose blueprint, then the table; the raw bytes are preferred when there are any.
class CNetMsg_PlayerBlueprint : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PlayerBlueprint)
 public:
  CNetMsg_PlayerBlueprint() : CNetMessage(NETMSG_PREGAME_PLAYER_BLUEPRINT) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  u32 m_iPeerID = 0xFFFFFFFF;
  const CTable* m_pBPOut = nullptr;
  const u8* m_pDataIn = nullptr;
  u32 m_iDataSize = 0;
};

class CNetMsg_BlueprintAck : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_BlueprintAck)
 public:
  CNetMsg_BlueprintAck() : CNetMessage(NETMSG_PREGAME_BLUEPRINT_ACK) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
};

class CNetMsg_AutoStartTimer : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_AutoStartTimer)
 public:
  CNetMsg_AutoStartTimer() : CNetMessage(NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  u32 m_iTimeElapsed = 0;  // ms since the countdown began
};

// The host's set-up for a newcomer. The enumerations are refused outside their ranges.
class CNetMsg_GameInformation : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_GameInformation)
 public:
  CNetMsg_GameInformation() : CNetMessage(NETMSG_PREGAME_GAME_INFO) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  u32 m_netGameType = 0;
  u32 m_iLevel = 0;
  u32 m_iCChip = 0;
  u32 m_gameType = 0;
  u32 m_iBuyIn = 0;
  u32 m_iMaxPlayers = 0;
  u32 m_iNumBots = 0;
  u32 m_iMaxObservers = 0;
  u32 m_limitType = 0;
  u32 m_iMinLimit = 0;
  u32 m_iAnte = 0;
  u32 m_iBlind = 0;
  bool m_bPokerToolsAllowed = true;
  bool m_bDigiMaskAllowed = true;
};

class CNetMsg_PregameDataReady : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PregameDataReady)
 public:
  CNetMsg_PregameDataReady() : CNetMessage(NETMSG_PREGAME_DATA_READY) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
};

class CNetMsg_RankNotify : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_RankNotify)
 public:
  CNetMsg_RankNotify() : CNetMessage(NETMSG_PREGAME_RANK_NOTIFY) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  u32 m_iPeer = 0;
  u32 m_iRank = 0;
};

// Reads the tables of a blueprint message's kept bytes into the given tables (null skips
// one); false, with the tables empty, when the bytes do not hold that many sound tables.
bool gReadBlueprintData(const u8* pData, u32 size, CTable* pFirst, CTable* pSecond);
