/*
 * Parses definitions from a text file straight into a CTable by recursive descent, with one token
 * of lookahead held in the loader's members. LoadFromFile reads the first token and then hands
 * each top-level definition to the readers, which call each other for nested structs and arrays.
 * Every reader expects its first token to be current already. Any failure goes through ParseError,
 * whose flag stops the top-level loop while the false results unwind the recursion. Items are
 * added as they are parsed, so nothing is rolled back after an error.
 */
#include "Table/TableTextLoader.h"

#include <cstdio>

#include "Container/TextFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/DiscFileScope.h"
#include "System/Memory/Memory.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"

namespace {
const u32 kHeapTemp = SYSID("HeapTemp");
const char kUnescapedOpen = 2;     // what "[" becomes in a string
const char kUnescapedClose = 3;    // what "]" becomes
const int kMaxOctalDigits = 3;
const int kMinVectorSize = 2;
const int kMaxVectorSize = 4;
// The string token's text between its quotes, decoded into pOut (room for iLength bytes);
// returns the decoded length.
int DecodeString(const char* pText, int iLength, char* pOut) {
  // Each pass writes one character for at least one read, so the output never outgrows iLength.
  int iOut = 0;
  for (int i = 0; i < iLength; ++i) {
    const char c = pText[i];
    if (c == '[') {
      pOut[iOut++] = kUnescapedOpen;
    } else if (c == ']') {
      pOut[iOut++] = kUnescapedClose;
    } else if (c != '\\' || i + 1 == iLength) {
      // A backslash that is the last character has nothing to escape and is kept as it is.
      pOut[iOut++] = c;
    } else {
      const char e = pText[++i];
      if (e == 't') {
        pOut[iOut++] = '\t';
      } else if (e == 'n') {
        pOut[iOut++] = '\n';
      } else if (e >= '0' && e <= '7') {
        // The text \101 gives 1 * 64 + 0 * 8 + 1 = 65, the letter A. The text \400 gives 256,
        // which the mask turns into 0.
        u32 value = 0;
        int iDigits = 0;
        while (iDigits < kMaxOctalDigits && i < iLength && pText[i] >= '0' && pText[i] <= '7') {
          value = value * 8 + static_cast<u32>(pText[i] - '0');
          ++iDigits;
          ++i;
        }
        // The digit loop stops one past the last digit. Stepping back lets the for loop's own
        // increment land on that next character instead of skipping it.
        --i;
        pOut[iOut++] = static_cast<char>(value & 0xFF);
      } else {
        pOut[iOut++] = e;
      }
    }
  }
  return iOut;
}
}  // namespace

CTableTextLoader::CTableTextLoader()
    : m_bInitialized(false),
      m_bRememberAllSysIDStrings(false),
      m_pFile(nullptr),
      m_eToken(TOK_EOF),
      m_iTokenLen(0),
      m_pTokenStr(""),
      m_bError(false),
      m_pErrorString(nullptr) {}

CTableTextLoader::~CTableTextLoader() {
  if (m_bInitialized) {
    Exit();
  }
}

void CTableTextLoader::Exit() {
  if (!m_bInitialized) {
    SysMessage("CTableTextLoader::Exit - Not initialized!\n");
    return;
  }
  m_bInitialized = false;
}

bool CTableTextLoader::LoadFromFile(const char* pFilename, CTable& cTable, bool bRememberAllSysIDStrings) {
  CDiscFileScope cReading(pFilename);
  m_bInitialized = true;
  m_bRememberAllSysIDStrings = bRememberAllSysIDStrings;
  // The pointer is set only while a load is running, so this catches a load started inside another
  // on the same loader.
  if (m_pFile != nullptr) {
    SysError("CTableTextLoader::LoadFromFile - File already open!\n");
  }
  MemPushHeap(kHeapTemp);
  m_pFile = new CTextFile;
  MemPopHeap();
  SysAssert(m_pFile != nullptr, "CTableTextLoader::LoadFromFile - Cannot allocate file!\n");

  // The results of the previous load are cleared here, because DescribeProblem reads them after
  // the call has returned.
  m_bError = false;
  m_pErrorString = nullptr;
  m_iErrorLine = 0;
  m_iNumDefinitions = 0;
  if (!m_pFile->Open(pFilename)) {
    SysMessage("CTableTextLoader::LoadFromFile - Cannot open file %s!\n", pFilename);
    m_bError = true;
  } else {
    GetNextToken();
    while (!m_bError && m_eToken != TOK_EOF) {
      if (m_eToken == TOK_NAME) {
        // The result can be ignored: every failing path sets m_bError, which the loop tests.
        ReadNamedVariable(cTable, 0);
        ++m_iNumDefinitions;
      } else {
        ParseError("Expected variable definition");
      }
    }
    if (m_bError) {
      // The line number has to be fetched before the file object is deleted below.
      m_iErrorLine = m_pFile->GetLineNumber();
      if (m_eToken == TOK_EOF) {
        SysMessage("CTableTextLoader::LoadFromFile - %s: Unexpected EOF at line %d.\n", pFilename, m_iErrorLine);
      } else {
        SysMessage("CTableTextLoader::LoadFromFile - %s: %s at line %d, got token '%.*s'.\n", pFilename,
                   m_pErrorString != nullptr ? m_pErrorString : "Unknown error", m_iErrorLine, m_iTokenLen,
                   m_pTokenStr);
      }
    }
  }
  m_pFile->Exit();
  delete m_pFile;
  m_pFile = nullptr;
  return !m_bError;
}

