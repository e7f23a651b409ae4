/*
 * Builds the personal room's models and its collision world from axis-aligned boxes and encodes
 * them as file bytes. gMakeRoomRecipe picks the maker by the recipe's kind; each maker adds boxes
 * to one CMeshBuilder per mesh and collects the finished meshes in a model or world source. A box
 * names its material by index, so textures and materials have to be in place in the same order as
 * those indices. Only the collision world takes its sizes from the recipe; the furniture's sizes
 * are fixed here.
 */
#include "Tools/ModelTool/RoomGen.h"

#include "System/Core/SysID.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "Tools/MeshGen/MeshBuilder.h"
#include "Tools/MeshGen/MeshGenTextures.h"

namespace {
const u32 kTextureSize = 32;
// The pieces of the collision world the placement test knows by id.
const u32 kFloor = 0x9B13FAD5;
// In both pairs the first id goes to the wall on the positive side of its axis and the second to
// the one on the negative side.
const u32 kWallsTurned[2] = {0x099599E4, 0x909CC85E};
const u32 kWallsSquare[2] = {0x32ED59CD, 0xABE40877};

using Point = CMeshBuilder::SPoint;

// The box low..high.
void AddBox(CMeshBuilder& b, u16 material, const CVec3f& low, const CVec3f& high) {
  // gAddBox takes a centre and half sizes: the lamp's foot, (-15, 0, -15) to (15, 4, 15), becomes
  // centre (0, 2, 0) and half sizes (15, 2, 15).
  gAddBox(b, material, (low + high) * 0.5f, (high - low) * 0.5f);
}

SMaterialSource OnSlot(u16 slot) {
  SMaterialSource m;
  m.stages.resize(1);
  m.stages[0].index = slot;
  return m;
}

// A parent of 0 marks the root; other bones name their parent by the id of its name, not by index.
SBoneSource Bone(const char* name, u32 parent, const CVec3f& at) {
  SBoneSource bone;
  bone.name = CStringToID(name);
  bone.parentName = parent;
  bone.translation = at;
  return bone;
}

// A model of meshes each drawn with the material of its own texture, on one root bone.
struct SBoxModel {
  SModelSource model;
  void Begin() { model.bones.push_back(Bone("Root", 0, CVec3f())); }
  // Adds a texture and its material as a pair, so both lists keep the same length and the returned
  // material index equals the texture's slot. Pushing to either list elsewhere would break that
  // match.
  u16 Texture(const char* file, std::string png) {
    model.textures.push_back({file, std::move(png)});
    model.materials.push_back(OnSlot(static_cast<u16>(model.textures.size() - 1)));
    return static_cast<u16>(model.materials.size() - 1);
  }
  void Pivot(const char* name, const CVec3f& at) { model.bones.push_back(Bone(name, CStringToID("Root"), at)); }
};

SModelSource Items() {
  SBoxModel m;
  m.Begin();
  const u16 brass = m.Texture("Models/PersonalRoom/RoomLamp.png", gWoodTexture(kTextureSize, 0xC8A040, 61));
  const u16 leather = m.Texture("Models/PersonalRoom/RoomSofa.png", gLeatherTexture(kTextureSize, 0xE0D0B8, 67));
  const u16 canvas = m.Texture("Models/PersonalRoom/RoomPicture.png", gFeltTexture(kTextureSize, 0x3A6EA8, 71));
  // A standing lamp, 160 high: foot, pole and shade.
  CMeshBuilder lamp(CStringToID("Lamp"));
  AddBox(lamp, brass, CVec3f(-15, 0, -15), CVec3f(15, 4, 15));
  AddBox(lamp, brass, CVec3f(-2, 4, -2), CVec3f(2, 130, 2));
  AddBox(lamp, brass, CVec3f(-20, 130, -20), CVec3f(20, 160, 20));
  // Half of the lamp's 160 height. The pivots are written by hand, so a change to a mesh's boxes
  // needs its pivot changed too.
  m.Pivot("LampPivot", CVec3f(0, 80, 0));
  // A sofa 180 wide, 80 deep, its back 80 and its seat 40 high.
  CMeshBuilder sofa(CStringToID("Sofa"));
  AddBox(sofa, leather, CVec3f(-90, 0, -40), CVec3f(90, 40, 40));
  AddBox(sofa, leather, CVec3f(-90, 40, 20), CVec3f(90, 80, 40));
  AddBox(sofa, leather, CVec3f(-90, 40, -40), CVec3f(-75, 55, 20));
  AddBox(sofa, leather, CVec3f(75, 40, -40), CVec3f(90, 55, 20));
  m.Pivot("SofaPivot", CVec3f(0, 40, 0));
  // A picture 80 x 60 on a board 4 deep, hung by its centre.
  CMeshBuilder picture(CStringToID("Picture"));
  AddBox(picture, canvas, CVec3f(-40, -30, -2), CVec3f(40, 30, 2));
  m.Pivot("PicturePivot", CVec3f(0, 0, 0));
  m.model.meshes = {lamp.Finish(), sofa.Finish(), picture.Finish()};
  return m.model;
}

// Two tables (a top 76 high on a pedestal) or two chairs of the same shape in two colours.
SModelSource TablesOrChairs(bool tables) {
  // Each pass adds two textures, so the first mesh uses materials 0 and 1 and the second 2 and 3.
  // The two share their shape but no material.
  SBoxModel m;
  m.Begin();
  const char* names[2] = {tables ? "PokerTable01" : "PokerChair01", tables ? "PokerTable02" : "PokerChair02"};
  const u32 colors[2] = {tables ? 0x1E6E3Au : 0x6A4A2Au, tables ? 0x1E3A8Au : 0x2A2A2Au};
  for (int i = 0; i < 2; ++i) {
    const std::string file = std::string("Models/PersonalRoom/") + names[i] + ".png";
    const u16 top = m.Texture(file.c_str(), tables ? gFeltTexture(kTextureSize, colors[i], 73 + i)
                                                   : gLeatherTexture(kTextureSize, colors[i], 79 + i));
    const u16 wood = m.Texture((file + "Wood.png").c_str(), gWoodTexture(kTextureSize, 0x7A4E2D, 83 + i));
    CMeshBuilder b(CStringToID(names[i]));
    if (tables) {
      // The top's underside at 70 is where the pedestal ends, so the two boxes meet without
      // overlapping.
      AddBox(b, top, CVec3f(-150, 70, -90), CVec3f(150, 76, 90));
      AddBox(b, wood, CVec3f(-20, 0, -20), CVec3f(20, 70, 20));
    } else {
      AddBox(b, top, CVec3f(-25, 40, -25), CVec3f(25, 46, 25));
      // The back stands on the seat's top at 46, along its +z edge.
      AddBox(b, top, CVec3f(-25, 46, 20), CVec3f(25, 100, 25));
      AddBox(b, wood, CVec3f(-4, 0, -4), CVec3f(4, 40, 4));
    }
    m.model.meshes.push_back(b.Finish());
  }
  return m.model;
}
}  // namespace

