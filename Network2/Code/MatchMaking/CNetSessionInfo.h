// One advertised network game session: its id (the object's name), where to connect,
// the game's name, player counts, flags and free-form tags.
#pragma once

#include "Console/Types.h"
#include "NetTransport/CNetConnectionInfo.h"
#include "NetTransport/CSerializableObject.h"
#include "System/Core/NamedObjectWithTags.h"

class CNetSessionInfo : public CNamedObjectWithTags, public CSerializableObject {
 public:
  static constexpr u32 GAME_NAME_SIZE = 21;  // 20 characters and the NUL

  CNetSessionInfo();
  ~CNetSessionInfo() override;

  // No tags, id 0, no address, no name, no players, no password, webcam allowed, no invite.
  void Clear();
  // Everything but the session id; copying onto itself does nothing.
  void CopyInfo(const CNetSessionInfo& other);

  // The session id does not travel. Reading clears first and succeeds when the buffer has no
  // read error.
  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;

  CNetConnectionInfo m_conInfo;
  char m_gameName[GAME_NAME_SIZE];
  u32 m_iNumPlayers;
  u32 m_iMaxPlayers;
  bool m_bPasswordRequired;
  bool m_bWebCamAllowed;
  bool m_bIsInvite;

  CNetSessionInfo(const CNetSessionInfo&) = delete;
  CNetSessionInfo& operator=(const CNetSessionInfo&) = delete;
};
