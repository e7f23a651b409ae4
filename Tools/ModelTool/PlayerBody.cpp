/*
 * Builds a player's body as separate meshes over one shared skeleton, together with the textures,
 * materials and bones they refer to. Each part is modelled from simple solids placed at the rig's
 * joints at rest, then finished and weighted to a short list of bones. Material numbers tie the
 * parts to the model: the solids carry slot numbers, and the final assembly lays out textures and
 * materials in that same order. Head wear, hair and glasses take their sizes from the same head
 * measurements, so a change there moves them all.
 */
#include "Tools/ModelTool/PlayerBody.h"

#include "System/Core/SysID.h"
#include "Tools/MeshGen/MeshGenTextures.h"
#include "Tools/ModelTool/CharacterGen.h"

namespace {
// The values are material indices stored in the meshes, so their order must match the texture list
// in gGeneratePlayerBody. NUM_SLOTS is 15, which is also the index of the first card material
// added after them.
enum ESlot : u16 {
  SKIN_LIGHT, SKIN_TAN, EYES, LIPS, HAIR, TROUSERS, SHOES, SHIRT_BLUE, SHIRT_RED, SHIRT_GREEN,
  HAT, BAND, LENSES, JACKET, CARD_BACK, NUM_SLOTS
};

// Each part of the body is weighted among its own bones only: among all of them, the hands
// hanging beside the thighs at rest would carry the thighs along wherever the arms go.
const std::vector<std::string> kLegBones = {"Pelvis", "LThigh", "LShin", "LFoot", "RThigh", "RShin", "RFoot"};
// Used for the bare forearms and for the jacket's lower sleeves, so both bend alike. The upper
// arms belong to the torso's bones instead.
const std::vector<std::string> kHandBones = {"LForearm", "LHand", "RForearm", "RHand"};
const std::vector<std::string> kTorsoBones = {"Pelvis", "Spine", "Chest", "Neck", "LUpperArm", "RUpperArm"};
const std::vector<std::string> kHeadBones = {"Head"};

// How the male and female bodies differ.
struct SBuild {
  f32 shoulders;  // the torso's half width
  f32 hips;
  f32 head;       // the head's size against the male's
  // The material slot of the hair and the brows; both builds use HAIR and differ only in that
  // slot's texture colour.
  u16 hair;
};

CVec3f At(const std::string& bone) { return gPlayerRig().Joint(bone); }

// The vertices of a mesh from first on (up to the next part's first), and the bones they follow.
struct SPart {
  size_t first;
  std::vector<std::string> bones;
};

// Skin is told where a part starts but not where it ends, so parts must be listed in ascending
// order of first. The starts are counted in the builder, which relies on its Finish keeping the
// vertex order.
SMeshSource Finish(CMeshBuilder& b, const std::vector<SPart>& parts) {
  SMeshSource mesh = b.Finish();
  for (const SPart& part : parts) {
    gPlayerRig().Skin(mesh, part.bones, part.first);
  }
  return mesh;
}

SMeshSource Finish(CMeshBuilder& b, const std::vector<std::string>& bones) { return Finish(b, {{0, bones}}); }

SMeshSource Legs(const SBuild& build) {
  CMeshBuilder b(CStringToID("Body_Legs"));
  // The last vector holds half sizes, as for the boxes; hips is therefore half the pelvis's width.
  gAddEllipsoid(b, TROUSERS, At("Pelvis") + CVec3f(0, 1, 0), CVec3f(build.hips, 12, 10.5f));
  for (const char* side : {"L", "R"}) {
    const std::string s(side);
    gAddLimb(b, TROUSERS, At(s + "Thigh") + CVec3f(0, 2, 0), At(s + "Shin"), 7.5f, 6.0f);
    gAddLimb(b, TROUSERS, At(s + "Shin"), At(s + "Foot"), 5.8f, 4.6f);
    // The shoe's centre lies 5 ahead of the foot joint with a half length of 11, so it runs from 6
    // behind the joint to 16 ahead, its sole 4 below.
    gAddBox(b, SHOES, At(s + "Foot") + CVec3f(0, -1, 5), CVec3f(4.5f, 3, 11));
  }
  return Finish(b, kLegBones);
}

SMeshSource Hands() {
  CMeshBuilder b(CStringToID("Body_Hands"));
  for (const char* side : {"L", "R"}) {
    const std::string s(side);
    gAddLimb(b, SKIN_LIGHT, At(s + "Forearm"), At(s + "Hand"), 4.2f, 3.4f);
    gAddEllipsoid(b, SKIN_LIGHT, At(s + "Hand") + CVec3f(0, -5, 0.5f), CVec3f(2.8f, 5.5f, 2.2f));
  }
  return Finish(b, kHandBones);
}

// The torso and upper arms; the jacket a little larger, its sleeves down to the wrists.
SMeshSource Torso(const char* name, u16 material, const SBuild& build, f32 grow, bool longSleeves) {
  CMeshBuilder b(CStringToID(name));
  // grow is added to each half size, so a jacket with 0.8 surrounds a shirt built from the same
  // numbers: 17.8 against 17 for the male's half width.
  gAddEllipsoid(b, material, At("Spine") + CVec3f(0, 17, 0), CVec3f(build.shoulders + grow, 26 + grow, 10.5f + grow));
  // The shoulder line across the top of the chest.
  gAddEllipsoid(b, material, At("Chest") + CVec3f(0, 14, 0), CVec3f(build.shoulders + 3 + grow, 6 + grow, 9 + grow));
  for (const char* side : {"L", "R"}) {
    const std::string s(side);
    gAddEllipsoid(b, material, At(s + "UpperArm"), CVec3f(5.6f + grow, 5.4f + grow, 5.6f + grow));
    gAddLimb(b, material, At(s + "UpperArm"), At(s + "Forearm"), 5.2f + grow, 4.6f + grow);
  }
  // The forearm sleeves get a loop of their own so that their vertices come last in one run, which
  // can then follow the hand bones. Without long sleeves this equals the final vertex count, and
  // the second part is empty.
  const size_t sleeves = b.NumVertices();
  for (const char* side : {"L", "R"}) {
    if (longSleeves) {
      const std::string s(side);
      // With grow 0.8 the sleeve measures 5.4 at the elbow and 4.8 at the wrist, clear of the bare
      // forearm's 4.2 and 3.4.
      gAddLimb(b, material, At(s + "Forearm"), At(s + "Hand") + CVec3f(0, 2, 0), 4.6f + grow, 4.0f + grow);
    }
  }
  return Finish(b, {{0, kTorsoBones}, {sleeves, kHandBones}});
}

// The head's centre and half sizes.
CVec3f HeadCentre(const SBuild& build) { return At("Head") + CVec3f(0, 8 * build.head, 1.5f); }
// The female factor 0.94 scales all three axes, giving about 7.99, 10.34 and 8.93. Head's chin
// factor is not included, so hair and hats must leave room for it.
CVec3f HeadHalf(const SBuild& build) { return CVec3f(8.5f, 11, 9.5f) * build.head; }

SMeshSource Head(const char* name, u16 skin, const SBuild& build, f32 chin) {
  CMeshBuilder b(CStringToID(name));
  const CVec3f c = HeadCentre(build), h = HeadHalf(build);
  // Despite its name, chin widens the whole head. For the male, 1.08 gives a half width of 9.18,
  // still under the 9.3 of the hair.
  gAddEllipsoid(b, skin, c, CVec3f(h.mAxis[0] * chin, h.mAxis[1], h.mAxis[2]));
  gAddLimb(b, skin, At("Neck") - CVec3f(0, 3, 0), At("Head") + CVec3f(0, 1, 0), 4.8f, 4.4f);
  const f32 front = c.mAxis[2] + h.mAxis[2];
  for (f32 x : {-3.2f, 3.2f}) {
    // The eyes are sunk into the head so that only their fronts show: on the male they reach 9.1
    // ahead of the centre, where the surface at that spot is about 8.6. Moving them further back
    // would bury them.
    gAddBox(b, EYES, c + CVec3f(x * build.head, 2, 0) + CVec3f(0, 0, front - c.mAxis[2] - 1.2f), CVec3f(1.4f, 1.0f, 0.8f));
    // The ears share the eyes' loop; the sign of x picks the side, and chin keeps them on the
    // widened head's surface.
    gAddBox(b, skin, c + CVec3f(x > 0 ? h.mAxis[0] * chin : -h.mAxis[0] * chin, 0, -0.5f), CVec3f(0.9f, 2.4f, 1.6f));
  }
  gAddBox(b, skin, CVec3f(c.mAxis[0], c.mAxis[1] - 1, front - 0.2f), CVec3f(1.1f, 2.2f, 1.3f));
  return Finish(b, kHeadBones);
}

// The mouth on the jaw and the brows on theirs.
SMeshSource Face(const char* name, const SBuild& build) {
  CMeshBuilder b(CStringToID(name));
  const CVec3f c = HeadCentre(build), h = HeadHalf(build);
  const f32 front = c.mAxis[2] + h.mAxis[2];
  // At 5.5 below the centre the male head's surface has curved back to about 8.2, so the mouth
  // sits deeper than the eyes and its front reaches 8.7.
  gAddBox(b, LIPS, CVec3f(c.mAxis[0], c.mAxis[1] - 5.5f * build.head, front - 1.6f), CVec3f(2.6f, 0.8f, 0.8f));
  for (f32 x : {-3.2f, 3.2f}) {
    gAddBox(b, build.hair, c + CVec3f(x * build.head, 4.6f * build.head, front - c.mAxis[2] - 1.0f), CVec3f(2.2f, 0.5f, 0.7f));
  }
  // Head is left out so that the mouth and brows follow their own bones fully. They still move
  // with the head, because those bones are its children.
  return Finish(b, {"Jaw", "BrowL", "BrowR"});
}

SMeshSource Hair(const char* name, const SBuild& build, bool longHair, bool bun) {
  CMeshBuilder b(CStringToID(name));
  const CVec3f c = HeadCentre(build), h = HeadHalf(build);
  // The shift of 1.6 backwards outweighs the 0.6 of extra depth, so the hair's front ends 1.0
  // behind the head's and leaves the face clear.
  gAddEllipsoid(b, build.hair, c + CVec3f(0, 1.2f, -1.6f), CVec3f(h.mAxis[0] + 0.8f, h.mAxis[1] + 0.6f, h.mAxis[2] + 0.6f),
                longHair ? -0.1f : 0.25f);
  if (longHair) {
    gAddBox(b, build.hair, c + CVec3f(0, -6, -5.5f), CVec3f(h.mAxis[0] + 0.3f, 9, 4));
  }
  if (bun) {
    gAddEllipsoid(b, build.hair, c + CVec3f(0, 7, -9), CVec3f(4.5f, 4.5f, 4.5f));
  }
  return Finish(b, kHeadBones);
}

// The name serves both as the mesh's ID and as the choice of shape; a name other than the cap's or
// the fedora's gets the plain card band.
SMeshSource Hat(const char* name, const SBuild& build) {
  CMeshBuilder b(CStringToID(name));
  const CVec3f c = HeadCentre(build), h = HeadHalf(build);
  const std::string hat(name);
  if (hat == "Hat_Cap") {
    gAddEllipsoid(b, HAT, c + CVec3f(0, 5, -0.5f), CVec3f(h.mAxis[0] + 1.2f, 7.5f, h.mAxis[2] + 1.2f), 0.0f);
    // The peak starts 1 inside the head's front and ends 9 beyond it, so no gap opens between it
    // and the crown.
    gAddBox(b, HAT, c + CVec3f(0, 5.5f, h.mAxis[2] + 4), CVec3f(7, 0.5f, 5));
  } else if (hat == "Hat_Fedora") {
    gAddLimb(b, HAT, c + CVec3f(0, 5, -0.5f), c + CVec3f(0, 14, -0.5f), h.mAxis[0] + 1.0f, h.mAxis[0] - 0.5f);
    gAddEllipsoid(b, HAT, c + CVec3f(0, 14, -0.5f), CVec3f(h.mAxis[0] - 0.5f, 1.5f, h.mAxis[2] - 0.5f), 0.0f);
    gAddEllipsoid(b, BAND, c + CVec3f(0, 5.5f, -0.5f), CVec3f(16, 1.2f, 16));
  } else {
    gAddLimb(b, BAND, c + CVec3f(0, 3, 0), c + CVec3f(0, 6, 0), h.mAxis[0] + 0.9f, h.mAxis[0] + 0.6f);
  }
  return Finish(b, kHeadBones);
}

// A card standing on the band, facing out; its front draws the named material.
SMeshSource CardOnHead(int i, const SBuild& build) {
  char name[32];
  std::snprintf(name, sizeof name, "CardsOnHead_%02d", i);
  CMeshBuilder b(CStringToID(name));
  const CVec3f c = HeadCentre(build), h = HeadHalf(build);
  // Card 1 gives material 15 and card 2 gives 16, the order in which gGeneratePlayerBody appends
  // them; i must be 1 or 2.
  const u16 front = static_cast<u16>(NUM_SLOTS + i - 1);
  // Card 1 stands on the wearer's left (+x). With half widths of 3.0, centres at 3.4 either side
  // leave 0.8 between the cards.
  const CVec3f at = c + CVec3f(i == 1 ? 3.4f : -3.4f, 11, h.mAxis[2] - 1.0f);
  // The face is a single quad at 0.2, just ahead of the card box's front at 0.15, so the box does
  // not cover it. v is flipped because t rises up the card: the bottom edge, t = 0, takes v = 1.
  b.AddGrid(front, 1, 1, 0xFFFFFFFF, [=](f32 s, f32 t) {
    CMeshBuilder::SPoint p;
    p.position = at + CVec3f((s - 0.5f) * 6.0f, (t - 0.5f) * 8.4f, 0.2f);
    p.normal = CVec3f(0, 0, 1);
    p.u = s;
    p.v = 1.0f - t;
    return p;
  });
  gAddBox(b, CARD_BACK, at, CVec3f(3.0f, 4.2f, 0.15f));
  return Finish(b, kHeadBones);
}

SMeshSource Glasses(const SBuild& build) {
  CMeshBuilder b(CStringToID("Glasses_01"));
  const CVec3f c = HeadCentre(build), h = HeadHalf(build);
  const f32 front = c.mAxis[2] + h.mAxis[2];
  for (f32 x : {-3.3f, 3.3f}) {
    gAddBox(b, LENSES, CVec3f(c.mAxis[0] + x * build.head, c.mAxis[1] + 2, front + 0.2f), CVec3f(2.5f, 1.7f, 0.3f));
    gAddBox(b, LENSES, CVec3f(x > 0 ? h.mAxis[0] + 0.4f : -h.mAxis[0] - 0.4f, c.mAxis[1] + 2.5f, c.mAxis[2] + 4),
            CVec3f(0.3f, 0.3f, 5.5f));
  }
  // The bridge spans 1.0 either side of the middle; the male's lenses begin at 3.3 - 2.5 = 0.8, so
  // it overlaps both.
  gAddBox(b, LENSES, CVec3f(c.mAxis[0], c.mAxis[1] + 2.6f, front + 0.2f), CVec3f(1.0f, 0.3f, 0.3f));
  return Finish(b, kHeadBones);
}
}  // namespace

