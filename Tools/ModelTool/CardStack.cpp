#include "Tools/ModelTool/CardStack.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "System/Core/SysID.h"
#include "Tools/MeshGen/MeshGenTextures.h"

namespace {
const f32 kCardWidth = 12.0f, kCardLength = 17.0f;

std::string Indexed(const char* format, u32 i) {
  char name[32];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

// Card i's place: fanned from left to right, each a little higher than the last.
CVec3f CardPlace(u32 i) { return CVec3f((static_cast<f32>(i) - 3.0f) * 3.5f, 0.05f * static_cast<f32>(i), 0.0f); }
}  // namespace

const CRig& gCardStackRig(const std::string& cardPrefix) {
  // One rig per prefix, kept for the program's life: the bones point at their names.
  struct SNamedRig {
    std::vector<std::string> names;
    std::unique_ptr<CRig> rig;
  };
  static std::map<std::string, SNamedRig> rigs;
  SNamedRig& named = rigs[cardPrefix];
  if (named.rig == nullptr) {
    for (u32 i = 1; i <= kStackCards; ++i) {
      named.names.push_back(cardPrefix + Indexed("%02u", i));
    }
    std::vector<SRigBone> bones = {{"Cards", "", 0, 0, 0}};
    for (u32 i = 0; i < kStackCards; ++i) {
      const CVec3f at = CardPlace(i);
      bones.push_back({named.names[i].c_str(), "Cards", at.mAxis[0], at.mAxis[1], at.mAxis[2]});
    }
    named.rig = std::make_unique<CRig>(bones);
  }
  return *named.rig;
}

SModelSource gGenerateCardStack(const std::string& meshPrefix) {
  SModelSource model;
  // Material 0 the backs on slot 0; material i card i's front on slot i, both named "card_front_0i".
  model.textures = {{"Models/StackCardBack.png", gFeltTexture(16, 0x9A1C1C, 61)}};
  model.materials.push_back(gSlotMaterial(0));
  const std::string face = gCardFaceTexture(48, 68, 0x181818);
  for (u32 i = 1; i <= kStackCards; ++i) {
    const std::string name = Indexed("card_front_%02u", i);
    model.textures.push_back({"Models/" + name + ".png", face});
    model.materials.push_back(gSlotMaterial(static_cast<u16>(i), CStringToID(name.c_str())));
  }
  model.bones = gCardStackRig(meshPrefix).BoneSources();
  for (u32 i = 0; i < kStackCards; ++i) {
    CMeshBuilder b(CStringToID((meshPrefix + Indexed("%02u", i + 1)).c_str()));
    const CVec3f at = CardPlace(i);
    // A slight turn each, so the fan opens.
    const f32 turn = (static_cast<f32>(i) - 3.0f) * 0.06f, c = std::cos(turn), s = std::sin(turn);
    for (const f32 side : {1.0f, -1.0f}) {
      b.AddGrid(side > 0 ? static_cast<u16>(i + 1) : 0, 1, 1, 0xFFFFFFFF, [=](f32 u, f32 v) {
        CMeshBuilder::SPoint p;
        const f32 x = (u - 0.5f) * kCardWidth * side, z = (0.5f - v) * kCardLength;
        p.position = at + CVec3f(x * c + z * s, side > 0 ? 0.05f : 0.0f, z * c - x * s);
        p.normal = CVec3f(0, side, 0);
        // Either side's picture reads from its own side the right way round.
        p.u = 1.0f - u;
        p.v = v;
        return p;
      });
    }
    model.meshes.push_back(b.Finish());
  }
  return model;
}
