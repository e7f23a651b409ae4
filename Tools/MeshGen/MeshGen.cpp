#include "Tools/MeshGen/MeshGen.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "System/Core/SysID.h"
#include "Tools/MeshGen/MeshBuilder.h"
#include "Tools/MeshGen/MeshGenTextures.h"

namespace {
const f32 kPi = 3.14159265f;
const CVec3f kUp(0.0f, 1.0f, 0.0f);
const CVec3f kDown(0.0f, -1.0f, 0.0f);
const u16 kFaceSegments = 32;
// A chip is a few pixels across at the table.
const u16 kChipSegments = 16;

// A material drawing texture slot with the colour (0xRRGGBBAA), repeating.
SMaterialSource Material(const char* name, u16 slot, u32 color) {
  SMaterialSource m;
  m.name = CStringToID(name);
  SStageSource s;
  s.index = slot;
  s.color = color;
  m.stages.push_back(s);
  return m;
}

using Point = CMeshBuilder::SPoint;

// A name of the parameter file: its SysID, or the id itself in the raw form "SYSID_XXXXXXXX".
u32 NameID(const SMeshGenParams& q, const std::string& key, size_t i, const char* fallback) {
  const auto it = q.values.find(key);
  const std::string name = it != q.values.end() && i < it->second.size() ? it->second[i] : fallback;
  u32 id = 0;
  return gReadRawSysID(name.c_str(), static_cast<int>(name.size()), id) == RAW_SYSID_OK ? id
                                                                                        : CStringToID(name.c_str());
}

// A flat disc of radius r (x) by rz (z) at height y facing dir (up or down), its texture
// mapped over the square around it.
void AddDisc(CMeshBuilder& b, u16 material, f32 r, f32 rz, f32 y, const CVec3f& dir, f32 tile) {
  b.AddGrid(material, kFaceSegments, 4, 0xFFFFFFFF, [=](f32 s, f32 t) {
    Point p;
    p.position = gOvalPoint(r, rz, s, t) + CVec3f(0.0f, y, 0.0f);
    p.normal = dir;
    p.u = tile * (0.5f + p.position.mAxis[0] / (2.0f * r));
    p.v = tile * (0.5f + p.position.mAxis[2] / (2.0f * rz));
    return p;
  });
}

// An upright band around an oval from y0 to y1, its texture once around (u) and up (v).
void AddBand(CMeshBuilder& b, u16 material, f32 a, f32 bz, f32 y0, f32 y1, f32 uRepeat) {
  b.AddGrid(material, 48, 1, 0xFFFFFFFF, [=](f32 s, f32 t) {
    Point p;
    p.position = gOvalPoint(a, bz, s, 1.0f) + CVec3f(0.0f, y0 + (y1 - y0) * t, 0.0f);
    p.normal = gOvalNormal(a, bz, s);
    p.u = s * uRepeat;
    p.v = t;
    return p;
  });
}

SModelSource Table(const SMeshGenParams& q) {
  const f32 a = q.Number("felt", 0, 160.0f), bz = q.Number("felt", 1, 95.0f), h = q.Number("felt", 2, 76.0f);
  const f32 tile = q.Number("felttile", 0, 6.0f);
  const f32 rr = q.Number("rail", 0, 12.0f);
  const f32 apron = q.Number("apron", 0, 14.0f);
  const f32 pedestal = q.Number("pedestal", 0, 0.4f);
  SModelSource model;
  model.textures = {{"Models/TableFelt.png", gFeltTexture(64, q.Color("feltcolor", 0x1E6E3A), 7)},
                    {"Models/TableRail.png", gLeatherTexture(64, q.Color("railcolor", 0x4A2A1C), 11)},
                    {"Models/TableWood.png", gWoodTexture(64, q.Color("woodcolor", 0x8A5A30), 13)}};
  model.materials = {Material("Felt", 0, 0xFFFFFFFF), Material("Rail", 1, 0xFFFFFFFF), Material("Wood", 2, 0xFFFFFFFF)};

  CMeshBuilder top(CStringToID("TableTop"));
  AddDisc(top, 0, a, bz, h, kUp, tile);
  model.meshes.push_back(top.Finish());

  CMeshBuilder rail(CStringToID("TableRail"));
  rail.AddGrid(1, 64, 8, 0xFFFFFFFF, [=](f32 s, f32 t) {
    const f32 phi = kPi * (1.0f - t);  // inner edge over the top to the outer edge
    const CVec3f n = gOvalNormal(a, bz, s);
    Point p;
    p.position = gOvalPoint(a, bz, s, 1.0f) + n * (rr + rr * std::cos(phi)) + kUp * (h + rr * 0.8f * std::sin(phi));
    p.normal = gNormalizeIfLong(n * std::cos(phi) + kUp * std::sin(phi));
    p.u = s * 24.0f;
    p.v = t;
    return p;
  });
  model.meshes.push_back(rail.Finish());

  CMeshBuilder base(CStringToID("TableBase"));
  const f32 outerA = a + 2.0f * rr, outerB = bz + 2.0f * rr;
  AddBand(base, 2, outerA, outerB, h - apron, h, 12.0f);
  AddDisc(base, 2, outerA, outerB, h - apron, kDown, 2.0f);
  AddBand(base, 2, a * pedestal, bz * pedestal, 0.0f, h - apron, 4.0f);
  model.meshes.push_back(base.Finish());
  return model;
}

// A cylinder with textured faces and a striped edge: chips and the dealer button.
SModelSource Puck(const SMeshGenParams& q, const char* name, const std::string& face, const std::string& edge, f32 r,
                  f32 height) {
  SModelSource model;
  model.textures = {{std::string("Models/") + name + "Face.png", face}, {std::string("Models/") + name + "Edge.png", edge}};
  model.materials = {Material("Face", 0, q.Color("color", 0xFFFFFF) << 8 | 0xFF),
                     Material("Edge", 1, q.Color("color", 0xFFFFFF) << 8 | 0xFF)};
  CMeshBuilder b(CStringToID(name));
  AddDisc(b, 0, r, r, height, kUp, 1.0f);
  AddDisc(b, 0, r, r, 0.0f, kDown, 1.0f);
  AddBand(b, 1, r, r, 0.0f, height, 1.0f);
  model.meshes.push_back(b.Finish());
  return model;
}

// count chips of one material ("material", the face picture on top, bottom and edge): stacked,
// or with "spread" lying side by side round a ring of that radius.
SModelSource ChipStack(const SMeshGenParams& q) {
  const f32 r = q.Number("size", 0, 4.5f), height = q.Number("size", 1, 1.4f);
  const int count = static_cast<int>(q.Number("count", 0, 1.0f));
  const f32 spread = q.Number("spread", 0, 0.0f);
  SModelSource model;
  // The face picture's name (by default "ChipStackFace") names its slot, which the game swaps.
  const auto face = q.values.find("face");
  model.textures = {{"Models/" + (face != q.values.end() ? face->second[0] : std::string("ChipStackFace")) + ".png",
                     gChipFaceTexture(32)}};
  SMaterialSource material = Material("Chip", 0, 0xFFFFFFFF);
  material.name = NameID(q, "material", 0, "Chip");
  model.materials = {material};
  const u32 meshName = NameID(q, "mesh", 0, "ChipStack");
  // An articulated stack carries one bone of its mesh's name, which clips move.
  if (q.Number("articulated", 0, 0.0f) != 0.0f) {
    model.bones = {{meshName, 0, CVec3f(0.0f, 0.0f, 0.0f), CQuat()}};
  }
  CMeshBuilder b(meshName);
  for (int i = 0; i < count; ++i) {
    const f32 turn = 2.0f * kPi * static_cast<f32>(i) / static_cast<f32>(count);
    const CVec3f at = spread > 0.0f ? CVec3f(spread * std::cos(turn), 0.0f, spread * std::sin(turn))
                                    : CVec3f(0.0f, height * static_cast<f32>(i), 0.0f);
    // In a stack each chip's face lies under the next chip: only the top one is drawn.
    if (spread > 0.0f || i + 1 == count) {
      b.AddGrid(0, kChipSegments, 1, 0xFFFFFFFF, [=](f32 s, f32 t) {
        Point p;
        p.position = gOvalPoint(r, r, s, t) + at + CVec3f(0.0f, height, 0.0f);
        p.normal = kUp;
        p.u = 0.5f + (p.position.mAxis[0] - at.mAxis[0]) / (2.0f * r);
        p.v = 0.5f + (p.position.mAxis[2] - at.mAxis[2]) / (2.0f * r);
        return p;
      });
    }
    b.AddGrid(0, kChipSegments, 1, 0xFFFFFFFF, [=](f32 s, f32 t) {
      Point p;
      p.position = gOvalPoint(r, r, s, 1.0f) + at + CVec3f(0.0f, height * t, 0.0f);
      p.normal = gOvalNormal(r, r, s);
      p.u = 0.5f + 0.48f * std::cos(2.0f * kPi * s);
      p.v = 0.5f + 0.48f * std::sin(2.0f * kPi * s);
      return p;
    });
  }
  model.meshes.push_back(b.Finish());
  return model;
}

// A stack of notes with a paper band round it: two meshes named by "meshes".
SModelSource MoneyStack(const SMeshGenParams& q) {
  const f32 w = q.Number("size", 0, 16.0f), l = q.Number("size", 1, 7.0f), h = q.Number("size", 2, 4.0f);
  SModelSource model;
  model.textures = {{"Models/MoneyNotes.png", gFeltTexture(16, q.Color("notecolor", 0x5E8C4A), 41)},
                    {"Models/MoneyBand.png", gFeltTexture(16, q.Color("bandcolor", 0xE8E0C8), 43)}};
  model.materials = {Material("Notes", 0, 0xFFFFFFFF), Material("Band", 1, 0xFFFFFFFF)};
  CMeshBuilder notes(NameID(q, "meshes", 0, "Notes"));
  gAddBox(notes, 0, CVec3f(0.0f, h * 0.5f, 0.0f), CVec3f(w * 0.5f, h * 0.5f, l * 0.5f));
  model.meshes.push_back(notes.Finish());
  CMeshBuilder band(NameID(q, "meshes", 1, "Band"));
  gAddBox(band, 1, CVec3f(0.0f, h * 0.5f, 0.0f), CVec3f(w * 0.12f, h * 0.5f + 0.1f, l * 0.5f + 0.1f));
  model.meshes.push_back(band.Finish());
  return model;
}

// A card lying face up: its picture a generic face, or with "back" the card's back (felt of
// that colour), which shows until the game puts a face on it; "articulated" gives it one bone
// of its mesh's name, which clips move.
SModelSource Card(const SMeshGenParams& q) {
  const f32 w = q.Number("size", 0, 12.0f), l = q.Number("size", 1, 17.0f), y = q.Number("size", 2, 0.1f);
  const u32 alpha = static_cast<u32>(q.Number("alpha", 0, 255.0f)) & 0xFF;
  SModelSource model;
  const std::string picture = q.values.count("back") ? gFeltTexture(16, q.Color("back", 0x9A1C1C), 61)
                                                     : gCardFaceTexture(32, 48, q.Color("pipcolor", 0x101010));
  model.textures = {{q.values.count("texture") ? q.values.at("texture")[0] : "Models/CardFace.png", picture}};
  model.materials = {Material("Card", 0, 0xFFFFFF00 | alpha)};
  model.materials[0].name = NameID(q, "material", 0, "Card");
  const u32 meshName = NameID(q, "mesh", 0, "Card");
  if (q.Number("articulated", 0, 0.0f) != 0.0f) {
    model.bones = {{meshName, 0, CVec3f(0.0f, 0.0f, 0.0f), CQuat()}};
  }
  CMeshBuilder b(meshName);
  b.AddGrid(0, 1, 1, 0xFFFFFFFF, [=](f32 s, f32 t) {
    Point p;
    p.position = CVec3f((s - 0.5f) * w, y, (t - 0.5f) * l);
    p.normal = kUp;
    p.u = s;
    p.v = t;
    return p;
  });
  model.meshes.push_back(b.Finish());
  return model;
}
}  // namespace

