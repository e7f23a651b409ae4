// The models, light sets and imported meshes ModelTool makes from recipe files (the
// parameter-file form of Tools/MeshGen: "kind", "out" and keys with values):
//   kind character: the procedural character (Tools/ModelTool/CharacterGen.h);
//   kind lights:    a light set, keys "ambient r g b" (0-255), "omni1", "omni2"
//                   "x y z colour intensity hotspot radius" and "spot"
//                   "x y z colour intensity dx dy dz hotspot falloff" (colours 0xRRGGBB);
//   kind animation: the character's animation "name" (idle, walk), unpacked (LIST "ANIM"),
//                   or with "packed 1" packed by the engine's PackAnimation (LIST "PANM");
//   kind player:    a base body of the players (Tools/ModelTool/PlayerBody.h), "female 1"
//                   and "pro 1" choosing which;
//   kind cardstack: the seat's hand of cards (Tools/ModelTool/CardStack.h), "meshes" the
//                   prefix of its mesh names (default Poly_Card);
//   kind chipstacks: meshgen's chip stacks of 1 to "count" chips, each to "out" with its
//                   number in two digits in place of "NN", with the chipstack keys;
//   kind cardprotector: the player editor's card protector (Tools/ModelTool/CardProtector.h),
//                   its model to "out" and its spin clip to "anim";
//   kind clips:     the characters' clips (Tools/ModelTool/CharacterClips.h), packed, each in
//                   its file under "clipdir" (a folder of the disc's "Animations/"), and "out"
//                   their animation list as table text; "dealer x z" and "seat0".."seat8" "x z"
//                   are the places the deal reaches aim at;
//   kind obj:       the Wavefront OBJ file "source" (beside the recipe) imported with assimp,
//                   one mesh with the wood texture, "scale" applied;
//   kind camera:    a camera clip from key frames (Tools/ModelTool/CameraClips.h), packed;
//   kind level:     a level file (Tools/ModelTool/LevelGen.h);
//   kind roomcollision, roomitems, roomtables, roomchairs: the personal room's collision
//                   world and models (Tools/ModelTool/RoomGen.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Tools/AssetWriter/AnimationWriter.h"
#include "Tools/MeshGen/MeshGen.h"

// The file's bytes (RIFF form "KYVD"); false, with the reason, for a recipe it cannot make.
bool gMakeRecipe(const SMeshGenParams& recipe, const std::string& recipeDir, std::string& bytes, std::string& error);
// Every file the recipe makes, by its path on the disc: "out" with gMakeRecipe's bytes, or
// the clips and their list.
using SRecipeFiles = std::vector<std::pair<std::string, std::string>>;
bool gMakeRecipeFiles(const SMeshGenParams& recipe, const std::string& recipeDir, SRecipeFiles& files,
                      std::string& error);
// The light set of the recipe's lights: LIST "LGHT"; and that list in RIFF form "KYVD".
std::string gEncodeLightList(const SMeshGenParams& recipe);
std::string gEncodeLightRecipe(const SMeshGenParams& recipe);
// The animation packed by the engine, on the current heap.
std::string gEncodePackedCharacterAnimation(const SAnimationSource& source);
// The OBJ file as one mesh of that name on material 0, scale applied; false, with the reason,
// when assimp cannot read it.
bool gImportObjMesh(const std::string& path, f32 scale, u32 name, SMeshSource& mesh, std::string& error);
// The OBJ file as the chair's model: its one mesh with the wood texture.
bool gImportObj(const std::string& path, f32 scale, SModelSource& model, std::string& error);
