#include "Tools/ModelTool/LevelGen.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "System/Core/SysID.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "Tools/AssetWriter/WorldWriter.h"
#include "Tools/MeshGen/MeshBuilder.h"
#include "Tools/MeshGen/MeshGenTextures.h"
#include "Tools/ModelTool/LampGlows.h"
#include "Tools/ModelTool/ModelRecipes.h"

namespace {
const f32 kPi = 3.14159265f;
const u32 kTextureSize = 64;
// Centimetres a wall or bar texture covers, and the most a grid cell spans: the lights are
// worked out at the vertices.
const f32 kWallTile = 100.0f;

using Point = CMeshBuilder::SPoint;

// One textured material on texture slot 0.
std::vector<SMaterialSource> OneMaterial() {
  SMaterialSource m;
  m.stages.resize(1);
  return {m};
}

u32 Cells(f32 length) {
  const u32 cells = static_cast<u32>(std::ceil(length / kWallTile));
  return cells == 0 ? 1 : cells;
}

// An upright rectangle of a wall: from along a0 to a1 of the wall's direction and from height
// y0 to y1, facing normal, its texture in world units.
void AddPanel(CMeshBuilder& b, const CVec3f& origin, const CVec3f& along, const CVec3f& normal, f32 a0, f32 a1, f32 y0,
              f32 y1) {
  if (a1 <= a0 || y1 <= y0) {
    return;
  }
  b.AddGrid(0, Cells(a1 - a0), Cells(y1 - y0), 0xFFFFFFFF, [=](f32 s, f32 t) {
    const f32 a = a0 + (a1 - a0) * s, y = y0 + (y1 - y0) * t;
    Point p;
    p.position = origin + along * a + CVec3f(0.0f, y, 0.0f);
    p.normal = normal;
    p.u = a / kWallTile;
    p.v = y / kWallTile;
    return p;
  });
}

struct SRoom {
  f32 width, depth, height;
};

SRoom Room(const SMeshGenParams& q) {
  return {q.Number("room", 0, 1200.0f), q.Number("room", 1, 1000.0f), q.Number("room", 2, 300.0f)};
}

SWorldSource Floor(const SMeshGenParams& q) {
  const SRoom r = Room(q);
  const f32 tile = q.Number("floortile", 0, 8.0f);
  SWorldSource world;
  world.textures = {{"Levels/SampleFloor.png", gWoodTexture(kTextureSize, q.Color("floorcolor", 0x6B4226), 43)}};
  world.materials = OneMaterial();
  CMeshBuilder floor(CStringToID("Floor"));
  floor.AddGrid(0, Cells(r.width), Cells(r.depth), 0xFFFFFFFF, [=](f32 s, f32 t) {
    Point p;
    p.position = CVec3f((s - 0.5f) * r.width, 0.0f, (t - 0.5f) * r.depth);
    p.normal = CVec3f(0.0f, 1.0f, 0.0f);
    p.u = s * tile;
    p.v = t * tile * r.depth / r.width;
    return p;
  });
  world.meshes = {floor.Finish()};
  return world;
}

// One wall from corner origin along the unit direction for length, facing into the room;
// with windows it is cut into that many bays, each an opening between half pillars.
SMeshSource Wall(const char* name, const CVec3f& origin, const CVec3f& along, f32 length, f32 height, u32 windows,
                 f32 sill, f32 top) {
  const CVec3f normal = gCross(along, CVec3f(0.0f, 1.0f, 0.0f));
  CMeshBuilder b(CStringToID(name));
  if (windows == 0) {
    AddPanel(b, origin, along, normal, 0.0f, length, 0.0f, height);
    return b.Finish();
  }
  const f32 bay = length / static_cast<f32>(windows), pillar = bay * 0.2f;
  for (u32 i = 0; i < windows; ++i) {
    const f32 a = bay * static_cast<f32>(i), open0 = a + pillar, open1 = a + bay - pillar;
    AddPanel(b, origin, along, normal, a, open0, 0.0f, height);
    AddPanel(b, origin, along, normal, open0, open1, 0.0f, sill);
    AddPanel(b, origin, along, normal, open0, open1, top, height);
    AddPanel(b, origin, along, normal, open1, a + bay, 0.0f, height);
  }
  return b.Finish();
}

SWorldSource Walls(const SMeshGenParams& q) {
  const SRoom r = Room(q);
  const f32 x = r.width / 2, z = r.depth / 2, h = r.height;
  const u32 windows = static_cast<u32>(q.Number("windows", 0, 4.0f));
  const f32 sill = q.Number("windows", 1, 110.0f), top = q.Number("windows", 2, 240.0f);
  SWorldSource world;
  world.textures = {{"Levels/SampleWall.png", gLeatherTexture(kTextureSize, q.Color("wallcolor", 0x7A2E2E), 47)}};
  world.materials = OneMaterial();
  // Each runs so that along x up points into the room; the bar stands against the back wall.
  world.meshes = {Wall("WallBack", CVec3f(x, 0.0f, z), CVec3f(-1.0f, 0.0f, 0.0f), r.width, h, 0, sill, top),
                  Wall("WallFront", CVec3f(-x, 0.0f, -z), CVec3f(1.0f, 0.0f, 0.0f), r.width, h, windows, sill, top),
                  Wall("WallLeft", CVec3f(-x, 0.0f, z), CVec3f(0.0f, 0.0f, -1.0f), r.depth, h, windows, sill, top),
                  Wall("WallRight", CVec3f(x, 0.0f, -z), CVec3f(0.0f, 0.0f, 1.0f), r.depth, h, windows, sill, top)};
  return world;
}

bool Bar(const SMeshGenParams& q, const std::string& dir, SWorldSource& world, std::string& error) {
  const auto source = q.values.find("bar");
  if (source == q.values.end()) {
    error = "no bar";
    return false;
  }
  SMeshSource mesh;
  if (!gImportObjMesh(dir + "/" + source->second[0], 1.0f, CStringToID("BarCounter"), mesh, error)) {
    return false;
  }
  const CVec3f place(q.Number("barplace", 0, 0.0f), q.Number("barplace", 1, 0.0f), q.Number("barplace", 2, 0.0f));
  for (SVertexSource& v : mesh.vertices) {
    v.position = v.position + place;
    // The grain runs along the counter and up its sides.
    v.u = (v.position.mAxis[0] + v.position.mAxis[2]) / kWallTile;
    v.v = v.position.mAxis[1] / kWallTile;
  }
  world.textures = {{"Levels/SampleBar.png", gWoodTexture(kTextureSize, q.Color("barcolor", 0x8A5A34), 53)}};
  world.materials = OneMaterial();
  world.meshes = {mesh};
  return true;
}

// The sky: a sphere seen from inside, its texture once from the zenith to the nadir.
SModelSource Sky(const SMeshGenParams& q) {
  const f32 radius = q.Number("sky", 0, 1500.0f);
  SModelSource sky;
  sky.textures = {
      {"Levels/SampleSky.png", gSkyTexture(2 * kTextureSize, 4 * kTextureSize, q.Color("skycolor", 0x0A1030, 0),
                                           q.Color("skycolor", 0x2A3A70, 1), 59)}};
  sky.materials = OneMaterial();
  CMeshBuilder dome(CStringToID("Sky"));
  dome.AddGrid(0, 32, 16, 0xFFFFFFFF, [=](f32 s, f32 t) {
    const f32 theta = 2.0f * kPi * s, phi = kPi * t;
    const CVec3f out(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
    Point p;
    p.position = out * radius;
    p.normal = -out;
    p.u = 2.0f * s;
    p.v = t;
    return p;
  });
  sky.meshes = {dome.Finish()};
  return sky;
}

// The recipe of kind the level's key names, beside the level's recipe.
bool ReadRecipe(const SMeshGenParams& q, const std::string& dir, const char* key, const char* kind,
                const char* what, SMeshGenParams& recipe, std::string& error) {
  const auto source = q.values.find(key);
  if (source == q.values.end()) {
    error = std::string("no ") + key;
    return false;
  }
  std::ifstream in(dir + "/" + source->second[0]);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  if (!in || !gParseMeshGenParams(text.str(), recipe, why) || recipe.kind != kind) {
    error = source->second[0] + ": " + (!in ? "cannot read" : why.empty() ? std::string("not a ") + what : why);
    return false;
  }
  return true;
}

bool LightList(const SMeshGenParams& q, const std::string& dir, std::string& list, std::string& error) {
  SMeshGenParams lights;
  if (!ReadRecipe(q, dir, "lights", "lights", "light recipe", lights, error)) {
    return false;
  }
  list = gEncodeLightList(lights);
  return true;
}

// The meshes as one of that name, their materials moved up by materialBase.
SMeshSource JoinMeshes(u32 name, const std::vector<const SMeshSource*>& meshes, u16 materialBase) {
  SMeshSource joined;
  joined.name = name;
  for (const SMeshSource* mesh : meshes) {
    const u16 base = static_cast<u16>(joined.vertices.size());
    joined.vertices.insert(joined.vertices.end(), mesh->vertices.begin(), mesh->vertices.end());
    for (const SFaceGroup& group : mesh->groups) {
      SFaceGroup moved{static_cast<u16>(group.material + materialBase), group.strips};
      for (std::vector<u16>& strip : moved.strips) {
        for (u16& index : strip) {
          index = static_cast<u16>(index + base);
        }
      }
      joined.groups.push_back(moved);
    }
  }
  return joined;
}

// The poker table of a table recipe joins the floor's world part as two meshes: the table
// (0x8FD899A2) and the dealer's view of it (0x0832840E: the felt and the base, without the rail
// in front of his eye).
bool AddTable(const SMeshGenParams& q, const std::string& dir, SWorldSource& world, std::string& error) {
  SMeshGenParams recipe;
  SModelSource table;
  if (!ReadRecipe(q, dir, "table", "table", "table recipe", recipe, error) || !gGenerateModel(recipe, table, error)) {
    return false;
  }
  const u16 textureBase = static_cast<u16>(world.textures.size());
  const u16 materialBase = static_cast<u16>(world.materials.size());
  world.textures.insert(world.textures.end(), table.textures.begin(), table.textures.end());
  for (SMaterialSource material : table.materials) {
    for (SStageSource& stage : material.stages) {
      stage.index = static_cast<u16>(stage.index + textureBase);
    }
    world.materials.push_back(material);
  }
  const SMeshSource &top = table.meshes[0], &rail = table.meshes[1], &base = table.meshes[2];
  world.meshes.push_back(JoinMeshes(0x8FD899A2, {&top, &rail, &base}, materialBase));
  world.meshes.push_back(JoinMeshes(0x0832840E, {&top, &base}, materialBase));
  return true;
}
}  // namespace

bool gEncodeLevel(const SMeshGenParams& recipe, const std::string& recipeDir, std::string& bytes, std::string& error) {
  SWorldSource bar;
  SWorldSource floor = Floor(recipe);
  std::string lights;
  if (!Bar(recipe, recipeDir, bar, error) || !LightList(recipe, recipeDir, lights, error) ||
      !AddTable(recipe, recipeDir, floor, error)) {
    return false;
  }
  const std::string worlds = gEncodeWorld(floor) + gEncodeWorld(Walls(recipe)) + gEncodeWorld(bar);
  bytes = RiffForm("RIFF", "KYVD", gEncodeGeometry(Sky(recipe)) + worlds + lights + gEncodeLampGlows(recipe));
  return true;
}
