/*
 * Turns the platform layer's polled camera state into flags, events and pictures ready to draw.
 * Init must run first, since a resolution other than RES_INVALID is what counts as initialized;
 * Update is then called regularly and compares the device's state with m_bIsConnected to notice
 * plugging and unplugging. Local frames are fetched only while the camera is both connected and
 * active. The flags change before the matching event goes out, so a handler that calls back in
 * sees the new state.
 */
#include "System/WebCam/WebCam.h"

#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
// The service of Get(), until it is destroyed at exit; a handler destroyed after it (a static
// object built before it) has no list left to leave.
CWebCam* s_pService = nullptr;
}  // namespace

CWebCam::CEventHandler::~CEventHandler() {
  // Get() is not used here, as it would build the service just to leave it, or return one already
  // destroyed.
  if (s_pService != nullptr) {
    s_pService->RemoveEventHandler(this);
  }
}

CWebCam* CWebCam::Get() {
  static CWebCam s_cWebCam;
  s_pService = &s_cWebCam;
  return &s_cWebCam;
}

CWebCam::CWebCam()
    : m_pEventHandlers(),
      m_pChatObject(nullptr),
      m_iTargetWidth(0),
      m_iTargetHeight(0),
      m_eResolution(RES_INVALID),
      m_eZoom(ZOOM_1X),
      m_bIsActive(false),
      m_bIsConnected(false),
      m_localTarget(),
      m_iNumRemoteTargets(0),
      m_pRemoteTargets(nullptr),
      m_bMirrorDisplay(false),
      m_iMaxRemotePeers(0) {}

CWebCam::~CWebCam() {
  Close();
  if (s_pService == this) {
    s_pService = nullptr;
  }
}

void CWebCam::GetResolutionSize(EResolution resolution, u32& width, u32& height) {
  static const u32 s_aSizes[][2] = {{0, 0},     {160, 112}, {160, 120}, {176, 144}, {320, 240},
                                    {352, 288}, {640, 480}, {960, 720}, {1280, 960}};
  const u32 index = resolution <= RES_1280X960 ? resolution : 0;
  width = s_aSizes[index][0];
  height = s_aSizes[index][1];
}

void CWebCam::Init(EResolution resolution, u32 remoteTargets, u32 maxRemotePeers, EZoomFactor zoom) {
  if (IsInitialized()) {
    SysMessage("CWebcam is already initialized.\n");
    return;
  }
  // Set before PlatformInit, which reads m_eResolution for the picture's size.
  m_eResolution = resolution;
  m_eZoom = zoom;
  m_iNumRemoteTargets = remoteTargets;
  m_pRemoteTargets = remoteTargets == 0 ? nullptr : new CamTargetInfo[remoteTargets]();
  m_iMaxRemotePeers = maxRemotePeers;
  PlatformInit();
}

void CWebCam::ReleaseLocalTarget() { m_localTarget.bDisplayable = false; }

// Sends no event and leaves the handlers on the list, so they serve again after the next Init.
void CWebCam::Close() {
  if (!IsInitialized()) {
    return;
  }
  if (m_bIsActive) {
    PlatformDeactivateCamera();
    ReleaseLocalTarget();
  }
  PlatformClose();
  ReleaseLocalTarget();
  delete[] m_pRemoteTargets;
  m_pRemoteTargets = nullptr;
  m_iNumRemoteTargets = 0;
  m_bIsActive = false;
  m_bIsConnected = false;
  // Ends the initialized state, so a second Close does nothing and Init may run again.
  m_eResolution = RES_INVALID;
}

void CWebCam::Update() {
  if (!IsInitialized()) {
    return;
  }
  PlatformUpdate();
  const bool connected = PlatformEnumCameraConnection();
  if (connected && !m_bIsConnected) {
    SysMessage("CWebCam::Update - Detected webcam device\n");
    m_bIsConnected = true;
    DispatchEvent(EVENT_CAMERA_CONNECTED);
  } else if (!connected && m_bIsConnected) {
    SysMessage("CWebCam::Update - Webcam unplugged\n");
    // Goes first, so that handlers hear EVENT_CAMERA_DEACTIVATED, if the camera was on, before
    // EVENT_CAMERA_DISCONNECTED.
    DeactivateLocalCamera(false);
    m_bIsConnected = false;
    DispatchEvent(EVENT_CAMERA_DISCONNECTED);
  }
  if (m_bIsConnected && m_bIsActive && PlatformUpdateLocalImage()) {
    m_localTarget.bDisplayable = true;
    if (m_pChatObject != nullptr) {
      m_pChatObject->OnLocalVideoUpdated();
    }
  }
  for (u32 i = 0; m_pChatObject != nullptr && i < m_iNumRemoteTargets; ++i) {
    // A false answer leaves the flag alone, so an earlier picture stays ready until
    // ResetRemoteTarget clears it.
    if (m_pChatObject->UpdateRemoteTarget(i, m_pRemoteTargets[i].target)) {
      m_pRemoteTargets[i].bDisplayable = true;
    }
  }
}