void CTableTextLoader::DescribeProblem(char* pBuffer, int iSize) const {
  if (m_bError && m_iErrorLine == 0) {
    std::snprintf(pBuffer, static_cast<size_t>(iSize), "it cannot be opened");
  } else if (m_bError) {
    std::snprintf(pBuffer, static_cast<size_t>(iSize), "%s at line %d",
                  m_pErrorString != nullptr ? m_pErrorString : "Parse error", m_iErrorLine);
  } else {
    std::snprintf(pBuffer, static_cast<size_t>(iSize), "it defines nothing");
  }
}

void CTableTextLoader::GetNextToken() {
  int iLength;
  m_eToken = static_cast<EToken>(m_pFile->ReadNextToken(iLength, m_pTokenStr));
  m_iTokenLen = iLength;
}

bool CTableTextLoader::ReadNameID(u32& iID) {
  switch (gReadRawSysID(m_pTokenStr, m_iTokenLen, iID)) {
    case RAW_SYSID_NONE:
      iID = m_bRememberAllSysIDStrings ? RememberPStringToID(m_iTokenLen, m_pTokenStr)
                                       : PStringToID(m_iTokenLen, m_pTokenStr);
      return true;
    case RAW_SYSID_OK:
      return true;
    case RAW_SYSID_BAD_DIGITS:
      return ParseError("Expected eight hexadecimal digits in a raw id");
    case RAW_SYSID_TOO_LOW:
      break;
  }
  return ParseError("Raw id below 0x10000");
}

// The first message is kept because it names the original cause. Returning false lets a reader
// report and fail in one statement.
bool CTableTextLoader::ParseError(const char* pMessage) {
  if (!m_bError) {
    m_pErrorString = pMessage;
  }
  m_bError = true;
  return false;
}

bool CTableTextLoader::ReadNamedVariable(CTable& cTable, int iDepth) {
  if (m_eToken != TOK_NAME) {
    return ParseError("Expected named variable");
  }
  u32 iName;
  if (!ReadNameID(iName)) {
    return false;
  }
  if (iName == 0) {
    // The id of no name: the item would be an array element.
    return ParseError("Expected named variable");
  }
  GetNextToken();
  return ReadNamedAssignment(cTable, iName, iDepth);
}

bool CTableTextLoader::ReadNamedAssignment(CTable& cTable, u32 iName, int iDepth) {
  // Punctuation tokens carry their character code as the token value, so they compare directly
  // with a character.
  if (m_eToken != '=') {
    return ParseError("Expected '='");
  }
  GetNextToken();
  if (!ReadDataValue(cTable, iName, iDepth)) {
    return false;
  }
  // The value is already in the table at this point, so a missing semicolon fails the load but
  // leaves the item there.
  if (m_eToken != ';') {
    return ParseError("Expected ';'");
  }
  GetNextToken();
  return true;
}

bool CTableTextLoader::CheckNumberLength() {
  return m_iTokenLen < CTokenFile::kMaxValueTokenLength || ParseError("Number too long");
}

bool CTableTextLoader::ReadDataValue(CTable& cTable, u32 iName, int iDepth) {
  // Name 0 marks an array element, which is appended to the tail. ReadNamedVariable refuses a name
  // whose id is 0 for this reason.
  const bool bElement = iName == 0;
  bool bNegative = false;
  // The minus sign is a token of its own and is accepted only before a number.
  if (m_eToken == '-') {
    bNegative = true;
    GetNextToken();
    if (m_eToken != TOK_INT && m_eToken != TOK_FLOAT) {
      return ParseError("Expected data value");
    }
  }
  // The cast lets one switch mix the named tokens with plain character codes.
  switch (static_cast<int>(m_eToken)) {
    case TOK_INT: {
      if (!CheckNumberLength()) {
        return false;
      }
      int iValue;
      CTokenFile::GetIntValue(m_iTokenLen, m_pTokenStr, iValue);
      if (bNegative) {
        iValue = gNegateInt(iValue);
      }
      bElement ? cTable.AddIntegerToTail(iValue) : cTable.AddInteger(iName, iValue);
      break;
    }
    case TOK_FLOAT: {
      if (!CheckNumberLength()) {
        return false;
      }
      float fValue;
      CTokenFile::GetFloatValue(m_iTokenLen, m_pTokenStr, fValue);
      if (bNegative) {
        fValue = -fValue;
      }
      bElement ? cTable.AddFloatToTail(fValue) : cTable.AddFloat(iName, fValue);
      break;
    }
    case TOK_STRING:
      if (!ReadString(cTable, iName)) {
        return false;
      }
      break;
    case TOK_NAME: {
      u32 iValue;
      if (!ReadNameID(iValue)) {
        return false;
      }
      bElement ? cTable.AddSysIDToTail(iValue) : cTable.AddSysID(iName, iValue);
      break;
    }
    case '<':
      // The vector, struct and array readers step past their own closing token, so these cases
      // return directly. Falling through to the shared GetNextToken at the end would lose a token.
      return ReadVectorValue(cTable, iName);
    case '{':
    case '[': {
      // Top-level values have depth 0 and each table adds 1, so at most kMaxReadDepth tables can
      // nest. This also bounds the recursion.
      if (iDepth >= CTable::kMaxReadDepth) {
        return ParseError("Tables nested too deeply");
      }
      // The table is added before its contents are read, so an error inside it leaves a partly
      // filled table behind.
      CTable* pTable = bElement ? cTable.AddTableToTail() : cTable.AddTable(iName);
      // The bracket must be noted before the next token overwrites it.
      const bool bStruct = m_eToken == '{';
      GetNextToken();
      return bStruct ? ReadTable(*pTable, iDepth + 1) : ReadArray(*pTable, iDepth + 1);
    }
    default:
      return ParseError("Expected data value");
  }
  GetNextToken();
  return true;
}