// Built once, on first use, and shared by both sexes. The face bones are appended after the
// character's, so the existing bone indices stay as they are. Their offsets are from Head and lie
// near the male's mouth and brows.
const CRig& gPlayerRig() {
  static const CRig rig([] {
    std::vector<SRigBone> bones = gCharacterRig().Bones();
    bones.push_back({"Jaw", "Head", 0, 3, 5});
    bones.push_back({"BrowL", "Head", 3.2f, 12.5f, 8});
    bones.push_back({"BrowR", "Head", -3.2f, 12.5f, 8});
    return bones;
  }());
  return rig;
}

SModelSource gGeneratePlayerBody(bool female, bool pro) {
  const SBuild build = female ? SBuild{14.5f, 16.5f, 0.94f, HAIR} : SBuild{17.0f, 15.5f, 1.0f, HAIR};
  // Gives, for example, "Players/FemalePro", so each of the four bodies has texture names of its
  // own, even where a pro's images equal the other body's.
  const std::string prefix = std::string("Players/") + (female ? "Female" : "Male") + (pro ? "Pro" : "");
  const auto texture = [&](const char* part, const std::string& image) {
    return STextureSource{prefix + part + ".png", image};
  };
  SModelSource model;
  // Keep this list in ESlot order: the loop below makes material n for slot n, so a texture out of
  // place would colour the wrong part.
  model.textures = {texture("SkinLight", gLeatherTexture(32, 0xE2B08C, 41)),
                    texture("SkinTan", gLeatherTexture(32, 0xB07850, 42)),
                    texture("Eyes", gFeltTexture(8, 0x1A1410, 43)),
                    texture("Lips", gFeltTexture(8, female ? 0xB03040 : 0x9A5A50, 44)),
                    texture("Hair", gFeltTexture(32, female ? 0x6A3A1A : 0x2A1E16, 45)),
                    texture("Trousers", gFeltTexture(32, female ? 0x2C2C4A : 0x3A3A44, 46)),
                    texture("Shoes", gLeatherTexture(16, 0x20140E, 47)),
                    texture("ShirtBlue", gFeltTexture(32, 0x2E5FA8, 48)),
                    texture("ShirtRed", gFeltTexture(32, 0xA83232, 49)),
                    texture("ShirtGreen", gFeltTexture(32, 0x3A8A4A, 50)),
                    texture("Hat", gFeltTexture(32, female ? 0xC8B48C : 0x5A4632, 51)),
                    texture("Band", gFeltTexture(16, 0x181818, 52)),
                    texture("Lenses", gFeltTexture(8, 0x101018, 53)),
                    texture("Jacket", gFeltTexture(32, 0x202028, 54)),
                    texture("CardBack", gFeltTexture(16, 0x9A1C1C, 55))};
  for (u16 slot = 0; slot < NUM_SLOTS; ++slot) {
    model.materials.push_back(gSlotMaterial(slot));
  }
  // The cards on the head: a texture and a material each, named as the game swaps them.
  const std::string face = gCardFaceTexture(32, 48, 0xB01818);
  // The material's number is read before the push, so it is 15 and then 16, equal to the index of
  // the texture just added. Both cards start with the same face image.
  for (const char* card : {"card_front_01", "card_front_02"}) {
    model.textures.push_back({std::string("Players/") + card + ".png", face});
    model.materials.push_back(gSlotMaterial(static_cast<u16>(model.materials.size()), CStringToID(card)));
  }
  model.bones = gPlayerRig().BoneSources();
  // The three shirts share one shape and differ in material. Both faces have the same geometry
  // too, but each keeps its own name to pair with its head.
  model.meshes = {Legs(build), Hands(),
                  Torso("Shirt_Blue", SHIRT_BLUE, build, 0.0f, false),
                  Torso("Shirt_Red", SHIRT_RED, build, 0.0f, false),
                  Torso("Shirt_Green", SHIRT_GREEN, build, 0.0f, false),
                  Head("Head_01", SKIN_LIGHT, build, 1.0f), Face("Face_01", build),
                  Head("Head_02", SKIN_TAN, build, 1.08f), Face("Face_02", build)};
  if (female) {
    model.meshes.push_back(Hair("Hair_Long", build, true, false));
    model.meshes.push_back(Hair("Hair_Bun", build, false, true));
  } else {
    model.meshes.push_back(Hair("Hair_Short", build, false, false));
  }
  for (const char* hat : {"Hat_Cap", "Hat_Fedora", "Hat_CardBand"}) {
    model.meshes.push_back(Hat(hat, build));
  }
  model.meshes.push_back(CardOnHead(1, build));
  model.meshes.push_back(CardOnHead(2, build));
  model.meshes.push_back(Glasses(build));
  if (pro) {
    model.meshes.push_back(Torso("Jacket_Pro", JACKET, build, 0.8f, true));
  }
  return model;
}
