// The scene's four cameras: the table camera on viewport 0 and the three picture-in-picture
// cameras on viewports 1 to 3.
#include "Camera/Camera.h"
#include "Camera/CameraAnimation.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/InputComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
const u32 kPokerCameraObject = 0x9A311439;
const u32 kPIPCameraObjects[3] = {0x3F2FB9DE, 0x5489B549, 0xA3669A19};
const char kPIPFlights[] = "Levels/PIPCameras.vqs";
}  // namespace

// Without a graphics device's table view (tools, tests) there are no cameras.
void CGameFlow::CreateCameraObjects() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CCamera* camera = gfx != nullptr ? gfx->GetCamera(0) : nullptr;
  if (camera == nullptr || camera->m_Camera == nullptr) {
    return;
  }
  CCompositeObject* object = new CCompositeObject(kPokerCameraObject);
  // The camera's clips reach the view only when the channels finish the camera's pose.
  CAnimControlComponent* control = new CAnimControlComponent(true);
  object->AddComponent(control);
  CCameraComponent* view = new CCameraComponent();
  object->AddComponent(view);
  CInputComponent* input = new CInputComponent(1);
  object->AddComponent(input);
  m_pPokerCam = new CPokerCameraComponent();
  object->AddComponent(m_pPokerCam);
  object->AddComponent(new CCameraAnimComponent());
  object->Finalize();
  control->UpdateObject(camera);
  view->EnableFreeRotate(false);
  view->EnableFreeTranslate(false);
  view->SetHFOV(1, 60.0f);
  input->SetPad(gGetDefaultControlPadNumber());
  // Until a camera mode plays its clip: from behind the player's seat onto the table's centre.
  camera->LookAt(CVec3f(0.0f, 190.0f, 280.0f), CVec3f(0.0f, 100.0f, -20.0f), CVec3f(0.0f, -1.0f, 0.0f));

  // The picture-in-picture cameras' flights (the front end's screens load their own).
  CCameraAnimationManager::Instance().LoadAnimationFile(kPIPFlights);
  CPIPCameraComponent** pips[3] = {&m_pPIPOne, &m_pPIPTwo, &m_pPIPThree};
  for (int n = 0; n < 3; ++n) {
    CCompositeObject* pip = new CCompositeObject(kPIPCameraObjects[n]);
    pip->AddComponent(new CCameraComponent(n + 1));
    pip->AddComponent(new CCameraAnimComponent());
    *pips[n] = new CPIPCameraComponent();
    pip->AddComponent(*pips[n]);
    pip->Finalize();
  }
}

void CGameFlow::DestroyCameraObjects() {
  CCompositeObjectManager* objects = CCompositeObjectManager::Instance();
  delete objects->GetCompositeObjectByID(kPokerCameraObject);
  for (u32 id : kPIPCameraObjects) {
    delete objects->GetCompositeObjectByID(id);
  }
  m_pPokerCam = nullptr;
  m_pPIPOne = nullptr;
  m_pPIPTwo = nullptr;
  m_pPIPThree = nullptr;
}
