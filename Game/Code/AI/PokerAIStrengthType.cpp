/*
 * Turns the AI table's named strength type into a number, then uses that number to pick one of the
 * three strengths held by a hand.
 */
#include "Game/Code/AI/PokerAIStrengthType.h"

#include "Game/Code/AI/Hand.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

int gReadEHSType(const CTable* pTable) {
  u32 type = 0;
  if (!pTable->TryToGetSysID(SYSID("EHSType"), type) || type == SYSID("Effective")) {
    return 0;
  }
  if (type == SYSID("Extended")) {
    return 1;
  }
  if (type != SYSID("Full")) {
    SysError("Bad EHSType (0x%08X)", type);
  }
  return 2;
}

float gChosenStrength(const CHand* hand, int ehsType) {
  switch (ehsType) {
    case 1:
      return hand->m_ExtendedStrength;
    case 2:
      return hand->m_FullStrength;
    // Type 0 and any unexpected number fall back to the effective strength.
    default:
      return hand->m_EffectiveStrength;
  }
}
