// The transfer of custom heads and room textures between peers, as start-up, the heap
// descriptor sets and the master flow use it. Placeholder until the custom-object transfer
// lands: nothing is ever sent or received, and the transfer buffer has nothing to prepare.
#pragma once

#include "Console/Types.h"

class CCustomObjTransfer {
 public:
  static CCustomObjTransfer* Get() {
    static CCustomObjTransfer s_cCustomObjTransfer;
    return &s_cCustomObjTransfer;
  }
  // "HeapRemoteDigiMask1" to "HeapRemoteDigiMask9".
  static constexpr u32 ms_digiMaskAssetHeapNames[9] = {0x6FDF1AAB, 0xF6D64B11, 0x81D17B87, 0x1FB5EE24, 0x68B2DEB2,
                                                       0xF1BB8F08, 0x86BCBF9E, 0x1603A20F, 0x61049299};
  static void InitDigimaskTransferBuffer() {}
  // Once per frame.
  void Update() {}
};