bool CWebCam::AddEventHandler(CEventHandler* handler) {
  if (handler == nullptr) {
    return false;
  }
  CEventHandler** freeSlot = nullptr;
  // The scan goes on past the first free slot, since the handler may already sit in a later one.
  for (CEventHandler*& slot : m_pEventHandlers) {
    if (slot == handler) {
      SysMessage("CWebCam::AddEventHandler - WARNING! Event handler already on list!\n");
      return false;
    }
    if (slot == nullptr && freeSlot == nullptr) {
      freeSlot = &slot;
    }
  }
  if (freeSlot == nullptr) {
    return false;
  }
  *freeSlot = handler;
  // A late handler is told the current state, in the order the events would have come.
  if (IsInitialized()) {
    if (m_bIsConnected) {
      handler->OnWebCamStatusEvent(EVENT_CAMERA_CONNECTED);
    }
    if (m_bIsActive) {
      handler->OnWebCamStatusEvent(EVENT_CAMERA_ACTIVATED);
    }
  }
  return true;
}

bool CWebCam::RemoveEventHandler(CEventHandler* handler) {
  for (CEventHandler*& slot : m_pEventHandlers) {
    // Without the null test, a null handler would match a free slot and count as removed.
    if (slot == handler && handler != nullptr) {
      slot = nullptr;
      return true;
    }
  }
  return false;
}

bool CWebCam::ActivateLocalCamera() {
  if (!IsInitialized()) {
    SysMessage("CWebCam::ActivateLocalCamera - WARNING! CWebCam not initialized!\n");
    return false;
  }
  if (m_bIsActive) {
    return true;
  }
  if (!m_bIsConnected) {
    return false;
  }
  if (PlatformActivateCamera()) {
    m_bIsActive = true;
    DispatchEvent(EVENT_CAMERA_ACTIVATED);
  }
  // Read again rather than returned as true, since a handler may have switched the camera off
  // during the event.
  return m_bIsActive;
}

void CWebCam::DeactivateLocalCamera(bool keepPicture) {
  if (!IsInitialized()) {
    SysMessage("CWebCam::DeactivateLocalCamera - WARNING! CWebCam not initialized!\n");
    return;
  }
  if (!m_bIsActive) {
    return;
  }
  PlatformDeactivateCamera();
  // A kept picture stays displayable, so the last frame can still be drawn with the camera off.
  if (!keepPicture) {
    ReleaseLocalTarget();
  }
  m_bIsActive = false;
  DispatchEvent(EVENT_CAMERA_DEACTIVATED);
}

void CWebCam::ResetRemoteTarget(u32 index) {
  if (!IsInitialized()) {
    SysMessage("CWebCam::ResetRemoteTarget - WARNING! CWebCam not initialized!\n");
    return;
  }
  SysAssert(index < m_iNumRemoteTargets, "CWebCam::ResetRemoteTarget - invalid index specified!\n");
  m_pRemoteTargets[index].bDisplayable = false;
}

bool CWebCam::IsRemoteVideoReady(u32 index) {
  if (!IsInitialized()) {
    SysMessage("CWebCam::IsRemoteVideoReady - WARNING! CWebCam not initialized!\n");
    return false;
  }
  SysAssert(index < m_iNumRemoteTargets, "CWebCam::IsRemoteVideoReady - invalid index!\n");
  return m_pRemoteTargets[index].bDisplayable;
}

void CWebCam::DrawCurrentLocalFrame(float x, float y, float width, float height, Color4& colour) {
  if (IsInitialized() && m_localTarget.bDisplayable) {
    PlatformDrawLocalFrame(x, y, width, height, colour);
  }
}

// Remote pictures come from the video chat's media layer, which this system does not have.
void CWebCam::DrawCurrentRemoteFrame(u32, float, float, float, float, Color4&) {}

// Slots are emptied in place, not shifted, so a handler may remove itself or another during the
// loop without a later one being skipped.
void CWebCam::DispatchEvent(EStatusEvent event) {
  for (CEventHandler* handler : m_pEventHandlers) {
    if (handler != nullptr) {
      handler->OnWebCamStatusEvent(event);
    }
  }
}
