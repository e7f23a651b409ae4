// The index record every game object carries as its first member: a token reader over a
// text file and the tables it would fill. Nothing in the system opens or fills it, so it
// stays empty for the life of its object.
#pragma once

#include "Console/Types.h"
#include "Container/TextFile.h"

class CTable;

class CIndexFile {
 public:
  // The reader closed, no table.
  CIndexFile();
  // The reader closes a file left open.
  ~CIndexFile();
  CIndexFile(const CIndexFile&) = delete;
  CIndexFile& operator=(const CIndexFile&) = delete;

  CTextFile m_TextFile;
  int m_TokenLen;
  const char* m_pTokenStr;
  u32 m_TableName;  // name id of a table in the global table
  u8 m_bDeleteTableOnDestroy;
  CTable* m_Table;
  CTable* m_MaterialTable;
  CTable* m_CGObjectTable;
};
