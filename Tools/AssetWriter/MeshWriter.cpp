/*
 * Builds the mesh part of a model file as nested RIFF byte strings, from the innermost chunk
 * outwards, since a chunk's size can be written only once its data is complete. gEncodeModel wraps
 * its model for gEncodeModelFile, which goes through gEncodeGeometry and gEncodeMeshList down to
 * gEncodeMesh. No state is shared: each function returns its bytes and the caller appends them.
 * gJoinStrips stands apart and prepares index runs for a group before encoding.
 */
#include "Tools/AssetWriter/MeshWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

namespace {
std::string Vec(const CVec3f& v) { return RiffFloats({v.mAxis[0], v.mAxis[1], v.mAxis[2]}); }
}  // namespace

std::vector<u16> gJoinStrips(const std::vector<std::vector<u16>>& strips) {
  std::vector<u16> run;
  for (const std::vector<u16>& strip : strips) {
    if (strip.empty()) {
      continue;
    }
    if (!run.empty()) {
      // Repeating the last index and the next first one makes triangles without area. After 0 1 2,
      // the strip 3 4 5 gives 0 1 2 2 3 3 3 4 5: two joining indices leave five, so a third brings
      // the new strip to offset 6.
      run.push_back(run.back());
      run.push_back(strip.front());
      if (run.size() % 2 != 0) {
        run.push_back(strip.front());
      }
    }
    run.insert(run.end(), strip.begin(), strip.end());
  }
  return run;
}

std::string gEncodeMesh(const SMeshSource& mesh) {
  std::string chunks = RiffChunk("info", RiffLittleEndian(mesh.name));
  if (mesh.weights) {
    std::string data = RiffLittleEndian(static_cast<u32>(mesh.weights->size()));
    for (const SWeightSource& w : *mesh.weights) {
      data += RiffLittleEndian(static_cast<u32>(w.size()));
      for (const auto& bone : w) {
        data += RiffLittleEndian(bone.first) + RiffFloat(bone.second);
      }
    }
    chunks += RiffChunk("wght", data);
  }
  // The top bit of the vertex count announces the second UV pair, and so the longer record; three
  // such vertices give 0x80000003.
  std::string vert = RiffLittleEndian(static_cast<u32>(mesh.vertices.size()) | (mesh.bSecondUV ? 0x80000000u : 0));
  for (const SVertexSource& v : mesh.vertices) {
    vert += RiffFloats({v.u, v.v});
    if (mesh.bSecondUV) {
      vert += RiffFloats({v.u2, v.v2});
    }
    // Records are 40 (48) bytes: the listed fields take 36 (44); the last word is padding.
    vert += RiffLittleEndian(v.color >> 8 | v.color << 24) + Vec(v.normal) + Vec(v.position) + RiffLittleEndian(0);
  }
  chunks += RiffChunk("vert", vert);
  u32 total = 0;
  std::string groups;
  for (const SFaceGroup& g : mesh.groups) {
    groups += RiffHalf(g.material) + RiffHalf(static_cast<u16>(g.strips.size()));
    for (const std::vector<u16>& strip : g.strips) {
      groups += RiffLittleEndian(static_cast<u32>(strip.size()));
      for (u16 index : strip) {
        groups += RiffHalf(index);
      }
      total += static_cast<u32>(strip.size());
    }
  }
  // The index count precedes the groups and covers the strips of every group together. Groups are
  // written without a count of their own.
  chunks += RiffChunk("face", RiffLittleEndian(mesh.indexCount.value_or(total)) + groups);
  return RiffForm("LIST", "obj ", chunks);
}

std::string gEncodeMeshList(const std::vector<SMeshSource>& meshes) {
  std::string objs = RiffChunk("num ", RiffLittleEndian(static_cast<u32>(meshes.size())));
  for (const SMeshSource& mesh : meshes) {
    objs += gEncodeMesh(mesh);
  }
  return RiffForm("LIST", "OBJS", objs);
}

std::string gEncodeGeometry(const SModelSource& model) {
  const std::string clump = gEncodeTextureDictionary(model.textures) + gEncodeSkeleton(model.bones) +
                            gEncodeMaterials(model.materials) + gEncodeMeshList(model.meshes);
  return RiffForm("LIST", "CLMP", clump);
}

std::string gEncodeModelFile(const std::vector<SModelSource>& geometries) {
  std::string form;
  for (const SModelSource& model : geometries) {
    form += gEncodeGeometry(model);
  }
  return RiffForm("RIFF", "KYVD", form);
}

std::string gEncodeModel(const SModelSource& model) { return gEncodeModelFile({model}); }
