// A level's node file: a table text file whose table NodeArray groups the level's placed
// points by node type. One file is loaded into the global table at a time; a caller opens
// one type, reads fields of its nodes by position, and closes it, optionally deleting it.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "System/Core/SysID.h"

class CTable;

class CNodeManager {
 public:
  static const u32 kNodeArray = SYSID("NodeArray");

  static CNodeManager* Instance();

  // Adds the file's top-level items to the global table. False, with the global table as it
  // was, when the file cannot be read or parsed or holds no NodeArray table (that one logs
  // "File %s is formatted incorrectly."). A null name or a file already loaded stop the program.
  bool Load(const char* fileName);
  // Removes NodeArray from the global table; the file's other items stay.
  void Unload();
  // Opens a type and returns its node count; 0, and nothing open, when it is absent.
  u32 BeginLoadingNodeInfo(u32 nodeType);
  // With bDelete the open type leaves NodeArray; deleting the last one unloads the file.
  void FinishLoadingNodeInfo(bool bDelete);
  u32 GetNumberOfNodes(u32 nodeType) const;

  // Field of node `node` of the open type. An absent field, one of another kind, or an entry
  // of the type that is not a table gives the empty value (zero vector, false, 0, null). A
  // node beyond the type's count stops the program; GetSysID answers 0 there.
  const CVec3f& GetVector(u32 field, u32 node) const;
  bool GetBoolean(u32 field, u32 node) const;
  f32 GetFloat(u32 field, u32 node) const;
  s32 GetInteger(u32 field, u32 node) const;
  const char* GetString(u32 field, u32 node) const;
  u32 GetSysID(u32 field, u32 node) const;
  // The open type's node at that position, null when there is none or it is not a table.
  const CTable* GetNode(u32 node) const;

  u8 m_FileIsLoaded = 0;
  CTable* m_CheckPointTable = nullptr;
  u32 m_CurrentType = 0;

 private:
  CNodeManager() {}
  // GetNode after asserting that the position is one of the open type's nodes.
  const CTable* GetCountedNode(u32 node) const;
};
