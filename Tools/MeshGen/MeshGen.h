// The procedural models of the sample disc, from parameter files: lines "key value ...",
// "#" comments. "kind" names the generator (table, chip, chipstack, moneystack, card, button),
// "out" the model file written under the disc root; the other keys are the generator's numbers
// (sizes in centimetres, the world unit, colours 0xRRGGBB, alpha 0-255) and names of meshes and
// materials (a name, or an id as "SYSID_XXXXXXXX"), each with a default.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tools/AssetWriter/MeshWriter.h"

struct SMeshGenParams {
  std::string kind;
  std::string out;
  std::map<std::string, std::vector<std::string>> values;

  f32 Number(const std::string& key, size_t i, f32 fallback) const;
  // Value i of the key read as hexadecimal.
  u32 Color(const std::string& key, u32 fallback, size_t i = 0) const;
};

// False, with the reason, for a line that is not "key value ...", or without kind or out.
bool gParseMeshGenParams(const std::string& text, SMeshGenParams& params, std::string& error);
// False for an unknown kind.
bool gGenerateModel(const SMeshGenParams& params, SModelSource& model, std::string& error);
