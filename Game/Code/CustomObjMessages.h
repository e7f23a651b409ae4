// Messages 501 and 502 of the custom-object transfer: a peer announcing itself (and whether
// it has a custom head), and a request for the receiver's custom head.
#pragma once

#include "Console/Types.h"
#include "NetMessages/CNetMessage.h"

enum { NETMSG_CUSTOM_OBJ_TRANSFER_START = 501, NETMSG_CUSTOM_OBJ_DIGI_HEAD_REQUEST = 502 };

class CNetMsg_TransferStart : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_TransferStart)
 public:
  CNetMsg_TransferStart() : CNetMessage(NETMSG_CUSTOM_OBJ_TRANSFER_START) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  u32 m_iStartingPeer = 0;
  bool m_bHasDMHead = false;
  s32 m_sessionPlayerIndex = -1;
};

class CNetMsg_DigiHeadRequest : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_DigiHeadRequest)
 public:
  CNetMsg_DigiHeadRequest() : CNetMessage(NETMSG_CUSTOM_OBJ_DIGI_HEAD_REQUEST) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
};

class CNetBuffer;

// The room-texture file: five blocks, each a big-endian byte count and that many bytes (0:
// no texture for the slot). Read from the buffer's read position: false for a file cut short
// or with bytes after the last block.
struct SCustomRoomTextures {
  static const int kNumBlocks = 5;
  u32 m_iOffset[kNumBlocks] = {};  // of the block's bytes in the file
  u32 m_iSize[kNumBlocks] = {};
};
bool gReadCustomRoomTextures(CNetBuffer& file, SCustomRoomTextures& out);