SWorldSource gRoomCollisionWorld(const SMeshGenParams& q) {
  const f32 x = q.Number("room", 0, 400.0f);
  const f32 z = q.Number("room", 1, 400.0f);
  const f32 h = q.Number("room", 2, 300.0f);
  const f32 t = q.Number("wall", 0, 10.0f);
  SWorldSource world;
  world.textures = {{"Levels/PersonalRoom/Collision.png", gWoodTexture(8, 0x808080, 89)}};
  world.materials = {OnSlot(0)};
  // The walls lie outside the given half sizes: with x = 400 and t = 10 the wall on the +x side
  // spans 400 to 410, so its inner face is exactly at 400. The floor's top is at -0.5, so a box
  // resting at y = 0 does not touch it.
  const struct {
    u32 name;
    CVec3f low, high;
  } pieces[] = {{kFloor, CVec3f(-x, -20, -z), CVec3f(x, -0.5f, z)},
                {kWallsTurned[0], CVec3f(x, 0, -z), CVec3f(x + t, h, z)},
                {kWallsTurned[1], CVec3f(-x - t, 0, -z), CVec3f(-x, h, z)},
                {kWallsSquare[0], CVec3f(-x, 0, z), CVec3f(x, h, z + t)},
                {kWallsSquare[1], CVec3f(-x, 0, -z - t), CVec3f(x, h, -z)}};
  for (const auto& piece : pieces) {
    CMeshBuilder b(piece.name);
    AddBox(b, 0, piece.low, piece.high);
    world.meshes.push_back(b.Finish());
  }
  // The editor's placement bounds, which the placement test leaves out.
  if (q.values.count("extents") != 0) {
    // The room's own sizes are passed along as the third argument, so that the bounds are tied to
    // the room and not to separate constants.
    const f32 ex = q.Number("extents", 0, x);
    const f32 ez = q.Number("extents", 1, z);
    CMeshBuilder b(CStringToID("Extents"));
    AddBox(b, 0, CVec3f(-ex, 0, -ez), CVec3f(ex, q.Number("extents", 2, h), ez));
    world.meshes.push_back(b.Finish());
  }
  return world;
}

SModelSource gRoomModel(const std::string& kind) {
  // Whatever is neither roomitems nor roomtables gives chairs here, so the kind has to be checked
  // before the call, as gMakeRoomRecipe does.
  return kind == "roomitems" ? Items() : TablesOrChairs(kind == "roomtables");
}

bool gMakeRoomRecipe(const SMeshGenParams& recipe, std::string& bytes) {
  if (recipe.kind == "roomcollision") {
    bytes = gEncodeWorldFile({gRoomCollisionWorld(recipe)});
  } else if (recipe.kind == "roomitems" || recipe.kind == "roomtables" || recipe.kind == "roomchairs") {
    bytes = gEncodeModel(gRoomModel(recipe.kind));
  } else {
    // bytes is left as it was for a kind that is not made here.
    return false;
  }
  return true;
}