f32 SMeshGenParams::Number(const std::string& key, size_t i, f32 fallback) const {
  const auto it = values.find(key);
  return it != values.end() && i < it->second.size() ? std::strtof(it->second[i].c_str(), nullptr) : fallback;
}

u32 SMeshGenParams::Color(const std::string& key, u32 fallback, size_t i) const {
  const auto it = values.find(key);
  return it != values.end() && i < it->second.size()
             ? static_cast<u32>(std::strtoul(it->second[i].c_str(), nullptr, 16))
             : fallback;
}

bool gParseMeshGenParams(const std::string& text, SMeshGenParams& params, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    std::istringstream words(line.substr(0, hash));
    std::string key, word;
    if (!(words >> key)) {
      continue;
    }
    std::vector<std::string> values;
    while (words >> word) {
      values.push_back(word);
    }
    if (values.empty()) {
      error = "line " + std::to_string(number) + ": " + key + " has no value";
      return false;
    }
    if (key == "kind") {
      params.kind = values[0];
    } else if (key == "out") {
      params.out = values[0];
    } else {
      params.values[key] = values;
    }
  }
  if (params.kind.empty() || params.out.empty()) {
    error = "no kind or no out";
    return false;
  }
  return true;
}

bool gGenerateModel(const SMeshGenParams& q, SModelSource& model, std::string& error) {
  if (q.kind == "table") {
    model = Table(q);
  } else if (q.kind == "chip") {
    model = Puck(q, "Chip", gChipFaceTexture(32), gChipEdgeTexture(64, static_cast<u32>(q.Number("stripes", 0, 8.0f))),
                 q.Number("size", 0, 4.5f), q.Number("size", 1, 1.4f));
  } else if (q.kind == "button") {
    model = Puck(q, "Button", gButtonTexture(64), gChipEdgeTexture(64, 1), q.Number("size", 0, 5.5f),
                 q.Number("size", 1, 1.8f));
  } else if (q.kind == "card") {
    model = Card(q);
  } else if (q.kind == "chipstack") {
    model = ChipStack(q);
  } else if (q.kind == "moneystack") {
    model = MoneyStack(q);
  } else {
    error = "unknown kind " + q.kind;
    return false;
  }
  return true;
}
