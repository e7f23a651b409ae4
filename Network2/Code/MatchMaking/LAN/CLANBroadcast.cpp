/*
 * Carries the LAN search over UDP for both sides. An asker calls Init, OpenQuery and SendRequest,
 * then ReceiveResponse until it returns false; a host calls Init and OpenListener, then
 * AnswerRequests regularly. One object plays one role at a time, since each open call closes the
 * sockets of the previous one. The nonce made by OpenQuery ties answers to the running query.
 */
#include "MatchMaking/LAN/CLANBroadcast.h"

#include "Console/OS/OSTime.h"
#include "Console/SO/SO.h"
#include "MatchMaking/CNetSessionInfo.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"

namespace {
// Datagrams taken per call, so a flood cannot hold the frame.
const u32 kMaxDatagramsPerCall = 64;
}  // namespace

CLANBroadcast::CLANBroadcast() : m_iTitleID(0), m_iNonce(0), m_iSocket(-1), m_iReplySocket(-1), m_iPort(0),
      m_iAnswerWindowStart(0), m_iAnswersInWindow(0) {}

CLANBroadcast::~CLANBroadcast() { Close(); }

void CLANBroadcast::Init(u16 port, u32 titleID) {
  Close();
  m_iPort = port;
  m_iTitleID = titleID;
}

u32 CLANBroadcast::NewNonce() {
  static u32 s_iCounter = 0;
  // The counter makes calls within the same clock tick differ: its product with an odd constant
  // does not repeat until the counter wraps, and the mixing steps below map different inputs to
  // different results.
  u32 x = static_cast<u32>(OSGetTime()) ^ (++s_iCounter * 0x9E3779B9u);
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  return x;
}

bool CLANBroadcast::OpenQuery() {
  Close();
  m_iSocket = SOUdpOpen(0);
  if (m_iSocket < 0) {
    return false;
  }
  if (!SOUdpEnableBroadcast(m_iSocket)) {
    Close();
    return false;
  }
  m_iNonce = NewNonce();
  return true;
}

bool CLANBroadcast::OpenListener() {
  Close();
  m_iSocket = SOUdpOpenBroadcastListener(m_iPort);
  m_iReplySocket = SOUdpOpen(0);
  // Both sockets are tried before the check; Close skips whichever one failed to open.
  if (m_iSocket < 0 || m_iReplySocket < 0) {
    Close();
    return false;
  }
  return true;
}

void CLANBroadcast::Close() {
  if (m_iSocket >= 0) {
    SOUdpClose(m_iSocket);
    m_iSocket = -1;
  }
  if (m_iReplySocket >= 0) {
    SOUdpClose(m_iReplySocket);
    m_iReplySocket = -1;
  }
}

bool CLANBroadcast::SendRequest() {
  u32 broadcast = 0;
  if (m_iSocket < 0 || !SOGetBroadcastAddress(&broadcast)) {
    return false;
  }
  CNetBuffer buffer(m_aMessageBuffer, sizeof m_aMessageBuffer);
  buffer << REQUEST_ID << m_iTitleID << m_iNonce;
  // Three u32 values make 12 bytes; a partial send counts as failure.
  return SOUdpSendTo(m_iSocket, broadcast, m_iPort, buffer.GetFilledBuffer(), buffer.GetFilledSize()) ==
         static_cast<s32>(REQUEST_SIZE);
}

bool CLANBroadcast::ReceiveResponse(CNetSessionInfo& session) {
  for (u32 i = 0; i < kMaxDatagramsPerCall && m_iSocket >= 0; ++i) {
    u32 fromAddr = 0;
    u16 fromPort = 0;
    const s32 got = SOUdpReceiveFrom(m_iSocket, m_aMessageBuffer, sizeof m_aMessageBuffer, &fromAddr, &fromPort);
    if (got <= 0) {
      return false;
    }
    if (ParseResponse(m_aMessageBuffer, static_cast<u32>(got), m_iTitleID, m_iNonce, session)) {
      // Only the address comes from the datagram. The port stays the advertised one, because
      // fromPort belongs to the host's reply socket and not to its game transport.
      session.m_conInfo.m_Addr = fromAddr;
      return true;
    }
    SysWarning("CLANBroadcast::ReceiveResponse - dropped a malformed or foreign answer.\n");
  }
  return false;
}

