/*
 * Registers the two custom-object messages while the program's static objects are constructed,
 * turns them to and from bytes, and locates the blocks of a room-texture file.
 */
#include "Game/Code/CustomObjMessages.h"

#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {
struct CCustomObjMessageRegistration {
  CCustomObjMessageRegistration() {
    SysAssert(NetRegisterMessage<CNetMsg_TransferStart>(NETMSG_CUSTOM_OBJ_TRANSFER_START),
              "Custom-object message %u is already registered!", NETMSG_CUSTOM_OBJ_TRANSFER_START);
    SysAssert(NetRegisterMessage<CNetMsg_DigiHeadRequest>(NETMSG_CUSTOM_OBJ_DIGI_HEAD_REQUEST),
              "Custom-object message %u is already registered!", NETMSG_CUSTOM_OBJ_DIGI_HEAD_REQUEST);
  }
};
const CCustomObjMessageRegistration s_registration;
}  // namespace

bool CNetMsg_TransferStart::CreateFromBuffer(CNetBuffer& buffer) {
  // The fields are read in the order WriteToBuffer writes them; a change on one side alone would
  // misread the fields after it.
  buffer >> m_iMsgID >> m_iStartingPeer >> m_bHasDMHead >> m_sessionPlayerIndex;
  return !buffer.m_bReadError;
}

bool CNetMsg_TransferStart::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iStartingPeer << m_bHasDMHead << m_sessionPlayerIndex;
  return !buffer.m_bWriteError;
}

bool CNetMsg_DigiHeadRequest::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID;
  return !buffer.m_bReadError;
}

bool CNetMsg_DigiHeadRequest::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}

bool gReadCustomRoomTextures(CNetBuffer& file, SCustomRoomTextures& out) {
  for (int block = 0; block < SCustomRoomTextures::kNumBlocks; ++block) {
    u32 count = 0;
    file >> count;
    // The count is checked before it is used, so the advance below stays inside the file. Five
    // zero counts make a valid file of 20 bytes: the first offset is 20 - 16 = 4, the last 20 - 0
    // = 20.
    if (file.m_bReadError || count > file.GetUnreadSize()) {
      return false;
    }
    out.m_iOffset[block] = file.GetFilledSize() - file.GetUnreadSize();
    out.m_iSize[block] = count;
    file.AdvanceReadPos(static_cast<int>(count));
  }
  return file.GetUnreadSize() == 0;
}
