// Token files: a text file read whole into memory and handed out as tokens through a 4 KB
// window, with line counting. The scanner itself belongs to a derived class (CTextFile).
#pragma once

#include "Console/Types.h"
#include "System/File/MemoryFile.h"

// Token codes: 0 to 255 are single characters, returned as their codes.
enum EToken {
  TOK_ERROR = 256,  // a token too long for the window; otherwise left to callers
  TOK_EOF = 257,
  TOK_INT = 258,  // integer or character constant
  TOK_FLOAT = 259,
  TOK_STRING = 260,  // the text includes both quotes
  TOK_NAME = 261,
};

// -iValue, wrapping for the smallest int (atoi's values reach it).
inline int gNegateInt(int iValue) { return static_cast<int>(0u - static_cast<u32>(iValue)); }

class CTokenFile {
 public:
  static constexpr int kWindowSize = 4096;
  // The window is refilled when the scan reaches this many bytes before its end, so a token
  // can be at most kWindowSize - kRefillMargin bytes long.
  static constexpr int kRefillMargin = 256;
  // Token texts given to the value functions must be shorter than this.
  static constexpr int kMaxValueTokenLength = 64;

  // The reading state of one open file.
  class CTokenStatus {
   public:
    explicit CTokenStatus(CTokenStatus* pLink);
    // Frees the window.
    ~CTokenStatus();
    CTokenStatus(const CTokenStatus&) = delete;
    CTokenStatus& operator=(const CTokenStatus&) = delete;

    // Drops the bytes before the current token, moving the rest to the window's start, and
    // reads more of the file after them; at the file's end a line feed is appended. Returns
    // pCursor moved with the bytes. Nothing changes once the file's end has been read.
    u8* FillBuffer(u8* pCursor);

    CTokenStatus* m_pLink;
    s32 m_iLineNumber;
    s32 m_iToken;
    u8* m_pToken;
    u8* m_pCursor;
    u8* m_pBufferStart;
    u8* m_pBufferLine;
    u8* m_pBufferMark;
    u8* m_pBufferFill;
    u8* m_pBufferEnd;
    u8* m_pBufferEOF;  // just past the appended line feed; null until the file's end is read
    CMemoryFile m_cFile;
  };

  CTokenFile();
  // Slot 0: the scanner, which leaves the token in m_pToken..m_pCursor and returns its code.
  virtual int ScanForToken() = 0;
  virtual ~CTokenFile();

  // Fatal when already initialised.
  bool Init();
  void Exit();
  // Reads the whole file into memory (heap "HeapTemp"); an open file is closed first. False
  // leaves the reader as it was.
  bool Open(const char* fileName);
  bool Close();

  // The next token's code, its text (valid until the next call) and length; TOK_EOF, again
  // and again, at the end or without an open file.
  int ReadNextToken(int& iTokenLen, const char*& pTokenStr);
  // From 1; 0 without an open file.
  int GetLineNumber() const;

  // iLength bytes and a NUL (just the NUL for a length of 0 or less).
  static void CopyToken(char* dest, const char* pToken, int iLength);
  // atoi and atof of the token text: only leading decimal digits count for integers, so a
  // hexadecimal or character constant has the value 0. A text of kMaxValueTokenLength
  // characters or more is fatal.
  static bool GetIntValue(int iTokenLen, const char* pTokenStr, int& iValue);
  static bool GetFloatValue(int iTokenLen, const char* pTokenStr, float& fValue);

 protected:
  bool m_bInitialized;
  bool m_bOpen;
  CTokenStatus* m_pStatus;
};
