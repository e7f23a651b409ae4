// What a sender offers: the file's type and name (SysIDs), the target rate in kbit/s and
// the size in bytes. On the wire: the four values in that order, each a big-endian u32.
#pragma once

#include "Console/Types.h"
#include "NetTransport/CSerializableObject.h"

class CNetFileRequest : public CSerializableObject {
 public:
  CNetFileRequest() : m_iType(0), m_iName(0), m_iBitrate(0), m_iFileSize(0) {}
  CNetFileRequest(u32 iType, u32 iName, u32 iBitrate, u32 iFileSize)
      : m_iType(iType), m_iName(iName), m_iBitrate(iBitrate), m_iFileSize(iFileSize) {}
  virtual ~CNetFileRequest() = default;

  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;

  u32 m_iType;
  u32 m_iName;
  u32 m_iBitrate;
  u32 m_iFileSize;
};
