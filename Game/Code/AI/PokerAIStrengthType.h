// The strength figure a later-round player plays on, chosen by the AI table's "EHSType".
#pragma once

class CHand;
class CTable;

// Effective (or none) 0, Extended 1, Full 2; any other name stops the program.
int gReadEHSType(const CTable* pTable);
// The hand's effective, extended or full strength by the type.
float gChosenStrength(const CHand* hand, int ehsType);
