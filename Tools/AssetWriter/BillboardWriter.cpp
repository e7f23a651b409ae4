/*
 * Builds one billboard list by joining the optional texture and material chunks, the count and the
 * packed records, in that order.
 */
#include "Tools/AssetWriter/BillboardWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

std::string gEncodeBillboardList(const SBillboardListSource& list) {
  std::string chunks;
  if (!list.textures.empty()) {
    chunks += gEncodeTextureDictionary(list.textures);
  }
  if (!list.materials.empty()) {
    chunks += gEncodeMaterials(list.materials);
  }
  // Written for an empty list too, with a count of 0.
  chunks += RiffChunk("info", RiffWords({static_cast<u32>(list.billboards.size()), 0}));
  std::string records;
  for (const SBillboardSource& b : list.billboards) {
    // Five floats and one word make 5 * 4 + 4 = 24 bytes a record.
    records += RiffFloats({b.position.mAxis[0], b.position.mAxis[1], b.position.mAxis[2], b.width, b.height}) +
               RiffLittleEndian(b.material);
  }
  return RiffForm("LIST", "BBRD", chunks + RiffChunk("brds", records));
}
