// A mode's search for advertised sessions: a query fills the session list and is polled.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/MatchMakingMode.h"
#include "System/Core/NamedClass.h"

class CMatchMakingQuery : public CNamedClass {
 public:
  enum EStatus {
    INVALID = 0,
    INACTIVE = 1,  // idle or finished
    IN_PROGRESS = 2,
    CANCELLED = 3,
    QUERY_ERROR = 4,
  };

  explicit CMatchMakingQuery(EMatchMakingMode eMode) : m_eMode(eMode), m_iErrorCode(0) {}
  virtual ~CMatchMakingQuery() = default;

  // type: the SysID of the kind of query (for instance "FromLastSession").
  virtual bool StartQuery(u32 type) = 0;
  virtual void Update() = 0;
  virtual EStatus GetStatus() const = 0;
  virtual void CancelQuery() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;

  EMatchMakingMode m_eMode;  // the mode it serves
  u32 m_iErrorCode;          // SysID naming the last error
};
