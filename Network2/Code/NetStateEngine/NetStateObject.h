// A replicated state object: a named object whose state is split into up to 32 groups
// (bits of a mask). Changing code marks the groups it changed; the state engine sends the
// marked groups of attached objects and applies received ones through Serialize and
// Deserialize, which handle exactly the groups in m_writeFlags and m_readFlags. Offline,
// objects are never attached and MarkUpdated records nothing.
//
// The factory makes objects by name for the engine: for objects this peer adds and for the
// copies of objects other peers announce. The objects belong to the factory's owner.
#pragma once

#include "Console/Types.h"
#include "NetTransport/CSerializableObject.h"
#include "System/Core/NamedClass.h"

class CNetStateEngine;

class CNetStateObject : public CNamedObject, public CSerializableObject {
 public:
  // Object flags of a copy.
  enum {
    SOF_UPDATE_OWNER_ONLY = 1,  // updates go to and come from the owner only
    SOF_READ_ONLY = 2,          // MarkUpdated is refused; updates come from the owner only
    SOF_WRITE_ONLY = 4,         // incoming updates are refused
  };
  static constexpr u32 kAllGroups = 0xFFFFFFFF;
  static constexpr u32 kNoOwner = 0xFFFFFFFF;

  // Detached: no flags, no initial state, no owner, both masks 0.
  CNetStateObject();
  // Still attached: a local object leaves its engine (the peers are told); a remote copy
  // stops the whole engine.
  ~CNetStateObject() override;

  u32 GetType() const override = 0;
  // Refused while attached.
  void SetName(u32 name) override;

  // ORs the groups into the write mask of an attached object; detached: true and nothing
  // recorded; read-only: refused (false).
  bool MarkUpdated(u32 groups);

  bool m_bIsAttached;
  bool m_bIsLocal;
  u32 m_objectFlags;
  u32 m_remoteFlags;
  bool m_bInitialStateSet;
  u32 m_iOwnerID;
  u32 m_writeFlags;  // groups waiting to be sent; kAllGroups means all
  u32 m_readFlags;   // groups of the update being applied
  u32 m_priority;    // order key of the engine's list, lower first
  CNetStateObject* m_pNext;
  CNetStateEngine* m_pEngine;  // the engine it is attached to
};

class CNetStateFactory {
 public:
  CNetStateFactory() : m_pEngine(nullptr) {}
  // Stops an engine that is running with this factory.
  virtual ~CNetStateFactory();
  // remote: a copy of an object another peer announced. Null when there is no such object.
  virtual CNetStateObject* CreateStateObject(u32 name, bool remote) = 0;
  // Whether a peer may own (announce) the object of that name; every peer by default.
  virtual bool AcceptsOwner(u32 name, u32 ownerPeerID);

  CNetStateEngine* m_pEngine;  // the engine started with it
};
