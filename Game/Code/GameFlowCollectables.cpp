// The collector chips that the peers at a network table wager, and their award to the
// local winner. The records come from other consoles, so each is checked before it is kept.
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Unlockables.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

// The chip series whose chips bring a professional to the roster, the chip's key of its
// professional, and the global list of professionals to add.
const u32 kProChipSeries = 0xFAD2F127;
const u32 kChipsProKey = 0xE181F1E9;
const u32 kAdditionalProsKey = 0xDFC6CF7D;
// The chip achievements a network win reports progress on, in their order.
const int kChipAchievements[] = {44, 43, 49, 42, 41, 46, 45, 51};

bool IsJoinedPeer(u32 peerId) {
  const CNetGamePeer::CPeerInfo* peer = nullptr;
  return CNetGamePeer::Get().FindPeerInfoByID(peerId, peer);
}

// The unlockable of a collector chip; false for any other id.
bool FindCollectorChip(u32 id, CUnlockable& chip) {
  const CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  return id != 0 &&
         unlockables.ValidateUnlockableType(id, eUNLOCKABLE_COLLECTOR_CHIPS) == eUNLOCKABLE_COLLECTOR_CHIPS &&
         unlockables.GetUnlockable(id, chip, eUNLOCKABLE_COLLECTOR_CHIPS);
}

}  // namespace

bool (*CGameFlow::ms_pfnIsPeerInSession)(u32 peerId) = IsJoinedPeer;

void CGameFlow::AddCollectable(unsigned long peerId, unsigned long collectableId) {
  const u32 peer = static_cast<u32>(peerId);
  const u32 id = static_cast<u32>(collectableId);
  CUnlockable chip;
  if (peer == kNoPeer || peerId > kNoPeer || !ms_pfnIsPeerInSession(peer)) {
    SysWarning("CGameFlow::AddCollectable - dropped collectable %08x of peer %08lx: not in the session\n", id, peerId);
    return;
  }
  if (collectableId > 0xFFFFFFFFul || !FindCollectorChip(id, chip)) {
    SysWarning("CGameFlow::AddCollectable - dropped collectable %08lx of peer %08x: no collector chip\n",
               collectableId, peer);
    return;
  }
  Collectable* free = nullptr;
  for (Collectable& record : m_collectables) {
    if (record.iOwner == peer) {
      record.iID = id;
      return;
    }
    if (free == nullptr && record.iOwner == kNoPeer) {
      free = &record;
    }
  }
  if (free == nullptr) {
    SysWarning("CGameFlow::AddCollectable - dropped collectable %08x of peer %08x: all %d records in use\n", id, peer,
               kMaxCollectables);
    return;
  }
  free->iID = id;
  free->iOwner = peer;
  ++m_iNumCollectables;
}

unsigned long CGameFlow::GetCollectableByPeer(unsigned long peerId) const {
  if (peerId >= kNoPeer) {
    return 0;
  }
  for (const Collectable& record : m_collectables) {
    if (record.iOwner == peerId) {
      return record.iID;
    }
  }
  return 0;
}

void CGameFlow::RemoveCollectableByPeer(unsigned long peerId) {
  if (peerId >= kNoPeer) {
    return;
  }
  for (Collectable& record : m_collectables) {
    if (record.iOwner == peerId) {
      record = Collectable{0, kNoPeer};
      --m_iNumCollectables;
    }
  }
}

void CGameFlow::ClearCollectables() {
  for (Collectable& record : m_collectables) {
    record = Collectable{0, kNoPeer};
  }
  m_iNumCollectables = 0;
}

void CGameFlow::AwardOnlineCollectables() {
  CTable* global = CTable::s_pGlobalTable;
  CTable* pros = global->AddTable(kAdditionalProsKey);
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  for (const Collectable& record : m_collectables) {
    CUnlockable chip;
    // A record is checked when it is added; the chip list may have changed since.
    if (record.iOwner == kNoPeer || !FindCollectorChip(record.iID, chip)) {
      continue;
    }
    unlockables.GiveUnlockableToUser(record.iID, UNLOCKABLE_TYPE_UNKNOWN);
    u32 pro = 0;
    if (chip.GetSeriesName() == kProChipSeries && chip.m_pUnlockableTable->TryToGetSysID(kChipsProKey, pro) &&
        pro != 0) {
      pros->AddSysIDToTail(pro);
    }
  }
  if (pros->m_pItemListHead != nullptr) {
    gPlayerManager.AddAdditionalPros(kAdditionalProsKey);
  }
  global->Delete(kAdditionalProsKey);
  for (int chip : kChipAchievements) {
    unlockables.UpdateGamerScore(eACHIEVEMENT_CHIPS, chip, false);
  }
}
