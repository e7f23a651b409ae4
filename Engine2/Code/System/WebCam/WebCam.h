// The web-camera service: follows whether a camera is plugged in, switches the local camera
// on and off, hands new local frames to a chat object, tracks which remote pictures are
// ready, and tells its event handlers of status changes. The device is reached through
// the platform layer (WebCamPlatform); without a camera every operation answers as if none
// were plugged in.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/Color4.h"

class CWebCam {
 public:
  enum EResolution {
    RES_INVALID = 0,
    RES_160X112 = 1,
    RES_160X120 = 2,
    RES_176X144 = 3,
    RES_320X240 = 4,
    RES_352X288 = 5,
    RES_640X480 = 6,
    RES_960X720 = 7,
    RES_1280X960 = 8,
  };
  enum EZoomFactor { ZOOM_1X = 0, ZOOM_2X = 1, ZOOM_4X = 2 };
  enum EStatusEvent {
    EVENT_CAMERA_CONNECTED = 0,
    EVENT_CAMERA_DISCONNECTED = 1,
    EVENT_CAMERA_ACTIVATED = 2,
    EVENT_CAMERA_DEACTIVATED = 3,
  };
  static constexpr u32 MAX_EVENT_HANDLERS = 10;

  // The platform's handle of one picture.
  struct CamTarget {
    u8 m_iHandle;
  };
  struct CamTargetInfo {
    bool bDisplayable;
    CamTarget target;
  };

  class CEventHandler {
   public:
    // Leaves the service's list.
    virtual ~CEventHandler();
    virtual void OnWebCamStatusEvent(EStatusEvent event) = 0;
  };
  class CChatObject {
   public:
    virtual void OnLocalVideoUpdated() = 0;
    // True when a new remote frame for the picture is ready.
    virtual bool UpdateRemoteTarget(u32 index, CamTarget& target) = 0;
    virtual ~CChatObject() = default;
  };

  static CWebCam* Get();
  virtual ~CWebCam();

  void Init(EResolution resolution, u32 remoteTargets, u32 maxRemotePeers, EZoomFactor zoom);
  bool IsInitialized() const { return m_eResolution != RES_INVALID; }
  void Update();
  void Close();
  bool AddEventHandler(CEventHandler* handler);
  bool RemoveEventHandler(CEventHandler* handler);
  bool ActivateLocalCamera();
  void DeactivateLocalCamera(bool keepPicture);
  void ResetRemoteTarget(u32 index);
  bool IsRemoteVideoReady(u32 index);
  void DrawCurrentLocalFrame(float x, float y, float width, float height, Color4& colour);
  void DrawCurrentRemoteFrame(u32 index, float x, float y, float width, float height, Color4& colour);
  void DispatchEvent(EStatusEvent event);

  // The picture size of a resolution (0 x 0 for RES_INVALID).
  static void GetResolutionSize(EResolution resolution, u32& width, u32& height);

  CEventHandler* m_pEventHandlers[MAX_EVENT_HANDLERS];
  CChatObject* m_pChatObject;
  u32 m_iTargetWidth;
  u32 m_iTargetHeight;
  EResolution m_eResolution;
  EZoomFactor m_eZoom;
  bool m_bIsActive;
  bool m_bIsConnected;
  CamTargetInfo m_localTarget;
  u32 m_iNumRemoteTargets;
  CamTargetInfo* m_pRemoteTargets;
  bool m_bMirrorDisplay;
  u32 m_iMaxRemotePeers;

 private:
  CWebCam();
  // Drops the local picture.
  void ReleaseLocalTarget();

  // The platform layer (WebCamPlatform.cpp).
  bool PlatformInit();
  void PlatformClose();
  void PlatformUpdate();
  bool PlatformEnumCameraConnection();
  bool PlatformUpdateLocalImage();
  bool PlatformActivateCamera();
  void PlatformDeactivateCamera();
  void PlatformDrawLocalFrame(float x, float y, float width, float height, const Color4& colour);
};
