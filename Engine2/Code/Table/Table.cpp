#include "Table/Table.h"

CTable::CTable() : m_iName(0) {}

CTable::~CTable() {}

void CTable::SetName(u32 name) { m_iName = name; }

u32 CTable::GetName() const { return m_iName; }

void CTable::CreateMemoryPools() {}
