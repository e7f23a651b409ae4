/*
 * Holds, copies and serialises the description of one session. Serialize and Deserialize must name
 * the same fields in the same order, since nothing in the stream labels them. A list entry filled
 * through CopyInfo keeps the id it already had.
 */
#include "MatchMaking/CNetSessionInfo.h"

#include <cstring>

#include "NetTransport/CNetBuffer.h"

CNetSessionInfo::CNetSessionInfo() { Clear(); }

CNetSessionInfo::~CNetSessionInfo() { Clear(); }

void CNetSessionInfo::Clear() {
  m_cTags.DeleteAllItems();
  SetName(0);
  m_conInfo.Clear();
  m_gameName[0] = '\0';
  m_iNumPlayers = 0;
  m_iMaxPlayers = 0;
  m_bPasswordRequired = false;
  m_bWebCamAllowed = true;
  m_bIsInvite = false;
}

void CNetSessionInfo::CopyInfo(const CNetSessionInfo& other) {
  // memcpy must not be given overlapping ranges, which a copy onto itself would do.
  if (&other == this) {
    return;
  }
  m_conInfo = other.m_conInfo;
  m_iNumPlayers = other.m_iNumPlayers;
  m_iMaxPlayers = other.m_iMaxPlayers;
  m_bPasswordRequired = other.m_bPasswordRequired;
  m_bWebCamAllowed = other.m_bWebCamAllowed;
  m_bIsInvite = other.m_bIsInvite;
  std::memcpy(m_gameName, other.m_gameName, sizeof m_gameName);
  m_cTags.CopyTable(other.m_cTags);
}

bool CNetSessionInfo::Serialize(CNetBuffer& buffer) const {
  buffer.WriteString(m_gameName);
  buffer << m_conInfo << m_iNumPlayers << m_iMaxPlayers << m_bPasswordRequired << m_bWebCamAllowed << m_bIsInvite
         << m_cTags;
  return !buffer.m_bWriteError;
}

bool CNetSessionInfo::Deserialize(CNetBuffer& buffer) {
  Clear();
  buffer.ReadString(m_gameName, GAME_NAME_SIZE);
  buffer >> m_conInfo >> m_iNumPlayers >> m_iMaxPlayers >> m_bPasswordRequired >> m_bWebCamAllowed >> m_bIsInvite >>
      m_cTags;
  if (buffer.m_bReadError) {
    // On failure only the name is emptied here; the other fields may hold partly read values, so
    // ParseResponse clears the whole object afterwards.
    m_gameName[0] = '\0';
    return false;
  }
  return true;
}