bool CTableTextLoader::ReadString(CTable& cTable, u32 iName) {
  // The token is never longer than the lexer's window.
  char aText[CTokenFile::kWindowSize];
  // The offsets drop the quotes: a token of 4 characters, "ab" with its quotes, decodes from 2.
  const int iLength = DecodeString(m_pTokenStr + 1, m_iTokenLen - 2, aText);
  // The limit applies to the decoded text, so an escape such as \101 counts as one character.
  if (iLength > CStringPool::kMaxStringLength) {
    return ParseError("String too long");
  }
  // The decoded text has no terminator, so its length is passed along with it.
  if (iName == 0) {
    cTable.AddStringToTail(aText, iLength);
  } else {
    cTable.AddString(iName, aText, iLength);
  }
  return true;
}

bool CTableTextLoader::ReadVectorValue(CTable& cTable, u32 iName) {
  f32 aValues[kMaxVectorSize];
  int iCount = 0;
  GetNextToken();
  for (;;) {
    bool bNegative = false;
    if (m_eToken == '-') {
      bNegative = true;
      GetNextToken();
    }
    // A number must follow the opening bracket and every comma, so an empty vector and a trailing
    // comma are both errors, unlike in arrays.
    if (m_eToken != TOK_INT && m_eToken != TOK_FLOAT) {
      return ParseError("Expected vector data");
    }
    // This check comes before the store, so a fifth number is refused before it could be written
    // past aValues.
    if (iCount == kMaxVectorSize) {
      return ParseError("Too many data elements in vector");
    }
    if (!CheckNumberLength()) {
      return false;
    }
    f32 fValue;
    if (m_eToken == TOK_INT) {
      int iValue;
      CTokenFile::GetIntValue(m_iTokenLen, m_pTokenStr, iValue);
      fValue = static_cast<f32>(iValue);
    } else {
      CTokenFile::GetFloatValue(m_iTokenLen, m_pTokenStr, fValue);
    }
    aValues[iCount++] = bNegative ? -fValue : fValue;
    GetNextToken();
    if (m_eToken == ',') {
      GetNextToken();
    } else if (m_eToken == '>') {
      break;
    } else {
      return ParseError("Expected '>'");
    }
  }
  if (iCount < kMinVectorSize) {
    return ParseError("Expected 2, 3 or 4 elements in vector");
  }
  GetNextToken();
  // <1, 2> becomes the three-part vector 1, 2, 0, while <1, 2, 3, 4> takes the four-part branch
  // with fZ = 3.
  const f32 fZ = iCount >= 3 ? aValues[2] : 0.0f;
  if (iCount == kMaxVectorSize) {
    iName == 0 ? cTable.AddVec4fToTail(aValues[0], aValues[1], fZ, aValues[3])
               : cTable.AddVec4f(iName, aValues[0], aValues[1], fZ, aValues[3]);
  } else {
    iName == 0 ? cTable.AddVec3fToTail(aValues[0], aValues[1], fZ) : cTable.AddVec3f(iName, aValues[0], aValues[1], fZ);
  }
  return true;
}

bool CTableTextLoader::ReadTable(CTable& cTable, int iDepth) {
  // An empty struct is accepted. The end of the file is neither a brace nor a name, so an unclosed
  // struct ends in an error rather than looping.
  while (m_eToken != '}') {
    if (m_eToken != TOK_NAME) {
      return ParseError("Expected struct data");
    }
    if (!ReadNamedVariable(cTable, iDepth)) {
      return false;
    }
  }
  GetNextToken();
  return true;
}

bool CTableTextLoader::ReadArray(CTable& cTable, int iDepth) {
  // Testing for the bracket again after a comma is what allows [1, 2,] and also the empty array.
  while (m_eToken != ']') {
    if (!ReadDataValue(cTable, 0, iDepth)) {
      return false;
    }
    if (m_eToken == ']') {
      break;
    }
    if (m_eToken != ',') {
      return ParseError("Expected ','");
    }
    GetNextToken();
  }
  GetNextToken();
  return true;
}
