// The memory-card slots the shell's card-check code asks about. On the flash memory there is
// one storage, always present: every slot answers that it is inserted and mounted, and its
// free space is the flash memory's.
#pragma once

#include "Console/Types.h"

class CMemoryCardManager;

class CMemoryCard {
 public:
  enum ErrorCode {
    ERR_NONE,
    ERR_SWITCHED_CARD,
    ERR_NOT_FORMATTED,
    ERR_CARD_FULL,
    ERR_BAD_PATH,
    ERR_NOT_PERMITTED,
    ERR_NOT_INSERTED,
    ERR_UNKNOWN,
  };
  static const int kMaxFiles = 10;
  static const int kMaxFileName = 32;

  CMemoryCard();

  bool IsInserted() const { return true; }
  bool Mount() { return true; }
  bool Unmount() { return true; }
  // Bytes free for save files (at most INT_MAX); -1 when the flash memory cannot be used.
  int GetMemCardFreeSpace() const;

  char m_aFileNames[kMaxFiles][kMaxFileName];
  int m_iNumFiles;
  CMemoryCardManager* m_pManager;
  ErrorCode m_eError;
  int m_iPort;
  int m_iSlot;
  char m_aPortName[4];
  bool m_bIsMounted;
  bool m_bChangedSincePushed;
};

class CMemoryCardManager {
 public:
  static const int kNumPorts = 2;
  static const int kSlotsPerPort = 4;

  static CMemoryCardManager* Get();

  // Starts the flash memory and gives each slot its manager, port and slot; the arguments
  // (from the territory setting) are not used on this platform.
  void Start(int iTerritory, const char* pGameCode, const char* pGameName);
  // Stops the program for a port outside 0..1 or a slot outside 0..3.
  CMemoryCard* GetMemoryCard(int iPort, int iSlot);
  int GetMultiTap() const { return 1; }
  // Empty on the flash memory.
  const char* GetBaseDirectory() const { return m_aBaseDirectory; }

 private:
  CMemoryCardManager();

  char m_aBaseDirectory[14];
  CMemoryCard m_aCards[kNumPorts * kSlotsPerPort];
};
