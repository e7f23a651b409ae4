// Table text files (".vqs"): definitions "name = value;" read into a CTable. Values are
// integers, floats, a minus sign and a number, strings, names (stored as SysIDs, so true and
// false are booleans), vectors "<1, 2, 3>" of two to four numbers (two get a third 0), structs
// "{ definitions }" and arrays "[ values ]" with an optional comma after the last. Named items
// follow the table's replacing rule, so a later definition of a name replaces the earlier one
// and a struct replaces, not extends, a struct of the same name.
//
// Wherever a name stands, "SYSID_" and eight hexadecimal digits give an id that has no name,
// in the form such an id prints in, so printed tables read back. It is never remembered as a
// name, and an id below 0x10000 (which no name has) is refused.
//
// In strings a backslash takes the next character as it is, except t (tab), n (line feed)
// and up to three octal digits (one character, modulo 256); an unescaped "[" or "]" becomes the
// character 2 or 3. A parse error ends the load: it is reported with its line on the debug
// channel, and the items read before it stay in the table.
#pragma once

#include "Console/Types.h"
#include "Container/TokenFile.h"

class CTable;
class CTextFile;

class CTableTextLoader {
 public:
  CTableTextLoader();
  virtual ~CTableTextLoader();

  void Exit();
  // Reads the file into cTable, which is not emptied first; true when the whole file parsed.
  // With bRememberAllSysIDStrings every name read keeps its text for GetStringFromSysID.
  bool LoadFromFile(const char* pFilename, CTable& cTable, bool bRememberAllSysIDStrings);
  // What made the last load give nothing, for a message: "it cannot be opened", the parse
  // error and its line, or "it defines nothing".
  void DescribeProblem(char* pBuffer, int iSize) const;

  bool m_bInitialized;
  bool m_bRememberAllSysIDStrings;
  CTextFile* m_pFile;
  EToken m_eToken;
  s32 m_iTokenLen;
  const char* m_pTokenStr;
  bool m_bError;
  const char* m_pErrorString;
  // The line of the last load's parse error; 0 when it parsed or could not be opened.
  s32 m_iErrorLine = 0;
  // The top-level definitions the last load read.
  s32 m_iNumDefinitions = 0;

 private:
  // Each reader returns whether it succeeded and leaves the token after what it read.
  void GetNextToken();
  bool ReadNamedVariable(CTable& cTable, int iDepth);
  bool ReadNamedAssignment(CTable& cTable, u32 iName, int iDepth);
  bool ReadDataValue(CTable& cTable, u32 iName, int iDepth);
  bool ReadVectorValue(CTable& cTable, u32 iName);
  bool ReadTable(CTable& cTable, int iDepth);
  bool ReadArray(CTable& cTable, int iDepth);
  bool ReadString(CTable& cTable, u32 iName);
  // Whether the current token is a number short enough to convert (a parse error if not).
  bool CheckNumberLength();
  // The id of the name token, or of its raw form; false on a malformed raw id.
  bool ReadNameID(u32& iID);
  // Records the first message; always false.
  bool ParseError(const char* pMessage);
};