void CLANBroadcast::AnswerRequests(const CNetSessionInfo& session) {
  alignas(4) static u8 s_aResponse[MESSAGE_BUFFER_SIZE];
  for (u32 i = 0; i < kMaxDatagramsPerCall && m_iSocket >= 0; ++i) {
    u32 fromAddr = 0;
    u16 fromPort = 0;
    const s32 got = SOUdpReceiveFrom(m_iSocket, m_aMessageBuffer, sizeof m_aMessageBuffer, &fromAddr, &fromPort);
    if (got <= 0) {
      return;
    }
    u32 nonce = 0;
    if (!ParseRequest(m_aMessageBuffer, static_cast<u32>(got), m_iTitleID, &nonce) || fromPort == 0) {
      continue;
    }
    const u32 now = NetGetTime();
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x2E8 it gives
    // 1000, which opens a new window.
    if (now - m_iAnswerWindowStart >= 1000) {
      m_iAnswerWindowStart = now;
      m_iAnswersInWindow = 0;
    }
    if (m_iAnswersInWindow >= MAX_ANSWERS_PER_SECOND) {
      // Requests over the limit are still read, so they do not wait in the socket for the next
      // window: of 40 in one window, 32 are answered and 8 dropped.
      continue;
    }
    ++m_iAnswersInWindow;
    const u32 size = WriteResponse(s_aResponse, sizeof s_aResponse, m_iTitleID, nonce, session);
    if (size == 0) {
      SysWarning("CLANBroadcast::AnswerRequests - the session does not fit in an answer!\n");
      // The same session would fail to fit for every other request too, so the loop ends.
      return;
    }
    SOUdpSendTo(m_iReplySocket, fromAddr, fromPort, s_aResponse, size);
  }
}

bool CLANBroadcast::ParseRequest(const u8* pData, u32 size, u32 titleID, u32* pNonce) {
  if (size != REQUEST_SIZE) {
    return false;
  }
  CNetBuffer buffer(pData, size);
  // A new buffer counts as empty; this marks the received bytes as readable.
  buffer.AddFilledSize(size);
  u32 id = 0;
  u32 title = 0;
  // The nonce may be written even when the request is refused, so callers use it only after true.
  buffer >> id >> title >> *pNonce;
  return !buffer.m_bReadError && id == REQUEST_ID && title == titleID;
}

bool CLANBroadcast::ParseResponse(const u8* pData, u32 size, u32 titleID, u32 nonce, CNetSessionInfo& session) {
  if (size > MESSAGE_BUFFER_SIZE) {
    return false;
  }
  CNetBuffer buffer(pData, size);
  buffer.AddFilledSize(size);
  u32 id = 0;
  u32 title = 0;
  u32 answeredNonce = 0;
  buffer >> id >> title >> answeredNonce;
  if (buffer.m_bReadError || id != RESPONSE_ID || title != titleID || answeredNonce != nonce) {
    return false;
  }
  // Bytes left over after the tags also make the answer invalid.
  if (!session.Deserialize(buffer) || buffer.GetUnreadSize() != 0) {
    session.Clear();
    return false;
  }
  // 64 of 64 players passes, while 65 of 64 or a maximum of 0 does not. The address is not
  // checked, because ReceiveResponse overwrites it.
  if (session.m_iMaxPlayers == 0 || session.m_iMaxPlayers > MAX_ADVERTISED_PLAYERS ||
      session.m_iNumPlayers > session.m_iMaxPlayers || session.m_conInfo.m_Port == 0) {
    session.Clear();
    return false;
  }
  return true;
}

u32 CLANBroadcast::WriteResponse(u8* pBuffer, u32 capacity, u32 titleID, u32 nonce, const CNetSessionInfo& session) {
  CNetBuffer buffer(pBuffer, capacity);
  buffer << RESPONSE_ID << titleID << nonce;
  if (!session.Serialize(buffer) || buffer.m_bWriteError) {
    return 0;
  }
  return buffer.GetFilledSize();
}
