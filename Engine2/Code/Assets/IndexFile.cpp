/*
 * Starts an index record empty, with no token, no table name and no tables.
 */
#include "Assets/IndexFile.h"

CIndexFile::CIndexFile()
    : m_TokenLen(0),
      m_pTokenStr(nullptr),
      m_TableName(0),
      m_bDeleteTableOnDestroy(false),
      m_Table(nullptr),
      m_MaterialTable(nullptr),
      m_CGObjectTable(nullptr) {}

CIndexFile::~CIndexFile() = default;
