// The hosts' talk as the nudges poll it, and the picture-in-picture cameras.
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/HostCharactersComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"

namespace {

// The talk's status while an abort is pending, and without hosts.
const int kHostsAborted = 666;
const int kNoHosts = 1001;
// The hosts' light set, and the one used where a level has none of its own.
const u32 kHostsLightSet = 0x19F92D99;
const u32 kDefaultHostsLightSet = 0x736F5E49;
const int kLoadingScreenHosts = 8;

}  // namespace

// Clears just the A bit of each connected pad's latched buttons and leaves the other latched
// presses, so the press that ended the talk isn't read again by whatever polls the pads next.
void CGameFlow::SwallowLatchedA() {
  CInputSys* input = CInputSys::Get();
  for (int pad = 0; pad < input->GetNumConnectedPads(); ++pad) {
    input->m_aPads[pad].m_iLatchedUnmapped &= ~(1u << PAD_A);
  }
}

// Returns what StartHosts returned, or 0 when the phrase table isn't found, there is no host
// component, or a host is already current. The light set is switched in every case, even when no
// talk starts.
int CGameFlow::InitAnnouncers(unsigned long phraseTableId) {
  CLightManager::SwitchToLightSet(CLightManager::DoesLightSetExist(kHostsLightSet) ? kHostsLightSet
                                                                                    : kDefaultHostsLightSet);
  CTable* phrases = nullptr;
  int started = 0;
  if (CTable::s_pGlobalTable->TryToGetTable(static_cast<u32>(phraseTableId), phrases)) {
    CShManager* shell = CShManager::Get();
    shell->EnableLoadingScreen(kLoadingScreenHosts);
    // The players' bodies make room for the hosts' while they talk.
    ReleasePlayersGeometry(true);
    // The hosts' object is built once. Later calls find it by its ID and go on using the
    // m_pHostComponent stored then.
    if (CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetHostsObjectID()) == nullptr) {
      CCompositeObject* hosts = new CCompositeObject(gGetHostsObjectID());
      hosts->AddComponent(new CHostCharactersComponent());
      hosts->Finalize();
      m_pHostComponent = static_cast<CHostCharactersComponent*>(hosts->GetComponent(COMPONENT_HOST_CHARACTERS));
    }
    if (m_pHostComponent != nullptr) {
      m_pHostComponent->InitPositions();
      // A current host means a talk is under way: it isn't restarted, started stays 0 and the HUD
      // is left alone.
      if (m_pHostComponent->m_CurrentHost == HOST_NONE) {
        started = m_pHostComponent->StartHosts(phrases);
      }
    }
    shell->DisableLoadingScreen();
  }
  if (m_pHostComponent != nullptr) {
    m_pHostComponent->InitPositions();
  }
  if (started != 0) {
    CShManager::Get()->m_bDisplayHUDOverlay = true;
    CPokerHUD* hud = CPokerHUD::Get();
    hud->FadeOutHUD();
    hud->FadeInLogo();
  }
  return started;
}

// Polled until it returns true. A pending abort outranks the hosts' own state: with m_AbortAIEvent
// at 170 the status becomes 666, so the event is cleared, A is swallowed and the talk counts as
// over. Without a host component 1001 ends it at once, so a caller can't wait forever.
bool CGameFlow::PlayAnnouncers() {
  CCompositeObjectManager::Instance()->Update();
  int status = 0;
  if (m_AbortAIEvent != 0) {
    status = kHostsAborted;
  } else if (m_pHostComponent == nullptr) {
    status = kNoHosts;
  } else {
    status = m_pHostComponent->AreHostsFinished();
  }
  if (status <= 0) {
    return false;
  }
  m_AbortAIEvent = 0;
  SwallowLatchedA();
  return true;
}

bool CGameFlow::EndAnnouncersTalking() {
  if (m_pHostComponent != nullptr) {
    m_pHostComponent->EndHosts();
  }
  return true;
}

// Takes 1 to 3, not a zero-based index. The result can be null for a valid number too, since the
// cameras aren't created without a table view.
CPIPCameraComponent* CGameFlow::GetPicInPicCam(int n) const {
  switch (n) {
    case 1:
      return m_pPIPOne;
    case 2:
      return m_pPIPTwo;
    case 3:
      return m_pPIPThree;
    default:
      SysError("CGameFlow::GetPicInPicCam - no picture-in-picture camera %d\n", n);
      return nullptr;
  }
}
