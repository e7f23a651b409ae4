// The registry of the 52 card objects. The scene builds its cards as props and as the
// dealer's own objects, so nothing fills it: every slot stays empty.
#pragma once

#include "Console/Types.h"

class CAbstractComponent;

class C3DCards {
 public:
  static const int kNumCards = 52;

  static C3DCards* Get();
  // Slot index; 52 or more stops the program.
  CAbstractComponent* Get3DCard(unsigned long index) const;

  CAbstractComponent* m_pCardObjects[kNumCards] = {};
  int m_iCardCount = 0;

 private:
  C3DCards() {}
};
