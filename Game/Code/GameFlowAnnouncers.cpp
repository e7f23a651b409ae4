// The hosts' talk as the nudges poll it, and the picture-in-picture cameras.
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/HostCharactersComponent.h"
#include "Game/Code/GameFlow.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"

namespace {

// The talk's status while an abort is pending, and without hosts.
const int kHostsAborted = 666;
const int kNoHosts = 1001;

}  // namespace

void CGameFlow::SwallowLatchedA() {
  CInputSys* input = CInputSys::Get();
  for (int pad = 0; pad < input->GetNumConnectedPads(); ++pad) {
    input->m_aPads[pad].m_iLatchedUnmapped &= ~(1u << PAD_A);
  }
}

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
