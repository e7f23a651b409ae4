/*
 * Hands out one shared card registry, built on first use, and checks the index before reading a
 * slot.
 */
#include "Game/Code/Components/3DCards.h"

#include "System/Core/SysAssert.h"

C3DCards* C3DCards::Get() {
  static C3DCards s_cCards;
  return &s_cCards;
}

CAbstractComponent* C3DCards::Get3DCard(unsigned long index) const {
  SysAssert(index < static_cast<unsigned long>(kNumCards), "C3DCards::Get3DCard - card %lu out of range!\n", index);
  return m_pCardObjects[index];
}
