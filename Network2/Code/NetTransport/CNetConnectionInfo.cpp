/*
 * Writes and reads a console's address as a length-prefixed body, staged in a second CNetBuffer on
 * the stack. The writer thus knows the length before it touches the caller's buffer. The reader
 * takes the whole body off the caller's buffer before decoding it, so a body it cannot interpret
 * still leaves the stream at the next field.
 */
#include "NetTransport/CNetConnectionInfo.h"

#include "NetTransport/CNetBuffer.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"

namespace {
// Platforms whose body is the address and the port. This console's own id is among them,
// so that addresses written by another console of this kind read back.
bool HasAddressAndPortBody(u32 platform) {
  return platform == MAJOR_PLATFORM_X360 || platform == MAJOR_PLATFORM_XBOX || platform == MAJOR_PLATFORM_PS2 ||
         platform == MAJOR_PLATFORM_WIN32 || platform == MAJOR_PLATFORM_WII;
}
}  // namespace

bool CNetConnectionInfo::Serialize(CNetBuffer& buffer) const {
  u8 staging[MAX_CONNECTION_INFO_BUFFERED_SIZE];
  CNetBuffer body(staging, sizeof(staging));
  body << static_cast<s32>(g_cEngineConfig.m_eMajorPlatform) << m_Addr << m_Port;
  if (body.m_bWriteError) {
    return false;
  }
  buffer << body.GetFilledSize();
  buffer.Write(staging, body.GetFilledSize());
  return !buffer.m_bWriteError;
}

bool CNetConnectionInfo::Deserialize(CNetBuffer& buffer) {
  Clear();
  u32 length = 0;
  buffer >> length;
  if (buffer.m_bReadError) {
    return false;
  }
  // The first test keeps the copy inside staging, the second inside the bytes that arrived.
  if (length > MAX_CONNECTION_INFO_BUFFERED_SIZE || length > buffer.GetUnreadSize()) {
    SysWarning("CNetConnectionInfo::Deserialize - body of %u bytes cannot be read!\n", length);
    buffer.m_bReadError = 1;
    return false;
  }
  u8 staging[MAX_CONNECTION_INFO_BUFFERED_SIZE];
  buffer.Read(staging, length);

  CNetBuffer body(static_cast<const u8*>(staging), length);
  body.AddFilledSize(length);
  s32 platform = 0;
  body >> platform;
  u32 addr = 0;
  u16 port = 0;
  if (HasAddressAndPortBody(static_cast<u32>(platform))) {
    body >> addr >> port;
  } else if (static_cast<u32>(platform) == MAJOR_PLATFORM_PSP) {
    bool adHoc = false;
    body >> adHoc;
    if (adHoc) {
      SysWarning("CNetConnectionInfo::Deserialize - HOW DID THIS HAPPEN? A PSP sent us it's AdHoc address!\n");
      return true;
    }
    body >> addr >> port;
  } else {
    SysWarning("CNetConnectionInfo::Deserialize - WARNING! attempt to read from an unsupported platform!\n");
    return true;
  }
  // A body too short for its fields sets the error on body, not on the caller's buffer: the
  // address stays cleared and the call still succeeds.
  if (!body.m_bReadError) {
    m_Addr = addr;
    m_Port = port;
  }
  return true;
}
