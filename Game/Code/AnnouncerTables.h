// Tolerant reads of the commentary's phrase tables in the global table: every missing or
// mistyped level gives null.
#pragma once

#include "Console/Types.h"

class CPokerPlayer;
class CTable;

// The global table's sub-table under id.
CTable* gAnnouncerTable(u32 id);
// table's sub-table under name; null for a null table.
CTable* gAnnouncerSubTable(const CTable* table, u32 name);
// table's i-th item when it is a table.
CTable* gAnnouncerTableAt(const CTable* table, int i);
// table's sub-table for the player's gender ("male" for SEX_MALE, else "female").
CTable* gAnnouncerGenderTable(const CTable* table, const CPokerPlayer* player);
// A random string of list (EngAsyncRandom); null when there is none.
const char* gAnnouncerRandomString(const CTable* list);
