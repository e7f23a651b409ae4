// The web-camera front end. Placeholder until the camera lands: no camera is ever
// connected, so there is nothing to update and initialising only records the settings.
#pragma once

class CWebCam {
 public:
  static CWebCam* Get() {
    static CWebCam s_cWebCam;
    return &s_cWebCam;
  }
  // Start-up: resolution, remote targets, most remote peers, zoom factor; true.
  bool Init(int resolution, int remoteTargets, int maxRemotePeers, int zoom) {
    m_iResolution = resolution;
    m_iRemoteTargets = remoteTargets;
    m_iMaxRemotePeers = maxRemotePeers;
    m_iZoom = zoom;
    m_bInitialized = true;
    return true;
  }
  // Once per frame.
  void Update() {}

  bool m_bInitialized = false;
  int m_iResolution = 0;
  int m_iRemoteTargets = 0;
  int m_iMaxRemotePeers = 0;
  int m_iZoom = 0;
};
