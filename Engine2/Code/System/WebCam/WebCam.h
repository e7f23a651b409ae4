// The web-camera front end. Placeholder until the camera lands: no camera is ever
// connected, so there is nothing to update.
#pragma once

class CWebCam {
 public:
  static CWebCam* Get() {
    static CWebCam s_cWebCam;
    return &s_cWebCam;
  }
  // Once per frame.
  void Update() {}
};
