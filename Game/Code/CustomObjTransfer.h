// The transfer of custom heads and room textures between peers, as the master flow pumps
// it. Placeholder until the custom-object transfer lands: nothing is ever sent or received.
#pragma once

class CCustomObjTransfer {
 public:
  static CCustomObjTransfer* Get() {
    static CCustomObjTransfer s_cCustomObjTransfer;
    return &s_cCustomObjTransfer;
  }
  // Once per frame.
  void Update() {}
};
