// A replicated object of four 32-bit values, one per group (bit g is value g), and a
// factory that holds such objects by name and says which peer may own each.
#pragma once

#include <map>
#include <memory>

#include "NetStateEngine/NetStateObject.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysID.h"

class CTestStateObject : public CNetStateObject {
 public:
  static constexpr int kNumGroups = 4;

  u32 GetType() const override { return 0x7E57AB1E; }
  bool Serialize(CNetBuffer& buffer) const override {
    for (int g = 0; g < kNumGroups; ++g) {
      if ((m_writeFlags & (1u << g)) != 0) {
        buffer << m_values[g];
      }
    }
    return !buffer.m_bWriteError;
  }
  bool Deserialize(CNetBuffer& buffer) override {
    for (int g = 0; g < kNumGroups; ++g) {
      if ((m_readFlags & (1u << g)) != 0) {
        buffer >> m_values[g];
      }
    }
    return !buffer.m_bReadError;
  }
  void Set(int group, u32 value) {
    m_values[group] = value;
    MarkUpdated(1u << group);
  }
  bool SameValues(const CTestStateObject& other) const {
    for (int g = 0; g < kNumGroups; ++g) {
      if (m_values[g] != other.m_values[g]) {
        return false;
      }
    }
    return true;
  }

  u32 m_values[kNumGroups] = {};
};

class CTestFactory : public CNetStateFactory {
 public:
  static constexpr u32 kAnyOwner = 0xFFFFFFFE;

  // An object the factory can hand out, and the one peer that may own it.
  CTestStateObject& Add(const char* pName, u32 owner = kAnyOwner) {
    const u32 name = CStringToID(pName);
    SEntry& entry = m_objects[name];
    entry.m_pObject.reset(new CTestStateObject);
    entry.m_iOwner = owner;
    return *entry.m_pObject;
  }
  // Asking for pName hands out the object of pExisting.
  void Alias(const char* pName, const char* pExisting) { m_aliases[CStringToID(pName)] = CStringToID(pExisting); }
  CTestStateObject& Object(const char* pName) { return *m_objects.at(CStringToID(pName)).m_pObject; }
  CNetStateObject* CreateStateObject(u32 name, bool) override {
    auto alias = m_aliases.find(name);
    auto it = m_objects.find(alias != m_aliases.end() ? alias->second : name);
    return it != m_objects.end() ? it->second.m_pObject.get() : nullptr;
  }
  bool AcceptsOwner(u32 name, u32 owner) override {
    auto it = m_objects.find(name);
    return it != m_objects.end() && (it->second.m_iOwner == kAnyOwner || it->second.m_iOwner == owner);
  }

 private:
  struct SEntry {
    std::unique_ptr<CTestStateObject> m_pObject;
    u32 m_iOwner;
  };
  std::map<u32, SEntry> m_objects;
  std::map<u32, u32> m_aliases;
};
