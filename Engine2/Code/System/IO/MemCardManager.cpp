/*
 * Presents the console's single flash storage as a fixed grid of card slots. Start must run before
 * the slots are used, as it brings up the storage and writes each slot's place and manager;
 * GetMemoryCard then finds a slot by the same numbering.
 */
#include "System/IO/MemCardManager.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Console/NAND/NAND.h"
#include "System/Core/SysAssert.h"

CMemoryCard::CMemoryCard()
    : m_aFileNames(),
      m_iNumFiles(0),
      m_pManager(nullptr),
      m_eError(ERR_NONE),
      m_iPort(0),
      m_iSlot(0),
      m_aPortName(),
      m_bIsMounted(false),
      m_bChangedSincePushed(false) {}

CMemoryCardManager::CMemoryCardManager() : m_aBaseDirectory() {}

CMemoryCardManager* CMemoryCardManager::Get() {
  // Built on the first call and shared by later ones.
  static CMemoryCardManager s_cManager;
  return &s_cManager;
}

void CMemoryCardManager::Start(int, const char*, const char*) {
  // A failure is only reported; the slots are still set up.
  if (NANDInit() != NAND_RESULT_OK) {
    SysWarning("CMemoryCardManager::Start - ERROR! the flash memory cannot be used.\n");
  }
  for (int i = 0; i < kNumPorts * kSlotsPerPort; ++i) {
    CMemoryCard& card = m_aCards[i];
    card.m_pManager = this;
    // Index 6 becomes port 6 / 4 = 1, slot 6 % 4 = 2.
    card.m_iPort = i / kSlotsPerPort;
    card.m_iSlot = i % kSlotsPerPort;
    card.m_eError = CMemoryCard::ERR_NONE;
    card.m_bIsMounted = false;
  }
}

int CMemoryCard::GetMemCardFreeSpace() const {
  u64 bytes = 0;
  if (NANDGetFreeBytes(&bytes) != NAND_RESULT_OK) {
    return -1;
  }
  // Clamped before the cast, since a larger 64-bit count would not fit an int.
  return static_cast<int>(std::min<u64>(bytes, INT_MAX));
}

CMemoryCard* CMemoryCardManager::GetMemoryCard(int iPort, int iSlot) {
  SysAssert(iPort >= 0 && iPort < kNumPorts && iSlot >= 0 && iSlot < kSlotsPerPort,
            "CMemoryCardManager::GetMemoryCard - no port %d slot %d!\n", iPort, iSlot);
  return &m_aCards[iPort * kSlotsPerPort + iSlot];
}
