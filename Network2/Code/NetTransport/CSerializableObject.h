// An object that streams itself through a CNetBuffer as a unit.
#pragma once

class CNetBuffer;

class CSerializableObject {
 public:
  virtual bool Serialize(CNetBuffer& buffer) const = 0;
  virtual bool Deserialize(CNetBuffer& buffer) = 0;

 protected:
  // Not virtual: objects are never destroyed through this interface.
  ~CSerializableObject() = default;
};
